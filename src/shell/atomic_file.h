// Writing and reading the player's files. A write goes to a new file beside the old
// one, is flushed to the disk and then renamed over it, so a run killed at any moment
// leaves either the old file or the new one whole.
#pragma once

#include <optional>
#include <string>

namespace shell {

// Writes bytes as the file at path (making its folder when missing); false with the
// reason in *why.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* why);

// What reading a player's file found.
struct FileRead {
    enum class Status { Read, Missing, Refused } status = Status::Missing;
    std::string bytes;  // when Read
    std::string why;    // when Refused: "is a directory", "not a regular file", "file too large", …
};

// Reads a regular file of at most maxBytes without ever blocking: a named pipe, a
// directory, a symlink loop or a file too large is refused at once with its reason.
FileRead ReadPlayerFile(const std::string& path, size_t maxBytes);

}  // namespace shell
