#pragma once

#include "common/file_calls.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace lum {

struct FolderFile {
    std::string name; // a plain file name, no folder in it
    std::vector<std::uint8_t> bytes;
};

// Writes a folder of files whole or not at all: the files go into a hidden temporary
// folder beside the target, each synced, and the folder then takes the target's place in
// one rename (or, where the target is an earlier output, one exchange, after which the
// old files are removed). A target that holds any file this call would not write is
// refused untouched (LumError), so that nothing of the user's is lost. Throws FileError
// naming the target; after a failure the target is as it was and the temporary folder is gone.
void WriteFolderAtomically(const std::string& target, const std::vector<FolderFile>& files,
                           const FileCalls& calls = SystemFileCalls());

} // namespace lum
