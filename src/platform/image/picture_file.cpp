// Loading picture files: a BMP file, and a pack's picture at the render scale (its own
// larger drawing when the pack has one, else its BMP enlarged with nearest pixels).
#include <atomic>
#include <cstdio>

#include "platform/core/file_io.h"
#include "platform/core/report.h"
#include "platform/image/image.h"
#include "platform/image/scale.h"

namespace platform {

namespace {

// Reads a BMP file and hands its bytes to read (DecodeBmp or MeasureBmp); reports a
// failure once per file name.
template <class Read>
auto ReadBmpFile(const std::string& path, Read read) -> decltype(read(nullptr, 0, nullptr)) {
    constexpr size_t kMaxBmpBytes = 256u * 1024 * 1024;
    std::string why;
    auto bytes = ReadFileBytes(path, kMaxBmpBytes, &why);
    if (!bytes) {
        ReportFileOnce(path, why);
        return std::nullopt;
    }
    auto result = read(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), &why);
    if (!result) ReportFileOnce(path, why);
    return result;
}

}  // namespace

std::optional<Surface> LoadBmpFile(const std::string& path) {
    return ReadBmpFile(path, [](const uint8_t* data, size_t size, std::string* why) {
        return DecodeBmp(data, size, why);
    });
}

std::string ScaledPictureName(const std::string& bmpPath, int scale) {
    if (scale <= 1) return bmpPath;
    std::string stem = bmpPath;
    const size_t dot = stem.rfind('.');
    const size_t slash = stem.rfind('/');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) stem.resize(dot);
    return stem + "@" + std::to_string(scale) + "x.png";
}

namespace {

constexpr size_t kMaxPngBytes = 64u * 1024 * 1024;

// The pack's own drawing at the scale, or nothing (reported once when the file is
// there but unusable).
std::optional<Surface> LoadScaledDrawing(const std::string& bmpPath, int scale) {
    const std::string name = ScaledPictureName(bmpPath, scale);
    std::string why;
    auto bytes = ReadFileBytes(name, kMaxPngBytes, &why);
    if (!bytes) {
        if (why != "cannot open") ReportFileOnce(name, why);
        return std::nullopt;
    }
    auto image = DecodePng(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), &why);
    if (!image) {
        ReportFileOnce(name, why);
        return std::nullopt;
    }
    if (image->width % scale != 0 || image->height % scale != 0) {
        ReportFileOnce(name, "sides are not whole multiples of " + std::to_string(scale));
        return std::nullopt;
    }
    return image;
}

}  // namespace

std::optional<Surface> LoadPicture(const std::string& bmpPath, int scale) {
    if (scale > 1) {
        if (auto drawn = LoadScaledDrawing(bmpPath, scale)) return drawn;
    }
    auto image = LoadBmpFile(bmpPath);
    if (!image || scale <= 1) return image;
    static std::atomic<bool> told{false};
    if (!told.exchange(true)) {
        std::fprintf(stderr, "zubarino: %s: no picture drawn at %dx; pictures without one are enlarged from 1x\n",
                     bmpPath.c_str(), scale);
    }
    return ScaleNearest(*image, scale);
}

std::optional<PackPicture> LoadPackPicture(const std::string& bmpPath, int scale, bool pixels) {
    if (pixels || scale > 1) {
        std::optional<Surface> picture = LoadPicture(bmpPath, scale);
        if (!picture) return std::nullopt;
        const PictureSize size{picture->width, picture->height};
        return PackPicture{size, pixels ? std::move(picture) : std::nullopt};
    }
    const auto size = ReadBmpFile(bmpPath, [](const uint8_t* data, size_t size, std::string* why) {
        return MeasureBmp(data, size, why);
    });
    if (!size) return std::nullopt;
    return PackPicture{*size, std::nullopt};
}

}  // namespace platform
