#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

// The BIFF record layer: record numbers, little-endian access and record building.
namespace lum::biff {

namespace rec {
inline constexpr std::uint16_t Formula = 0x0006;
inline constexpr std::uint16_t Eof = 0x000A;
inline constexpr std::uint16_t FilePass = 0x002F;
inline constexpr std::uint16_t Continue = 0x003C;
inline constexpr std::uint16_t CodePage = 0x0042;
inline constexpr std::uint16_t DefColWidth = 0x0055;
inline constexpr std::uint16_t ColInfo = 0x007D;
inline constexpr std::uint16_t BoundSheet = 0x0085;
inline constexpr std::uint16_t MulRk = 0x00BD;
inline constexpr std::uint16_t MulBlank = 0x00BE;
inline constexpr std::uint16_t RString = 0x00D6;
inline constexpr std::uint16_t DbCell = 0x00D7;
inline constexpr std::uint16_t Sst = 0x00FC;
inline constexpr std::uint16_t LabelSst = 0x00FD;
inline constexpr std::uint16_t Dimensions = 0x0200;
inline constexpr std::uint16_t Blank = 0x0201;
inline constexpr std::uint16_t Number = 0x0203;
inline constexpr std::uint16_t Label = 0x0204;
inline constexpr std::uint16_t BoolErr = 0x0205;
inline constexpr std::uint16_t String = 0x0207;
inline constexpr std::uint16_t Row = 0x0208;
inline constexpr std::uint16_t Index = 0x020B;
inline constexpr std::uint16_t Array = 0x0221;
inline constexpr std::uint16_t Table = 0x0236;
inline constexpr std::uint16_t Window2 = 0x023E;
inline constexpr std::uint16_t Rk = 0x027E;
inline constexpr std::uint16_t ShrFmla = 0x04BC;
inline constexpr std::uint16_t Bof = 0x0809;

// Records only a new workbook writes: workbook settings, fonts, formats and sheet options.
inline constexpr std::uint16_t CalcCount = 0x000C;
inline constexpr std::uint16_t CalcMode = 0x000D;
inline constexpr std::uint16_t Precision = 0x000E;
inline constexpr std::uint16_t RefMode = 0x000F;
inline constexpr std::uint16_t Delta = 0x0010;
inline constexpr std::uint16_t Iteration = 0x0011;
inline constexpr std::uint16_t Protect = 0x0012;
inline constexpr std::uint16_t Password = 0x0013;
inline constexpr std::uint16_t WindowProtect = 0x0019;
inline constexpr std::uint16_t DateMode = 0x0022;
inline constexpr std::uint16_t PrintHeaders = 0x002A;
inline constexpr std::uint16_t PrintGridlines = 0x002B;
inline constexpr std::uint16_t Font = 0x0031;
inline constexpr std::uint16_t Window1 = 0x003D;
inline constexpr std::uint16_t Backup = 0x0040;
inline constexpr std::uint16_t WriteAccess = 0x005C;
inline constexpr std::uint16_t SaveRecalc = 0x005F;
inline constexpr std::uint16_t Guts = 0x0080;
inline constexpr std::uint16_t WsBool = 0x0081;
inline constexpr std::uint16_t GridSet = 0x0082;
inline constexpr std::uint16_t Country = 0x008C;
inline constexpr std::uint16_t HideObj = 0x008D;
inline constexpr std::uint16_t FnGroupCount = 0x009C;
inline constexpr std::uint16_t Mms = 0x00C1;
inline constexpr std::uint16_t BookBool = 0x00DA;
inline constexpr std::uint16_t Xf = 0x00E0;
inline constexpr std::uint16_t InterfaceHdr = 0x00E1;
inline constexpr std::uint16_t InterfaceEnd = 0x00E2;
inline constexpr std::uint16_t RefreshAll = 0x01B7;
inline constexpr std::uint16_t DefaultRowHeight = 0x0225;
inline constexpr std::uint16_t Style = 0x0293;
} // namespace rec

inline constexpr std::uint16_t Biff5Version = 0x0500;
inline constexpr std::uint16_t Biff8Version = 0x0600;
inline constexpr std::uint16_t BofGlobals = 0x0005;
inline constexpr std::uint16_t BofWorksheet = 0x0010;
inline constexpr std::size_t HeaderSize = 4;
// Largest record body a reader accepts: BIFF5 allows 2080 bytes, BIFF8 8224.
inline constexpr std::size_t MaxBodyBiff5 = 2080;
inline constexpr std::size_t MaxBodyBiff8 = 8224;

inline std::uint16_t ReadU16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t ReadU32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline double ReadF64(const std::uint8_t* p)
{
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | p[i];
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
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
    std::size_t bodyOffset() const { return offset + HeaderSize; }
    std::size_t end() const { return offset + HeaderSize + length; }
};

// Walks the records of a byte range. next() stops at the end of the range; a header or
// body that runs past it is reported through truncated().
class RecordScanner {
public:
    RecordScanner(std::span<const std::uint8_t> data, std::size_t start = 0) : data_(data), pos_(start) {}
    bool next(RecordHeader& header)
    {
        if (pos_ >= data_.size())
            return false;
        if (data_.size() - pos_ < HeaderSize) {
            truncated_ = true;
            return false;
        }
        header.offset = pos_;
        header.type = ReadU16(data_.data() + pos_);
        header.length = ReadU16(data_.data() + pos_ + 2);
        if (data_.size() - pos_ - HeaderSize < header.length) {
            truncated_ = true;
            return false;
        }
        pos_ = header.end();
        return true;
    }
    bool truncated() const { return truncated_; }
    std::size_t position() const { return pos_; }

private:
    std::span<const std::uint8_t> data_;
    std::size_t pos_;
    bool truncated_ = false;
};

// Decodes an RK value (a compact number: 30-bit integer or the top of a double, maybe / 100).
double RkValue(std::uint32_t rk);
// The RK form of a value when it has one exactly.
bool ToRk(double value, std::uint32_t& rk);

inline bool IsCellRecord(std::uint16_t type)
{
    switch (type) {
    case rec::Formula:
    case rec::MulRk:
    case rec::MulBlank:
    case rec::RString:
    case rec::LabelSst:
    case rec::Blank:
    case rec::Number:
    case rec::Label:
    case rec::BoolErr:
    case rec::Rk:
        return true;
    default:
        return false;
    }
}

} // namespace lum::biff
