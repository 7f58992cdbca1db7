// The game frame's state as one line of JSON, for tests and checks of a run.
#pragma once

#include <string>

class MyFrame;

namespace scenario {

std::string StateJson(const MyFrame& frame, int frameNumber);

}  // namespace scenario
