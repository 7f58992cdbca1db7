// The game frame's state as one line of JSON, for tests and checks of a run, and any text
// as a JSON string.
#pragma once

#include <string>

class MyFrame;

namespace scenario {

std::string StateJson(const MyFrame& frame, int frameNumber);

// text as a JSON string, quoted, with quotes, backslashes and control characters escaped.
std::string JsonString(const std::string& text);

}  // namespace scenario
