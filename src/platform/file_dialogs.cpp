/*
 * Wraps Qt's file pickers around a table of folders keyed by file kind. StartFolder supplies each
 * dialog's starting point, and the answer passes through Remembered, which stores its folder for
 * the next dialog of that kind.
 */
#include "platform/file_dialogs.hpp"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

namespace lum {

namespace {

QHash<QString, QString>& LastFolders()
{
    static QHash<QString, QString> folders;
    return folders;
}

QString Remembered(const QString& kind, const QString& chosen)
{
    // A cancelled dialog returns an empty text, which must not replace the stored folder.
    if (!chosen.isEmpty())
        RememberFolderOf(kind, chosen);
    return chosen;
}

} // namespace

QString StartFolder(const QString& kind)
{
    const auto last = LastFolders().constFind(kind);
    // A stored folder that has since been deleted is passed over, though its entry stays in the
    // table.
    if (last != LastFolders().constEnd() && QFileInfo(*last).isDir())
        return *last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void RememberFolderOf(const QString& kind, const QString& chosenFile)
{
    LastFolders().insert(kind, QFileInfo(chosenFile).absolutePath());
}

QString AskForFileToOpen(QWidget* parent, const QString& kind, const QString& title, const QString& filter)
{
    return Remembered(kind, QFileDialog::getOpenFileName(parent, title, StartFolder(kind), filter));
}

QString AskForFileToSave(QWidget* parent, const QString& kind, const QString& title, const QString& filter,
                         const QString& suggestedName)
{
    // With a suggested name the start is a file path, so the dialog opens with the name filled in.
    const QString start = suggestedName.isEmpty() ? StartFolder(kind) : QDir(StartFolder(kind)).filePath(suggestedName);
    return Remembered(kind, QFileDialog::getSaveFileName(parent, title, start, filter));
}

} // namespace lum
