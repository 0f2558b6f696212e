/*
 * Both kinds of box end running input with opening() and then block in Show() until the user
 * answers.
 */
#include "platform/qt_message_boxes.hpp"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

namespace lum {

namespace {

QMessageBox::StandardButton Show(const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
                                 QMessageBox::StandardButton firstButton)
{
    // With no active window the parent is null and the box stands on its own.
    QMessageBox box(QMessageBox::NoIcon, title, text, buttons, QApplication::activeWindow());
    // Qt would otherwise guess the format and could render a message containing tags as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(firstButton);
    // button() returns null for a button the box was not given, so the same code serves both kinds
    // of box.
    if (QAbstractButton* yes = box.button(QMessageBox::Yes))
        yes->setText(QStringLiteral("&Ja"));
    if (QAbstractButton* no = box.button(QMessageBox::No))
        no->setText(QStringLiteral("&Nein"));
    if (QAbstractButton* okButton = box.button(QMessageBox::Ok))
        okButton->setText(QStringLiteral("OK"));
    // Some desktop styles put a symbol on every standard button; these boxes show text only.
    for (QAbstractButton* button : box.buttons())
        button->setIcon(QIcon());
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

void QtMessageBoxes::ok(const QString& title, const QString& text)
{
    opening();
    Show(title, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool QtMessageBoxes::yesNo(const QString& title, const QString& text)
{
    opening();
    // Qt treats the lone No button as the escape button, so Escape or closing the box gives false.
    return Show(title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

} // namespace lum
