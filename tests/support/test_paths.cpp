#include "support/test_paths.hpp"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

namespace lum::test {
namespace {

std::filesystem::path fromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0')
        throw std::runtime_error(std::string("test environment lacks ") + name);
    return value;
}

} // namespace

std::filesystem::path SourceDir() { return fromEnvironment("LUM_SOURCE_DIR"); }
std::filesystem::path FixturesDir() { return fromEnvironment("LUM_FIXTURES_DIR"); }
std::filesystem::path XlsDumpTool() { return fromEnvironment("LUM_XLS_DUMP"); }
std::filesystem::path BinDir() { return fromEnvironment("LUM_BIN_DIR"); }

ScratchDir::ScratchDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "lum-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "mkdtemp");
    path_ = pattern;
}

ScratchDir::~ScratchDir()
{
    std::error_code ignored;
    // Tests may have made files read-only; give the owner write access back first.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

} // namespace lum::test
