#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lum::test {

// Locations handed to every test through its environment by the build.
std::filesystem::path SourceDir();
std::filesystem::path FixturesDir();
std::filesystem::path XlsDumpTool();
std::filesystem::path BinDir();

// The names in a directory, sorted: what a write left beside its file.
std::vector<std::string> EntryNames(const std::filesystem::path& directory);

// A fresh, empty directory under the system's temporary directory, removed with the object.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

} // namespace lum::test
