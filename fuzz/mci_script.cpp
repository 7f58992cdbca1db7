// The MCI command fuzzing's body: splits the input into lines and sends each one.
#include "mci_script.h"

#include <string>

#include "mci_sample_files.h"
#include "mci_session.h"

int RunMciScript(const uint8_t* data, size_t size) {
    const std::string& folder = MciSampleFolder();
    const std::string text(reinterpret_cast<const char*>(data), size);
    MciSession session;
    bool allSucceeded = true;
    size_t at = 0;
    // Each '$' becomes the sample folder, which ends in '/', so "open $tone.wav alias a" opens
    // that file. Send runs before the && so later commands are sent after a failure. A final
    // newline adds no empty command.
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string command;
        for (size_t i = at; i < end; ++i) {
            if (text[i] == '$') {
                command += folder;
            } else {
                command += text[i];
            }
        }
        at = end + 1;
        if (command.empty()) continue;
        allSucceeded = session.Send(command) == 0 && allSucceeded;
        session.Pass(20);
    }
    return allSucceeded ? 1 : 0;
}
