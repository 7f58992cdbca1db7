// Reading files for the layer's loaders, and reporting each unreadable file once.
#include <cstdio>
#include <fstream>
#include <mutex>
#include <set>

#include "platform/image/image.h"
#include "platform/core/report.h"

namespace platform {

std::optional<std::string> ReadFileBytes(const std::string& path, size_t maxBytes, std::string* why) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        if (why) *why = "cannot open";
        return std::nullopt;
    }
    const std::streamoff size = file.tellg();
    if (size < 0 || static_cast<uint64_t>(size) > maxBytes) {
        if (why) *why = "file too large";
        return std::nullopt;
    }
    std::string bytes(static_cast<size_t>(size), '\0');
    file.seekg(0);
    if (!file.read(bytes.data(), size)) {
        if (why) *why = "read error";
        return std::nullopt;
    }
    return bytes;
}

std::optional<Surface> LoadBmpFile(const std::string& path) {
    constexpr size_t kMaxBmpBytes = 256u * 1024 * 1024;
    std::string why;
    auto bytes = ReadFileBytes(path, kMaxBmpBytes, &why);
    if (!bytes) {
        ReportFileOnce(path, why);
        return std::nullopt;
    }
    auto image = DecodeBmp(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), &why);
    if (!image) ReportFileOnce(path, why);
    return image;
}

void ReportFileOnce(const std::string& path, const std::string& why) {
    static std::mutex mutex;
    static std::set<std::string> reported;
    std::lock_guard lock(mutex);
    if (!reported.insert(path).second) return;
    std::fprintf(stderr, "zubarino: %s: %s\n", path.c_str(), why.c_str());
}

}  // namespace platform
