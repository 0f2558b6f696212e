#pragma once

// Small helpers the fuzz targets share: reading fuzz bytes as values, and a scratch
// workbook file whose saves skip the disk syncs (a save per input would otherwise cost
// more than the input).
#include "common/file_calls.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

namespace lum::fuzz {

// Takes values off the front of the fuzz bytes; zero once they are used up.
class ByteTaker {
public:
    explicit ByteTaker(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::uint8_t u8()
    {
        if (bytes_.empty())
            return 0;
        const std::uint8_t v = bytes_.front();
        bytes_ = bytes_.subspan(1);
        return v;
    }
    std::uint16_t u16() { return static_cast<std::uint16_t>(u8() | (u8() << 8)); }
    std::span<const std::uint8_t> rest() const { return bytes_; }
    bool empty() const { return bytes_.empty(); }

private:
    std::span<const std::uint8_t> bytes_;
};

// The file calls of the system without fsync: the data reaches the page cache, which is
// all a fuzz run reads back.
class UnsyncedFileCalls : public FileCalls {
public:
    int sync(int) const override { return 0; }
    int syncDirectory(const std::string&) const override { return 0; }
};

// A file in a directory of this process, removed when the process ends.
std::string ScratchFile(const std::string& name);
void WriteScratch(const std::string& path, std::span<const std::uint8_t> bytes);

// Texts a write may take: codes, nothing, umlauts, a long one, characters Windows-1252
// lacks, too long for a record, not UTF-8.
const std::vector<std::string>& SampleTexts();

[[noreturn]] inline void Fail() { std::abort(); }

} // namespace lum::fuzz
