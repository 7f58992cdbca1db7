// The values of the state one game leaves to the next that a run can reach.
#include "game/carried_state.h"

namespace {

constexpr int32_t kLastFrameCount = 30;
constexpr int32_t kArcSteps = 15;
constexpr int32_t kLastFadeStep = 249;

}  // namespace

std::string Unreachable(const CarriedState& state) {
    if (state.frameCount < 0 || state.frameCount > kLastFrameCount) return "a frame count beyond 0 to 30";
    if (state.poseCnt < 0) return "a negative pose count";
    if (state.arcCnt < 0 || state.arcCnt > kArcSteps) return "a flight step beyond 0 to 15";
    if (state.fadeStep < 0 || state.fadeStep > kLastFadeStep) return "a fade step beyond 0 to 249";
    if (state.spaceHeld != 0 && state.spaceHeld != 1) return "a Space flag other than 0 or 1";
    return "";
}
