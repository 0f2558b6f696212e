/*
 * Tells tests where sources, fixtures and tools lie, and gives them scratch directories that
 * vanish with their object. A path comes from the environment variable of the same name if that is
 * set, else from the macro the build defines.
 */
#include "support/test_paths.hpp"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include <unistd.h>

namespace lum::test {
namespace {

// The environment may override what the build compiled in (e.g. to test an install).
std::filesystem::path Located(const char* name, const char* builtIn)
{
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as not set.
    return (value != nullptr && *value != '\0') ? value : builtIn;
}

} // namespace

std::filesystem::path SourceDir() { return Located("LUM_SOURCE_DIR", LUM_SOURCE_DIR); }
std::filesystem::path FixturesDir() { return Located("LUM_FIXTURES_DIR", LUM_FIXTURES_DIR); }
std::filesystem::path XlsDumpTool() { return Located("LUM_XLS_DUMP", LUM_XLS_DUMP); }
std::filesystem::path BinDir() { return Located("LUM_BIN_DIR", LUM_BIN_DIR); }

std::vector<std::string> EntryNames(const std::filesystem::path& directory)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    // The iterator gives names in no defined order; sorting lets tests compare against a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

ScratchDir::ScratchDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "lum-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "mkdtemp");
    // mkdtemp has replaced the six X in place, so pattern now names the directory it created.
    path_ = pattern;
}

ScratchDir::~ScratchDir()
{
    // Errors are dropped because a destructor must not throw.
    std::error_code ignored;
    // Tests may have made files read-only; give the owner write access back first.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
    // The loop visits only what lies inside, so the directory itself needs its own call before its
    // entries can be removed.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

} // namespace lum::test
