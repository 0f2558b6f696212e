#pragma once

#include "common/lum_error.hpp"

namespace lum {

// A file of characters that cannot be read or written as asked: unknown or damaged
// input, a glyph that does not fit, a range outside 0 ... 255. The message is German
// and names the file and, where it applies, the glyph or the place in the file.
class ConvertError : public LumError {
public:
    using LumError::LumError;
};

} // namespace lum
