// Atomic replacement of a file (write beside, fsync, rename, fsync the folder) and the
// guarded reading of the player's files.
#include "shell/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/core/file_io.h"

namespace shell {
namespace {

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool Fail(std::string* why, const std::string& what) {
    if (why) *why = what + ": " + std::strerror(errno);
    return false;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* why) {
    const std::filesystem::path target(path);
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        if (why) *why = "cannot make the folder " + folder.string() + ": " + ec.message();
        return false;
    }
    std::string temporary = path + ".new-XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return Fail(why, "cannot create " + temporary);
    std::string failure;
    if (!WriteAll(fd, bytes) || fsync(fd) != 0) failure = std::strerror(errno);
    if (close(fd) != 0 && failure.empty()) failure = std::strerror(errno);
    if (!failure.empty()) {
        unlink(temporary.c_str());
        if (why) *why = "cannot write " + temporary + ": " + failure;
        return false;
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        const bool failed = Fail(why, "cannot rename " + temporary + " to " + path);
        unlink(temporary.c_str());
        return failed;
    }
    // The rename itself reaches the disk with the folder.
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

FileRead ReadPlayerFile(const std::string& path, size_t maxBytes) {
    FileRead result;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        const int error = errno;
        if (error == ENOENT && lstat(path.c_str(), &info) != 0) return result;
        result.status = FileRead::Status::Refused;
        result.why = error == ELOOP ? "a loop of symbolic links" : std::strerror(error);
        return result;
    }
    auto bytes = platform::ReadFileBytes(path, maxBytes, &result.why);
    if (!bytes) {
        result.status = FileRead::Status::Refused;
        return result;
    }
    result.status = FileRead::Status::Read;
    result.bytes = std::move(*bytes);
    return result;
}

}  // namespace shell
