// The calls that drew a frame, kept so that the next frame's calls show which pixels can
// differ between the two pictures. Every frame starts from a full clear, and a pixel's
// colour is the result of the calls that cover it applied in order; so where every call
// of one frame equals the same call of the other, or covers the pixel in neither, the
// pixel is the same in both.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/image/damage.h"

namespace platform::d3d {

class DamageLog {
public:
    // One call as far as its effect goes: what it draws and with which states, and the
    // device pixels it may touch. A call that cannot be compared (text, clears of a
    // part) equals nothing, not even itself.
    struct Call {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0, u0 = 0, v0 = 0, u1 = 0, v1 = 0, z = 0;
        uint32_t color = 0;
        uint64_t texture = 0;  // the texture's number; 0 for none or a clear
        uint32_t states = 0;   // the number of the render states' values in force (StatesNumber)
        bool comparable = true;
        PixelRect area;
        bool SameAs(const Call& other) const;
    };

    // The render states that shape a drawing, by value; the same values always get the
    // same number, so calls of different frames compare by it.
    static constexpr size_t kStates = 9;
    uint32_t StatesNumber(const uint32_t (&values)[kStates]);

    void Add(const Call& call) { drawing_.push_back(call); }
    // A full clear of the picture to colour: a frame that starts otherwise counts as new.
    void Cleared(uint32_t colour, int width, int height);
    // A call whose result depends on what earlier frames left (a depth test that can
    // fail): the frame counts as new.
    void DependsOnEarlierFrames() { dependsOnEarlier_ = true; }
    // Ends the frame shown as a picture of width x height: what may differ from the
    // frame ended before (whole when that cannot be told). The frame becomes the one the
    // next is measured against.
    Damage Finish(int width, int height);

private:
    std::vector<std::array<uint32_t, kStates>> states_;  // every set of values met, by number
    std::vector<Call> drawing_;
    std::vector<Call> shown_;
    bool dependsOnEarlier_ = false;
    bool shownUsable_ = false;
};

}  // namespace platform::d3d
