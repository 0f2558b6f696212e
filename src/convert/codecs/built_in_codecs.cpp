/*
 * Gathers the codec implementations linked into this binary in one constant table, whose entries
 * must follow the member order of CodecTable.
 */
#include "convert/codecs/codec_implementations.hpp"

namespace lum {

const CodecTable& BuiltInCodecs()
{
    static const CodecTable table{
        codecs::ReadFreeTypeFont, codecs::ReadPngSheet,    codecs::EncodePng,
        codecs::ReadTextDump,     codecs::FormatTextImage, codecs::BeginGif,
        codecs::AddGifFrame,      codecs::FinishGif,       codecs::EndGif,
    };
    return table;
}

} // namespace lum
