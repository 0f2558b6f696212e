#pragma once

namespace lum {

// The progress row of the EPROM window: 25 cells that turn red as the records of the
// bank in work go by. Cell 0 is red from record 0, cell d = 1 ... 24 from record 10d + 1,
// so from record 241 on the whole row is red.
inline constexpr int kProgressCellCount = 25;

constexpr bool IsProgressCellRed(int cell, int record) { return cell == 0 ? record >= 0 : record > 10 * cell; }

} // namespace lum
