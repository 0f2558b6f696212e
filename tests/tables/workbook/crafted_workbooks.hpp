#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// Small workbooks put together record by record, for the record kinds and faults that the
// fixture files do not have.
namespace lum::test {

class Records {
public:
    Records& add(std::uint16_t type, std::initializer_list<int> body);
    Records& add(std::uint16_t type, const std::vector<std::uint8_t>& body);
    Records& append(const Records& other);
    std::size_t size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// Little-endian pieces for record bodies.
std::vector<std::uint8_t> Le16(std::uint32_t v);
std::vector<std::uint8_t> Le32(std::uint32_t v);
std::vector<std::uint8_t> Cat(std::initializer_list<std::vector<std::uint8_t>> parts);
std::vector<std::uint8_t> Text(const std::string& bytes);

// A stream of globals (given records between BOF and BOUNDSHEET) and one sheet "T" with the
// given records between its BOF and EOF.
std::vector<std::uint8_t> OneSheetStream(bool biff8, const Records& globals, const Records& sheet);
// A compound file with that stream as "Book" or "Workbook".
std::vector<std::uint8_t> CompoundWith(const std::string& streamName, const std::vector<std::uint8_t>& stream);

// BIFF5 sheet with MULRK, MULBLANK, FORMULA (+STRING), BOOLERR, NUMBER, RSTRING and a
// LABEL in code page 1252 in a workbook without a CODEPAGE record.
std::vector<std::uint8_t> Biff5RecordKinds();
// BIFF8 sheet whose texts come from an SST split over CONTINUE records, with the rich text
// runs of one string split as well if asked (xlrd cannot read that).
std::vector<std::uint8_t> Biff8SplitStrings(bool splitRuns);

} // namespace lum::test
