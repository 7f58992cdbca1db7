// Running a program of the build the way a shell runs it, with what it prints caught in
// files, and reading a whole file back.
#pragma once

#include <string>

// A whole file's bytes; empty when it cannot be read.
std::string Slurp(const std::string& path);

struct CommandResult {
    int code;  // the exit code; -1 when it did not exit
    std::string out;
    std::string err;
};

// Runs a shell command with its output and errors in "<tag>.out" and "<tag>.err" in
// folder, and reads them back.
CommandResult RunCommand(const std::string& command, const std::string& folder, const std::string& tag = "run");
