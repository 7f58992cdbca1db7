// Writing and reading the player's files. A write goes to a new file beside the old
// one, is flushed to the disk and then renamed over it, so a run killed at any moment
// leaves either the old file or the new one whole. A file the player keeps elsewhere
// behind a symbolic link is written where the link points, with the mode it had.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace shell {

// Writes bytes as the file at path (making its folder when missing); false with the
// reason in *why.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* why);

// Writes bytes as a new file, written whole before it appears, at the first path of
// name(0), name(1), … that nothing holds: a file there, even one another process makes
// at the same moment, is never replaced. name gives "" when there is no further name to
// try. Returns the path written, or "" with the reason in *why.
std::string WriteNewFileAtomically(const std::function<std::string(uint64_t)>& name, const std::string& bytes,
                                   std::string* why);

// What reading a player's file found.
struct FileRead {
    // Read: bytes hold the file. Missing: nothing there (or a link to nothing).
    // Refused: something that is not a file of ours (a directory, a named pipe, a file
    // too large, a loop of links). Unreadable: a file the system would not read to us
    // (no permission, an input/output error); it may be whole, so it is left alone.
    enum class Status { Read, Missing, Refused, Unreadable } status = Status::Missing;
    std::string bytes;  // when Read
    std::string why;    // when Refused or Unreadable: "is a directory", "Permission denied", …
};

// Reads a regular file of at most maxBytes without ever blocking: a named pipe, a
// directory, a symlink loop or a file too large is refused at once with its reason.
FileRead ReadPlayerFile(const std::string& path, size_t maxBytes);

// Renames a file that could not be read as what it should be (the one a symbolic link
// points to) to path.bad, or path.bad-2, path.bad-3, … when that is taken: an older copy
// is never replaced, and only a regular file is ever moved (a folder or a device is
// refused with "not a regular file"). Returns the new name, or "" with the reason in *why.
std::string MoveAside(const std::string& path, std::string* why);

// Whether path, its symbolic links followed, is a regular file.
bool IsRegularFile(const std::string& path);

// Deletes what writes of path by processes that no longer run left beside it (a write
// killed before its rename leaves its new file, named after its process). Another
// running game's write is left alone.
void RemoveStaleWrites(const std::string& path);

// An exclusive lock (flock) on path.lock, held while the object lives, shared by every
// process that updates the file at path.
class FileLock {
public:
    explicit FileLock(const std::string& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_ = -1;
};

}  // namespace shell
