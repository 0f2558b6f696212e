#pragma once

#include <string>
#include <string_view>

namespace lum {

// A name as a message shows it, in German quotation marks: „LUM-COD“. Every file, table
// and field named to the user goes through here.
inline std::string Quoted(std::string_view name)
{
    std::string text = "„";
    text += name;
    text += "“";
    return text;
}

} // namespace lum
