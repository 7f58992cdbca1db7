// The C runtime pieces: the classic desktop rand with per-thread state, and time().
#include "platform/core/crt.h"

#include <ctime>

#include "platform/core/clock.h"
#include "platform/core/input_tap.h"

namespace crt {
namespace {

thread_local uint32_t t_state = 1;

// Virtual time starts on 2000-01-01 00:00:00 UTC, so seeds from time() are repeatable.
constexpr int64_t kVirtualEpoch = 946684800;

}  // namespace

int rand() {
    t_state = t_state * 214013u + 2531011u;
    return static_cast<int>((t_state >> 16) & 0x7FFF);
}

void srand(unsigned int seed) { t_state = seed; }

uint32_t RandState() { return t_state; }

int64_t time(int64_t* out) {
    const int64_t now = platform::clock::IsVirtual()
                            ? kVirtualEpoch + static_cast<int64_t>(platform::clock::NowMs() / 1000)
                            : static_cast<int64_t>(std::time(nullptr));
    platform::input::Tap* tap = platform::input::TapHere();
    const int64_t read = tap ? tap->Calendar(now) : now;
    if (out) *out = read;
    return read;
}

}  // namespace crt
