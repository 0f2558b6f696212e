#pragma once

#include "common/file_calls.hpp"

#include <cerrno>

namespace lum::test {

// Saving as on a full disk: every write fails, in order or at a place.
struct FullDiskCalls : FileCalls {
    ssize_t write(int, const void*, std::size_t) const override { return Full(); }
    ssize_t writeAt(int, const void*, std::size_t, off_t) const override { return Full(); }

private:
    static ssize_t Full()
    {
        errno = ENOSPC;
        return -1;
    }
};

} // namespace lum::test
