#pragma once

#include "common/lum_error.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace lum {

// A failure to read or write a whole file. what() is a German message that names the
// file as "Die Datei „…“"; message() tells the same of the file under the name its user
// knows it by ("Die Arbeitsmappe", "Das EPROM-Abbild").
class FileError : public LumError {
public:
    enum class Kind {
        Missing,            // no file at the path
        NotAFile,           // a directory, device or pipe stands at the path
        Busy,               // another writer holds the file's lock and did not let go in time
        NotReadable,        // the file is there but cannot be read or examined
        TooLarge,           // larger than the reader takes
        ReadOnly,           // the file or its directory refuses to be written
        DiskFull,           // no room left on the disk or in the quota
        WriteFailed,        // any other failure while writing
        DirectoryNotSynced, // the new file is in place, but its directory is not on the disk yet
    };

    // The call that failed. Before Rename (or Link) has worked, the file on the disk is
    // as it was.
    enum class Step {
        Open,    // opening the file for reading
        Examine, // looking at the file (stat)
        Read,
        CheckWritable,   // asking whether the file may be written
        CreateTemporary, // creating or locking the temporary file beside the target
        Write,
        SetMode, // giving the temporary file its permission bits
        Sync,    // flushing the temporary file to the disk
        Rename,  // putting the temporary file in place of the target
        Link,    // putting the temporary file at a name where no file is
        SyncDirectory,
        WriteStraight, // writing into a device, FIFO or socket: it has what came before
        Lock,          // taking the lock that one writer at a time holds
    };

    // The kind follows from the step and the error number.
    FileError(Step step, std::string file, int errorNumber);
    // Kind NotAFile at step Examine; errorNumber() is EISDIR for a directory.
    static FileError notAFile(std::string file, bool directory);
    // Kind NotAFile at step CheckWritable: nothing that is written can take its place.
    static FileError notWritable(std::string file, bool directory);
    // Kind Busy at step Lock, after waiting the given number of seconds.
    static FileError busy(std::string file, std::uint64_t waitedSeconds);
    // Kind TooLarge at step Examine.
    static FileError tooLarge(std::string file, std::uint64_t sizeLimit);

    Kind kind() const { return kind_; }
    Step step() const { return step_; }
    int errorNumber() const { return errorNumber_; }
    const std::string& file() const { return file_; }

    // The message with noun, article included, for the file: "Die Arbeitsmappe „…“ …".
    std::string message(std::string_view noun) const;

private:
    FileError(Kind kind, Step step, std::string file, int errorNumber, std::uint64_t sizeLimit);

    Kind kind_;
    Step step_;
    std::string file_;
    int errorNumber_;
    std::uint64_t sizeLimit_;
};

} // namespace lum
