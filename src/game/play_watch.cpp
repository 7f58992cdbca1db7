// The one play watch of the program.
#include "game/play_watch.h"

#include <atomic>

namespace {

std::atomic<PlayWatch*> g_watch{nullptr};

}  // namespace

void SetPlayWatch(PlayWatch* watch) { g_watch = watch; }

PlayWatch* CurrentPlayWatch() { return g_watch.load(); }
