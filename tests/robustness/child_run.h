// Runs a program as a child process with its output in files, and measures it: exit
// code, peak resident memory and wall time.
#pragma once

#include <string>
#include <vector>

namespace robustness {

// Under AddressSanitizer or ThreadSanitizer most of a child's resident memory is the
// sanitizer's own (shadow memory, the quarantine of freed blocks), so memory limits are
// checked in plain builds only.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kSanitizedBuild = true;
#elif defined(__has_feature)
inline constexpr bool kSanitizedBuild = __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
inline constexpr bool kSanitizedBuild = false;
#endif

struct ChildRun {
    int exitCode = -1;  // -1 when it did not exit normally
    int signal = 0;     // the signal that ended it, or 0
    long peakRssKb = 0;
    double seconds = 0;
    std::string out;
    std::string err;
};

// Runs argv[0] with argv, stdout and stderr into files under folder, and waits for it.
ChildRun RunChild(const std::vector<std::string>& argv, const std::string& folder);

// The lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& text);

}  // namespace robustness
