// The sdl presenter on SDL's offscreen driver. A picture shown with damage against the
// one shown last is drawn again only in the damaged parts, whose pixels are exactly
// those of a whole drawing: on the window surface with the sharp filter (at render
// scales 1 and 3, in windows no whole scale fills), and through SDL's own software
// renderer, read back. The sharp filter's enlarged picture is kept, not made per frame.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/backend/sdl_present.h"
#include "platform/core/options.h"
#include "platform/image/display_fit.h"
#include "platform/image/letterbox.h"

namespace {

// The largest allocation made while watching.
std::atomic<bool> g_watching{false};
std::atomic<size_t> g_largest{0};

}  // namespace

// Neither is inlined: the compiler would take what the other does for a mismatch.
[[gnu::noinline]] void* operator new(size_t size) {
    if (g_watching.load(std::memory_order_relaxed)) {
        size_t seen = g_largest.load(std::memory_order_relaxed);
        while (size > seen && !g_largest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
        }
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

using platform::backend::PresentPath;
using platform::backend::SdlPresenter;
namespace options = platform::options;

constexpr int kShapeWidth = 572, kShapeHeight = 713;  // play's client, the shape its pictures keep

// A different picture for each seed: no pixel equal to another seed's.
std::shared_ptr<Surface> Pattern(int width, int height, uint32_t seed) {
    auto s = std::make_shared<Surface>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t r = static_cast<uint32_t>((x * 37 + y * 11) & 255);
            const uint32_t g = static_cast<uint32_t>((x * x + y * 3) & 255);
            const uint32_t b = static_cast<uint32_t>((y * 53 + x / 5) & 255);
            s->Row(y)[x] = (0xFF000000u | r << 16 | g << 8 | b) ^ (seed * 0x00405030u);
        }
    }
    return s;
}

// after inside the rectangles, before elsewhere: the picture the damage describes.
std::shared_ptr<Surface> Composite(const Surface& before, const Surface& after, const std::vector<PixelRect>& rects) {
    auto s = std::make_shared<Surface>(before);
    for (const PixelRect& r : rects) {
        for (int y = std::max(r.y0, 0); y < std::min(r.y1, s->height); ++y) {
            for (int x = std::max(r.x0, 0); x < std::min(r.x1, s->width); ++x) s->Row(y)[x] = after.At(x, y);
        }
    }
    return s;
}

// Damage against the picture shown last.
Damage Changed(std::vector<PixelRect> rects) {
    Damage damage;
    damage.whole = false;
    damage.rects = std::move(rects);
    return damage;
}

// The damages each test takes, in a picture of width x height.
struct Damaged {
    const char* what;
    std::vector<PixelRect> rects;
};
std::vector<Damaged> Damages(int width, int height) {
    return {
        {"none", {}},
        {"one row", {{0, height / 3, width, height / 3 + 1}}},
        {"a band", {{0, height / 2, width, height / 2 + height / 10}}},
        {"a corner", {{width - 37, height - 29, width, height}}},
        {"two sprites", {{10, 20, 42, 52}, {width / 2, height / 4, width / 2 + 32, height / 4 + 32}}},
        {"everything", {{0, 0, width, height}}},
    };
}

class SdlPresent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // SDL's own software renderer, and window surfaces that are plain memory, as the
        // backend asks for them.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    void SetUp() override { display_ = options::GetDisplay(); }
    void TearDown() override {
        Close();
        options::SetDisplay(display_);
    }

    void Open(int width, int height, PresentPath path, options::Filter filter) {
        options::Display display = display_;
        display.filter = filter;
        options::SetDisplay(display);
        window_ = SDL_CreateWindow("present", 0, 0, width, height, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        presenter_ = std::make_unique<SdlPresenter>(window_, path);
        ASSERT_TRUE(presenter_->Ready()) << SDL_GetError();
    }

    void Close() {
        presenter_.reset();
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
    }

    // What the window shows, as ARGB rows, into pixels (kept from call to call: a large
    // window's rows are slow to come by anew).
    void Shown(std::vector<uint32_t>* pixels) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        pixels->resize(static_cast<size_t>(w) * h);
        if (presenter_->Path() == PresentPath::Renderer) {
            EXPECT_EQ(SDL_RenderReadPixels(SDL_GetRenderer(window_), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->data(),
                                           w * 4),
                      0)
                << SDL_GetError();
            return;
        }
        const SDL_Surface* screen = SDL_GetWindowSurface(window_);
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(screen->pixels) +
                                                                static_cast<ptrdiff_t>(y) * screen->pitch);
            std::copy_n(row, w, pixels->begin() + static_cast<ptrdiff_t>(y) * w);
        }
    }
    std::vector<uint32_t> Shown() {
        std::vector<uint32_t> pixels;
        Shown(&pixels);
        return pixels;
    }

    // Shows last, then next with rects as its damage against last: what the window
    // shows then, and what it shows for a whole drawing of the picture the damage
    // describes (next inside the rectangles, last elsewhere).
    void ExpectOnlyTheDamageDrawnAgain(const std::shared_ptr<Surface>& last, const std::shared_ptr<Surface>& next,
                                       const std::vector<PixelRect>& rects, int shapeWidth, int shapeHeight) {
        presenter_->Show(last, Damage{}, shapeWidth, shapeHeight);
        presenter_->Show(next, Changed(rects), shapeWidth, shapeHeight);
        Shown(&drawn_);
        presenter_->Show(Composite(*last, *next, rects), Damage{}, shapeWidth, shapeHeight);
        Shown(&whole_);
        ASSERT_EQ(drawn_.size(), whole_.size());
        size_t differing = 0;
        for (size_t i = 0; i < drawn_.size(); ++i) differing += drawn_[i] != whole_[i];
        EXPECT_EQ(differing, 0u) << "pixels unlike a whole drawing";
    }

    options::Display display_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlPresenter> presenter_;
    std::vector<uint32_t> drawn_, whole_;
};

// The damage is taken at its word: the next picture differs from the last everywhere,
// so any pixel drawn again outside the damage's reach would differ from the whole
// drawing of the picture it describes.
TEST_F(SdlPresent, SharpFilterDrawsAgainOnlyTheDamageExactlyAsAWholeDrawing) {
    struct Case {
        int k, windowWidth, windowHeight;
    };
    for (const Case c : {Case{1, 1719, 2141}, Case{3, 3600, 4501}}) {
        const int width = 580 * c.k, height = 745 * c.k;
        SCOPED_TRACE("render scale " + std::to_string(c.k));
        Open(c.windowWidth, c.windowHeight, PresentPath::WindowSurface, options::Filter::Sharp);
        const platform::PlaceRect place = platform::LetterboxRect(kShapeWidth, kShapeHeight, c.windowWidth,
                                                                  c.windowHeight);
        const int whole = platform::WholeScale(width, height, place.width, place.height);
        ASSERT_EQ(whole, 2);
        ASSERT_NE(place.width, whole * width) << "a window the whole scale fills exactly";
        const auto last = Pattern(width, height, 1), next = Pattern(width, height, 2);
        for (const Damaged& d : Damages(width, height)) {
            SCOPED_TRACE(d.what);
            ExpectOnlyTheDamageDrawnAgain(last, next, d.rects, kShapeWidth, kShapeHeight);
        }
        Close();
    }
}

// Frame after frame, with damage or drawn whole, nothing of a picture's size is
// allocated: the enlarged picture is kept and drawn into again.
TEST_F(SdlPresent, SharpFilterKeepsItsEnlargedPictureFromFrameToFrame) {
    constexpr int kWidth = 580, kHeight = 745, kWindowWidth = 1719, kWindowHeight = 2141;
    Open(kWindowWidth, kWindowHeight, PresentPath::WindowSurface, options::Filter::Sharp);
    const auto first = Pattern(kWidth, kHeight, 1), second = Pattern(kWidth, kHeight, 2);
    const Damage band = Changed({{0, 100, kWidth, 140}});
    const Damage back = Changed({{0, 100, kWidth, 140}});
    presenter_->Show(first, Damage{}, kShapeWidth, kShapeHeight);
    g_largest = 0;
    g_watching = true;
    presenter_->Show(second, band, kShapeWidth, kShapeHeight);
    presenter_->Show(first, back, kShapeWidth, kShapeHeight);
    presenter_->Redraw(kShapeWidth, kShapeHeight);
    presenter_->Show(second, Damage{}, kShapeWidth, kShapeHeight);
    g_watching = false;
    // A few rows of the window at most (the stretch's own rows and weights).
    EXPECT_LT(g_largest.load(), size_t{8} * kWindowWidth * 4) << "the enlarged picture is " << 2 * kWidth << "x"
                                                              << 2 * kHeight;
}

TEST_F(SdlPresent, RendererUploadsOnlyTheDamageOfAPictureThatFollowsTheLast) {
    constexpr int kWidth = 64, kHeight = 48;
    Open(101, 77, PresentPath::Renderer, options::Filter::Linear);
    const auto last = Pattern(kWidth, kHeight, 1), next = Pattern(kWidth, kHeight, 2);
    std::vector<Damaged> damages = Damages(kWidth, kHeight);
    damages.push_back({"past the edges", {{-5, -3, 9, 7}, {kWidth - 4, kHeight - 6, kWidth + 10, kHeight + 2}}});
    for (const Damaged& d : damages) {
        SCOPED_TRACE(d.what);
        ExpectOnlyTheDamageDrawnAgain(last, next, d.rects, 0, 0);
    }
}

// Damage that counts against nothing (the whole picture is new), or a texture made anew
// for a picture of another size: the whole picture goes up.
TEST_F(SdlPresent, RendererUploadsTheWholePictureWhenTheDamageCannotBeUsed) {
    constexpr int kWidth = 64, kHeight = 48;
    Open(101, 77, PresentPath::Renderer, options::Filter::Linear);
    const auto last = Pattern(kWidth, kHeight, 1), next = Pattern(kWidth, kHeight, 2);
    const auto smaller = Pattern(kWidth / 2, kHeight / 2, 3);
    presenter_->Show(next, Damage{}, 0, 0);
    const std::vector<uint32_t> whole = Shown();

    presenter_->Show(last, Damage{}, 0, 0);
    presenter_->Show(next, Damage{true, {}}, 0, 0);
    EXPECT_EQ(Shown(), whole) << "a whole damage";

    presenter_->Show(smaller, Damage{}, 0, 0);
    presenter_->Show(next, Changed({}), 0, 0);
    EXPECT_EQ(Shown(), whole) << "a picture of another size";
}

}  // namespace
