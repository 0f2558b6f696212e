#pragma once

#include "common/eprom_bank.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace lum {

// The EPROM an image is made for: type k = 0, 1, 2 is the 2764, 27128, 27256 with
// 2^(k+2) = 4, 8, 16 banks. Each image fills its whole EPROM.
class EpromType {
public:
    static constexpr int kTypeCount = 3;

    // Throws std::out_of_range outside 0 ... 2.
    constexpr explicit EpromType(int index) : index_(index)
    {
        if (index < 0 || index >= kTypeCount)
            throw std::out_of_range("EPROM type index out of range");
    }

    // "2764", "27128" or "27256"; nothing for any other text.
    static constexpr std::optional<EpromType> fromChipName(std::string_view chip)
    {
        for (int k = 0; k < kTypeCount; ++k) {
            if (kChipNames[static_cast<std::size_t>(k)] == chip)
                return EpromType(k);
        }
        return std::nullopt;
    }

    // The type whose image has exactly this many bytes: 8192, 16384 or 32768.
    static constexpr std::optional<EpromType> fromImageSize(std::size_t size)
    {
        for (int k = 0; k < kTypeCount; ++k) {
            if (EpromType(k).imageSize() == size)
                return EpromType(k);
        }
        return std::nullopt;
    }

    constexpr int index() const { return index_; }
    constexpr int bankCount() const { return 1 << (index_ + 2); }
    constexpr std::size_t imageSize() const
    {
        return static_cast<std::size_t>(bankCount()) * static_cast<std::size_t>(kBankSize);
    }
    constexpr std::string_view chipName() const { return kChipNames[static_cast<std::size_t>(index_)]; }

    friend constexpr bool operator==(EpromType, EpromType) = default;

private:
    static constexpr std::array<std::string_view, kTypeCount> kChipNames{"2764", "27128", "27256"};
    int index_;
};

} // namespace lum
