/*
 * Splits a BIFF byte stream into records and puts new ones together. Each record is a four-byte
 * header, type then body length, followed by the body, with all numbers little-endian.
 * RecordScanner steps from header to header and fills a RecordHeader with positions in the scanned
 * data, from which the Read functions can fetch the fields. For writing, ByteWriter collects a
 * body in a buffer and AppendRecord() puts the header in front of it. The Read and Write functions
 * check no bounds, so the caller must have compared the record length first.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

// The BIFF record layer: record numbers, little-endian access and record building.
namespace lum::biff {

namespace rec {
inline constexpr std::uint16_t kFormula = 0x0006;
inline constexpr std::uint16_t kEof = 0x000A;
inline constexpr std::uint16_t kFilePass = 0x002F;
// Carries on the body of the record before it when that outgrew one record; ContinuedReader
// follows these.
inline constexpr std::uint16_t kContinue = 0x003C;
inline constexpr std::uint16_t kCodePage = 0x0042;
inline constexpr std::uint16_t kDefColWidth = 0x0055;
inline constexpr std::uint16_t kColInfo = 0x007D;
inline constexpr std::uint16_t kBoundSheet = 0x0085;
inline constexpr std::uint16_t kMulRk = 0x00BD;
inline constexpr std::uint16_t kMulBlank = 0x00BE;
inline constexpr std::uint16_t kRString = 0x00D6;
inline constexpr std::uint16_t kDbCell = 0x00D7;
inline constexpr std::uint16_t kSst = 0x00FC;
// The cell holds only an index into the strings of the kSst record.
inline constexpr std::uint16_t kLabelSst = 0x00FD;
inline constexpr std::uint16_t kDimensions = 0x0200;
inline constexpr std::uint16_t kBlank = 0x0201;
inline constexpr std::uint16_t kNumber = 0x0203;
inline constexpr std::uint16_t kLabel = 0x0204;
inline constexpr std::uint16_t kBoolErr = 0x0205;
inline constexpr std::uint16_t kString = 0x0207;
inline constexpr std::uint16_t kRow = 0x0208;
inline constexpr std::uint16_t kIndex = 0x020B;
inline constexpr std::uint16_t kArray = 0x0221;
inline constexpr std::uint16_t kTable = 0x0236;
inline constexpr std::uint16_t kWindow2 = 0x023E;
inline constexpr std::uint16_t kRk = 0x027E;
inline constexpr std::uint16_t kShrFmla = 0x04BC;
inline constexpr std::uint16_t kBof = 0x0809;

// Records only a new workbook writes: workbook settings, fonts, formats and sheet options.
inline constexpr std::uint16_t kCalcCount = 0x000C;
inline constexpr std::uint16_t kCalcMode = 0x000D;
inline constexpr std::uint16_t kPrecision = 0x000E;
inline constexpr std::uint16_t kRefMode = 0x000F;
inline constexpr std::uint16_t kDelta = 0x0010;
inline constexpr std::uint16_t kIteration = 0x0011;
inline constexpr std::uint16_t kProtect = 0x0012;
inline constexpr std::uint16_t kPassword = 0x0013;
inline constexpr std::uint16_t kWindowProtect = 0x0019;
inline constexpr std::uint16_t kDateMode = 0x0022;
inline constexpr std::uint16_t kPrintHeaders = 0x002A;
inline constexpr std::uint16_t kPrintGridlines = 0x002B;
inline constexpr std::uint16_t kFont = 0x0031;
inline constexpr std::uint16_t kWindow1 = 0x003D;
inline constexpr std::uint16_t kBackup = 0x0040;
inline constexpr std::uint16_t kWriteAccess = 0x005C;
inline constexpr std::uint16_t kSaveRecalc = 0x005F;
inline constexpr std::uint16_t kGuts = 0x0080;
inline constexpr std::uint16_t kWsBool = 0x0081;
inline constexpr std::uint16_t kGridSet = 0x0082;
inline constexpr std::uint16_t kCountry = 0x008C;
inline constexpr std::uint16_t kHideObj = 0x008D;
inline constexpr std::uint16_t kFnGroupCount = 0x009C;
inline constexpr std::uint16_t kMms = 0x00C1;
inline constexpr std::uint16_t kBookBool = 0x00DA;
inline constexpr std::uint16_t kXf = 0x00E0;
inline constexpr std::uint16_t kInterfaceHdr = 0x00E1;
inline constexpr std::uint16_t kInterfaceEnd = 0x00E2;
inline constexpr std::uint16_t kRefreshAll = 0x01B7;
inline constexpr std::uint16_t kDefaultRowHeight = 0x0225;
inline constexpr std::uint16_t kStyle = 0x0293;
} // namespace rec

inline constexpr std::uint16_t kBiff5Version = 0x0500;
inline constexpr std::uint16_t kBiff8Version = 0x0600;
inline constexpr std::uint16_t kBofGlobals = 0x0005;
inline constexpr std::uint16_t kBofWorksheet = 0x0010;
// Two bytes type and two bytes body length; the length does not count the header.
inline constexpr std::size_t kHeaderSize = 4;
// Largest record body a reader accepts: BIFF5 allows 2080 bytes, BIFF8 8224.
inline constexpr std::size_t kMaxBodyBiff5 = 2080;
inline constexpr std::size_t kMaxBodyBiff8 = 8224;

// Needs two readable bytes at p: 09 08 reads as 0x0809, the type of kBof.
inline std::uint16_t ReadU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
inline std::uint32_t ReadU32(const std::uint8_t* p)
{
    // Widened before the shift, since a byte of 0x80 or more shifted by 24 would not fit a signed
    // int.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8)
           | (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline double ReadF64(const std::uint8_t* p)
{
    std::uint64_t bits = 0;
    // From the last byte down, because the most significant one is stored last.
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | p[i];
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
// Overwrites two bytes in place; the buffer does not grow, unlike with ByteWriter.
inline void WriteU16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void WriteU32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Appends little-endian values to a byte buffer.
class ByteWriter {
public:
    // Keeps only a reference, so the vector must outlive the writer; bytes it already holds stay
    // in front.
    explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void u8(std::uint8_t v) { out_.push_back(v); }
    void u16(std::uint16_t v)
    {
        out_.push_back(static_cast<std::uint8_t>(v));
        out_.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void f64(double v)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 8; ++i)
            out_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    // b must not point into the same vector, which may move its storage while it grows.
    void bytes(std::span<const std::uint8_t> b) { out_.insert(out_.end(), b.begin(), b.end()); }

private:
    std::vector<std::uint8_t>& out_;
};

// Appends a whole record (header and body).
void AppendRecord(std::vector<std::uint8_t>& out, std::uint16_t type, std::span<const std::uint8_t> body);

// One record header as found in a stream.
struct RecordHeader {
    std::size_t offset = 0; // of the header
    std::uint16_t type = 0;
    std::uint16_t length = 0;
    // With offset 100 and length 8 the body starts at 104 and end() is 112, where the next header
    // is expected.
    std::size_t bodyOffset() const { return offset + kHeaderSize; }
    std::size_t end() const { return offset + kHeaderSize + length; }
};

// Walks the records of a byte range. next() stops at the end of the range; a header or
// body that runs past it is reported through truncated().
class RecordScanner {
public:
    RecordScanner(std::span<const std::uint8_t> data, std::size_t start = 0) : data_(data), pos_(start) {}
    bool next(RecordHeader& header)
    {
        // A range used up exactly is the normal end and leaves truncated() false, which lets a
        // caller tell the two cases apart.
        if (pos_ >= data_.size())
            return false;
        if (data_.size() - pos_ < kHeaderSize) {
            truncated_ = true;
            return false;
        }
        header.offset = pos_;
        header.type = ReadU16(data_.data() + pos_);
        header.length = ReadU16(data_.data() + pos_ + 2);
        // Written as a subtraction from what is left, which the checks above keep from going below
        // zero. The header is already filled here, so its contents count only when next() returns
        // true.
        if (data_.size() - pos_ - kHeaderSize < header.length) {
            truncated_ = true;
            return false;
        }
        pos_ = header.end();
        return true;
    }
    bool truncated() const { return truncated_; }
    // After a truncated record this is still the offset of the header that failed.
    std::size_t position() const { return pos_; }

private:
    std::span<const std::uint8_t> data_;
    std::size_t pos_;
    // Once set it stays set, as nothing resets it and pos_ no longer moves.
    bool truncated_ = false;
};

// Decodes an RK value (a compact number: 30-bit integer or the top of a double, maybe / 100).
double RkValue(std::uint32_t rk);
// The RK form of a value when it has one exactly.
bool ToRk(double value, std::uint32_t& rk);

inline bool IsCellRecord(std::uint16_t type)
{
    // kMulRk and kMulBlank cover several cells in one record, so a match does not mean a single
    // cell. kString is left out, because it only carries the text result of the formula before it.
    switch (type) {
    case rec::kFormula:
    case rec::kMulRk:
    case rec::kMulBlank:
    case rec::kRString:
    case rec::kLabelSst:
    case rec::kBlank:
    case rec::kNumber:
    case rec::kLabel:
    case rec::kBoolErr:
    case rec::kRk: return true;
    default: return false;
    }
}

} // namespace lum::biff
