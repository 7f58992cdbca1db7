// A test fixture that runs each case on a fresh headless platform layer with a
// virtual clock, so tests are deterministic and need no display or sound card; and the
// first frame a test hands a window to show.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/window.h"
#include "platform/image/surface.h"
#include "platform/present/shown_picture.h"
#include "support/scratch_dir.h"

// The first picture of a new producer, as a window takes it: all of `picture`.
platform::Frame FirstFrame(const Surface& picture);

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes bytes to a file in the test's scratch folder and returns its path.
    std::string WriteFile(const std::string& name, const std::string& bytes);
    // Makes a folder the working directory, as the game's pack folder is; the one the
    // case started in comes back at TearDown.
    void EnterFolder(const std::string& folder);
    void EnterScratch() { EnterFolder(scratch); }
    // A window with the default handling and the given client size.
    HWND OpenWindow(int clientWidth, int clientHeight);
    // The first width x height logical pixels of a DC's picture, as a window shows them
    // after a paint that copies them into it: in device pixels, 0xRRGGBB.
    static Surface PaintAndRead(HWND hwnd, HDC dc, int width, int height);
    std::string scratch;  // a fresh folder of the case's own, removed after it

private:
    std::unique_ptr<ScratchDir> scratchDir_;
    std::string startDirectory_;  // empty until a case enters a folder
};
