#pragma once

class QCoreApplication;

namespace lum {

// Qt's own texts (file dialogs, the context menus of text boxes, standard buttons) in
// German, as the rest of the program, whatever the desktop's language. Without Qt's
// translation installed they stay in English; the program runs all the same.
void InstallGermanQtTexts(QCoreApplication& application);

} // namespace lum
