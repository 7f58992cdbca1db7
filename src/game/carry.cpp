// The carried state, read from and set into the frame and the counts kept between calls.
#include "game/carry.h"

#include "field/throw.h"
#include "game/my_frame.h"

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
