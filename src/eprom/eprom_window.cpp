#include "eprom/eprom_window.hpp"

#include "common/colors.hpp"
#include "platform/command_button.hpp"
#include "platform/layout_font.hpp"
#include "platform/qt_adapters.hpp"
#include "platform/twips_geometry.hpp"

namespace lum {

LUMF5::LUMF5()
{
    setObjectName(QStringLiteral("LUMF5"));
    setWindowTitle(QStringLiteral("EPROM-Erstellung"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setBackColor(ToQColor(kLightGrey));
    client().setFont(LayoutFont(QStringLiteral("Arial"), 8.25));
    setClientSizeTwips(6030, 6600);

    cmdSchließen = new CommandButton(&client(), QStringLiteral("cmdSchließen"),
                                     QStringLiteral("Schließen"));
    PlaceInTwips(*cmdSchließen, {3885, 5880, 1590, 540});
    cmdSchließen->setFont(LayoutFont(QStringLiteral("Arial"), 9.75, true));
    connect(cmdSchließen, &CommandButton::clicked, this, [this] { unload(); });
}

} // namespace lum
