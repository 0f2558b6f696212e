/*
 * Gives the fuzz targets a place on disk to work in and a fixed list of texts to write. The
 * directory is made at the first request for a path and kept until the process ends, so a name
 * asked for again gives the same file.
 */
#include "fuzz_support.hpp"

#include <filesystem>
#include <fstream>

#include <stdlib.h>
#include <unistd.h>

namespace lum::fuzz {
namespace {

struct ScratchDirectory {
    ScratchDirectory()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "lum-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        path = pattern;
    }
    ~ScratchDirectory()
    {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

} // namespace

std::string ScratchFile(const std::string& name)
{
    static const ScratchDirectory directory;
    return (directory.path / name).string();
}

void WriteScratch(const std::string& path, std::span<const std::uint8_t> bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        std::abort();
}

const std::vector<std::string>& SampleTexts()
{
    // Targets pick an entry by a fuzz byte modulo the size, so another order or length changes
    // what stored inputs do: with twelve entries, byte 13 takes "3E".
    static const std::vector<std::string> texts = {
        "00",
        "3E",
        "FF",
        "",
        "0a",
        "Größe ändern",
        "0123456789ABCDEF0123456789ABCDEF01234567",
        "Ω",
        std::string(300, 'x'),
        std::string(3000, 'y'),
        "\xC3(",
        "Fußgänger",
    };
    return texts;
}

} // namespace lum::fuzz
