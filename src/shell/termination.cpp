// SIGTERM noted, then handed to the handler that was in place.
#include "shell/termination.h"

#include <atomic>
#include <csignal>

namespace shell {
namespace {

std::atomic<bool> g_terminated{false};
// The SIGTERM action in place before NoteTermination, filled in by its sigaction call and read by
// OnTerm.
struct sigaction g_before {};

void OnTerm(int signal) {
    g_terminated.store(true);
    if (!(g_before.sa_flags & SA_SIGINFO) && g_before.sa_handler != SIG_DFL && g_before.sa_handler != SIG_IGN &&
        g_before.sa_handler != nullptr) {
        g_before.sa_handler(signal);
        return;
    }
    // With no plain handler to pass the signal on to, restoring the default action and raising
    // again ends the process as SIGTERM would have otherwise.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

void NoteTermination() {
    struct sigaction mine {};
    mine.sa_handler = OnTerm;
    sigemptyset(&mine.sa_mask);
    sigaction(SIGTERM, &mine, &g_before);
}

bool Terminated() { return g_terminated.load(); }

}  // namespace shell
