// The program entry.
#include "game/win_main.h"

#include "game/my_frame.h"
#include "platform/crt.h"

int WinMain(HINSTANCE, HINSTANCE, char*, int) {
    crt::srand(static_cast<unsigned int>(crt::time(nullptr)));
    auto* frame = new MyFrame();
    // Until the opening and title screens exist, play starts at once.
    frame->StartPlay();
    frame->RUN();
    delete frame;
    return 0;
}
