// The quota of a game recorded for tests.
#include "shell/replay_quota.h"

#include "game/my_frame.h"

namespace shell {

void CapRemaining(MyFrame& frame, int32_t quota) {
    if (quota >= 0 && !frame.frontEnd && frame.remaining > quota) frame.remaining = quota;
}

}  // namespace shell
