// Qt's own dialogs and menus in German, and where the file dialogs start.
#include "platform/file_dialogs.hpp"
#include "platform/qt_translation.hpp"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace lum::test {
namespace {

// Searches the whole widget tree, since findChildren is recursive by default. Texts come back raw,
// so an expected string must carry its mnemonic mark, as in "Datei&name:".
QStringList TextsOf(const QWidget& widget)
{
    QStringList texts;
    for (const QLabel* label : widget.findChildren<QLabel*>())
        texts << label->text();
    for (const QPushButton* button : widget.findChildren<QPushButton*>())
        texts << button->text();
    return texts;
}

TEST(GermanQtTexts, TheFileDialogAndTheTextBoxMenuSpeakGerman)
{
    // Installed before the dialog and the text box menu are built, because both translate their
    // texts while setting themselves up.
    InstallGermanQtTexts(*QCoreApplication::instance());
    QFileDialog dialog;
    // Only the dialog that Qt draws itself has child labels and buttons to search; a native one
    // would leave TextsOf with nothing useful.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const QStringList texts = TextsOf(dialog);
    for (const char* expected : {"Suchen in:", "Datei&name:", "&Öffnen", "Abbrechen"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected)))
            << expected << " in " << texts.join(" | ").toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("Cancel")));

    QLineEdit box;
    // The caller owns the menu that createStandardContextMenu returns, hence the unique_ptr.
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList entries;
    // An action's text may carry its shortcut after a tab, so "&Kopieren\tStrg+C" is cut to
    // "&Kopieren" before the comparison.
    for (const QAction* action : menu->actions())
        entries << action->text().section(QLatin1Char('\t'), 0, 0);
    EXPECT_TRUE(entries.contains(QStringLiteral("&Kopieren"))) << entries.join(" | ").toStdString();
    EXPECT_TRUE(entries.contains(QStringLiteral("Einf&ügen")));
}

// Each kind of file has its own last folder; a folder that has gone since gives way to
// the documents folder again.
TEST(FileDialogs, StartInTheLastFolderOfTheirKindElseInTheDocuments)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString fallback = QDir(documents).exists() ? documents : QDir::homePath();
    EXPECT_EQ(StartFolder(QStringLiteral("Probe A")), fallback);

    QTemporaryDir first;
    QTemporaryDir second;
    // A file path goes in and its folder is expected back. The file itself is never created, so
    // only the folder has to exist.
    RememberFolderOf(QStringLiteral("Probe A"), first.filePath(QStringLiteral("zeichen.psf")));
    RememberFolderOf(QStringLiteral("Probe B"), second.filePath(QStringLiteral("K.h")));
    // Checked after both kinds were stored, so a single folder shared by all kinds would fail
    // here.
    EXPECT_EQ(StartFolder(QStringLiteral("Probe A")), first.path());
    EXPECT_EQ(StartFolder(QStringLiteral("Probe B")), second.path());

    // No folder "gone" is ever made inside the first one. The expected answer is the fallback, not
    // the nearest parent that still exists.
    RememberFolderOf(QStringLiteral("Probe A"), first.filePath(QStringLiteral("gone/x.txt")));
    EXPECT_EQ(StartFolder(QStringLiteral("Probe A")), fallback);
}

} // namespace
} // namespace lum::test
