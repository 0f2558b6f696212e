#include "platform/forms.hpp"
#include "shell/splash_window.hpp"

#include <QApplication>

// The program takes no command line: it starts with its splash window, which opens the
// main window. It ends when its last window has been closed.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(true);
    lum::Forms::get<lum::frmStartBild>().show();
    return QApplication::exec();
}
