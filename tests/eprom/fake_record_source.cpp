/*
 * Computes test tables and the images expected from them with one arithmetic rule, and serves such
 * tables from memory as a record source. RuleTable holds the rule's bytes as hex texts and
 * RuleImage holds them as raw bytes, so a run over the tables can be compared with the image for
 * the same letters. In the fake source, openTable has to come first: it sets the table and
 * position that the other calls work on.
 */
#include "fake_record_source.hpp"

#include "common/hex_text.hpp"

namespace lum::test {

std::vector<CodeTexts> RuleTable(char letter, int records)
{
    const int tableNumber = letter - 'A' + 1;
    std::vector<CodeTexts> table(static_cast<std::size_t>(records));
    for (int k = 0; k < records; ++k) {
        for (int f = 0; f < 8; ++f)
            table[static_cast<std::size_t>(k)][static_cast<std::size_t>(f)] = HexByteText(RuleByte(tableNumber, k, f));
    }
    return table;
}

// The byte for bank b, record k, field f lands at b * 2048 + k * 8 + f. In "AB", bank 1, record 2,
// field 3 is byte 2067 with the value 14 + 93 + 26 = 133.
std::vector<std::uint8_t> RuleImage(const std::string& letters)
{
    std::vector<std::uint8_t> image;
    for (char letter : letters) {
        for (int k = 0; k < 256; ++k) {
            for (int f = 0; f < 8; ++f)
                image.push_back(RuleByte(letter - 'A' + 1, k, f));
        }
    }
    return image;
}

std::vector<std::uint8_t> RulePrefix(const std::string& letters, std::size_t size)
{
    std::vector<std::uint8_t> image = RuleImage(letters);
    // A size beyond the image would pad it with zeros.
    image.resize(size);
    return image;
}

FakeRecordSource FakeRecordSource::withRuleTables()
{
    FakeRecordSource source;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        source.tables[letter] = RuleTable(letter);
    return source;
}

void FakeRecordSource::note(std::string entry) const
{
    if (logging)
        log.push_back(std::move(entry));
}

void FakeRecordSource::openTable(char letter)
{
    note(std::string("open ") + letter);
    const auto found = tables.find(letter);
    if (found == tables.end())
        throw EpromError::sheetMissing(letter, "LUM-COD");
    // Reached only when the table exists, so a failed open leaves the earlier table and position
    // in place.
    open_ = &found->second;
    position_ = 0;
}

std::size_t FakeRecordSource::recordCount() const
{
    note("count");
    return open_->size();
}

void FakeRecordSource::moveFirst()
{
    note("first");
    position_ = 0;
}

void FakeRecordSource::moveNext()
{
    note("next");
    // Adding 1 on the left keeps an empty table from wrapping below zero: 1 >= 0 throws.
    if (position_ + 1 >= open_->size())
        throw std::out_of_range("moved past the last record");
    ++position_;
}

std::string FakeRecordSource::fieldText(int field) const
{
    note("read " + std::to_string(field));
    return open_->at(position_)[static_cast<std::size_t>(field)];
}

void FakeRecordSource::setFieldText(int field, std::string_view text)
{
    note("set " + std::to_string(field) + " " + std::string(text));
    open_->at(position_)[static_cast<std::size_t>(field)] = std::string(text);
}

} // namespace lum::test
