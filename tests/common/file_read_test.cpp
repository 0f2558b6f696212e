/*
 * Checks reading files from disk, whole with ReadWholeFile and in parts with OpenedFile, both
 * under a size limit. Ordinary cases use real files in a scratch directory; failures that are hard
 * to bring about there are injected through a FailingFileCalls object passed as the last argument.
 * The errors must carry the right kind and name the path, because the user sees that text.
 */
#include "common/file_read.hpp"

#include "common/file_error.hpp"
#include "common/quoted.hpp"
#include "support/failing_file_calls.hpp"
#include "support/test_paths.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>

#include <sys/stat.h>

namespace lum::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using Call = FailingFileCalls::Call;
using Kind = FileError::Kind;

void WriteFile(const fs::path& path, std::size_t size)
{
    // Opening truncates, so the size test can use one path for all its sizes.
    std::ofstream(path, std::ios::binary) << std::string(size, 'x');
}

TEST(ReadWholeFile, ReadsAFileUpToTheLimitAndRefusesALargerOne)
{
    constexpr std::uint64_t kLimit = 100000; // more than one read of the reader's buffer
    ScratchDir dir;
    // The limit itself is still allowed and one byte more is not: 100000 is read, 100001 is
    // refused. Size 0 must give an empty result and no error.
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{1}, std::size_t{kLimit - 1}, std::size_t{kLimit}, std::size_t{kLimit + 1}}) {
        SCOPED_TRACE(size);
        const fs::path path = dir / "LUM-HLP.txt";
        WriteFile(path, size);
        if (size <= kLimit) {
            const FileImage image = ReadWholeFile(path.string(), kLimit);
            EXPECT_EQ(image.bytes, std::vector<std::uint8_t>(size, 'x'));
            // Nothing touches the file between the two calls, so the identity taken while reading
            // must equal the one asked for by path afterwards.
            EXPECT_EQ(image.identity, CurrentFileIdentity(path.string()));
            continue;
        }
        try {
            ReadWholeFile(path.string(), kLimit);
            ADD_FAILURE() << "read";
        } catch (const FileError& error) {
            EXPECT_EQ(error.kind(), Kind::TooLarge);
            EXPECT_EQ(std::string(error.what()),
                      "Die Datei " + Quoted(path.string()) + " ist größer als 100000 Bytes und wird nicht gelesen.");
        }
    }
}

TEST(ReadWholeFile, WhatCannotBeReadIsReportedByKindNamingTheFile)
{
    ScratchDir dir;
    WriteFile(dir / "datei", 10);
    fs::create_directory(dir / "ordner");
    // Opening a pipe without a writer would normally wait, so a wrong order of checks would show
    // as a hanging test.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0); // would block a reader that waits for a writer
    struct Case {
        const char* name;
        std::string file;
        // Empty for rows where the file on disk causes the error by itself; the errno value beside
        // it is then unused.
        std::optional<Call> failing; // an injected failure, for refusals that also bind root
        int error;
        Kind kind;
    };
    const Case cases[] = {
        {"missing", "fehlt", {}, 0, Kind::Missing},
        {"missing directory", "fehlt/datei", {}, 0, Kind::Missing},
        {"a file in the path", "datei/datei", {}, 0, Kind::Missing},
        {"directory", "ordner", {}, 0, Kind::NotAFile},
        {"pipe", "fifo", {}, 0, Kind::NotAFile},
        {"no read permission", "datei", Call::Open, EACCES, Kind::NotReadable},
        {"cannot be examined", "datei", Call::Fstat, EIO, Kind::NotReadable},
        {"I/O error while reading", "datei", Call::Read, EIO, Kind::NotReadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (dir / c.file).string();
        // Made per row, so an injected failure cannot reach into the next one.
        FailingFileCalls calls;
        if (c.failing)
            calls.failAlways(*c.failing, c.error);
        try {
            // The limit of 1000 is far above the 10 bytes of "datei", so TooLarge cannot hide the
            // kind a row expects.
            ReadWholeFile(path, 1000, calls);
            ADD_FAILURE() << "read";
        } catch (const FileError& error) {
            EXPECT_EQ(error.kind(), c.kind);
            EXPECT_EQ(error.file(), path);
            EXPECT_THAT(error.what(), HasSubstr(Quoted(path)));
        }
    }
}

TEST(OpenedFile, ReadsAtAnyPlaceAndReportsAFileCutShortOrAFailedRead)
{
    ScratchDir dir;
    const fs::path path = dir / "LUM-COD";
    std::ofstream(path, std::ios::binary) << "0123456789";
    const OpenedFile file(path.string(), 1000);
    EXPECT_EQ(file.size(), 10u);
    std::uint8_t part[4];
    // Bytes 6 to 9 end exactly at the size of 10, so a read that touches the end without passing
    // it must succeed.
    file.readAt(6, part);
    EXPECT_EQ(std::string(part, part + 4), "6789");

    fs::resize_file(path, 5); // another program shortens it while we hold it open
    // One byte is still there at offset 4 of the 5, but four are wanted. A partly filled buffer
    // must count as an error and not as a short result.
    EXPECT_THROW(file.readAt(4, part), FileError) << "past the new end";

    FailingFileCalls calls;
    calls.failAt(Call::Read, EIO);
    // Just the read is made to fail, so the constructor still succeeds and the error has to come
    // from readAt.
    const OpenedFile failing(path.string(), 1000, calls);
    try {
        // Two bytes at offset 0 lie within the five that are left, which leaves the injected
        // failure as the one reason to throw.
        failing.readAt(0, std::span(part, 2));
        ADD_FAILURE() << "read";
    } catch (const FileError& error) {
        EXPECT_EQ(error.kind(), Kind::NotReadable);
        EXPECT_THAT(error.what(), HasSubstr(Quoted(path.string())));
    }
}

} // namespace
} // namespace lum::test
