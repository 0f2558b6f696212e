/*
 * Reads the dot columns of a text's characters from one workbook table and words, in German, what
 * cannot be shown. ReadTextGlyphs() walks the codes in order, calls ReadOne() once for each
 * distinct code and keeps the result in a map, so a repeated character neither reads the workbook
 * again nor repeats its faults. A bad cell does not stop the reading: its column stays dark and
 * the fault is collected, while the first fault that an export must refuse is kept apart.
 * DescribeGlyphFaults() turns a list of faults into one message.
 */
#include "convert/running_text_glyphs.hpp"

#include "convert/character_name.hpp"
#include "tables/character_table.hpp"
#include "tables/code_cell.hpp"
#include "tables/workbook_store.hpp"

#include <map>

namespace lum {
namespace {

constexpr std::size_t kListedFaults = 12;

std::string Quoted(const std::string& text) { return "„" + text + "“"; }

struct ReadCharacter {
    CharacterCode code{};
    std::vector<std::string> faults;
    std::vector<std::string> noByteCells;
    std::optional<std::string> refusal;
};

ReadCharacter ReadOne(WorkbookStore& workbook, char letter, std::uint8_t number)
{
    const std::string sheet(1, letter);
    ReadCharacter read;
    const std::size_t records = workbook.table(sheet).recordCount();
    // Checked before any field is read, as a short table has no record to ask for. The one fault
    // stands for all eight columns, and the code stays dark.
    if (number >= records) {
        const std::string missing = "Die Tabelle " + Quoted(sheet) + " hat nur " + std::to_string(records)
                                    + " Zeichen; Zeichen " + std::to_string(number) + " (" + CharacterName(number)
                                    + ") fehlt.";
        read.faults.push_back(missing);
        read.refusal = missing;
        return read;
    }
    for (int column = 0; column < 8; ++column) {
        const std::string text = workbook.fieldText(sheet, number, CodeFieldName(column));
        if (text.empty()) {
            read.faults.push_back("Tabelle " + Quoted(sheet) + ", Zeichen " + std::to_string(number) + ", Spalte "
                                  + Quoted(CodeFieldName(column)) + ": Der Code ist leer.");
            continue;
        }
        // Asked before CodeCellByte(), so that such a cell is noted in both lists but sets no
        // refusal: an export may still go ahead.
        if (CodeCellHoldsNoByte(text)) {
            read.noByteCells.push_back(NoByteCellNotice(letter, number, column, text));
            read.faults.push_back(read.noByteCells.back());
            continue;
        }
        if (const auto byte = CodeCellByte(text)) {
            read.code[static_cast<std::size_t>(column)] = *byte;
            continue;
        }
        read.faults.push_back(CodeCellRefusal(letter, number, column, text));
        if (!read.refusal)
            read.refusal = read.faults.back();
    }
    return read;
}

} // namespace

TextGlyphs ReadTextGlyphs(WorkbookStore& workbook, char letter, std::span<const std::uint8_t> codes)
{
    TextGlyphs glyphs;
    std::map<std::uint8_t, CharacterCode> seen;
    for (const std::uint8_t number : codes) {
        auto known = seen.find(number);
        if (known == seen.end()) {
            ReadCharacter read = ReadOne(workbook, letter, number);
            glyphs.faults.insert(glyphs.faults.end(), read.faults.begin(), read.faults.end());
            glyphs.noByteCells.insert(glyphs.noByteCells.end(), read.noByteCells.begin(), read.noByteCells.end());
            if (!glyphs.refusal)
                glyphs.refusal = read.refusal;
            // Kept even when the character had faults; its dark columns then serve every repeat.
            known = seen.emplace(number, read.code).first;
        }
        glyphs.characters.push_back(known->second);
    }
    return glyphs;
}

std::string DescribeGlyphFaults(char letter, const std::vector<std::string>& faults)
{
    std::string text = "Diese Codes der Tabelle " + Quoted(std::string(1, letter))
                       + " lassen sich nicht zeigen; die Punkte bleiben dunkel:";
    for (std::size_t k = 0; k < faults.size() && k < kListedFaults; ++k)
        text += "\n" + faults[k];
    // With 15 faults, 12 are listed and the last line counts 3 more.
    if (faults.size() > kListedFaults)
        text += "\n… und " + std::to_string(faults.size() - kListedFaults) + " weitere.";
    return text;
}

} // namespace lum
