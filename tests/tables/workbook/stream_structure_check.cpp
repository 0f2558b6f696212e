/*
 * Cuts a workbook stream into its records and compares the offsets and ranges stored in them with
 * where the records really stand. StreamOf takes the stream out of its compound file,
 * RecordsOfStream cuts it up, and SheetsOf matches each BOUNDSHEET to the records from its BOF to
 * the matching EOF. StructureProblems and UntouchedRecords build on these: the first returns one
 * text per mismatch, the second a printable list of records for comparing a stream before and
 * after a write. A stream too broken to walk ends in an exception instead.
 */
#include "stream_structure_check.hpp"

#include "tables/workbook/compound_file.hpp"

#include <map>
#include <sstream>
#include <stdexcept>

namespace lum::test {
namespace {

// Little-endian: the bytes E4 04 give 0x04E4. The at() calls throw for a field past the end, so a
// short record stops the check instead of giving a made-up value.
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return static_cast<std::uint16_t>(b.at(at) | (b.at(at + 1) << 8));
}
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return U16(b, at) | (static_cast<std::uint32_t>(U16(b, at + 2)) << 16);
}

// In the order of the cases: FORMULA, MULRK, MULBLANK, RSTRING, LABELSST, BLANK, NUMBER, LABEL,
// BOOLERR and RK. Their bodies begin with a 16-bit row and a 16-bit first column, which the
// callers rely on.
bool IsCell(std::uint16_t type)
{
    switch (type) {
    case 0x0006:
    case 0x00BD:
    case 0x00BE:
    case 0x00D6:
    case 0x00FD:
    case 0x0201:
    case 0x0203:
    case 0x0204:
    case 0x0205:
    case 0x027E: return true;
    default: return false;
    }
}

struct Sheet {
    std::string name;
    std::size_t first = 0; // record index of its BOF
    std::size_t last = 0;  // of its EOF
};

std::string SheetName(const InspectedRecord& bound, bool biff8)
{
    // The length in characters is byte 6, after the 4-byte offset and 2 bytes of flags. BIFF8 has
    // one more flag byte before the text, hence the start at 8 instead of 7.
    const std::size_t count = bound.body.at(6);
    const std::size_t start = biff8 ? 8 : 7;
    // Bit 0 of that byte means two bytes per character. Just the low byte of each is kept, which
    // is exact up to U+00FF.
    if (biff8 && (bound.body.at(7) & 1)) {
        std::string name;
        for (std::size_t i = 0; i < count; ++i)
            name.push_back(static_cast<char>(bound.body.at(start + 2 * i)));
        return name;
    }
    return {bound.body.begin() + static_cast<std::ptrdiff_t>(start),
            bound.body.begin() + static_cast<std::ptrdiff_t>(start + count)};
}

std::vector<Sheet> SheetsOf(const std::vector<InspectedRecord>& records, bool biff8)
{
    std::map<std::size_t, std::size_t> byOffset;
    for (std::size_t i = 0; i < records.size(); ++i)
        byOffset[records[i].offset] = i;
    std::vector<Sheet> sheets;
    for (const InspectedRecord& r : records) {
        if (r.type != 0x0085)
            continue;
        Sheet s;
        s.name = SheetName(r, biff8);
        const auto found = byOffset.find(U32(r.body, 0));
        if (found == byOffset.end())
            throw std::runtime_error("BOUNDSHEET of " + s.name + " points between records");
        s.first = found->second;
        // A chart inside a sheet brings its own BOF and EOF, so the sheet ends at the EOF that
        // brings the depth back to 0: BOF, BOF, EOF, EOF counts 1, 2, 1, 0. The type test stands
        // left of && so that no other record lowers the depth.
        int depth = 0;
        for (std::size_t i = s.first; i < records.size(); ++i) {
            if (records[i].type == 0x0809)
                ++depth;
            if (records[i].type == 0x000A && --depth == 0) {
                s.last = i;
                break;
            }
        }
        sheets.push_back(s);
    }
    return sheets;
}

std::string Describe(const InspectedRecord& r)
{
    std::ostringstream out;
    // The hex setting stays on for the bytes too, which are cast to int so that they print as
    // numbers and not as characters. Type 0x0042 with the body E4 04 gives "42: e4 4".
    out << std::hex << r.type << ":";
    for (std::uint8_t b : r.body)
        out << ' ' << static_cast<int>(b);
    return out.str();
}

} // namespace

std::vector<InspectedRecord> RecordsOfStream(const std::vector<std::uint8_t>& stream)
{
    std::vector<InspectedRecord> records;
    std::size_t pos = 0;
    // A record is a 2-byte type, a 2-byte body length and the body. One to three bytes left at the
    // end are too few for a header and are passed over, while a body that does not fit throws.
    while (pos + 4 <= stream.size()) {
        InspectedRecord r;
        r.offset = pos;
        r.type = U16(stream, pos);
        const std::size_t length = U16(stream, pos + 2);
        if (pos + 4 + length > stream.size())
            throw std::runtime_error("record past the end of the stream");
        r.body.assign(stream.begin() + static_cast<std::ptrdiff_t>(pos + 4),
                      stream.begin() + static_cast<std::ptrdiff_t>(pos + 4 + length));
        records.push_back(std::move(r));
        pos += 4 + length;
    }
    return records;
}

std::vector<std::uint8_t> StreamOf(const std::vector<std::uint8_t>& file, const std::string& name)
{
    const CompoundFile compound = ReadCompoundFile(file, "test");
    const CompoundEntry* entry = compound.root.findChild(name);
    if (entry == nullptr)
        throw std::runtime_error("no stream " + name);
    return entry->data;
}

std::vector<std::string> StructureProblems(const std::vector<std::uint8_t>& stream, bool biff8,
                                           const std::set<std::pair<std::string, std::uint32_t>>& strictRows,
                                           bool checkAllBlocks)
{
    std::vector<std::string> problems;
    const std::vector<InspectedRecord> records = RecordsOfStream(stream);
    std::map<std::size_t, std::size_t> byOffset;
    for (std::size_t i = 0; i < records.size(); ++i)
        byOffset[records[i].offset] = i;
    for (const Sheet& sheet : SheetsOf(records, biff8)) {
        const std::string where = "sheet " + sheet.name + ": ";
        if (records[sheet.first].type != 0x0809)
            problems.push_back(where + "BOUNDSHEET does not point at a BOF");
        // Cells, rows and ranges.
        std::map<std::uint32_t, std::pair<std::uint16_t, std::uint16_t>> cellColumns; // row -> min, end
        std::map<std::uint32_t, std::size_t> firstCellOfRow;                          // row -> record index
        // Ends are one past the last, as in the records compared below. rowEnd stays 0 for a sheet
        // without cells, which switches off the DIMENSIONS and INDEX row checks.
        std::uint32_t rowMin = 0xFFFFFFFF, rowEnd = 0;
        std::uint16_t colMin = 0xFFFF, colEnd = 0;
        std::vector<std::size_t> dbCells, rows;
        const InspectedRecord* index = nullptr;
        const InspectedRecord* dimensions = nullptr;
        int depth = 0;
        for (std::size_t i = sheet.first; i <= sheet.last; ++i) {
            const InspectedRecord& r = records[i];
            if (r.type == 0x0809)
                ++depth;
            if (r.type == 0x000A)
                --depth;
            // Depth 1 is the sheet itself. Cells of a chart nested in it come at depth 2 and must
            // not widen the sheet's ranges.
            if (depth != 1)
                continue;
            if (r.type == 0x020B && index == nullptr)
                index = &r;
            if (r.type == 0x0200 && dimensions == nullptr)
                dimensions = &r;
            if (r.type == 0x00D7)
                dbCells.push_back(i);
            if (r.type == 0x0208)
                rows.push_back(i);
            if (!IsCell(r.type))
                continue;
            const std::uint32_t row = U16(r.body, 0);
            const std::uint16_t first = U16(r.body, 2);
            std::uint16_t last = first;
            // A run covers several columns and keeps its last one in the final two bytes of the
            // body. A run from column 0 to 3 gives last = 3 and an end of 4.
            if (r.type == 0x00BD || r.type == 0x00BE)
                last = U16(r.body, r.body.size() - 2);
            auto& range = cellColumns.try_emplace(row, first, static_cast<std::uint16_t>(last + 1)).first->second;
            range.first = std::min(range.first, first);
            range.second = std::max(range.second, static_cast<std::uint16_t>(last + 1));
            firstCellOfRow.try_emplace(row, i);
            rowMin = std::min(rowMin, row);
            rowEnd = std::max(rowEnd, row + 1);
            colMin = std::min(colMin, first);
            colEnd = std::max(colEnd, static_cast<std::uint16_t>(last + 1));
        }
        for (std::size_t i : rows) {
            const InspectedRecord& r = records[i];
            const auto cells = cellColumns.find(U16(r.body, 0));
            if (cells != cellColumns.end()
                && (U16(r.body, 2) > cells->second.first || U16(r.body, 4) < cells->second.second))
                problems.push_back(where + "ROW " + std::to_string(U16(r.body, 0)) + " does not cover its cells");
        }
        if (dimensions != nullptr && rowEnd > 0) {
            const std::uint32_t dRowMin = biff8 ? U32(dimensions->body, 0) : U16(dimensions->body, 0);
            const std::uint32_t dRowEnd = biff8 ? U32(dimensions->body, 4) : U16(dimensions->body, 2);
            const std::uint16_t dColMin = U16(dimensions->body, biff8 ? 8 : 4);
            const std::uint16_t dColEnd = U16(dimensions->body, biff8 ? 10 : 6);
            if (dRowMin > rowMin || dRowEnd < rowEnd || dColMin > colMin || dColEnd < colEnd)
                problems.push_back(where + "DIMENSIONS do not cover the cells");
        }
        if (index != nullptr) {
            // The DBCELL offsets follow a fixed head of 16 bytes in BIFF8 and 12 in BIFF5.
            // Comparing whole lists also catches a missing, surplus or misordered entry.
            const std::size_t arrayStart = biff8 ? 16 : 12;
            std::vector<std::size_t> pointed;
            for (std::size_t p = arrayStart; p + 4 <= index->body.size(); p += 4)
                pointed.push_back(U32(index->body, p));
            std::vector<std::size_t> actual;
            for (std::size_t i : dbCells)
                actual.push_back(records[i].offset);
            if (pointed != actual)
                problems.push_back(where + "INDEX does not list the DBCELL records");
            const std::uint32_t iRowMin = biff8 ? U32(index->body, 4) : U16(index->body, 4);
            const std::uint32_t iRowEnd = biff8 ? U32(index->body, 8) : U16(index->body, 6);
            if (rowEnd > 0 && (iRowMin > rowMin || iRowEnd < rowEnd))
                problems.push_back(where + "INDEX rows do not cover the cells");
        }
        for (std::size_t d : dbCells) {
            const InspectedRecord& db = records[d];
            // A DBCELL starts with the distance back to the first ROW of its block. A distance
            // larger than its own offset wraps around to a huge number, which the map does not
            // hold.
            const auto rowAt = byOffset.find(db.offset - U32(db.body, 0));
            if (rowAt == byOffset.end() || records[rowAt->second].type != 0x0208) {
                problems.push_back(where + "DBCELL at " + std::to_string(db.offset) + " does not point at a ROW");
                continue;
            }
            // The block's rows are the ROW records from there on.
            std::vector<std::uint32_t> blockRows;
            for (std::size_t i = rowAt->second; i < d && records[i].type == 0x0208; ++i)
                blockRows.push_back(U16(records[i].body, 0));
            bool strict = checkAllBlocks;
            for (std::uint32_t row : blockRows)
                strict = strict || strictRows.contains({sheet.name, row});
            if (!strict)
                continue;
            if ((db.body.size() - 4) / 2 != blockRows.size()) {
                problems.push_back(where + "DBCELL at " + std::to_string(db.offset) + " has a wrong row count");
                continue;
            }
            // Counting starts behind the block's first ROW, and each entry adds the distance from
            // the row before. With two 20-byte ROW records at 100 the count starts at 120; entries
            // 20 and 28 then give 140 for the first row's cells and 168 for the second's. A row
            // without cells still adds its entry, or the rows after it would be off.
            std::size_t position = records[rowAt->second].offset + 4 + records[rowAt->second].body.size();
            for (std::size_t k = 0; k < blockRows.size(); ++k) {
                position += U16(db.body, 4 + 2 * k);
                const auto cell = firstCellOfRow.find(blockRows[k]);
                if (cell != firstCellOfRow.end() && records[cell->second].offset != position)
                    problems.push_back(where + "DBCELL at " + std::to_string(db.offset) + " misses the cells of row "
                                       + std::to_string(blockRows[k]));
            }
        }
    }
    return problems;
}

std::vector<std::string>
UntouchedRecords(const std::vector<std::uint8_t>& stream, bool biff8,
                 const std::set<std::pair<std::string, std::pair<std::uint32_t, std::uint16_t>>>& written)
{
    const std::vector<InspectedRecord> records = RecordsOfStream(stream);
    std::vector<bool> sheetOf(records.size(), false);
    std::map<std::size_t, std::string> sheetAt;
    for (const Sheet& s : SheetsOf(records, biff8))
        for (std::size_t i = s.first; i <= s.last; ++i)
            sheetAt[i] = s.name;
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < records.size(); ++i) {
        InspectedRecord r = records[i];
        if (r.type == 0x020B || r.type == 0x00D7)
            continue; // INDEX and DBCELL hold offsets; StructureProblems checks them
        // r is a copy, so the zeros do not reach the records. SheetsOf has read bytes 0 to 6 of
        // each BOUNDSHEET by now and would have thrown on a shorter body.
        if (r.type == 0x0085)
            r.body[0] = r.body[1] = r.body[2] = r.body[3] = 0;
        const auto sheet = sheetAt.find(i);
        if (sheet != sheetAt.end()) {
            bool touched = false;
            for (const auto& [name, cell] : written) {
                if (name != sheet->second)
                    continue;
                if (r.type == 0x0200)
                    touched = true;
                if (r.type == 0x0208 && U16(r.body, 0) == cell.first)
                    touched = true;
                if (IsCell(r.type) && U16(r.body, 0) == cell.first) {
                    std::uint16_t last = U16(r.body, 2);
                    if (r.type == 0x00BD || r.type == 0x00BE)
                        last = U16(r.body, r.body.size() - 2);
                    // A MULRK or MULBLANK that covers the written column is left out whole,
                    // neighbouring cells included: a run over columns 0 to 3 goes for a write to
                    // column 1.
                    touched = touched || (U16(r.body, 2) <= cell.second && cell.second <= last);
                }
            }
            if (touched)
                continue;
        }
        kept.push_back(Describe(r));
    }
    return kept;
}

} // namespace lum::test
