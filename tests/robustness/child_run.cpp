// Child processes for the robustness tests: posix_spawn, then wait4 for the child's
// own resource use.
#include "robustness/child_run.h"

#include <fcntl.h>
#include <unistd.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <sstream>

#include "support/command_run.h"

extern char** environ;

namespace robustness {

// Stdout and stderr go to files the child opens itself, truncated each run; when the spawn or the
// wait fails, the result keeps exitCode -1 and only err is set.
ChildRun RunChild(const std::vector<std::string>& argv, const std::string& folder) {
    ChildRun run;
    const std::string outPath = folder + "/stdout.txt", errPath = folder + "/stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> args;
    // posix_spawn takes non-const char pointers, so the caller's argv strings must outlive the
    // spawn.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    // posix_spawn does not search PATH, so argv[0] must be a path to the program.
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        run.err = "cannot start " + argv[0];
        return run;
    }
    int status = 0;
    rusage usage{};
    pid_t waited = 0;
    // Retried when a signal interrupts the wait, so the child's status and usage are not lost.
    do {
        waited = wait4(pid, &status, 0, &usage);
    } while (waited < 0 && errno == EINTR);
    if (waited != pid) {
        run.err = "cannot wait for " + argv[0];
        return run;
    }
    // Wall time covers the spawn and the whole wait.
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    run.peakRssKb = usage.ru_maxrss;
    run.out = Slurp(outPath);
    run.err = Slurp(errPath);
    return run;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops each '\n', keeps a last line without one, and yields nothing for empty text.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace robustness
