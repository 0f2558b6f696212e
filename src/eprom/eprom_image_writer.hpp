#pragma once

#include "eprom/eprom_record_source.hpp"
#include "eprom/replacing_file.hpp"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace lum {

// The bytes of a run, kept in memory.
class EpromImageBuffer : public EpromByteSink {
public:
    void writeByte(std::uint8_t byte) override { bytes_.push_back(byte); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// The image file "EPR-COD": raw bytes, offset = EPROM address, no header or padding.
// The run writes byte by byte into a buffer; commit() puts all of it on the disk in
// place of the old image, whether the run completed or was aborted (then the file is a
// prefix of the image). Without commit(), as after a failed run, the old image stays.
class EpromImageWriter : public EpromByteSink {
public:
    // Creates the temporary file beside the target at once; throws EpromError. Tests pass
    // system calls that fail.
    explicit EpromImageWriter(std::filesystem::path target, const FileCalls& calls = SystemFileCalls());

    void writeByte(std::uint8_t byte) override { buffer_.writeByte(byte); }
    void commit();

    const std::vector<std::uint8_t>& bytes() const { return buffer_.bytes(); }
    const std::filesystem::path& target() const { return file_.target(); }

private:
    ReplacingFile file_;
    EpromImageBuffer buffer_;
};

} // namespace lum
