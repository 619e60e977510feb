#include "engine/platform/Files.h"

#include "engine/async/Worker.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine::Files {
namespace {

// Callers read errno to tell why a step failed, so the clean-up after it must not change errno.
class ErrnoKeeper {
public:
    ErrnoKeeper() : saved(errno) {}
    ErrnoKeeper(const ErrnoKeeper&) = delete;
    ErrnoKeeper& operator=(const ErrnoKeeper&) = delete;
    ~ErrnoKeeper() { errno = saved; }

private:
    int saved;
};

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool WriteFully(int fd, const unsigned char* data, size_t size) {
    while (size > 0) {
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

// The temporary file lives beside the target so that the final rename never crosses file systems.
int OpenTemporaryBeside(const std::string& path, std::string& temporaryPath) {
    static std::atomic<unsigned> counter{0};
    constexpr int Attempts = 100;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        temporaryPath = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        const int fd = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// A rename is durable only once the folder's entry is on disk. Some file systems cannot sync a folder;
// the new content is in place either way, so that is not a failure.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

std::optional<std::vector<unsigned char>> ReadAllBytes(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::vector<unsigned char> bytes;
    struct stat info {};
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

bool WriteAllBytesAtomic(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::string temporaryPath;
    const int fd = OpenTemporaryBeside(path, temporaryPath);
    if (fd < 0) return false;
    if (!WriteFully(fd, bytes.data(), bytes.size()) || ::fsync(fd) != 0) {
        ErrnoKeeper keep;
        ::close(fd);
        ::unlink(temporaryPath.c_str());
        return false;
    }
    if (::close(fd) != 0 || ::rename(temporaryPath.c_str(), path.c_str()) != 0) {
        ErrnoKeeper keep;
        ::unlink(temporaryPath.c_str());
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}

bool WriteAllTextAtomic(const std::string& path, const std::string& text) {
    return WriteAllBytesAtomic(path, std::vector<unsigned char>(text.begin(), text.end()));
}

Task<std::vector<unsigned char>> ReadAllBytesAsync(std::string path) {
    return RunOnWorker<std::vector<unsigned char>>([path = std::move(path)] {
        auto bytes = ReadAllBytes(path);
        if (!bytes) throw std::system_error(errno, std::generic_category(), "could not read " + path);
        return std::move(*bytes);
    });
}

Task<> WriteAllBytesAsync(std::string path, std::vector<unsigned char> bytes) {
    return RunOnWorker<void>([path = std::move(path), bytes = std::move(bytes)] {
        if (!WriteAllBytesAtomic(path, bytes))
            throw std::system_error(errno, std::generic_category(), "could not write " + path);
    });
}

bool Rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool CreateDirectories(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return std::filesystem::is_directory(path, error);
}

std::string Join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (a.back() == '/') return a + b;
    return a + "/" + b;
}

} // namespace engine::Files
