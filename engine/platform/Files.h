#pragma once
// File helpers: whole-file reads and atomic whole-file writes, in the call or on a worker thread, and
// reads and writes of files named by a relative path that cannot leave their folder.
#include "engine/async/Task.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine::Files {

// True for anything at the path that is not a folder.
bool Exists(const std::string& path);
// Empty when the file cannot be opened or read; errno then tells why.
std::optional<std::vector<unsigned char>> ReadAllBytes(const std::string& path);
std::optional<std::string> ReadAllText(const std::string& path);
// Writes to a temporary file in the same folder, flushes it to disk and renames it over
// the target, so that the target always holds either the old or the new content.
// Returns false (and logs nothing; errno tells why) when any step fails, and leaves no temporary file.
bool WriteAllBytesAtomic(const std::string& path, const std::vector<unsigned char>& bytes);
bool WriteAllTextAtomic(const std::string& path, const std::string& text);
// The same on a worker thread, for what should not hold up a frame. The task completes on the main
// thread, in a drain after the work is done; a failure faults it with a std::system_error saying why.
// Reads and writes of one path run in the order they were issued.
Task<std::vector<unsigned char>> ReadAllBytesAsync(std::string path);
Task<> WriteAllBytesAsync(std::string path, std::vector<unsigned char> bytes);
// The worker order key of a file (RunOnWorker): its path made absolute and plain, so that two
// spellings of one path are ordered together.
std::string WorkOrderKey(const std::string& path);
// Moves a file within its file system, replacing whatever file stood at the target.
bool Rename(const std::string& from, const std::string& to);
bool CreateDirectories(const std::string& path);
// How a read of a file beneath a folder ended.
enum class ReadStatus {
    Read,
    // Nothing is at the path.
    Missing,
    // Something is there but it is not a file the game may read: the path leads out of the folder (through
    // "..", an absolute path or a symlink), or names a folder, a FIFO, a device, or a file over the size
    // limit. It was not read and should be left alone.
    Refused,
    // The file is there but could not be opened or read (no permission, no file descriptor left, an
    // input error); errno-style `error` and `reason` say why.
    Failed,
};

struct FileRead {
    ReadStatus status = ReadStatus::Failed;
    std::vector<unsigned char> bytes;
    // Why, when nothing was read, e.g. "not a regular file" or "Permission denied".
    std::string reason;
    int error = 0;

    explicit operator bool() const { return status == ReadStatus::Read; }
};

// Reads folder/relative as a regular file of at most maxBytes. The relative path is resolved beneath the
// folder: it may not be absolute, and no ".." or symlink may lead out of the folder. It never blocks on a
// FIFO or reads a device.
FileRead ReadBeneath(const std::string& folder, const std::string& relative, size_t maxBytes);

// Writes folder/relative atomically (as WriteAllBytesAtomic), resolving the folders of the path beneath
// `folder` as ReadBeneath does. A symlink at the last part of the path is replaced by the file, never
// followed; a folder, FIFO or device there is refused. False with `reason` when nothing was written.
bool WriteAtomicBeneath(const std::string& folder, const std::string& relative,
                        const std::vector<unsigned char>& bytes, std::string& reason);

// Makes the folders of `relative` (a path of folders) beneath `folder` that are missing, each resolved as
// ReadBeneath does, so that no symlink or ".." makes one elsewhere. False with `reason` otherwise.
bool CreateFoldersBeneath(const std::string& folder, const std::string& relative, std::string& reason);

// Removes the temporary files that WriteAllBytesAtomic left beside `path` when a process died in the
// middle of a write. Those of this process are kept. Returns how many were removed.
int RemoveStaleTemporaries(const std::string& path);

// Whether the folder exists (it is made when missing) and a file can be written in it; false with `reason`
// otherwise. Leaves nothing behind.
bool CanWriteIn(const std::string& folder, std::string& reason);

// Renames `from` to `to` only when nothing is at `to`; false (errno EEXIST) otherwise.
bool RenameNoReplace(const std::string& from, const std::string& to);
// What is at the path itself, a symlink not followed: nothing, a regular file, or anything else.
enum class EntryKind { Missing, RegularFile, Other };
EntryKind KindOf(const std::string& path);
bool Remove(const std::string& path);

// a, "/", b; no second slash when a already ends in one, and just b when a is empty.
std::string Join(const std::string& a, const std::string& b);

} // namespace engine::Files
