// Atomic replacement of a file (write beside, fsync, rename, fsync the folder), new
// files that never replace one, the guarded reading of the player's files, moving a bad
// file aside, clearing what killed writes left, and the lock that games updating one
// file share.
#include "shell/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace shell {
namespace {

constexpr int kMaxLinks = 40;  // as the kernel follows them

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool Fail(std::string* why, const std::string& what) {
    if (why) *why = what + ": " + std::strerror(errno);
    return false;
}

// The file a path names once every symbolic link on it is followed: a link to a file
// that does not exist yet names that file. The path itself when the links loop.
std::filesystem::path FinalTarget(const std::filesystem::path& path) {
    std::filesystem::path at = path;
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(at, ec))) return at;
        const std::filesystem::path next = std::filesystem::read_symlink(at, ec);
        if (ec) return at;
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return path;
}

// A name beside path that no other writer uses: the process and a count.
// The folder a file lies in ("." for a bare name).
std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.parent_path().empty() ? "." : file.parent_path();
}

std::string TemporaryName(const std::string& path) {
    static std::atomic<unsigned> count{0};
    return path + ".new-" + std::to_string(getpid()) + "-" + std::to_string(count++);
}

// Writes bytes to a new file beside target, flushed to the disk, with the mode of the
// file it replaces (or the one the umask gives); its name, or "" with the reason in *why.
std::string WriteBeside(const std::filesystem::path& target, const std::string& bytes, std::string* why) {
    const std::filesystem::path folder = FolderOf(target);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        if (why) *why = "cannot make the folder " + folder.string() + ": " + ec.message();
        return "";
    }
    struct stat old {};
    const bool replacing = stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    const std::string temporary = TemporaryName(target.string());
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        Fail(why, "cannot create " + temporary);
        return "";
    }
    std::string failure;
    if (replacing && fchmod(fd, old.st_mode & 07777) != 0) failure = std::strerror(errno);
    if (failure.empty() && (!WriteAll(fd, bytes) || fsync(fd) != 0)) failure = std::strerror(errno);
    if (close(fd) != 0 && failure.empty()) failure = std::strerror(errno);
    if (!failure.empty()) {
        unlink(temporary.c_str());
        if (why) *why = "cannot write " + temporary + ": " + failure;
        return "";
    }
    return temporary;
}

// The folder's entry of a rename reaches the disk with the folder.
void SyncFolder(const std::filesystem::path& target) {
    const std::filesystem::path folder = FolderOf(target);
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
}

// Gives the file `from` the name `to` unless something has it: 0, or the errno (EEXIST
// when the name is taken).
int RenameNoReplace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the flag: a hard link is made only where nothing is.
    if (link(from.c_str(), to.c_str()) != 0) return errno;
    unlink(from.c_str());
    return 0;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* why) {
    const std::filesystem::path target = FinalTarget(path);
    const std::string temporary = WriteBeside(target, bytes, why);
    if (temporary.empty()) return false;
    if (rename(temporary.c_str(), target.c_str()) != 0) {
        const bool failed = Fail(why, "cannot rename " + temporary + " to " + target.string());
        unlink(temporary.c_str());
        return failed;
    }
    SyncFolder(target);
    return true;
}

std::string WriteNewFileAtomically(const std::function<std::string(uint64_t)>& name, const std::string& bytes,
                                   std::string* why) {
    const std::string first = name(0);
    if (first.empty()) {
        if (why) *why = "no name to write to";
        return "";
    }
    const std::string temporary = WriteBeside(first, bytes, why);
    if (temporary.empty()) return "";
    for (uint64_t attempt = 0;; ++attempt) {
        const std::string path = attempt == 0 ? first : name(attempt);
        if (path.empty()) break;
        const int error = RenameNoReplace(temporary, path);
        if (error == 0) {
            SyncFolder(path);
            return path;
        }
        if (error != EEXIST) {
            unlink(temporary.c_str());
            if (why) *why = "cannot rename " + temporary + " to " + path + ": " + std::strerror(error);
            return "";
        }
    }
    unlink(temporary.c_str());
    if (why) *why = "every name is taken";
    return "";
}

FileRead ReadPlayerFile(const std::string& path, size_t maxBytes) {
    FileRead result;
    auto fail = [&result](FileRead::Status status, std::string why) {
        result.status = status;
        result.why = std::move(why);
        return result;
    };
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        const int error = errno;
        if (error == ENOENT) return result;
        if (error == ELOOP) return fail(FileRead::Status::Refused, "a loop of symbolic links");
        return fail(FileRead::Status::Unreadable, std::strerror(error));
    }
    if (S_ISDIR(info.st_mode)) return fail(FileRead::Status::Refused, "is a directory");
    if (!S_ISREG(info.st_mode)) return fail(FileRead::Status::Refused, "not a regular file");
    // Without O_NONBLOCK, a named pipe put there since the stat would wait for a writer.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(FileRead::Status::Unreadable, std::strerror(errno));
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return fail(FileRead::Status::Refused, "not a regular file");
    }
    if (info.st_size < 0 || static_cast<uint64_t>(info.st_size) > maxBytes) {
        close(fd);
        return fail(FileRead::Status::Refused, "file too large");
    }
    std::string bytes(static_cast<size_t>(info.st_size), '\0');
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            close(fd);
            return fail(FileRead::Status::Unreadable, std::strerror(error));
        }
        if (n == 0) break;  // it shrank meanwhile: what there is
        done += static_cast<size_t>(n);
    }
    close(fd);
    bytes.resize(done);
    result.status = FileRead::Status::Read;
    result.bytes = std::move(bytes);
    return result;
}

void RemoveStaleWrites(const std::string& path) {
    const std::filesystem::path target = FinalTarget(path);
    const std::filesystem::path folder = FolderOf(target);
    const std::string prefix = target.filename().string() + ".new-";
    std::error_code ec;
    std::vector<std::filesystem::path> stale;
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        // "<name>.new-<pid>-<count>", as TemporaryName makes it.
        const std::string rest = name.substr(prefix.size());
        const size_t dash = rest.find('-');
        long pid = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + dash, pid);
        if (dash == std::string::npos || error != std::errc() || end != rest.data() + dash || pid <= 0) continue;
        const bool running = pid <= INT_MAX && (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
        std::error_code kind;
        if (!running && it->is_regular_file(kind)) stale.push_back(it->path());
    }
    for (const std::filesystem::path& file : stale) std::filesystem::remove(file, ec);
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string MoveAside(const std::string& linkOrFile, std::string* why) {
    const std::string path = FinalTarget(linkOrFile).string();
    if (!IsRegularFile(path)) {
        if (why) *why = "not a regular file";
        return "";
    }
    for (int n = 1; n < 1000; ++n) {
        std::string aside = path + ".bad";
        if (n > 1) aside.append(1, '-').append(std::to_string(n));
        if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS) break;
        // A file system without the no-replace rename: look first.
        struct stat taken {};
        if (lstat(aside.c_str(), &taken) == 0) continue;
        if (rename(path.c_str(), aside.c_str()) == 0) return aside;
        break;
    }
    if (why) *why = errno == EEXIST ? "too many older copies" : std::strerror(errno);
    return "";
}

FileLock::FileLock(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    fd_ = open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    while (fd_ >= 0 && flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) close(fd_);
}

}  // namespace shell
