#pragma once

// What the file module's tests share: the ways a whole file is replaced, and files read
// and written whole.
#include "common/atomic_file.hpp"
#include "common/file_calls.hpp"
#include "common/file_error.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <vector>

namespace lum::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const Bytes& bytes,
                       std::filesystem::perms mode = std::filesystem::perms(0640))
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::filesystem::permissions(path, mode);
}

// The ways a whole file is replaced: bytes in one call, chunks through the writer, and
// a replacement that looks at the file last.
enum class Form { OneCall, Streaming, IfUnchanged };
inline constexpr Form kForms[] = {Form::OneCall, Form::Streaming, Form::IfUnchanged};

inline const char* NameOf(Form form)
{
    switch (form) {
    case Form::OneCall: return "one call";
    case Form::Streaming: return "streaming";
    case Form::IfUnchanged: return "if unchanged";
    }
    return "";
}

inline void Replace(Form form, const std::filesystem::path& path, const Bytes& bytes, const FileCalls& calls)
{
    switch (form) {
    case Form::OneCall: ReplaceFileAtomically(path.string(), bytes, calls); return;
    case Form::Streaming: {
        AtomicFileWriter writer(path.string(), calls);
        const std::span<const std::uint8_t> all(bytes);
        writer.write(all.first(all.size() / 3));
        writer.write(all.subspan(all.size() / 3));
        writer.commit();
        return;
    }
    case Form::IfUnchanged:
        ReplaceFileIfUnchanged(
            path.string(), bytes, [](const auto&) { return true; }, calls);
        return;
    }
}

template <typename Call>
FileError CaughtFileError(Call call)
{
    try {
        call();
    } catch (const FileError& error) {
        return error;
    }
    ADD_FAILURE() << "no FileError";
    return FileError(FileError::Step::Write, "", 0);
}

} // namespace lum::test
