// Opening and reading regular files for the loaders, and reporting each unreadable file
// once.
#include "platform/core/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <set>

#include "platform/core/report.h"

namespace platform {

std::FILE* OpenRegularFile(const std::string& path, std::string* why) {
    // Without O_NONBLOCK, opening a named pipe would wait for a writer forever.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (why) *why = "cannot open";
        return nullptr;
    }
    struct stat info {};
    const char* refused = nullptr;
    if (fstat(fd, &info) != 0) {
        refused = "cannot open";
    } else if (S_ISDIR(info.st_mode)) {
        refused = "is a directory";
    } else if (!S_ISREG(info.st_mode)) {
        refused = "not a regular file";
    }
    std::FILE* file = nullptr;
    // O_NONBLOCK is cleared again before the FILE is made, so later reads block normally; on
    // success the FILE owns fd and fclose closes it.
    if (refused == nullptr && fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0) file = fdopen(fd, "rb");
    if (file == nullptr) {
        close(fd);
        // Every refusal closes fd here; a failed fcntl or fdopen on a regular file is reported as
        // cannot open.
        if (why) *why = refused != nullptr ? refused : "cannot open";
    }
    return file;
}

std::optional<std::string> ReadFileBytes(const std::string& path, size_t maxBytes, std::string* why) {
    // fclose runs on every return path.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenRegularFile(path, why), &std::fclose);
    if (!file) return std::nullopt;
    struct stat info {};
    // The size comes from the opened file itself, so the limit applies to what is read; a negative
    // st_size also counts as too large.
    if (fstat(fileno(file.get()), &info) != 0 || info.st_size < 0 ||
        static_cast<uint64_t>(info.st_size) > maxBytes) {
        if (why) *why = "file too large";
        return std::nullopt;
    }
    std::string bytes(static_cast<size_t>(info.st_size), '\0');
    // A file that shrank after fstat reads short and fails as a read error.
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        if (why) *why = "read error";
        return std::nullopt;
    }
    return bytes;
}

void ReportFileOnce(const std::string& path, const std::string& why) {
    static std::mutex mutex;
    static std::set<std::string> reported;
    std::lock_guard lock(mutex);
    // A path already reported is skipped whatever its new reason; the mutex lets several threads
    // report at once.
    if (!reported.insert(path).second) return;
    std::fprintf(stderr, "zubarino: %s: %s\n", path.c_str(), why.c_str());
}

}  // namespace platform
