// The state one game leaves to the next, read from and set into the frame and the
// counts kept between calls.
#include "game/carried_state.h"

#include "field/throw.h"
#include "game/my_frame.h"

namespace {

constexpr int32_t kLastFrameCount = 30;
constexpr int32_t kArcSteps = 15;
constexpr int32_t kLastFadeStep = 249;

}  // namespace

CarriedState CarriedStateOf(const MyFrame& frame) {
    return CarriedState{frame.frameCount, Throw::PoseCnt(),     Throw::ArcCnt(),
                        MyFrame::FadeStep(), MyFrame::SpaceHeld(), frame.frameTime};
}

void Carry(MyFrame& frame, const CarriedState& state) {
    frame.frameCount = state.frameCount;
    Throw::PoseCnt() = state.poseCnt;
    Throw::ArcCnt() = state.arcCnt;
    MyFrame::FadeStep() = state.fadeStep;
    MyFrame::SpaceHeld() = state.spaceHeld;
    frame.frameTime = state.frameTime;
}

std::string Unreachable(const CarriedState& state) {
    if (state.frameCount < 0 || state.frameCount > kLastFrameCount) return "a frame count beyond 0 to 30";
    if (state.poseCnt < 0) return "a negative pose count";
    if (state.arcCnt < 0 || state.arcCnt > kArcSteps) return "a flight step beyond 0 to 15";
    if (state.fadeStep < 0 || state.fadeStep > kLastFadeStep) return "a fade step beyond 0 to 249";
    if (state.spaceHeld != 0 && state.spaceHeld != 1) return "a Space flag other than 0 or 1";
    return "";
}
