/*
 * Takes a PNG file apart into chunks so that its checksums can be renewed and its pixel data read
 * out or replaced in inflated form. One walk over the chunks serves all three public functions,
 * and zlib does the compression and the CRCs. Replacing the pixel data builds a new file with
 * blank checksums and renews them as its last step. Both functions that return bytes answer with
 * an empty vector when they cannot do their work.
 */
#include "png_chunks.hpp"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace lum::fuzz {

namespace {

constexpr std::size_t kSignatureSize = 8;
constexpr std::size_t kChunkOverhead = 12; // length, type and CRC

std::uint32_t BigEndian(const std::uint8_t* at)
{
    // The bytes are widened before shifting, as a shift by 24 in int could reach the sign bit. The
    // bytes 0, 0, 1, 2 give 258.
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) | at[3];
}

void PutBigEndian(std::uint8_t* at, std::uint32_t value)
{
    at[0] = static_cast<std::uint8_t>(value >> 24);
    at[1] = static_cast<std::uint8_t>(value >> 16);
    at[2] = static_cast<std::uint8_t>(value >> 8);
    at[3] = static_cast<std::uint8_t>(value);
}

// Holds offsets into the file, not pointers: the type is at start + 4, the data at start + 8 and
// the CRC right after the data.
struct Chunk {
    std::size_t start = 0; // of its length field
    std::size_t dataSize = 0;
    bool isImageData = false;
};

// The whole chunks after the signature, in order.
std::vector<Chunk> Chunks(std::span<const std::uint8_t> file)
{
    std::vector<Chunk> chunks;
    std::size_t at = kSignatureSize;
    while (at + kChunkOverhead <= file.size()) {
        const std::size_t dataSize = BigEndian(&file[at]);
        // The loop condition keeps this subtraction from wrapping. In a file of 25 bytes the first
        // chunk has room for 25 - 8 - 12 = 5 data bytes, so a length of 6 ends the walk.
        if (dataSize > file.size() - at - kChunkOverhead)
            break;
        chunks.push_back({at, dataSize, std::memcmp(&file[at + 4], "IDAT", 4) == 0});
        at += kChunkOverhead + dataSize;
    }
    return chunks;
}

// The CRC covers the four type bytes and the data but not the length field, so the data must
// follow the type directly in memory.
std::uint32_t ChunkCrc(const std::uint8_t* type, std::size_t dataSize)
{
    return static_cast<std::uint32_t>(crc32(0, type, static_cast<uInt>(4 + dataSize)));
}

} // namespace

void FixPngCrcs(std::span<std::uint8_t> file)
{
    // Only CRC fields are written, so the offsets found beforehand stay valid.
    for (const Chunk& chunk : Chunks(file))
        PutBigEndian(&file[chunk.start + 8 + chunk.dataSize], ChunkCrc(&file[chunk.start + 4], chunk.dataSize));
}

std::vector<std::uint8_t> InflatedImageData(std::span<const std::uint8_t> file, std::size_t limit)
{
    // Image data split over several chunks is one zlib stream, so the pieces are joined before
    // inflating.
    std::vector<std::uint8_t> deflated;
    for (const Chunk& chunk : Chunks(file))
        if (chunk.isImageData)
            deflated.insert(deflated.end(), file.begin() + static_cast<std::ptrdiff_t>(chunk.start + 8),
                            file.begin() + static_cast<std::ptrdiff_t>(chunk.start + 8 + chunk.dataSize));
    std::vector<std::uint8_t> pixels(limit);
    // Goes in as the room available and comes out as the bytes written; data inflating to more
    // than limit makes uncompress fail.
    uLongf size = limit;
    if (deflated.empty() || uncompress(pixels.data(), &size, deflated.data(), deflated.size()) != Z_OK)
        return {};
    pixels.resize(size);
    return pixels;
}

// Puts the deflated pixels into a single chunk where the first image data chunk stood; later image
// data chunks are dropped.
std::vector<std::uint8_t> WithImageData(std::span<const std::uint8_t> file, std::span<const std::uint8_t> pixels,
                                        std::size_t maxSize)
{
    std::vector<std::uint8_t> deflated(compressBound(pixels.size()));
    uLongf deflatedSize = deflated.size();
    if (compress(deflated.data(), &deflatedSize, pixels.data(), pixels.size()) != Z_OK)
        return {};
    const std::vector<Chunk> chunks = Chunks(file);
    const auto first = std::find_if(chunks.begin(), chunks.end(), [](const Chunk& c) { return c.isImageData; });
    if (first == chunks.end())
        return {};

    std::vector<std::uint8_t> out(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(first->start));
    std::array<std::uint8_t, 8> head{0, 0, 0, 0, 'I', 'D', 'A', 'T'};
    PutBigEndian(head.data(), static_cast<std::uint32_t>(deflatedSize));
    out.insert(out.end(), head.begin(), head.end());
    out.insert(out.end(), deflated.begin(), deflated.begin() + static_cast<std::ptrdiff_t>(deflatedSize));
    // Holds the place of the CRC, without which FixPngCrcs would not find the chunk's end.
    out.insert(out.end(), 4, 0);
    // The chunks after the image data (IEND and whatever follows) keep their order.
    for (const Chunk& chunk : chunks)
        if (!chunk.isImageData && chunk.start > first->start)
            out.insert(out.end(), file.begin() + static_cast<std::ptrdiff_t>(chunk.start),
                       file.begin() + static_cast<std::ptrdiff_t>(chunk.start + kChunkOverhead + chunk.dataSize));
    if (out.size() > maxSize)
        return {};
    FixPngCrcs(out);
    return out;
}

} // namespace lum::fuzz
