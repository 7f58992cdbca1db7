// Opening and reading the files the game and the layer load. Only regular files are
// read: a directory, a named pipe or a device in a file's place is refused at once,
// without blocking, with a reason that says what the path is.
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

namespace platform {

// Opens a regular file for binary reading; null, with the reason in *why ("cannot
// open", "is a directory", "not a regular file"), for anything else.
std::FILE* OpenRegularFile(const std::string& path, std::string* why = nullptr);

// Reads a whole regular file, refusing files larger than maxBytes ("file too large").
std::optional<std::string> ReadFileBytes(const std::string& path, size_t maxBytes, std::string* why = nullptr);

}  // namespace platform
