// A test fixture that runs each case on a fresh headless platform layer with a
// virtual clock, so tests are deterministic and need no display or sound card.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/window.h"
#include "support/scratch_dir.h"

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes bytes to a file in the test's scratch folder and returns its path.
    std::string WriteFile(const std::string& name, const std::string& bytes);
    // A window with the default handling and the given client size.
    HWND OpenWindow(int clientWidth, int clientHeight);
    std::string scratch;  // a fresh folder of the case's own, removed after it

private:
    std::unique_ptr<ScratchDir> scratchDir_;
};
