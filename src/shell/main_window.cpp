#include "shell/main_window.hpp"

#include "common/twips.hpp"

namespace lum {

LUM::LUM(QWidget* parent) : QWidget(parent)
{
    setObjectName("LUM");
    setWindowTitle(QStringLiteral("Punktmatrixanzeige LUM"));
    setFixedSize(TwipsToPixels(6045), TwipsToPixels(6615));
}

} // namespace lum
