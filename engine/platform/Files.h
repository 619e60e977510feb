#pragma once
// File helpers: whole-file reads and atomic whole-file writes, in the call or on a worker thread.
#include "engine/async/Task.h"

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
Task<std::vector<unsigned char>> ReadAllBytesAsync(std::string path);
Task<> WriteAllBytesAsync(std::string path, std::vector<unsigned char> bytes);
// Moves a file within its file system, replacing whatever file stood at the target.
bool Rename(const std::string& from, const std::string& to);
bool CreateDirectories(const std::string& path);
// a, "/", b; no second slash when a already ends in one, and just b when a is empty.
std::string Join(const std::string& a, const std::string& b);

} // namespace engine::Files
