// The program entry.
#include "game/win_main.h"

#include "game/my_frame.h"
#include "platform/core/crt.h"

int WinMain(HINSTANCE, HINSTANCE, char*, int) {
    // Seeds rand before the frame exists, because the level's set-up draws on it.
    crt::srand(static_cast<unsigned int>(crt::time(nullptr)));
    auto* frame = new MyFrame();
    frame->RUN();
    delete frame;
    return 0;
}
