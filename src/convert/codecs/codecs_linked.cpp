#include "convert/codecs/codec_table.hpp"

namespace lum {

// Linked into tests, benchmarks and fuzz targets, which call the implementations directly.
const CodecTable& Codecs() { return BuiltInCodecs(); }

} // namespace lum
