#pragma once

// A PNG file seen as its chunks, for a mutator that changes what the reader decodes
// rather than what its checksums refuse: the chunks' CRCs are made right again after a
// mutation, and the image data can be inflated, mutated as pixels and deflated again.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace lum::fuzz {

// Sets the CRC of every whole chunk of a PNG file; bytes after the last whole chunk stay.
void FixPngCrcs(std::span<std::uint8_t> file);

// The inflated data of all IDAT chunks, or nothing when they do not inflate (at most
// `limit` bytes).
std::vector<std::uint8_t> InflatedImageData(std::span<const std::uint8_t> file, std::size_t limit);

// The file with its IDAT chunks replaced by one holding `pixels` deflated, in place of
// the first; empty when the file has no IDAT or the result would not fit `maxSize`.
std::vector<std::uint8_t> WithImageData(std::span<const std::uint8_t> file, std::span<const std::uint8_t> pixels,
                                        std::size_t maxSize);

} // namespace lum::fuzz
