#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

// An independent look at the records of a workbook stream, for checks on written files.
namespace lum::test {

struct InspectedRecord {
    std::size_t offset = 0;
    std::uint16_t type = 0;
    std::vector<std::uint8_t> body;
};

std::vector<InspectedRecord> RecordsOfStream(const std::vector<std::uint8_t>& stream);
std::vector<std::uint8_t> StreamOf(const std::vector<std::uint8_t>& file, const std::string& name);

// Everything wrong with the offsets and ranges of a stream: BOUNDSHEET -> BOF, INDEX ->
// DBCELL, DBCELL -> ROW and first cells, ROW and DIMENSIONS ranges. DBCELL cell offsets
// are checked only in the blocks of the given (sheet name, row) pairs, and everywhere when
// checkAllBlocks is set (some writers store them in other ways).
std::vector<std::string> StructureProblems(const std::vector<std::uint8_t>& stream, bool biff8,
                                           const std::set<std::pair<std::string, std::uint32_t>>& strictRows,
                                           bool checkAllBlocks);

// The stream's records with every offset field and the listed cells' records, ROW
// records and DIMENSIONS of the written sheets left out: what a cell write must not touch.
std::vector<std::string>
UntouchedRecords(const std::vector<std::uint8_t>& stream, bool biff8,
                 const std::set<std::pair<std::string, std::pair<std::uint32_t, std::uint16_t>>>& written);

} // namespace lum::test
