/*
 * Small inline overloads that carry colours and UTF-8 text across the border to Qt and back.
 */
#pragma once

// Every conversion between the model's types and Qt's, in one place.

#include "common/colors.hpp"

#include <QColor>
#include <QString>

#include <string>
#include <string_view>

namespace lum {

inline QColor ToQColor(Rgb color) { return {color.red, color.green, color.blue}; }

inline QColor ToQColor(QBColor color) { return ToQColor(ToRgb(color)); }

// Alpha is dropped, so a translucent colour comes back opaque from ToQColor.
inline Rgb ToRgb(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return {static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
            static_cast<std::uint8_t>(rgb.blue())};
}

// Model text is UTF-8.
inline QString ToQString(const std::string& text) { return QString::fromStdString(text); }

inline QString ToQString(std::string_view text)
{
    // The length is passed along because a string_view need not end in a zero byte.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Without this overload a string literal would fit both std::string and std::string_view, and the
// call would be ambiguous.
inline QString ToQString(const char* text) { return QString::fromUtf8(text); }

inline std::string ToStdString(const QString& text) { return text.toStdString(); }

} // namespace lum
