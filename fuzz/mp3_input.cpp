// The MP3 fuzzing's body: one file through open, play, seek, stop and close.
#include "mp3_input.h"

#include "mci_session.h"
#include "scratch_files.h"

int PlayMp3Input(const uint8_t* data, size_t size) {
    const std::string path = WriteScratchFile("input.mp3", data, size);
    MciSession session;
    // A file that fails to open returns 0 before any play.
    if (session.Send("open \"" + path + "\" alias input") != 0) return 0;
    session.Send("play input notify");
    // At most 8 passes of 50 ms, 400 ms in all, ending early once the end-of-play notification
    // arrives.
    for (int step = 0; step < 8 && session.Notices().empty(); ++step) session.Pass(50);
    session.Send("seek input to start");
    session.Send("play input notify");
    session.Pass(30);
    session.Send("stop input");
    // Plays on without notify from where stop left it.
    session.Send("play input");
    session.Pass(30);
    session.Send("close input");
    return session.Heard() ? 1 : 0;
}
