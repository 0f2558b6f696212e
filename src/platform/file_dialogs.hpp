#pragma once

#include <QString>

class QWidget;

namespace lum {

// The open and save dialogs. Each kind of file ("Zeichen", "Export", "Laufschrift")
// starts in the folder last chosen for it, else in the user's documents folder. The
// folders are kept for the session only: the program keeps no settings between runs.
// An empty text means the user cancelled.
QString AskForFileToOpen(QWidget* parent, const QString& kind, const QString& title, const QString& filter);
QString AskForFileToSave(QWidget* parent, const QString& kind, const QString& title, const QString& filter,
                         const QString& suggestedName = {});

// Where the next dialog for that kind of file starts, and the choice that sets it.
QString StartFolder(const QString& kind);
void RememberFolderOf(const QString& kind, const QString& chosenFile);

} // namespace lum
