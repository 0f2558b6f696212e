#pragma once

#include "eprom/eprom_error.hpp"
#include "eprom/eprom_record_source.hpp"

#include <array>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace lum::test {

using CodeTexts = std::array<std::string, 8>;

// The byte of field f of record k of table number s (1 = "A") in the fixture workbooks.
inline std::uint8_t RuleByte(int tableNumber, int record, int field)
{
    return static_cast<std::uint8_t>((record * 7 + field * 31 + tableNumber * 13) % 256);
}

// A table of `records` records filled by the fixture content rule, as HexByteText.
std::vector<CodeTexts> RuleTable(char letter, int records = 256);

// The image the fixture rule gives for the letters of the banks, bank after bank.
std::vector<std::uint8_t> RuleImage(const std::string& letters);
// Its first `size` bytes.
std::vector<std::uint8_t> RulePrefix(const std::string& letters, std::size_t size);

// Tables in memory, with a log of every call so a test can check the order of steps.
class FakeRecordSource : public EpromRecordSource {
public:
    std::map<char, std::vector<CodeTexts>> tables;
    mutable std::vector<std::string> log; // reads are logged too
    bool logging = false;

    // Every letter A ... Z filled by the content rule.
    static FakeRecordSource withRuleTables();

    void openTable(char letter) override;
    std::size_t recordCount() const override;
    void moveFirst() override;
    void moveNext() override;
    std::string fieldText(int field) const override;
    void setFieldText(int field, std::string_view text) override;

private:
    void note(std::string entry) const;
    std::vector<CodeTexts>* open_ = nullptr;
    std::size_t position_ = 0;
};

} // namespace lum::test
