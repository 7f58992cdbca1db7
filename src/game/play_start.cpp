// The frame's part of starting play from the title screen.
#include "game/my_frame.h"

#include "game/play_watch.h"
#include "platform/sound/dsound.h"

void MyFrame::StartPlay() {
    if (PlayWatch* watch = CurrentPlayWatch()) watch->PlayStarting(*this);
    control.width = 580;
    control.height = 745;
    control.SizeSet(control.width, control.height);
    active = true;
    Reset();
    frontEnd = false;

    // The device of an earlier game has no buffers left: the way back to the title
    // destroyed them.
    delete soundDevice;
    soundDevice = new SoundObject();
    oiSound = new SoundBuffer();
    owaSound = new SoundBuffer();
    soundDevice->Init(control.hWnd(), DSSCL_NORMAL);
    oiSound->Init(soundDevice->GetObjectA(), 1);
    owaSound->Init(soundDevice->GetObjectA(), 20);
    oiSound->Load("./sound/oi.wav");
    owaSound->Load("./sound/owa.wav");
    oiSound->Stop();
    oiSound->Pray(DSBPLAY_LOOPING);
}
