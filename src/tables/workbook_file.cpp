#include "tables/workbook_file.hpp"

#include "tables/workbook/workbook_error.hpp"

#include "common/system_error_text.hpp"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lum {
namespace {

using Kind = WorkbookError::Kind;

std::string Quoted(const std::string& path) { return "„" + path + "“"; }

std::string SystemMessage(int error) { return SystemErrorText(error); }

bool SameTime(const std::timespec& a, const std::timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

FileIdentity IdentityOf(const struct stat& status)
{
    FileIdentity identity;
    identity.device = status.st_dev;
    identity.inode = status.st_ino;
    identity.size = status.st_size;
    identity.modified = status.st_mtim;
    identity.statusChanged = status.st_ctim;
    return identity;
}

[[noreturn]] void ThrowReadFailed(const std::string& path, int error)
{
    throw WorkbookError(Kind::ReadFailed, path,
                        "Die Arbeitsmappe " + Quoted(path) + " kann nicht gelesen werden: " +
                            SystemMessage(error) + ".");
}

bool IsRefusal(int error) { return error == EACCES || error == EROFS || error == EPERM; }
bool IsNoSpace(int error) { return error == ENOSPC || error == EDQUOT; }

// step says in German what was being done, for the one case the message cannot name a
// cause the user can act on.
[[noreturn]] void ThrowSaveFailed(const std::string& path, int error, const char* step,
                                  bool fileUnchanged = true)
{
    const std::string head = "Die Arbeitsmappe " + Quoted(path) + " kann nicht gespeichert werden: ";
    const std::string tail = fileUnchanged ? " Die Datei auf dem Datenträger ist unverändert."
                                           : "";
    if (IsRefusal(error))
        throw WorkbookError(Kind::ReadOnly, path,
                            head + "Die Datei oder ihr Ordner ist schreibgeschützt." + tail);
    if (IsNoSpace(error))
        throw WorkbookError(Kind::DiskFull, path,
                            head + "Auf dem Datenträger ist kein Platz mehr frei." + tail);
    throw WorkbookError(Kind::WriteFailed, path,
                        head + "Fehler beim " + step + " (" + SystemMessage(error) + ")." + tail);
}

std::string DirectoryOf(const std::string& path)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// Hidden, and named after the workbook so that a cleaner finds only our own files.
std::string TemporaryPrefix(const std::string& target)
{
    std::string prefix = "."; // appended piecewise: GCC 12 warns falsely on "." + name + ...
    prefix += std::filesystem::path(target).filename().string();
    prefix += ".tmp-";
    return prefix;
}

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

// How a cleaner tells the temporary file of a running save from one that a killed save
// left behind: a save holds an exclusive flock on its temporary file from the moment the
// file exists until it has been renamed or removed, and the system drops the lock when
// the process dies. A file cannot be locked before it exists, so a save creates and
// locks its temporary file while it holds a shared flock on the directory, and the
// cleaner holds that directory lock exclusively while it looks. Any temporary file the
// cleaner then finds unlocked belongs to no running save, however young it is.
class DirectoryLock {
public:
    DirectoryLock(const std::string& directory, int operation)
    {
        fd_ = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0)
            return;
        int result = 0;
        while ((result = ::flock(fd_, operation)) != 0 && errno == EINTR) {
        }
        held_ = result == 0;
    }
    ~DirectoryLock()
    {
        if (fd_ >= 0)
            ::close(fd_); // releases the lock
    }
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    bool held() const { return held_; }
    int fd() const { return fd_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

// A temporary file beside the target; removed unless it has been renamed or linked.
class TemporaryFile {
public:
    TemporaryFile(const std::string& target, const FileCalls& calls) : calls_(calls)
    {
        path_ = (std::filesystem::path(DirectoryOf(target)) / (TemporaryPrefix(target) + "XXXXXX")).string();
        // Without the directory lock (a file system without flock) the save goes on; a
        // cleaner then cannot take the lock either and removes nothing.
        const DirectoryLock creating(DirectoryOf(target), LOCK_SH);
        fd_ = calls_.makeTemporary(path_);
        if (fd_ < 0) {
            const int error = errno;
            path_.clear();
            ThrowSaveFailed(target, error, "Anlegen der temporären Datei");
        }
        ::flock(fd_, LOCK_EX); // tells a cleaner that this file is in use
    }
    ~TemporaryFile()
    {
        closeFile();
        if (!path_.empty())
            ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return fd_; }
    const std::string& path() const { return path_; }
    void forget() { path_.clear(); } // it has become the target
    int closeFile()
    {
        if (fd_ < 0)
            return 0;
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    const FileCalls& calls_;
    std::string path_;
    int fd_ = -1;
};

// The names mkstemp gives: the prefix and six letters or digits.
bool IsTemporaryName(const std::string& name, const std::string& prefix)
{
    if (name.size() != prefix.size() + 6 || name.rfind(prefix, 0) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// Writes all bytes, flushes them to the disk and sets the permission bits.
void FillAndSync(TemporaryFile& temporary, const std::string& target,
                 std::span<const std::uint8_t> bytes, mode_t mode, const FileCalls& calls)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = calls.write(temporary.fd(), bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            ThrowSaveFailed(target, errno, "Schreiben");
        }
        if (written == 0)
            ThrowSaveFailed(target, ENOSPC, "Schreiben");
        done += static_cast<std::size_t>(written);
    }
    if (::fchmod(temporary.fd(), mode) != 0)
        ThrowSaveFailed(target, errno, "Setzen der Zugriffsrechte");
    if (calls.sync(temporary.fd()) != 0)
        ThrowSaveFailed(target, errno, "Sichern auf den Datenträger");
}

} // namespace

bool FileIdentity::operator==(const FileIdentity& other) const
{
    return device == other.device && inode == other.inode && size == other.size &&
           SameTime(modified, other.modified) && SameTime(statusChanged, other.statusChanged);
}

int FileCalls::makeTemporary(std::string& pathTemplate) const
{
    return ::mkostemp(pathTemplate.data(), O_CLOEXEC);
}

ssize_t FileCalls::write(int fd, const void* data, std::size_t size) const
{
    return ::write(fd, data, size);
}

int FileCalls::sync(int fd) const { return ::fsync(fd); }

int FileCalls::rename(const std::string& from, const std::string& to) const
{
    return ::rename(from.c_str(), to.c_str());
}

int FileCalls::stat(const std::string& path, struct stat& status) const
{
    return ::stat(path.c_str(), &status);
}

int FileCalls::syncDirectory(const std::string& directory) const
{
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    errno = error;
    return result;
}

const FileCalls& SystemFileCalls()
{
    static const FileCalls calls;
    return calls;
}

FileImage ReadWholeFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            throw WorkbookError(Kind::FileMissing, path,
                                "Die Arbeitsmappe " + Quoted(path) + " ist nicht vorhanden.");
        ThrowReadFailed(path, error);
    }
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};

    struct stat status {};
    if (::fstat(fd, &status) != 0)
        ThrowReadFailed(path, errno);
    if (!S_ISREG(status.st_mode))
        ThrowReadFailed(path, S_ISDIR(status.st_mode) ? EISDIR : EINVAL);

    FileImage image;
    image.identity = IdentityOf(status);
    image.bytes.reserve(static_cast<std::size_t>(status.st_size));
    std::uint8_t buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            ThrowReadFailed(path, errno);
        }
        if (got == 0)
            break;
        image.bytes.insert(image.bytes.end(), buffer, buffer + got);
    }
    return image;
}

std::optional<FileIdentity> CurrentFileIdentity(const std::string& path, const FileCalls& calls)
{
    struct stat status {};
    if (calls.stat(path, status) != 0) {
        if (errno == ENOENT)
            return std::nullopt;
        ThrowReadFailed(path, errno);
    }
    return IdentityOf(status);
}

std::optional<FileIdentity> ReplaceFileIfUnchanged(const std::string& path, std::span<const std::uint8_t> bytes,
                                                   const StillAsRead& stillAsRead, const FileCalls& calls)
{
    mode_t mode = NewFileMode();
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) {
        mode = static_cast<mode_t>(old.st_mode & 07777);
        if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
            ThrowSaveFailed(path, errno, "Prüfen der Zugriffsrechte");
    }

    TemporaryFile temporary(path, calls);
    FillAndSync(temporary, path, bytes, mode, calls);
    // The slow part is done: from the last look to the rename nothing else happens.
    if (stillAsRead && !stillAsRead(CurrentFileIdentity(path, calls)))
        return std::nullopt;
    if (calls.rename(temporary.path(), path) != 0)
        ThrowSaveFailed(path, errno, "Ersetzen der Datei");
    temporary.forget();

    struct stat now {};
    const bool known = ::fstat(temporary.fd(), &now) == 0;
    temporary.closeFile();
    if (calls.syncDirectory(DirectoryOf(path)) != 0)
        ThrowSaveFailed(path, errno, "Sichern des Ordners", false);
    if (!known && ::stat(path.c_str(), &now) != 0)
        return FileIdentity{};
    return IdentityOf(now);
}

FileIdentity ReplaceFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                                   const FileCalls& calls)
{
    return *ReplaceFileIfUnchanged(path, bytes, nullptr, calls);
}

void RemoveAbandonedTemporaryFiles(const std::string& path)
{
    const std::string directory = DirectoryOf(path);
    // Not waited for: a save holds it only for a moment, and a later opening cleans up.
    const DirectoryLock looking(directory, LOCK_EX | LOCK_NB);
    if (!looking.held())
        return;
    const std::string prefix = TemporaryPrefix(path);
    std::error_code error;
    for (auto entry = std::filesystem::directory_iterator(directory, error);
         !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (!IsTemporaryName(name, prefix))
            continue;
        // O_NONBLOCK: a FIFO of that name must not hold us up.
        const int fd = ::openat(looking.fd(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened {};
        struct stat named {};
        const bool abandoned = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
                               opened.st_uid == ::geteuid() && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                               ::fstatat(looking.fd(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                               named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
        if (abandoned)
            ::unlinkat(looking.fd(), name.c_str(), 0);
        ::close(fd);
    }
}

bool CreateFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                          const FileCalls& calls)
{
    if (::access(path.c_str(), F_OK) == 0)
        return false;
    TemporaryFile temporary(path, calls);
    FillAndSync(temporary, path, bytes, NewFileMode(), calls);
    // link() fails when the name exists, so a file that appeared meanwhile is kept too.
    if (::link(temporary.path().c_str(), path.c_str()) != 0) {
        if (errno == EEXIST)
            return false;
        ThrowSaveFailed(path, errno, "Anlegen der Datei");
    }
    temporary.closeFile();
    if (calls.syncDirectory(DirectoryOf(path)) != 0)
        ThrowSaveFailed(path, errno, "Sichern des Ordners", false);
    return true;
}

} // namespace lum
