// The small sound files the MCI command fuzzing opens, written once.
#pragma once

#include <string>

// Writes the files on the first call; returns their folder, ending in '/'.
const std::string& MciSampleFolder();
