#pragma once

// The fuzz bytes as a command line: the arguments after the program name, split at each
// NUL byte, so that an argument holds any other byte (spaces, "=", UTF-8 and broken UTF-8).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace lum::fuzz {

// More arguments than any call takes; beyond them only the option parser's loop grows.
inline constexpr std::size_t kMaxArguments = 64;

inline std::vector<std::string> ArgumentVector(std::span<const std::uint8_t> bytes)
{
    std::vector<std::string> arguments;
    if (bytes.empty())
        return arguments;
    arguments.emplace_back();
    for (const std::uint8_t byte : bytes) {
        if (byte != 0) {
            arguments.back().push_back(static_cast<char>(byte));
            continue;
        }
        if (arguments.size() == kMaxArguments)
            break;
        arguments.emplace_back();
    }
    return arguments;
}

} // namespace lum::fuzz
