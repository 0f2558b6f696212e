/*
 * Builds small .xls files byte by byte as input for tests of the workbook reader. Records strings
 * BIFF records together, OneSheetStream makes them a workbook stream with a single sheet "T", and
 * CompoundWith wraps that stream in a compound file; the two public builders at the end go through
 * all three. Record lengths are computed, but counts, indexes and string lengths inside a body are
 * written by hand and have to match what follows them.
 */
#include "crafted_workbooks.hpp"

#include "tables/workbook/compound_file.hpp"

#include <algorithm>
#include <cstring>

namespace lum::test {

Records& Records::add(std::uint16_t type, std::initializer_list<int> body)
{
    std::vector<std::uint8_t> bytes;
    for (int b : body)
        bytes.push_back(static_cast<std::uint8_t>(b));
    return add(type, bytes);
}

Records& Records::add(std::uint16_t type, const std::vector<std::uint8_t>& body)
{
    // Type and body length take two bytes each, so an end record 0x000A without a body becomes 0A
    // 00 00 00. Nothing is split here: a caller who wants a CONTINUE record adds it as a record of
    // its own.
    const std::vector<std::uint8_t> header = Cat({Le16(type), Le16(static_cast<std::uint32_t>(body.size()))});
    bytes_.insert(bytes_.end(), header.begin(), header.end());
    bytes_.insert(bytes_.end(), body.begin(), body.end());
    return *this;
}

Records& Records::append(const Records& other)
{
    bytes_.insert(bytes_.end(), other.bytes_.begin(), other.bytes_.end());
    return *this;
}

std::vector<std::uint8_t> Le16(std::uint32_t v)
{
    // Low byte first, and bits above the lower 16 are dropped: 0x0809 becomes 09 08.
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
}

std::vector<std::uint8_t> Le32(std::uint32_t v) { return Cat({Le16(v & 0xFFFF), Le16(v >> 16)}); }

std::vector<std::uint8_t> Cat(std::initializer_list<std::vector<std::uint8_t>> parts)
{
    std::vector<std::uint8_t> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::vector<std::uint8_t> Text(const std::string& bytes) { return {bytes.begin(), bytes.end()}; }

std::vector<std::uint8_t> OneSheetStream(bool biff8, const Records& globals, const Records& sheet)
{
    const std::uint32_t version = biff8 ? 0x0600 : 0x0500;
    Records head;
    head.add(0x0809, Cat({Le16(version), Le16(0x0005), Le16(2412), Le16(1993)}));
    head.append(globals);
    // BIFF8 puts an option byte between the length and the characters (0 for 8-bit characters);
    // BIFF5 has none.
    const std::vector<std::uint8_t> name =
        biff8 ? std::vector<std::uint8_t>{1, 0, 'T'} : std::vector<std::uint8_t>{1, 'T'};
    // The BOUNDSHEET record holds the stream offset of the sheet's BOF, which is unknown until the
    // globals are complete. It is written as 0 and patched below, 4 bytes past this point, behind
    // the record header.
    const std::size_t boundSheetAt = head.size();
    head.add(0x0085, Cat({Le32(0), {0, 0}, name}));
    head.add(0x000A, {});
    std::vector<std::uint8_t> stream = head.bytes();
    // Taken before the sheet is appended: the present size is exactly where its BOF will start.
    const std::vector<std::uint8_t> position = Le32(static_cast<std::uint32_t>(stream.size()));
    std::copy(position.begin(), position.end(), stream.begin() + static_cast<std::ptrdiff_t>(boundSheetAt + 4));
    Records body;
    body.add(0x0809, Cat({Le16(version), Le16(0x0010), Le16(2412), Le16(1993)}));
    body.append(sheet);
    body.add(0x000A, {});
    stream.insert(stream.end(), body.bytes().begin(), body.bytes().end());
    return stream;
}

std::vector<std::uint8_t> CompoundWith(const std::string& streamName, const std::vector<std::uint8_t>& stream)
{
    CompoundFile file;
    file.root.children.push_back(CompoundEntry{streamName, false, {}, stream, {}});
    return WriteCompoundFile(file);
}

namespace {

std::vector<std::uint8_t> Cell(std::uint32_t row, std::uint32_t column, std::uint32_t xf)
{
    return Cat({Le16(row), Le16(column), Le16(xf)});
}
// The low two bits are flags: 2 marks an integer that is not divided by 100, and the value sits
// above them. Rk(3) is 3 * 4 + 2 = 14, stored as 0E 00 00 00.
std::vector<std::uint8_t> Rk(int value) { return Le32(static_cast<std::uint32_t>(value << 2) | 2u); }
std::vector<std::uint8_t> Double(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return Cat({Le32(static_cast<std::uint32_t>(bits)), Le32(static_cast<std::uint32_t>(bits >> 32))});
}
// A FORMULA with the given 8 result bytes and the formula "=1" (tInt 1).
std::vector<std::uint8_t> Formula(std::uint32_t row, std::uint32_t column, std::vector<std::uint8_t> result)
{
    // The result must be exactly 8 bytes, or all fields after it shift. The 3 is the length of the
    // token bytes at the end.
    return Cat({Cell(row, column, 15), result, Le16(0), Le32(0), Le16(3), {0x1E, 1, 0}});
}

} // namespace

std::vector<std::uint8_t> Biff5RecordKinds()
{
    Records globals;
    // Cells refer to these XF records by position: 0 to 14 are style formats, 15 to 17 the cell
    // formats used below.
    for (int i = 0; i < 18; ++i)
        globals.add(0x00E0,
                    Cat({Le16(0), Le16(0), Le16(i < 15 ? 0xFFF5 : 0x0001), Le16(0x0020), Le32(0x20C0), Le32(0)}));
    Records sheet;
    // The upper bounds are one past the end: rows 0 to 4 and columns 0 to 3.
    sheet.add(0x0200, Cat({Le16(0), Le16(5), Le16(0), Le16(4), Le16(0)}));
    // Four format and number pairs for columns 0 to 3; the closing 3 is the last column and has to
    // agree with the number of pairs.
    sheet.add(0x00BD,
              Cat({Le16(0), Le16(0), Le16(15), Rk(1), Le16(15), Rk(2), Le16(16), Rk(3), Le16(15), Rk(4), Le16(3)}));
    sheet.add(0x00BE, Cat({Le16(1), Le16(0), Le16(15), Le16(16), Le16(17), Le16(2)}));
    sheet.add(0x0204, Cat({Cell(1, 3, 15), Le16(1), Text("x")}));
    // FF FF at the end says that the result is no number, and the first byte gives its kind: 0 for
    // text, 1 for a boolean, 2 for an error. Text itself comes in the STRING record, which
    // therefore has to follow directly.
    sheet.add(0x0006, Formula(2, 0, {0, 0, 0, 0, 0, 0, 0xFF, 0xFF}));
    sheet.add(0x0207, Cat({Le16(8), Text("Ergebnis")}));
    sheet.add(0x0006, Formula(2, 1, Double(2.5)));
    sheet.add(0x0006, Formula(2, 2, {1, 0, 1, 0, 0, 0, 0xFF, 0xFF}));
    sheet.add(0x0006, Formula(2, 3, {2, 0, 0x07, 0, 0, 0, 0xFF, 0xFF}));
    // The second byte tells the kind: 0 makes the first a boolean, here FALSE, and 1 makes it an
    // error code, 0x2A being #N/A.
    sheet.add(0x0205, Cat({Cell(3, 0, 15), {0, 0}}));
    sheet.add(0x0205, Cat({Cell(3, 1, 15), {0x2A, 1}}));
    sheet.add(0x0203, Cat({Cell(3, 2, 15), Double(-1.25)}));
    sheet.add(0x00D6, Cat({Cell(3, 3, 15), Le16(4), Text("fett"), {1, 0, 1}}));
    sheet.add(0x0204, Cat({Cell(4, 0, 15), Le16(2), {0xE4, 0x80}}));
    return CompoundWith("Book", OneSheetStream(false, globals, sheet));
}

std::vector<std::uint8_t> Biff8SplitStrings(bool splitRuns)
{
    Records globals;
    globals.add(0x0042, Cat({Le16(1200)}));
    // "Größe" starts 8-bit and goes on in 16-bit characters after the record boundary; the
    // rich text runs of "abc" are split without an option byte.
    globals.add(0x00FC, Cat({Le32(3), Le32(3), Le16(5), {0x00}, Text("Gr"), {0xF6}}));
    // The leading 0x01 switches the rest of the first string to 16-bit characters: three came
    // before the boundary and two follow, which makes its length of 5. The third string announces
    // one run (0x08) and breaks off after two of its three characters.
    globals.add(0x003C, Cat({{0x01},
                             Le16(0xDF),
                             Le16('e'),
                             Le16(2),
                             {0x01},
                             Le16(0x03A9),
                             Le16('x'),
                             Le16(3),
                             {0x08},
                             Le16(1),
                             Text("ab")}));
    // A run is four bytes. Split, two of them stand in each record, and the second record starts
    // with run data at once, because only continued characters get an option byte.
    if (splitRuns) {
        globals.add(0x003C, Cat({{0x00}, Text("c"), {0, 0}}));
        globals.add(0x003C, {0, 0});
    } else {
        globals.add(0x003C, Cat({{0x00}, Text("c"), {0, 0, 0, 0}}));
    }
    Records sheet;
    // Unlike in BIFF5, the row bounds are 32 bits wide here.
    sheet.add(0x0200, Cat({Le32(0), Le32(2), Le16(0), Le16(3), Le16(0)}));
    sheet.add(0x00FD, Cat({Cell(0, 0, 15), Le32(0)}));
    sheet.add(0x00FD, Cat({Cell(0, 1, 15), Le32(1)}));
    sheet.add(0x00FD, Cat({Cell(0, 2, 15), Le32(2)}));
    sheet.add(0x0204, Cat({Cell(1, 0, 15), Le16(3), {0x01}, Le16('Z'), Le16('o'), Le16(0xEB)}));
    return CompoundWith("Workbook", OneSheetStream(true, globals, sheet));
}

} // namespace lum::test
