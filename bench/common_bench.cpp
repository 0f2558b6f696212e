#include "common/hex_text.hpp"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// The display and the EPROM run read every code text through HexTextValue.
void HexTextValueOfATable(benchmark::State& state)
{
    std::vector<std::string> texts;
    for (int i = 0; i < 256 * 8; ++i)
        texts.push_back(lum::HexByteText(static_cast<std::uint8_t>(i)));
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const auto& t : texts)
            sum += lum::HexTextValue(t);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(HexTextValueOfATable);

} // namespace
