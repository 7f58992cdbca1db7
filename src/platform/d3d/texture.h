// The layer's texture: a picture kept at the device's scale, with each row's runs of
// clear, opaque and partly clear texels found once, for the rasteriser.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/d3d/counted.h"
#include "platform/d3d/d3d.h"
#include "platform/image/surface.h"

namespace platform::d3d {

class Texture final : public Counted<IDirect3DTexture9> {
public:
    explicit Texture(Surface image);
    // A texture of that size without texels or runs, for a device that draws no pixels.
    Texture(int width, int height);
    // The texture behind one the layer made: every IDirect3DTexture9 is one.
    static Texture* Of(IDirect3DTexture9* texture) { return static_cast<Texture*>(texture); }

    // Level 0 only: the point-sampled level with the device's default sampler states.
    int Width() const { return image_.width; }
    int Height() const { return image_.height; }
    const Surface& Pixels() const { return image_; }
    // Per row, the runs of texels of one alpha class, built once at load, as flat
    // arrays: every run, and the opaque runs alone for rows with no partial alpha.
    enum RunKind : uint8_t { kClear, kOpaque, kPartial };  // alpha 0, alpha 255, anything else
    struct Run {
        int32_t start, length;
        RunKind kind;
    };
    struct RunList {
        const Run* begin_;
        const Run* end_;
        const Run* begin() const { return begin_; }
        const Run* end() const { return end_; }
    };
    RunList Runs(int row) const { return Slice(runs_, runStart_, row); }
    RunList OpaqueRuns(int row) const { return Slice(opaqueRuns_, opaqueStart_, row); }
    bool HasPartial(int row) const { return partialRows_[static_cast<size_t>(row)] != 0; }
    // Rows of only clear and opaque texels with at most one opaque run: that run as
    // [start, end) (empty when start == end); start is -1 for every other row.
    struct Span {
        int32_t start, end;
    };
    const Span* SimpleSpans() const { return simple_.data(); }
    // A number no other texture of the process has had: textures never change, so two
    // draws with the same number drew the same texels.
    uint64_t Id() const { return id_; }

private:
    static RunList Slice(const std::vector<Run>& runs, const std::vector<uint32_t>& start, int row) {
        const Run* base = runs.data();
        return RunList{base + start[static_cast<size_t>(row)], base + start[static_cast<size_t>(row) + 1]};
    }

    Surface image_;
    uint64_t id_;
    std::vector<Run> runs_;
    std::vector<uint32_t> runStart_;
    std::vector<Run> opaqueRuns_;
    std::vector<uint32_t> opaqueStart_;
    std::vector<uint8_t> partialRows_;
    std::vector<Span> simple_;
};

}  // namespace platform::d3d
