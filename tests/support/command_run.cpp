// Child commands for the tests, and their output read back.
#include "support/command_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

// Reads the whole file in binary through its stream buffer. If the file cannot be opened, nothing
// is copied and the result is empty.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

CommandResult RunCommand(const std::string& command, const std::string& folder, const std::string& tag) {
    const std::string out = folder + "/" + tag + ".out", err = folder + "/" + tag + ".err";
    // The command goes to the shell unquoted. Its standard output and error are redirected into
    // the two files, replacing any earlier contents.
    const int status = std::system((command + " >" + out + " 2>" + err).c_str());
    // The exit code is decoded only for a normal exit; a child ended by a signal gives -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err)};
}
