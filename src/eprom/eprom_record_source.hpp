#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lum {

// Where an EPROM run reads its tables: one table open at a time, one current record.
// The window reads through its record cursor and bound boxes, the command-line tool
// straight from the workbook.
class EpromRecordSource {
public:
    virtual ~EpromRecordSource() = default;

    // Opens the table of the letter ("A" ... "Z") with its first record current.
    // Throws EpromError (SheetMissing) when the workbook has no such sheet.
    virtual void openTable(char letter) = 0;
    virtual std::size_t recordCount() const = 0;
    virtual void moveFirst() = 0;
    virtual void moveNext() = 0;

    // The text of code field f (0 ... 7, the field "00" ... "07") of the current record;
    // an empty cell gives an empty text.
    virtual std::string fieldText(int field) const = 0;
    // Puts a text into field f of the current record. The run uses it to turn an empty
    // field into "00"; the window's source writes it back when the record is left, a
    // read-only source may only remember it. Nothing is ever written into a built-in
    // table ("A" ... "J"): its empty fields are read as "00" and stay empty.
    virtual void setFieldText(int field, std::string_view text) = 0;
};

// Where an EPROM run puts its bytes, one after the other from offset 0.
class EpromByteSink {
public:
    virtual ~EpromByteSink() = default;
    virtual void writeByte(std::uint8_t byte) = 0;
};

} // namespace lum
