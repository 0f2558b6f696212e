#include "common/program_output.hpp"
#include "platform/forms.hpp"
#include "platform/qt_translation.hpp"
#include "shell/program_call.hpp"
#include "shell/splash_window.hpp"

#include <QApplication>

#include <iostream>
#include <string>
#include <vector>

// Without arguments the program starts with its splash window, which opens the main
// window, and ends when its last window has been closed. --help and --version are
// answered on the terminal, and anything else refused, before any window system is
// touched.
int main(int argc, char** argv)
{
    const lum::ProgramCall call = lum::ReadProgramCall(std::vector<std::string>(argv + 1, argv + argc));
    if (call.kind != lum::ProgramCall::Kind::Start)
        return lum::StatusWithOutputChecked(lum::AnswerProgramCall(call, std::cout, std::cerr), "lum");
    QApplication app(argc, argv);
    lum::InstallGermanQtTexts(app);
    // Lets a Wayland desktop find the installed icon and menu entry for the windows.
    QGuiApplication::setDesktopFileName(QStringLiteral(LUM_APP_ID));
    QApplication::setQuitOnLastWindowClosed(true);
    lum::Forms::get<lum::frmStartBild>().show();
    return QApplication::exec();
}
