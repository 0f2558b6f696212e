/*
 * Recognises gzip data by its first two bytes and unpacks it in memory with zlib. Gunzip refills
 * the input when zlib has used it up, empties a fixed chunk into the result after each inflate
 * call, and leaves the loop at the end of the stream or by throwing. Inflater owns the zlib state,
 * so each of those throws releases it.
 */
#include "convert/gzip_data.hpp"

#include "convert/convert_error.hpp"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <string>

namespace lum {
namespace {

// Window bits of inflateInit2 that accept the gzip wrapper only.
constexpr int kGzipWindowBits = 16 + MAX_WBITS;

class Inflater {
public:
    explicit Inflater(std::string_view fileName) : fileName_(fileName)
    {
        // stream_ is zeroed beforehand, which makes zlib use its default allocator. If this
        // throws, the destructor does not run, so inflateEnd is not called on a stream that never
        // started.
        if (inflateInit2(&stream_, kGzipWindowBits) != Z_OK)
            throw ConvertError(std::string(fileName_) + ": Der Entpacker (zlib) ließ sich nicht starten.");
    }
    ~Inflater() { inflateEnd(&stream_); }
    // A copy would share zlib's internal state and end it twice.
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    z_stream& stream() { return stream_; }

private:
    std::string_view fileName_;
    z_stream stream_{};
};

} // namespace

bool IsGzip(std::span<const std::uint8_t> bytes) { return bytes.size() >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B; }

std::vector<std::uint8_t> Gunzip(std::span<const std::uint8_t> bytes, std::size_t maxSize, std::string_view fileName)
{
    const std::string name(fileName);
    Inflater inflater(fileName);
    z_stream& stream = inflater.stream();
    // zlib counts in uInt; inputs beyond that go in piece by piece.
    constexpr std::size_t kPiece = std::numeric_limits<uInt>::max();
    std::size_t consumed = 0;
    std::vector<std::uint8_t> out;
    std::uint8_t chunk[16384];
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        if (stream.avail_in == 0 && consumed < bytes.size()) {
            const std::size_t piece = std::min(kPiece, bytes.size() - consumed);
            // zlib's input pointer is not const, but inflate only reads through it.
            stream.next_in = const_cast<Bytef*>(bytes.data() + consumed);
            stream.avail_in = static_cast<uInt>(piece);
            consumed += piece;
        }
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        result = inflate(&stream, Z_NO_FLUSH);
        if (result == Z_DATA_ERROR || result == Z_NEED_DICT)
            throw ConvertError(name + ": Die gzip-Daten sind beschädigt (nach " + std::to_string(out.size())
                               + " entpackten Bytes).");
        if (result == Z_MEM_ERROR)
            throw ConvertError(name + ": Zum Entpacken reicht der Speicher nicht.");
        const std::size_t produced = sizeof chunk - stream.avail_out;
        // Tested before the chunk is appended, so out never exceeds the limit; exactly maxSize
        // bytes are still accepted. With maxSize 20000, a first chunk of 16384 passes and a second
        // of 3617 is refused.
        if (out.size() + produced > maxSize)
            throw ConvertError(name + ": Entpackt ist die Datei größer als " + std::to_string(maxSize)
                               + " Bytes, der Grenze für Dateien dieser Art.");
        out.insert(out.end(), chunk, chunk + produced);
        // Z_BUF_ERROR means inflate could make no progress. As the output chunk is empty before
        // each call, with all input used this means that the data stops early; empty input ends
        // here too.
        if (result == Z_BUF_ERROR && stream.avail_in == 0 && consumed == bytes.size())
            throw ConvertError(name + ": Die gzip-Daten enden mitten im Strom (nach " + std::to_string(out.size())
                               + " entpackten Bytes).");
    }
    return out;
}

} // namespace lum
