/*
 * Turns the strings of BIFF records into UTF-8 and back. ContinuedReader hides the record borders:
 * it reads from one piece of a body and moves on to the next CONTINUE record when the piece is
 * used up. The two Read functions built on it handle strings that may cross such a border, while
 * the ReadInline functions work on one body alone and refuse what they cannot handle. Reading
 * functions return false on data that ends too early, and text already appended to the output may
 * then remain.
 */
#include "tables/workbook/biff_text.hpp"

#include "common/cp1252.hpp"
#include "common/utf8.hpp"

#include <algorithm>

namespace lum::biff {

ContinuedReader::ContinuedReader(std::span<const std::uint8_t> data, const RecordHeader& first, std::size_t bodyPos)
    : data_(data), pos_(first.bodyOffset() + bodyPos), pieceEnd_(first.end())
{
    if (pos_ > pieceEnd_)
        pos_ = pieceEnd_;
}

bool ContinuedReader::nextPiece()
{
    // pos_ == pieceEnd_ here: the next record must be a CONTINUE that fits in the data.
    if (data_.size() < pieceEnd_ || data_.size() - pieceEnd_ < kHeaderSize)
        return false;
    const std::uint8_t* header = data_.data() + pieceEnd_;
    if (ReadU16(header) != rec::kContinue)
        return false;
    const std::size_t length = ReadU16(header + 2);
    if (data_.size() - pieceEnd_ - kHeaderSize < length)
        return false;
    // Both positions change only after all checks, so a failed call leaves the reader where it
    // was.
    pos_ = pieceEnd_ + kHeaderSize;
    pieceEnd_ = pos_ + length;
    return true;
}

bool ContinuedReader::u8(std::uint8_t& v)
{
    // A loop, not a single test, because a CONTINUE record may have an empty body.
    while (pos_ == pieceEnd_)
        if (!nextPiece())
            return false;
    v = data_[pos_++];
    return true;
}

bool ContinuedReader::u16(std::uint16_t& v)
{
    std::uint8_t lo = 0, hi = 0;
    if (!u8(lo) || !u8(hi))
        return false;
    v = static_cast<std::uint16_t>(lo | (hi << 8));
    return true;
}

bool ContinuedReader::u32(std::uint32_t& v)
{
    std::uint16_t lo = 0, hi = 0;
    if (!u16(lo) || !u16(hi))
        return false;
    v = static_cast<std::uint32_t>(lo) | (static_cast<std::uint32_t>(hi) << 16);
    return true;
}

bool ContinuedReader::skip(std::size_t count)
{
    while (count > 0) {
        while (pos_ == pieceEnd_)
            if (!nextPiece())
                return false;
        // Counts raw bytes: unlike in chars(), no option byte is taken out at a border.
        const std::size_t take = std::min(count, pieceEnd_ - pos_);
        pos_ += take;
        count -= take;
    }
    return true;
}

// Only looks ahead and moves nothing; an empty CONTINUE record still counts as more to come.
bool ContinuedReader::atEnd()
{
    return pos_ == pieceEnd_
           && !(data_.size() >= pieceEnd_ + kHeaderSize && ReadU16(data_.data() + pieceEnd_) == rec::kContinue);
}

bool ContinuedReader::chars(std::size_t count, bool sixteenBit, std::string* out)
{
    // count is in stored units, so a surrogate pair counts as two. The width can change at each
    // border, which is why it is worked out again on every pass.
    while (count > 0) {
        if (pos_ == pieceEnd_) {
            if (!nextPiece())
                return false;
            // A character array that runs on restarts with its option byte.
            if (pos_ == pieceEnd_)
                continue;
            sixteenBit = (data_[pos_++] & 0x01) != 0;
            continue;
        }
        const std::size_t width = sixteenBit ? 2 : 1;
        // Seven bytes left of 16-bit text give three characters; if more are wanted, the odd byte
        // fails on the next pass.
        const std::size_t available = (pieceEnd_ - pos_) / width;
        if (available == 0)
            return false; // half a 16-bit character at the end of a record
        const std::size_t take = std::min(count, available);
        if (out != nullptr) {
            const std::uint8_t* p = data_.data() + pos_;
            if (!sixteenBit) {
                AppendLatin1AsUtf8(*out, {p, take});
            } else {
                for (std::size_t i = 0; i < take; ++i) {
                    char32_t unit = ReadU16(p + 2 * i);
                    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < take) {
                        const char32_t low = ReadU16(p + 2 * i + 2);
                        if (low >= 0xDC00 && low <= 0xDFFF) {
                            // 0xD83D and 0xDE00 become 0x10000 + 0xF400 + 0x200 = 0x1F600.
                            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                            ++i;
                        }
                    }
                    // A surrogate without its partner has no UTF-8 form, so U+FFFD stands in for
                    // it.
                    if (unit >= 0xD800 && unit <= 0xDFFF)
                        unit = 0xFFFD;
                    AppendUtf8(*out, unit);
                }
            }
        }
        pos_ += take * width;
        count -= take;
    }
    return true;
}

namespace {

// The character count in front of a string: one or two bytes.
bool ReadCharacterCount(ContinuedReader& reader, int countBytes, std::size_t& count)
{
    if (countBytes == 1) {
        std::uint8_t c = 0;
        if (!reader.u8(c))
            return false;
        count = c;
        return true;
    }
    std::uint16_t c = 0;
    if (!reader.u16(c))
        return false;
    count = c;
    return true;
}

} // namespace

bool ReadUnicodeString(ContinuedReader& reader, int countBytes, std::string* out)
{
    std::size_t count = 0;
    if (!ReadCharacterCount(reader, countBytes, count))
        return false;
    std::uint8_t options = 0;
    if (!reader.u8(options))
        return false;
    // Both sizes come before the characters, but the data they describe follows after them, in the
    // same order.
    std::uint16_t runs = 0;
    std::uint32_t phoneticSize = 0;
    if ((options & 0x08) && !reader.u16(runs))
        return false;
    if ((options & 0x04) && !reader.u32(phoneticSize))
        return false;
    if (out != nullptr)
        out->reserve(out->size() + count);
    // The formatting runs, four bytes each, and the phonetic data are passed over so that the
    // reader stands behind the whole string.
    return reader.chars(count, (options & 0x01) != 0, out) && reader.skip(4u * runs) && reader.skip(phoneticSize);
}

bool Read8BitString(ContinuedReader& reader, int countBytes, std::string* out)
{
    std::size_t count = 0;
    if (!ReadCharacterCount(reader, countBytes, count))
        return false;
    // chars() would not do here, as it takes the first byte after a border for an option byte.
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t b = 0;
        if (!reader.u8(b))
            return false;
        if (out != nullptr)
            AppendCp1252AsUtf8(*out, {&b, 1});
    }
    return true;
}

bool ReadInline8BitString(const std::uint8_t* body, std::size_t length, std::size_t pos, std::string* out)
{
    if (length < pos + 2)
        return false;
    const std::size_t count = ReadU16(body + pos);
    if (length - pos - 2 < count)
        return false;
    if (out != nullptr)
        AppendCp1252AsUtf8(*out, {body + pos + 2, count});
    return true;
}

bool ReadInlineUnicodeString(const std::uint8_t* body, std::size_t length, std::size_t pos, std::string* out)
{
    // Nothing is appended before the last check, so after false the caller can try
    // ReadUnicodeString() with the same output.
    if (length < pos + 3)
        return false;
    const std::size_t count = ReadU16(body + pos);
    const std::uint8_t options = body[pos + 2];
    if ((options & 0x0C) != 0 || (options & 0x01) != 0)
        return false; // rich text, phonetic data or 16-bit characters: the general reader
    if (length - pos - 3 < count)
        return false;
    if (out != nullptr)
        AppendLatin1AsUtf8(*out, {body + pos + 3, count});
    return true;
}

void AppendCp1252AsUtf8(std::string& out, std::span<const std::uint8_t> bytes)
{
    out.reserve(out.size() + bytes.size());
    for (std::uint8_t b : bytes) {
        if (b < 0x80)
            out.push_back(static_cast<char>(b));
        else
            AppendUtf8(out, Cp1252ToCodePoint(b));
    }
}

void AppendLatin1AsUtf8(std::string& out, std::span<const std::uint8_t> bytes)
{
    // Each byte is its own code point, so 0x80 is U+0080 here and not the euro sign of code page
    // 1252.
    for (std::uint8_t b : bytes)
        AppendUtf8(out, b);
}

void AppendUnicodeString(std::vector<std::uint8_t>& out, std::string_view utf8)
{
    const std::vector<char32_t> cps = Utf8CodePoints(utf8);
    bool eightBit = true;
    // Counts 16-bit units, since that is what the length field holds.
    std::size_t units = 0;
    for (char32_t cp : cps) {
        eightBit = eightBit && cp < 0x100;
        units += cp >= 0x10000 ? 2 : 1;
    }
    ByteWriter w(out);
    w.u16(static_cast<std::uint16_t>(units));
    w.u8(eightBit ? 0x00 : 0x01);
    for (char32_t cp : cps) {
        if (eightBit) {
            w.u8(static_cast<std::uint8_t>(cp));
        } else if (cp >= 0x10000) {
            // 0x1F600 leaves 0xF600, which gives 0xD83D and 0xDE00.
            const char32_t v = cp - 0x10000;
            w.u16(static_cast<std::uint16_t>(0xD800 + (v >> 10)));
            w.u16(static_cast<std::uint16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            w.u16(static_cast<std::uint16_t>(cp));
        }
    }
}

void Append8BitString(std::vector<std::uint8_t>& out, std::string_view utf8)
{
    const Cp1252Text text = Utf8ToCp1252(utf8);
    ByteWriter w(out);
    // The length is taken after the conversion: "ü" is two bytes in UTF-8 but one here.
    w.u16(static_cast<std::uint16_t>(text.bytes.size()));
    for (char c : text.bytes)
        w.u8(static_cast<std::uint8_t>(c));
}

} // namespace lum::biff
