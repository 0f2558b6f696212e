#pragma once

#include <string>
#include <string_view>

namespace lum {

// A name as a message shows it, in German quotation marks: „LUM-COD“. File names in
// messages go through here, so that they look alike wherever they are reported.
inline std::string Quoted(std::string_view name)
{
    std::string text = "„";
    text += name;
    text += "“";
    return text;
}

} // namespace lum
