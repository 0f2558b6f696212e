#include "shell/info_windows.hpp"

#include "common/colors.hpp"
#include "platform/command_button.hpp"
#include "platform/layout_font.hpp"
#include "platform/qt_adapters.hpp"
#include "platform/twips_geometry.hpp"

namespace lum {

namespace {

CommandButton* MakeCloseButton(Form& window, TwipsRect place)
{
    auto* button = new CommandButton(&window.client(), QStringLiteral("cmdSchließen"),
                                     QStringLiteral("Schließen"));
    PlaceInTwips(*button, place);
    button->setFont(LayoutFont(QStringLiteral("Arial"), 9.75, true));
    QObject::connect(button, &CommandButton::clicked, &window, [&window] { window.unload(); });
    return button;
}

void SetUp(Form& window, const QString& name, const QString& caption, int width, int height,
           Qt::WindowFlags frame)
{
    window.setObjectName(name);
    window.setWindowTitle(caption);
    window.setWindowFlags(frame);
    window.setBackColor(ToQColor(kLightGrey));
    window.client().setFont(LayoutFont(QStringLiteral("Arial"), 8.25));
    window.setClientSizeTwips(width, height);
}

// Title bar only: these windows close with their own button.
constexpr Qt::WindowFlags kNoControlBox =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

} // namespace

LUMF2::LUMF2()
{
    // A tool window stays out of the task bar; it still keeps the program running.
    SetUp(*this, QStringLiteral("LUMF2"), QStringLiteral("Information Autoren und Version"), 4095,
          5985, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setAttribute(Qt::WA_QuitOnClose, true);
    cmdSchließen = MakeCloseButton(*this, {1365, 5250, 1485, 540});
}

LUMF3::LUMF3()
{
    SetUp(*this, QStringLiteral("LUMF3"), QStringLiteral("Hilfe zum Programm"), 6930, 6150,
          kNoControlBox);
    cmdSchließen = MakeCloseButton(*this, {2730, 5460, 1590, 540});
}

LUMF4::LUMF4()
{
    SetUp(*this, QStringLiteral("LUMF4"), QStringLiteral("Erläuterungen zum Hardwaremodul"), 6930,
          6165, kNoControlBox | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    cmdSchließen = MakeCloseButton(*this, {2730, 5460, 1590, 540});
}

} // namespace lum
