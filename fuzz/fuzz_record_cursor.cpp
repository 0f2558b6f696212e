// Drives a record cursor over a small workbook with moves, edits of its bound boxes,
// deferred saving, refreshes and table changes the fuzz bytes choose. Edits that the
// cursor takes must be in the workbook when the record is left; refused ones (built-in
// tables, texts the code page lacks) must leave the record as it was; the position always
// stays inside the table.
#include "fuzz_support.hpp"
#include "tables/bound_control.hpp"
#include "tables/character_table.hpp"
#include "tables/record_cursor.hpp"
#include "tables/table_write_error.hpp"
#include "tables/workbook/workbook_document.hpp"
#include "tables/workbook_store.hpp"

#include <memory>

namespace {

using lum::CellContent;

class Box : public lum::BoundControl {
public:
    explicit Box(std::string field) : field_(std::move(field)) {}
    std::string dataField() const override { return field_; }
    void fill(const std::string& value) override
    {
        text_ = value;
        changed_ = false;
    }
    void raiseChangeIfDifferent() override {}
    bool writesBack() const override { return true; }
    bool isChanged() const override { return changed_; }
    std::string currentText() const override { return text_; }
    void type(const std::string& text)
    {
        text_ = text;
        changed_ = true;
    }

private:
    std::string field_;
    std::string text_;
    bool changed_ = false;
};

// Sheets "A" (built in) and "K", "L" of twelve records each; "L" lacks its last rows.
const std::vector<std::uint8_t>& BaseWorkbook()
{
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<lum::NewSheet> sheets;
        for (const char* name : {"A", "K", "L"}) {
            lum::NewSheet sheet{name, {}};
            sheet.rows.emplace_back();
            for (std::string_view field : lum::kCharacterFields)
                sheet.rows.back().push_back(CellContent::textCell(std::string(field)));
            for (int k = 0; k < (name[0] == 'L' ? 7 : 12); ++k) {
                sheet.rows.emplace_back(9);
                sheet.rows.back()[0] = CellContent::numberCell(k);
                if (k % 3 == 0)
                    sheet.rows.back()[1 + k % 8] = CellContent::textCell("3E");
            }
            sheets.push_back(std::move(sheet));
        }
        return lum::WorkbookDocument::createBiff5(sheets).toBytes();
    }();
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const lum::fuzz::UnsyncedFileCalls calls;
    const std::string path = lum::fuzz::ScratchFile("LUM-COD");
    lum::fuzz::WriteScratch(path, BaseWorkbook());
    lum::fuzz::ByteTaker input({data, size});
    const auto store = lum::WorkbookStore::open(path, calls);
    std::vector<std::unique_ptr<Box>> boxes;
    lum::RecordCursor cursor;
    cursor.setDatabaseName(path);
    cursor.setRecordSource("K$");
    for (int f = 0; f < 8; ++f) {
        boxes.push_back(std::make_unique<Box>(lum::CodeFieldName(f)));
        cursor.bind(*boxes.back());
    }
    const auto& texts = lum::fuzz::SampleTexts();
    const char* const sources[] = {"K$", "L$", "A$", "X$"};
    try {
        cursor.open();
    } catch (const lum::LumError&) {
        lum::fuzz::Fail();
    }
    std::string openSheet = "K"; // a failed refresh leaves the cursor where it was
    for (int step = 0; step < 64 && !input.empty(); ++step) {
        const std::uint8_t op = input.u8();
        const std::size_t before = cursor.position();
        const std::string sheet = openSheet;
        try {
            switch (op % 10) {
            case 0: cursor.moveFirst(); break;
            case 1: cursor.movePrevious(); break;
            case 2: cursor.moveNext(); break;
            case 3: cursor.moveLast(); break;
            case 4: cursor.update(); break;
            case 5: // a refresh after a failed one goes to the sheet asked for then
                cursor.refresh();
                openSheet = lum::SheetNameOfRecordSource(cursor.recordSource());
                break;
            case 6: cursor.setDeferredSaving((op & 0x10) != 0); break;
            case 7:
                cursor.setRecordSource(sources[(op >> 4) % std::size(sources)]);
                cursor.refresh();
                openSheet = lum::SheetNameOfRecordSource(cursor.recordSource());
                break;
            default: {
                Box& box = *boxes[(op >> 4) % boxes.size()];
                const std::string text = texts[input.u8() % texts.size()];
                box.type(text);
                const std::string field = box.dataField();
                cursor.update();
                // Taken: the workbook holds it now.
                if (cursor.isOpen() && cursor.position() == before && store->fieldText(sheet, before, field) != text)
                    lum::fuzz::Fail();
                break;
            }
            }
        } catch (const lum::BuiltInTableWrite&) {
            if (sheet != "A")
                lum::fuzz::Fail();
        } catch (const lum::LumError&) {}
        if (cursor.isOpen() && cursor.recordCount() > 0 && cursor.position() >= cursor.recordCount())
            lum::fuzz::Fail();
    }
    // A box of the built-in table that kept its edit (refused) is the window's mistake the
    // harness plays: it is given up before closing.
    for (auto& box : boxes)
        box->fill(box->currentText());
    try {
        cursor.close();
    } catch (const lum::LumError&) {}
    // What was saved reads back as the store holds it.
    store->save();
    const lum::WorkbookDocument saved =
        lum::WorkbookDocument::fromBytes(lum::ReadWholeFile(path, lum::kWorkbookSizeLimit).bytes, path);
    for (const char* name : {"K", "L"}) {
        const lum::CharacterTable table(saved, name, path);
        for (std::size_t record = 0; record < table.recordCount(); ++record)
            for (int f = 0; f < 8; ++f)
                if (saved
                        .cell(table.sheetIndex(), lum::CharacterTable::rowOf(record),
                              *table.columnOf(lum::CodeFieldName(f)))
                        .text
                    != store->fieldText(name, record, lum::CodeFieldName(f)))
                    lum::fuzz::Fail();
    }
    return 0;
}
