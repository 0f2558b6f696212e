#include "convert/codecs/codec_table.hpp"

namespace lum {

// Inside the module its own implementations serve.
const CodecTable& Codecs() { return BuiltInCodecs(); }

} // namespace lum

// The one name the module offers: the programs look it up after loading it.
extern "C" __attribute__((visibility("default"))) const lum::CodecTable* LumCodecTable()
{
    return &lum::BuiltInCodecs();
}
