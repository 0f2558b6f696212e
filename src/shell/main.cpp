#include "shell/main_window.hpp"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    lum::LUM window;
    window.show();
    return QApplication::exec();
}
