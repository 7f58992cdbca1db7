// One play-screen frame on the software device (clear, the 580 × 745 background, 300
// keyed 32 × 32 sprites, 60 block-sized sprites, Present to the headless backend),
// next to a memcpy of the back buffer, the bare copies of the scene's opaque runs and
// the same scene composed with pixman; and the frame at render scales 2 and 3, with
// the pictures enlarged as the loader enlarges a pack's 1× pictures, next to a memcpy
// of that scale's back buffer. The pause menu's frame (the background tinted dark and
// a translucent panel tinted and blended over it) at render scales 1, 2 and 3.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "frame/dx_frame.h"
#include "platform/core/options.h"
#include "platform/d3d/texture.h"
#include "platform/image/scale.h"
#include "platform/platform.h"

namespace {

constexpr int kWidth = 580, kHeight = 745;

struct Placed {
    int texture;
    int x, y, w, h;
    uint32_t colour = 0xFFFFFFFFu;  // the vertex colour
};

// A round figure on magenta, as enemy and block pictures are drawn.
Surface KeyedPicture(int w, int h, uint32_t colour) {
    Surface s(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int dx = 2 * x - w + 1, dy = 2 * y - h + 1;
            const bool inside = dx * dx * h * h + dy * dy * w * w < w * w * h * h;
            s.pixels[static_cast<size_t>(y) * w + x] = inside ? (0xFF000000u | (colour + x * 3 + y * 5)) : 0;
        }
    }
    return s;
}

Surface Background() {
    Surface s(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) s.pixels[static_cast<size_t>(y) * kWidth + x] = 0xFF000000u | (x << 8) | y;
    }
    return s;
}

struct Scene {
    std::vector<Surface> pictures;
    std::vector<Placed> placed;  // the background first
};

Scene PlayScene() {
    Scene scene;
    scene.pictures.push_back(Background());
    scene.pictures.push_back(KeyedPicture(32, 32, 0x402010));
    const int blockSizes[][2] = {{64, 32}, {96, 32}, {32, 32}, {32, 96}};
    for (auto& s : blockSizes) scene.pictures.push_back(KeyedPicture(s[0], s[1], 0x806040));
    scene.placed.push_back({0, 0, 0, kWidth, kHeight});
    uint32_t seed = 1;
    auto next = [&](int range) {
        seed = seed * 214013u + 2531011u;
        return static_cast<int>((seed >> 16) % static_cast<uint32_t>(range));
    };
    for (int i = 0; i < 300; ++i) scene.placed.push_back({1, 63 + next(320), 105 + next(608), 32, 32});
    for (int i = 0; i < 60; ++i) {
        const int t = 2 + i % 4;
        scene.placed.push_back(
            {t, 63 + 32 * next(8), 105 + 4 * next(150), scene.pictures[t].width, scene.pictures[t].height});
    }
    return scene;
}

// A 200 × 100 panel whose texels are translucent (alpha 0x80 to 0xEF) in varying colours.
Surface TranslucentPanel() {
    Surface s(200, 100);
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            const uint32_t alpha = 0x80u + static_cast<uint32_t>(x + y) % 0x70u;
            s.pixels[static_cast<size_t>(y) * s.width + x] = alpha << 24 | (0xE0D0B0u ^ static_cast<uint32_t>(x * 7 + y));
        }
    }
    return s;
}

Scene PauseScene() {
    Scene scene;
    scene.pictures.push_back(Background());
    scene.pictures.push_back(TranslucentPanel());
    scene.placed.push_back({0, 0, 0, kWidth, kHeight, 0xFF505050u});
    scene.placed.push_back({1, 380, 100, 200, 100, 0xA0F0F0F0u});
    return scene;
}

class DeviceFrame : public zelk::DxFrame {
public:
    DeviceFrame(const Scene& scene, int scale) {
        control.width = kWidth;
        control.height = kHeight;
        CreateDxFrame();
        for (const Surface& s : scene.pictures) {
            textures.push_back(new platform::d3d::Texture(platform::ScaleNearest(s, scale)));
        }
        for (const Placed& p : scene.placed) {
            OBJ o = Creat(p.x, p.y, p.w, p.h, 0.0f, 0.0f, 0);
            o.color = p.colour;
            o.SET(1.0f, 1.0f, device);
            sprites.push_back({o, textures[static_cast<size_t>(p.texture)]});
        }
    }
    ~DeviceFrame() override {
        for (auto& [o, t] : sprites) o.Release();
        for (auto* t : textures) t->Release();
    }
    void Frame() {
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
        device->BeginScene();
        for (auto& [o, t] : sprites) Draw(device, o, t);
        device->EndScene();
        device->Present(nullptr, nullptr, nullptr, nullptr);
    }
    std::vector<IDirect3DTexture9*> textures;
    std::vector<std::pair<OBJ, IDirect3DTexture9*>> sprites;
};

void DeviceFrameAt(benchmark::State& state, const Scene& scene, int scale) {
    platform::Init(platform::BackendKind::Headless);
    platform::options::SetRenderScale(scale);
    {
        DeviceFrame frame(scene, scale);
        for (auto _ : state) frame.Frame();
    }
    platform::options::SetRenderScale(1);
    platform::Shutdown();
}

void BackBufferMemcpyAt(benchmark::State& state, int scale) {
    std::vector<uint32_t> a(static_cast<size_t>(kWidth * scale) * kHeight * scale, 1), b(a.size());
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size() * 4);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
}

void BM_DeviceFrame(benchmark::State& state) { DeviceFrameAt(state, PlayScene(), 1); }
BENCHMARK(BM_DeviceFrame)->Unit(benchmark::kMicrosecond);

void BM_BackBufferMemcpy(benchmark::State& state) { BackBufferMemcpyAt(state, 1); }
BENCHMARK(BM_BackBufferMemcpy)->Unit(benchmark::kMicrosecond);

// The argument is the render scale.
void BM_DeviceFrameAtScale(benchmark::State& state) {
    DeviceFrameAt(state, PlayScene(), static_cast<int>(state.range(0)));
}
BENCHMARK(BM_DeviceFrameAtScale)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_BackBufferMemcpyAtScale(benchmark::State& state) { BackBufferMemcpyAt(state, static_cast<int>(state.range(0))); }
BENCHMARK(BM_BackBufferMemcpyAtScale)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// The pause menu; the argument is the render scale. Compare with BM_BackBufferMemcpy
// (scale 1) and BM_BackBufferMemcpyAtScale.
void BM_PauseFrameAtScale(benchmark::State& state) {
    DeviceFrameAt(state, PauseScene(), static_cast<int>(state.range(0)));
}
BENCHMARK(BM_PauseFrameAtScale)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// The least any rasteriser does for the scene: the opaque run of every covered row
// copied with memcpy, found beforehand, with no per-sprite or per-row decisions.
void BM_SceneOpaqueRuns(benchmark::State& state) {
    const Scene scene = PlayScene();
    struct Row {
        uint32_t* dst;
        const uint32_t* src;
        size_t bytes;
    };
    std::vector<uint32_t> target(static_cast<size_t>(kWidth) * kHeight);
    std::vector<Row> rows;
    for (const Placed& p : scene.placed) {
        const Surface& s = scene.pictures[static_cast<size_t>(p.texture)];
        for (int y = 0; y < s.height && p.y + y < kHeight; ++y) {
            const uint32_t* row = s.pixels.data() + static_cast<size_t>(y) * s.width;
            int a = 0;
            while (a < s.width && row[a] >> 24 == 0) ++a;
            int b = s.width;
            while (b > a && row[b - 1] >> 24 == 0) --b;
            b = std::min(b, kWidth - p.x);
            if (a >= b) continue;
            rows.push_back({target.data() + static_cast<size_t>(p.y + y) * kWidth + p.x + a, row + a,
                            static_cast<size_t>(b - a) * 4});
        }
    }
    for (auto _ : state) {
        for (const Row& r : rows) std::memcpy(r.dst, r.src, r.bytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_SceneOpaqueRuns)->Unit(benchmark::kMicrosecond);

void BM_PixmanFrame(benchmark::State& state) {
    Scene scene = PlayScene();
    std::vector<pixman_image_t*> images;
    for (Surface& s : scene.pictures) {
        images.push_back(pixman_image_create_bits(PIXMAN_a8r8g8b8, s.width, s.height, s.pixels.data(), s.width * 4));
    }
    std::vector<uint32_t> target(static_cast<size_t>(kWidth) * kHeight);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight, target.data(), kWidth * 4);
    const pixman_color_t black{0, 0, 0, 0xFFFF};
    pixman_image_t* clear = pixman_image_create_solid_fill(&black);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_SRC, clear, nullptr, dst, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
        bool first = true;
        for (const Placed& p : scene.placed) {
            pixman_image_composite32(first ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, images[static_cast<size_t>(p.texture)],
                                     nullptr, dst, 0, 0, 0, 0, p.x, p.y, p.w, p.h);
            first = false;
        }
        benchmark::DoNotOptimize(target.data());
    }
    pixman_image_unref(clear);
    pixman_image_unref(dst);
    for (auto* i : images) pixman_image_unref(i);
}
BENCHMARK(BM_PixmanFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
