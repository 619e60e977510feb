/*
 * Reads and writes whole files, replaces them atomically, and can confine a path to a given
 * folder. Every atomic write ends in WriteAtomicIn, which fills a temporary file beside the
 * target, flushes it and renames it into place. The functions ending in Beneath resolve their
 * relative path through OpenBeneath, starting from an open folder. The async forms run the plain
 * ones on a worker, ordered by a key made from the path. Plain reads and writes leave the cause of
 * a failure in errno.
 */
#include "engine/platform/Files.h"

#include "engine/async/Worker.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <linux/openat2.h>
#include <string_view>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <system_error>
#include <unistd.h>

namespace engine::Files {
namespace {

// Callers read errno to tell why a step failed, so the clean-up after it must not change errno.
class ErrnoKeeper {
public:
    // Must be created before the first clean-up call; the saved value returns when the scope ends.
    ErrnoKeeper() : saved(errno) {}
    ErrnoKeeper(const ErrnoKeeper&) = delete;
    ErrnoKeeper& operator=(const ErrnoKeeper&) = delete;
    ~ErrnoKeeper() { errno = saved; }

private:
    int saved;
};

// "x/y.txt" gives "x", "/y.txt" gives "/" and a bare "y.txt" gives ".", so the result can always
// be opened as a folder.
std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool WriteFully(int fd, const unsigned char* data, size_t size) {
    while (size > 0) {
        // write may take less than it was offered: of 100 bytes it may accept 60, and the next
        // round offers the other 40.
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Closes a descriptor when it goes out of scope, keeping errno.
class Descriptor {
public:
    explicit Descriptor(int fd_ = -1) : fd(fd_) {}
    // Not copyable, because two owners would close the same number twice, and by then it could
    // belong to another file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        ErrnoKeeper keep;
        if (fd >= 0) ::close(fd);
    }
    int Get() const { return fd; }
    explicit operator bool() const { return fd >= 0; }

private:
    int fd;
};

constexpr const char* TemporaryMark = ".tmp-";

// The temporary file lives beside the target so that the final rename never crosses file systems.
int OpenTemporaryBeside(int folder, const std::string& name, std::string& temporaryName) {
    // Shared by all threads, so two writers in one process never pick the same number at once; the
    // process id in the name keeps processes apart. For "save.json" in process 42 the names run
    // "save.json.tmp-42-0", "save.json.tmp-42-1" and so on.
    static std::atomic<unsigned> counter{0};
    constexpr int Attempts = 100;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        temporaryName = name + TemporaryMark + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        const int fd = ::openat(folder, temporaryName.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        // O_EXCL makes a name already taken fail with EEXIST, and only then is the next number
        // tried. Any other error goes back at once.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Writes `name` inside the open folder through a flushed temporary file renamed over it.
bool WriteAtomicIn(int folder, const std::string& name, const std::vector<unsigned char>& bytes) {
    std::string temporaryName;
    const int fd = OpenTemporaryBeside(folder, name, temporaryName);
    if (fd < 0) return false;
    // Flushed before the rename; otherwise a crash could leave the final name pointing at content
    // that never reached the disk.
    if (!WriteFully(fd, bytes.data(), bytes.size()) || ::fsync(fd) != 0) {
        ErrnoKeeper keep;
        ::close(fd);
        ::unlinkat(folder, temporaryName.c_str(), 0);
        return false;
    }
    // close can report a write error that was held back, so the rename happens only after it
    // succeeds. Until then the old file is untouched.
    if (::close(fd) != 0 || ::renameat(folder, temporaryName.c_str(), folder, name.c_str()) != 0) {
        ErrnoKeeper keep;
        ::unlinkat(folder, temporaryName.c_str(), 0);
        return false;
    }
    // A rename is durable only once the folder's entry is on disk. Some file systems cannot sync a
    // folder; the new content is in place either way, so that is not a failure.
    ::fsync(folder);
    return true;
}

// A path ending in a slash gives an empty name.
std::string BaseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Only a path that names something inside a folder: not empty, not absolute, no NUL.
bool IsRelativeName(const std::string& relative) {
    // A NUL would cut the path short once it is passed on as a C string, so the name opened would
    // differ from the name checked.
    return !relative.empty() && relative.front() != '/' && relative.find('\0') == std::string::npos;
}

// Opens `relative` beneath the open folder. The kernel refuses every step that would leave the folder
// ("..", an absolute symlink, a symlink pointing elsewhere) with EXDEV; /proc's magic links are refused
// as well. A kernel without openat2 gets the same answer by looking at where the opened file lies.
int OpenBeneath(int folder, const std::string& relative, int flags) {
    // No file mode is set here or in the fallback, so the flags must not ask for a file to be
    // created.
    open_how how{};
    how.flags = static_cast<uint64_t>(flags | O_CLOEXEC | O_NOCTTY);
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    const long fd = ::syscall(SYS_openat2, folder, relative.c_str(), &how, sizeof how);
    // Only ENOSYS, a kernel without the call, leads to the fallback. Any other error is the final
    // answer, refusals included.
    if (fd >= 0 || errno != ENOSYS) return static_cast<int>(fd);

    // O_NOFOLLOW covers the last part alone, failing with ELOOP if it is a symlink. Symlinks
    // earlier in the path are followed, and the comparison below catches those that lead outside.
    Descriptor opened(::openat(folder, relative.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW));
    if (!opened) return -1;
    std::error_code error;
    const auto where = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(opened.Get()), error);
    const auto base = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(folder), error);
    // The added slash matters: without it a file in "/data/game2" would pass as lying in
    // "/data/game".
    if (error || !where.string().starts_with(base.string() + "/")) {
        errno = EXDEV;
        return -1;
    }
    // The local owner closes its descriptor on return, so the caller gets a duplicate of its own.
    return ::dup(opened.Get());
}

std::string Why(int error) {
    switch (error) {
    case EXDEV:
    case ELOOP:
        return "the path leads out of its folder";
    default:
        return std::strerror(error);
    }
}

// The folder of `relative`'s last part, opened beneath `folder`; `name` gets that last part.
int OpenParentBeneath(const std::string& folder, const std::string& relative, std::string& name) {
    Descriptor base(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!base) return -1;
    // For "a/b/c.txt" the name is "c.txt" and "a/b" is opened. Without a slash the parent is the
    // base folder itself.
    const auto slash = relative.find_last_of('/');
    name = slash == std::string::npos ? relative : relative.substr(slash + 1);
    if (slash == std::string::npos) return ::dup(base.Get());
    return OpenBeneath(base.Get(), relative.substr(0, slash), O_RDONLY | O_DIRECTORY);
}

} // namespace

bool Exists(const std::string& path) {
    struct stat info {};
    // Follows symlinks: a link to a file exists, a dangling link does not. Everything but a folder
    // counts.
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

std::optional<std::vector<unsigned char>> ReadAllBytes(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::vector<unsigned char> bytes;
    struct stat info {};
    // The size only saves reallocations. The loop reads to the end whatever it says, so a file
    // that reports 0 is still read whole.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) bytes.reserve(static_cast<size_t>(info.st_size));
    unsigned char buffer[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            ErrnoKeeper keep;
            ::close(fd);
            return std::nullopt;
        }
        if (count == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + count);
    }
    ::close(fd);
    return bytes;
}

std::optional<std::string> ReadAllText(const std::string& path) {
    auto bytes = ReadAllBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

// The target's folder must already exist; nothing is created on the way.
bool WriteAllBytesAtomic(const std::string& path, const std::vector<unsigned char>& bytes) {
    Descriptor folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return folder && WriteAtomicIn(folder.Get(), BaseName(path), bytes);
}

bool WriteAllTextAtomic(const std::string& path, const std::string& text) {
    return WriteAllBytesAtomic(path, std::vector<unsigned char>(text.begin(), text.end()));
}

Task<std::vector<unsigned char>> ReadAllBytesAsync(std::string path) {
    // Ordered by path with the writes, so a read issued after a write sees it.
    std::string key = WorkOrderKey(path);
    // The key has been taken from the path by now, because this capture moves the path away.
    return RunOnWorker<std::vector<unsigned char>>([path = std::move(path)] {
        auto bytes = ReadAllBytes(path);
        if (!bytes) throw std::system_error(errno, std::generic_category(), "could not read " + path);
        return std::move(*bytes);
    }, std::move(key));
}

Task<> WriteAllBytesAsync(std::string path, std::vector<unsigned char> bytes) {
    // Writes to one path land in the order they were issued.
    std::string key = WorkOrderKey(path);
    return RunOnWorker<void>([path = std::move(path), bytes = std::move(bytes)] {
        if (!WriteAllBytesAtomic(path, bytes))
            throw std::system_error(errno, std::generic_category(), "could not write " + path);
    }, std::move(key));
}

// "data/../save.json" and "save.json" share one key, so their work is ordered together. Symlinks
// are not resolved: two names joined only by a link get different keys. If no absolute path can be
// formed, the path as given is used.
std::string WorkOrderKey(const std::string& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return (error ? std::filesystem::path(path) : absolute).lexically_normal().string();
}

// Replaces an existing target file, unlike RenameNoReplace.
bool Rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// Creates the folder if need be, then proves it writable by making and removing a real file;
// permission bits alone would not show a read-only file system.
bool CanWriteIn(const std::string& folder, std::string& reason) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Judged by what is there afterwards, and this call overwrites any error left by the creation.
    if (!std::filesystem::is_directory(folder, error)) {
        reason = error ? error.message() : "not a folder";
        return false;
    }
    Descriptor base(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    std::string probe;
    // If the folder could not be opened, errno still holds that cause for the reason below.
    const int fd = base ? OpenTemporaryBeside(base.Get(), ".write-check", probe) : -1;
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlinkat(base.Get(), probe.c_str(), 0);
    return true;
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
    // The kernel checks and renames in one step, so a target that appears in between is not
    // overwritten. An existing target fails with EEXIST.
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}

EntryKind KindOf(const std::string& path) {
    struct stat info {};
    // lstat looks at the link itself, so a symlink to a regular file is Other. So is a path that
    // cannot be examined; only ENOENT is reported as Missing.
    if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? EntryKind::Missing : EntryKind::Other;
    return S_ISREG(info.st_mode) ? EntryKind::RegularFile : EntryKind::Other;
}

// Removes a file or a symlink itself, never what the link points to; folders fail.
bool Remove(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

FileRead ReadBeneath(const std::string& folder, const std::string& relative, size_t maxBytes) {
    FileRead result;
    // Moves the result out, so each use must return at once. Bytes gathered before a late failure
    // travel along, and they are complete only when the status is Read.
    const auto fail = [&result](ReadStatus status, int error, std::string reason) {
        result.status = status;
        result.error = error;
        result.reason = std::move(reason);
        return std::move(result);
    };
    if (!IsRelativeName(relative)) return fail(ReadStatus::Refused, EXDEV, Why(EXDEV));
    // O_PATH gives a starting point for lookups without needing permission to list the folder.
    Descriptor base(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!base) {
        const int error = errno;
        const bool noFolder = error == ENOENT || error == ENOTDIR;
        return fail(noFolder ? ReadStatus::Missing : ReadStatus::Failed, error, Why(error));
    }
    // Not blocking: a FIFO must not hold the game up before it is found to be no file.
    Descriptor file(OpenBeneath(base.Get(), relative, O_RDONLY | O_NONBLOCK));
    if (!file) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) return fail(ReadStatus::Missing, error, Why(error));
        // ENXIO is what opening a socket gives, for example. Such entries exist but are not files
        // to be read, so they are refused rather than failed.
        const bool refused = error == EXDEV || error == ELOOP || error == ENXIO || error == EISDIR;
        return fail(refused ? ReadStatus::Refused : ReadStatus::Failed, error, Why(error));
    }
    struct stat info {};
    // Asks the open descriptor and not the path, so the checks concern the very file that is read.
    if (::fstat(file.Get(), &info) != 0) return fail(ReadStatus::Failed, errno, Why(errno));
    if (!S_ISREG(info.st_mode)) return fail(ReadStatus::Refused, EINVAL, "not a regular file");
    const auto tooBig = [maxBytes] { return "larger than " + std::to_string(maxBytes) + " bytes"; };
    // Checked before the reserve, so that a huge file claims no memory. The limit is inclusive: a
    // file of exactly maxBytes is read.
    if (static_cast<unsigned long long>(info.st_size) > maxBytes)
        return fail(ReadStatus::Refused, EFBIG, tooBig());
    result.bytes.reserve(static_cast<size_t>(info.st_size));
    unsigned char buffer[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            return fail(ReadStatus::Failed, errno, Why(errno));
        }
        if (count == 0) break;
        // The file may grow while it is read.
        if (result.bytes.size() + static_cast<size_t>(count) > maxBytes)
            return fail(ReadStatus::Refused, EFBIG, tooBig());
        result.bytes.insert(result.bytes.end(), buffer, buffer + count);
    }
    result.status = ReadStatus::Read;
    return result;
}

bool WriteAtomicBeneath(const std::string& folder, const std::string& relative,
                        const std::vector<unsigned char>& bytes, std::string& reason) {
    // The parent folders must exist, for which CreateFoldersBeneath can be called first. A
    // trailing slash is refused because it leaves no file name.
    if (!IsRelativeName(relative) || relative.back() == '/') {
        reason = Why(EXDEV);
        return false;
    }
    std::string name;
    Descriptor parent(OpenParentBeneath(folder, relative, name));
    if (!parent) {
        reason = Why(errno);
        return false;
    }
    if (name == "." || name == "..") {
        reason = Why(EXDEV);
        return false;
    }
    struct stat info {};
    // A missing target is fine, and so is a symlink, since the rename replaces the link and leaves
    // what it points to alone. Folders, devices and the like are turned down before a temporary
    // file is made.
    if (::fstatat(parent.Get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(info.st_mode) &&
        !S_ISLNK(info.st_mode)) {
        reason = "not a regular file";
        return false;
    }
    if (!WriteAtomicIn(parent.Get(), name, bytes)) {
        reason = Why(errno);
        return false;
    }
    return true;
}

bool CreateFoldersBeneath(const std::string& folder, const std::string& relative, std::string& reason) {
    // An empty path means the base itself, so there is nothing to make.
    if (relative.empty()) return true;
    if (!IsRelativeName(relative)) {
        reason = Why(EXDEV);
        return false;
    }
    Descriptor base(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!base) {
        reason = Why(errno);
        return false;
    }
    // Each folder is made inside its parent, and the parent is opened from the base with every step
    // checked, so that what is made always lies beneath the base.
    for (size_t end = relative.find('/');; end = relative.find('/', end + 1)) {
        // "a/b/c" goes through "a", "a/b" and "a/b/c". In the last round end is npos, so substr
        // takes the whole path.
        const std::string prefix = relative.substr(0, end);
        const auto slash = prefix.find_last_of('/');
        const std::string name = slash == std::string::npos ? prefix : prefix.substr(slash + 1);
        // A doubled or trailing slash gives an empty name, as "a/" does within "a//b". Neither
        // that nor "." names a folder to make.
        if (!name.empty() && name != ".") {
            Descriptor parent(slash == std::string::npos
                                  ? ::dup(base.Get())
                                  : OpenBeneath(base.Get(), prefix.substr(0, slash), O_RDONLY | O_DIRECTORY));
            // EEXIST is accepted, so calling this again for the same path succeeds.
            if (!parent || (::mkdirat(parent.Get(), name.c_str(), 0777) != 0 && errno != EEXIST)) {
                reason = Why(errno);
                return false;
            }
            // The existing entry may be a file or a link leading outside; opening it as a folder
            // beneath the base rules out both.
            Descriptor made(OpenBeneath(base.Get(), prefix, O_RDONLY | O_DIRECTORY));
            if (!made) {
                reason = Why(errno);
                return false;
            }
        }
        if (end == std::string::npos) return true;
    }
}

// Clears temporaries left behind when a process ended before its rename. Those with this process's
// id are kept, as another thread may be writing them. For "save.json" in process 42,
// "save.json.tmp-17-0" goes and "save.json.tmp-42-3" stays. Every other process id counts as
// stale, running or not.
int RemoveStaleTemporaries(const std::string& path) {
    const std::string prefix = BaseName(path) + TemporaryMark;
    const std::string ownPid = std::to_string(::getpid()) + "-";
    Descriptor folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder) return 0;
    // closedir also closes the descriptor the listing was given, so it gets a duplicate; the
    // original is still needed for the deletions.
    DIR* listing = ::fdopendir(::dup(folder.Get()));
    if (!listing) return 0;
    // Names are collected first and deleted once the listing is closed, so the folder does not
    // change under readdir.
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(prefix) || name.substr(prefix.size()).starts_with(ownPid)) continue;
        struct stat info {};
        if (::fstatat(folder.Get(), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
            stale.emplace_back(name);
    }
    ::closedir(listing);
    int removed = 0;
    for (const auto& name : stale)
        if (::unlinkat(folder.Get(), name.c_str(), 0) == 0) ++removed;
    return removed;
}

bool CreateDirectories(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // True as well if the folder was there before; the outcome counts, not whether anything was
    // created.
    return std::filesystem::is_directory(path, error);
}

// "a" and "a/" both join with "b" to "a/b". An empty first part adds no slash, so a relative path
// stays relative.
std::string Join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (a.back() == '/') return a + b;
    return a + "/" + b;
}

} // namespace engine::Files
