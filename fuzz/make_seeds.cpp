// make-seeds FIXTURE OUTPUT SHEETS ROWS: a small workbook made from a fixture by keeping
// its first SHEETS sheets and in each the rows below ROWS, every other record as it is
// (INDEX and DBCELL may then point past what is left: a reader must cope). The fuzz seeds
// in seeds/ are made so from ../shared/fixtures/workbooks.
#include "tables/workbook/biff_records.hpp"
#include "tables/workbook/compound_file.hpp"
#include "tables/workbook/workbook_error.hpp"

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

using namespace lum;
using namespace lum::biff;

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::cerr << "usage: make-seeds FIXTURE OUTPUT SHEETS ROWS\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t keepSheets = std::stoul(argv[3]);
    const std::size_t keepRows = std::stoul(argv[4]);
    try {
        CompoundFile compound = ReadCompoundFile(file, argv[1]);
        for (CompoundEntry& entry : compound.root.children) {
            if (entry.name != "Book" && entry.name != "Workbook")
                continue;
            const std::vector<std::uint8_t> stream = entry.data;
            std::vector<std::uint8_t> out;
            std::vector<std::size_t> boundFields;
            RecordScanner scanner(stream);
            RecordHeader h;
            int depth = 0;
            std::size_t part = 0; // 0 before the globals, 1 the globals, 2 ... the sheets
            std::size_t bounds = 0;
            while (scanner.next(h)) {
                const std::uint8_t* body = stream.data() + h.bodyOffset();
                if (h.type == rec::kBof && depth++ == 0) {
                    ++part;
                    if (part >= 2 && part - 2 < boundFields.size())
                        WriteU32(out.data() + boundFields[part - 2], static_cast<std::uint32_t>(out.size()));
                }
                bool keep = part == 1 || (part >= 2 && part - 2 < keepSheets);
                if (part == 1 && h.type == rec::kBoundSheet) {
                    keep = bounds++ < keepSheets;
                    if (keep)
                        boundFields.push_back(out.size() + kHeaderSize);
                }
                if (part >= 2 && depth == 1 && (h.type == rec::kRow || IsCellRecord(h.type)) && h.length >= 2
                    && ReadU16(body) >= keepRows)
                    keep = false;
                if (keep)
                    AppendRecord(out, h.type, {body, h.length});
                if (h.type == rec::kEof)
                    --depth;
            }
            entry.data = std::move(out);
        }
        const std::vector<std::uint8_t> written = WriteCompoundFile(compound);
        std::ofstream(argv[2], std::ios::binary)
            .write(reinterpret_cast<const char*>(written.data()), static_cast<std::streamsize>(written.size()));
    } catch (const WorkbookError& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
