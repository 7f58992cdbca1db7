// Verifying many replays at once, for a job queue: each file (a folder stands for the
// replay files in it) is checked in a child process of its own, and one JSON line says
// what it recorded and whether it verified.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace scenario {

// The replay files paths name: each file as it is, each folder's .zubreplay files by name.
std::vector<std::string> ReplayFilesIn(const std::vector<std::string>& paths);

// Verifies each file with verifyOne (run in a child process, its exit code 0 for a
// replay that verifies) and prints {"file":F,"verdict":V,"score":S,"frames":N,"level":L}
// for it, V being "verified", "differs" or "unreadable" (then without the score, frames
// and level), with "why" for the last two. Returns 0 when every file verified, else 1.
int VerifyEach(const std::vector<std::string>& files, const std::function<int(const std::string&)>& verifyOne);

}  // namespace scenario
