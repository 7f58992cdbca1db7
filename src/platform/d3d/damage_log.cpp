// Comparing two frames' calls for the pixels that can differ between them.
#include "platform/d3d/damage_log.h"

#include <algorithm>
#include <iterator>

namespace platform::d3d {
namespace {

// More separate rectangles than this are shown as the one around them all; so are more
// changed calls than kMaxCalls, which would take long to join.
constexpr size_t kMaxRects = 32;
// The limit counts rectangles, up to two per differing call; above it Joined is skipped, and the
// count check below then collapses them into one bounding rectangle.
constexpr size_t kMaxCalls = 256;

// Rectangles that overlap are joined, until none do.
std::vector<PixelRect> Joined(std::vector<PixelRect> rects) {
    // After every join the scan restarts, since the grown rectangle may now overlap ones already
    // passed; the loop ends on a full pass with no overlap.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < rects.size() && !joined; ++i) {
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const PixelRect& a = rects[i];
                const PixelRect& b = rects[j];
                // Edges are half-open, so touching rectangles stay apart: {0,0,10,10} and
                // {10,0,20,10} fail at 10 < 10.
                if (a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1) {
                    rects[i] = Bounds(a, b);
                    rects.erase(rects.begin() + static_cast<ptrdiff_t>(j));
                    joined = true;
                    break;
                }
            }
        }
    }
    return rects;
}

}  // namespace

// Both sides must be comparable, so a text draw or partial clear never matches, and its area
// always counts as changed.
bool DamageLog::Call::SameAs(const Call& o) const {
    return comparable && o.comparable && x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1 && u0 == o.u0 &&
           v0 == o.v0 && u1 == o.u1 && v1 == o.v1 && z == o.z && color == o.color && texture == o.texture &&
           states == o.states && area == o.area;
}

// states_ only grows, so a number once given keeps naming the same values across frames.
uint32_t DamageLog::StatesNumber(const uint32_t (&values)[kStates]) {
    std::array<uint32_t, kStates> set;
    std::copy(std::begin(values), std::end(values), set.begin());
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i] == set) return static_cast<uint32_t>(i);
    }
    states_.push_back(set);
    return static_cast<uint32_t>(states_.size() - 1);
}

void DamageLog::Cleared(uint32_t colour, int width, int height) {
    if (!drawing_.empty()) {
        // A clear in the middle of a frame is one more call over everything.
        Call call;
        // Marked incomparable so its area always counts as damage.
        call.comparable = false;
        call.area = {0, 0, width, height};
        drawing_.push_back(call);
        return;
    }
    // A first clear has texture 0 and covers the whole picture, which is what Finish's
    // startsCleared test looks for.
    Call call;
    call.color = colour;
    call.area = {0, 0, width, height};
    drawing_.push_back(call);
}

Damage DamageLog::Finish(int width, int height) {
    const bool startsCleared = !drawing_.empty() && drawing_.front().comparable && drawing_.front().texture == 0 &&
                               drawing_.front().area == PixelRect{0, 0, width, height};
    const bool usable = startsCleared && !dependsOnEarlier_;
    Damage damage;
    if (usable && shownUsable_) {
        damage.whole = false;
        std::vector<PixelRect> rects;
        const size_t common = std::min(drawing_.size(), shown_.size());
        // Where calls differ, both the old and the new area can change: a sprite moved from
        // {0,0,8,8} to {4,0,12,8} adds both.
        for (size_t i = 0; i < common; ++i) {
            if (drawing_[i].SameAs(shown_[i])) continue;
            rects.push_back(drawing_[i].area);
            rects.push_back(shown_[i].area);
        }
        // Calls past the shorter frame's end exist in one frame only.
        for (size_t i = common; i < drawing_.size(); ++i) rects.push_back(drawing_[i].area);
        for (size_t i = common; i < shown_.size(); ++i) rects.push_back(shown_[i].area);
        rects.erase(std::remove_if(rects.begin(), rects.end(), [](const PixelRect& r) { return r.Empty(); }),
                    rects.end());
        damage.rects = rects.size() > kMaxCalls ? std::move(rects) : Joined(std::move(rects));
        if (damage.rects.size() > kMaxRects) {
            PixelRect all;
            for (const PixelRect& r : damage.rects) all = Bounds(all, r);
            damage.rects = {all};
        }
    }
    // drawing_ receives the old shown_ and is emptied, so its storage is reused.
    shown_.swap(drawing_);
    drawing_.clear();
    // The next Finish compares against this frame only if it was itself usable.
    shownUsable_ = usable;
    dependsOnEarlier_ = false;
    return damage;
}

}  // namespace platform::d3d
