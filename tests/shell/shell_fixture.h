// A fixture for the shell's tests: a fresh scratch folder of the case's own that is
// also HOME, XDG_CONFIG_HOME and XDG_DATA_HOME while the case runs (XDG_PICTURES_DIR
// unset), and the lines the shell reports, collected.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shell/settings_file.h"
#include "support/scratch_dir.h"

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string Path(const std::string& name) const { return *scratchDir_ / name; }
    void Write(const std::string& path, const std::string& bytes) const;
    static std::string Read(const std::string& path);

    // Gives up the capabilities that let root read and write any file, so that a mode
    // of 000 keeps this process out as it keeps out a player (for a child process).
    static void DropFileCapabilities();

    std::vector<std::string> lines;  // reported by the shell
    shell::Report report = [this](const std::string& line) { lines.push_back(line); };

private:
    std::unique_ptr<ScratchDir> scratchDir_;
    std::vector<std::pair<std::string, std::string>> saved_;  // variables as they were
};
