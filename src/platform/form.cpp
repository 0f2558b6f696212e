/*
 * Keeps a window's menu bar and client area laid out and runs its unload and activation hooks.
 * Sizes are set for the client area and the menu's height is added on top, and each resize places
 * both again. Closing from code and closing by the user meet in beginUnload, where the unloading_
 * flag makes Form_Unload run only once.
 */
#include "platform/form.hpp"

#include "common/twips.hpp"
#include "platform/forms.hpp"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>

namespace lum {

namespace {

// The form that last became active; Activate runs only when another one does.
const Form* lastActivated = nullptr;

} // namespace

Form::Form() : QWidget(nullptr), client_(new QWidget(this)) { client_->setObjectName(QStringLiteral("client")); }

Form::~Form()
{
    // A later form could be created at the same address and would then be taken for the active
    // one, missing its Form_Activate.
    if (lastActivated == this)
        lastActivated = nullptr;
    Forms::forget(*this);
}

void Form::setMenuBar(QMenuBar& menuBar)
{
    // Taken before the bar counts in menuHeight(), so the client keeps its size: 300 by 200 with a
    // 20 pixel bar gives a window of 300 by 220.
    const QSize clientSize = client_->size();
    menuBar_ = &menuBar;
    menuBar.setParent(this);
    menuBar.show();
    resize(clientSize.width(), clientSize.height() + menuHeight());
    placeMenuAndClient();
}

int Form::menuHeight() const { return menuBar_ != nullptr ? menuBar_->sizeHint().height() : 0; }

void Form::setClientSizeTwips(int width, int height)
{
    resize(TwipsToPixels(width), TwipsToPixels(height) + menuHeight());
    // A hidden window gets its resize event only when shown, so the children are placed here
    // directly.
    placeMenuAndClient();
}

int Form::leftTwips() const { return PixelsToTwips(pos().x()); }

int Form::topTwips() const { return PixelsToTwips(pos().y()); }

void Form::moveToTwips(int left, int top) { move(TwipsToPixels(left), TwipsToPixels(top)); }

void Form::setBackColor(const QColor& color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::Window, color);
    setPalette(colors);
    setAutoFillBackground(true);
}

void Form::placeMenuAndClient()
{
    const int menu = menuHeight();
    if (menuBar_ != nullptr)
        menuBar_->setGeometry(0, 0, width(), menu);
    client_->setGeometry(0, menu, width(), height() - menu);
}

void Form::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeMenuAndClient();
}

void Form::setEscapeButton(QAbstractButton& button) { escapeButton_ = &button; }

// A control that has no use for Escape leaves it to its window.
void Form::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && escapeButton_ != nullptr
        && escapeButton_->isEnabled()) {
        escapeButton_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Form::unload()
{
    if (unloading_)
        return;
    beginUnload();
    close();
}

void Form::beginUnload()
{
    unloading_ = true;
    Forms::forget(*this);
    Form_Unload();
    deleteLater();
}

void Form::closeEvent(QCloseEvent* event)
{
    // After unload() the flag is already set; a close from elsewhere starts the unload here.
    if (!unloading_)
        beginUnload();
    event->accept();
}

bool Form::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && lastActivated != this && !unloading_) {
        lastActivated = this;
        Form_Activate();
    }
    return QWidget::event(event);
}

} // namespace lum
