/*
 * Gives the tests two independent views of a workbook in one shape, so that they can be compared.
 * DumpWithOurReader walks a WorkbookDocument cell by cell; DumpWithXlsDump runs the xls-dump tool
 * and hands its output to JsonReader, a recursive descent parser whose methods share one position
 * that moves forward through the text. The other helpers load and store raw bytes and compute what
 * a cell of the regular fixture layout holds.
 */
#include "workbook_test_support.hpp"

#include "common/utf8.hpp"

#include "support/run_command.hpp"
#include "support/test_paths.hpp"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace lum::test {
namespace {

// Just enough JSON for xls-dump's output.
class JsonReader {
public:
    explicit JsonReader(const std::string& text) : s_(text) {}

    DumpedWorkbook workbook()
    {
        DumpedWorkbook wb;
        expect('{');
        // The keys may come in any order, and a missing one leaves its default. An empty object is
        // refused, because string() insists on a quote.
        while (true) {
            const std::string key = string();
            expect(':');
            if (key == "biff") {
                wb.biff = std::stoi(numberText());
            } else if (key == "sheets") {
                expect('[');
                if (!tryConsume(']')) {
                    do
                        sheet(wb);
                    while (tryConsume(','));
                    expect(']');
                }
            } else {
                throw std::runtime_error("unexpected key " + key);
            }
            if (!tryConsume(','))
                break;
        }
        expect('}');
        return wb;
    }

private:
    void sheet(DumpedWorkbook& wb)
    {
        expect('{');
        DumpedSheet rows;
        std::string name;
        do {
            const std::string key = string();
            expect(':');
            if (key == "name") {
                // Any key other than "name" is taken for the array of rows.
                name = string();
            } else {
                expect('[');
                if (!tryConsume(']')) {
                    do
                        rows.push_back(row());
                    while (tryConsume(','));
                    expect(']');
                }
            }
        } while (tryConsume(','));
        expect('}');
        // Name and rows are added together, so names[i] belongs to sheets[i] even when the object
        // had no name.
        wb.names.push_back(name);
        wb.sheets.push_back(std::move(rows));
    }

    std::vector<DumpedCell> row()
    {
        std::vector<DumpedCell> cells;
        expect('[');
        if (tryConsume(']'))
            return cells;
        do
            cells.push_back(cell());
        while (tryConsume(','));
        expect(']');
        return cells;
    }

    DumpedCell cell()
    {
        // The next character is looked at directly below, not through tryConsume, so the space
        // before it has to go first.
        skipSpace();
        DumpedCell c;
        const char next = s_.at(pos_);
        if (next == '"') {
            c.isNull = false;
            c.text = string();
        } else if (next == 'n') {
            // Steps over the four letters of null; the cell keeps its defaults, which mean empty.
            pos_ += 4;
        } else if (next == 't' || next == 'f') {
            c.isNull = false;
            c.text = next == 't' ? "true" : "false";
            pos_ += next == 't' ? 4 : 5;
        } else if (next == '{') {
            // An object is a wrapper with one key: the key is read and dropped, and its string
            // value becomes the cell's text.
            expect('{');
            string();
            expect(':');
            c.isNull = false;
            c.text = string();
            expect('}');
        } else {
            // A number stays the text it was printed as, so comparing two dumps never depends on
            // floating-point rounding.
            c.isNull = false;
            c.isNumber = true;
            c.text = numberText();
        }
        return c;
    }

    std::string numberText()
    {
        skipSpace();
        const std::size_t start = pos_;
        while (pos_ < s_.size() && std::string_view("+-0123456789.eE").find(s_[pos_]) != std::string_view::npos)
            ++pos_;
        return s_.substr(start, pos_ - start);
    }

    std::string string()
    {
        expect('"');
        std::string out;
        // at() throws at the end of the text, so a string without its closing quote ends in an
        // exception and not in an endless loop.
        while (s_.at(pos_) != '"') {
            char c = s_[pos_++];
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            c = s_.at(pos_++);
            switch (c) {
            case 'n': out.push_back('\n'); break;
            case 't': out.push_back('\t'); break;
            case 'r': out.push_back('\r'); break;
            case 'b': out.push_back('\b'); break;
            case 'f': out.push_back('\f'); break;
            case 'u': {
                const unsigned cp = static_cast<unsigned>(std::stoul(s_.substr(pos_, 4), nullptr, 16));
                pos_ += 4;
                AppendUtf8(out, cp);
                break;
            }
            // A quote, a backslash and a slash stand for themselves after the backslash.
            default: out.push_back(c); break;
            }
        }
        ++pos_;
        return out;
    }

    void skipSpace()
    {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\n' || s_[pos_] == '\r' || s_[pos_] == '\t'))
            ++pos_;
    }
    bool tryConsume(char c)
    {
        skipSpace();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    void expect(char c)
    {
        if (!tryConsume(c))
            throw std::runtime_error(std::string("xls-dump output: expected ") + c + " at " + std::to_string(pos_));
    }

    // A reference, not a copy: the text must outlive the reader, as result.output does in
    // DumpWithXlsDump.
    const std::string& s_;
    std::size_t pos_ = 0;
};

} // namespace

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    // Truncates and rewrites the existing file, which keeps its identity; the store tests use this
    // as a change made in place. A failed open shows up in the check after the write.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

std::filesystem::path WorkbookFixture(const std::string& name) { return FixturesDir() / "workbooks" / name; }

WorkbookDocument OpenFixture(const std::string& name)
{
    return WorkbookDocument::fromBytes(ReadBytes(WorkbookFixture(name)), name);
}

CellContent RegularCell(int sheetNumber, std::size_t row, std::size_t column)
{
    static const char* const header[] = {"ZC", "00", "01", "02", "03", "04", "05", "06", "07"};
    // Row 0 and 256 records make rows 0 to 256; "ZC" and eight fields make columns 0 to 8.
    if (column > 8 || row > 256)
        return CellContent::emptyCell();
    if (row == 0)
        return CellContent::textCell(header[column]);
    const int k = static_cast<int>(row) - 1;
    if (column == 0)
        return CellContent::numberCell(k);
    // Sheet 11, row 66, column 1 gives k = 65 and 65 * 7 + 0 * 31 + 11 * 13 = 598; modulo 256 that
    // is 86, or 0x56, so the text is "56".
    const int byte = (k * 7 + (static_cast<int>(column) - 1) * 31 + sheetNumber * 13) % 256;
    static const char digits[] = "0123456789ABCDEF";
    return CellContent::textCell(std::string{digits[byte >> 4], digits[byte & 15]});
}

DumpedWorkbook DumpWithOurReader(const WorkbookDocument& doc)
{
    DumpedWorkbook wb;
    // biff stays 0 here, so the two kinds of dump cannot be compared by that field.
    wb.names = doc.sheetNames();
    for (std::size_t s = 0; s < wb.names.size(); ++s) {
        DumpedSheet rows;
        for (std::size_t r = 0; r < doc.rowCount(s); ++r) {
            std::vector<DumpedCell> cells;
            for (std::size_t c = 0; c < doc.columnCount(s); ++c) {
                const CellContent content = doc.cell(s, r, c);
                DumpedCell cell;
                cell.isNull = content.kind == CellContent::Kind::Empty;
                cell.isNumber = content.kind == CellContent::Kind::Number;
                cell.text = content.text;
                cells.push_back(cell);
            }
            // Cells are trimmed before rows, since a row of nothing but empty cells becomes an
            // empty row that the second loop can drop. Empty rows in the middle stay, so that an
            // index remains a row number.
            while (!cells.empty() && cells.back().isNull)
                cells.pop_back();
            rows.push_back(std::move(cells));
        }
        while (!rows.empty() && rows.back().empty())
            rows.pop_back();
        wb.sheets.push_back(std::move(rows));
    }
    return wb;
}

DumpedWorkbook DumpWithXlsDump(const std::filesystem::path& file, const std::string& stream)
{
    std::vector<std::string> argv{XlsDumpTool().string()};
    if (!stream.empty()) {
        argv.push_back("--stream");
        argv.push_back(stream);
    }
    argv.push_back(file.string());
    const CommandResult result = RunCommand(argv);
    // A failed run is reported as such, before its output could be mistaken for a damaged dump.
    if (result.exitCode != 0)
        throw std::runtime_error("xls-dump failed on " + file.string() + " with " + std::to_string(result.exitCode));
    return JsonReader(result.output).workbook();
}

} // namespace lum::test
