/*
 * Builds records and converts numbers to and from the compact RK form, whose two lowest bits are
 * flags: 0x02 for an integer, 0x01 for a value to divide by 100.
 */
#include "tables/workbook/biff_records.hpp"

#include <cmath>

namespace lum::biff {

void AppendRecord(std::vector<std::uint8_t>& out, std::uint16_t type, std::span<const std::uint8_t> body)
{
    const auto length = static_cast<std::uint16_t>(body.size());
    const std::uint8_t header[kHeaderSize] = {static_cast<std::uint8_t>(type), static_cast<std::uint8_t>(type >> 8),
                                              static_cast<std::uint8_t>(length),
                                              static_cast<std::uint8_t>(length >> 8)};
    out.insert(out.end(), header, header + kHeaderSize);
    out.insert(out.end(), body.begin(), body.end());
}

double RkValue(std::uint32_t rk)
{
    double value = 0;
    if (rk & 0x02) {
        // The signed shift keeps negative integers negative; 0x0E gives 3 and 0x0F gives 0.03.
        value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) ? value / 100.0 : value;
}

bool ToRk(double value, std::uint32_t& rk)
{
    if (std::isfinite(value) && value == std::floor(value) && value >= -536870912.0 && value <= 536870911.0) {
        const auto integer = static_cast<std::int32_t>(value);
        rk = (static_cast<std::uint32_t>(integer) << 2) | 0x02u;
        return true;
    }
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // Only the upper 30 bits of a double fit. 0.5 becomes 0x3FE00000, while 1.1 has low bits set
    // and is refused; RkValue() confirms that the two masked bits were zero.
    if ((bits & 0xFFFFFFFFu) == 0) {
        rk = static_cast<std::uint32_t>(bits >> 32) & 0xFFFFFFFCu;
        return RkValue(rk) == value;
    }
    return false;
}

} // namespace lum::biff
