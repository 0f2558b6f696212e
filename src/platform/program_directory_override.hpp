#pragma once

#include <string>

namespace lum {

// The directory the windows look their files up in: the program's own directory,
// unless a test has put a scratch directory in its place. Always ends in a separator.
// Throws LumError when the program's directory cannot be found.
std::string AppProgramDirectory();

// Puts `directory` in place of the program's directory for the lifetime of this object.
class ScopedProgramDirectory {
public:
    explicit ScopedProgramDirectory(std::string directory);
    ~ScopedProgramDirectory();
    ScopedProgramDirectory(const ScopedProgramDirectory&) = delete;
    ScopedProgramDirectory& operator=(const ScopedProgramDirectory&) = delete;

private:
    std::string previous_;
};

} // namespace lum
