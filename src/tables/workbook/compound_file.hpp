#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lum {

// Takes bytes in the order they are made.
using ByteSink = std::function<void(std::span<const std::uint8_t>)>;
// Takes bytes for a place of a file being made; a maker may come back to a place.
using PlacedByteSink = std::function<void(std::uint64_t offset, std::span<const std::uint8_t>)>;

// Bytes that can be read at any place: a file on disk read as it is needed, so that no
// image of it is held besides the streams taken out of it.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t size() const = 0;
    // Fills `into` from offset on; offset + into.size() is within size(). What it throws
    // leaves ReadCompoundFile unchanged.
    virtual void read(std::uint64_t offset, std::span<std::uint8_t> into) const = 0;
};

// One entry of an OLE2 compound file: a stream with its bytes or a storage with entries.
struct CompoundEntry {
    std::string name;
    bool storage = false;
    std::array<std::uint8_t, 16> classId{};
    std::vector<std::uint8_t> data;
    std::vector<CompoundEntry> children;
    // A stream to be written may instead come from a maker that hands its bytes, in
    // order, to a sink (producedSize of them): a large stream is then never held whole
    // besides the file made of it.
    std::function<void(const ByteSink&)> produce = nullptr;
    std::size_t producedSize = 0;

    CompoundEntry* findChild(std::string_view childName); // names compare without case
    const CompoundEntry* findChild(std::string_view childName) const;
};

// The whole compound file as a tree under its root storage.
struct CompoundFile {
    CompoundEntry root{"Root Entry", true, {}, {}, {}};
};

// Reads every stream into memory (through libgsf). Throws WorkbookError: NotCompoundFile
// when the bytes lack the compound file signature, Damaged when the container is broken.
CompoundFile ReadCompoundFile(std::span<const std::uint8_t> bytes, const std::string& fileName);
CompoundFile ReadCompoundFile(const ByteSource& source, const std::string& fileName);

// Writes the tree as a new compound file, straight into the vector returned; each
// stream's bytes are freed once the library has them. Throws WorkbookError (WriteFailed).
std::vector<std::uint8_t> WriteCompoundFile(CompoundFile file);
// The same into a sink, which may get a place twice (the header comes last); returns the
// size of the file made. What the sink throws leaves this function unchanged.
std::uint64_t WriteCompoundFile(CompoundFile file, const PlacedByteSink& sink);

} // namespace lum
