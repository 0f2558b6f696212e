#pragma once

#include "tables/workbook/biff_records.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Texts in BIFF records: 8-bit code page strings (BIFF5) and the BIFF8 unicode strings
// that may run on into CONTINUE records.
namespace lum::biff {

// Reads the body of one record and of the CONTINUE records that follow it, as one run of
// bytes. Every read checks the length and reports failure instead of reading past it.
class ContinuedReader {
public:
    ContinuedReader(std::span<const std::uint8_t> data, const RecordHeader& first, std::size_t bodyPos);

    bool u8(std::uint8_t& v);
    bool u16(std::uint16_t& v);
    bool u32(std::uint32_t& v);
    bool skip(std::size_t count);
    // BIFF8 character array: at the start of each CONTINUE record it crosses, a new
    // option byte says whether the rest is 8- or 16-bit. out may be null (check only).
    bool chars(std::size_t count, bool sixteenBit, std::string* out);
    bool atEnd();
    // Offset in data of the next unread byte.
    std::size_t position() const { return pos_; }

private:
    bool nextPiece();
    std::span<const std::uint8_t> data_;
    std::size_t pos_;
    std::size_t pieceEnd_;
};

// BIFF8 unicode string with a 1- or 2-byte character count; rich text runs and phonetic
// data are skipped. out may be null (check only).
bool ReadUnicodeString(ContinuedReader& reader, int countBytes, std::string* out);

// 8-bit string with a 1- or 2-byte count, in the workbook's code page.
bool Read8BitString(ContinuedReader& reader, int countBytes, std::string* out);

// Fast paths for a string with a 2-byte count that lies wholly inside its record body (no
// CONTINUE, no rich text or phonetic parts). They return false when the general reader
// above is needed; out may be null (check only).
bool ReadInline8BitString(const std::uint8_t* body, std::size_t length, std::size_t pos, std::string* out);
bool ReadInlineUnicodeString(const std::uint8_t* body, std::size_t length, std::size_t pos, std::string* out);

void AppendCp1252AsUtf8(std::string& out, std::span<const std::uint8_t> bytes);
void AppendLatin1AsUtf8(std::string& out, std::span<const std::uint8_t> bytes);

// The body part of a BIFF8 unicode string with a 2-byte count: 8-bit when every character
// fits, else UTF-16.
void AppendUnicodeString(std::vector<std::uint8_t>& out, std::string_view utf8);
// A 2-byte count and Windows-1252 bytes. Characters without a code would become "?":
// cell writes are checked before (CheckCellWrites), new workbooks hold our own texts.
void Append8BitString(std::vector<std::uint8_t>& out, std::string_view utf8);

} // namespace lum::biff
