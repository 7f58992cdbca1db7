// A fixture that builds the game frame on the headless platform layer in the case's
// scratch folder (only the pictures a case writes exist there) and starts play as
// the title's "start" item does. Steps and frames are run by hand, so a case sets up
// exactly the situation it checks.
#pragma once

#include <string>

#include "game/my_frame.h"
#include "platform/image/surface.h"
#include "support/headless_fixture.h"

class GameTest : public HeadlessTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a picture of one colour (0xRRGGBB) into the scratch folder.
    void WritePicture(const std::string& path, int width, int height, uint32_t rgb);
    // Constructs the frame in the scratch folder and starts play.
    void StartGame();
    // One pass of the main loop's rendering: clear, Draw_User, and the back buffer.
    const Surface& Render();
    // An enemy standing in cell (column, row) in the given state.
    Enemy EnemyAt(int32_t column, int32_t row, int32_t state);

    MyFrame* frame = nullptr;
};

// Pixels of a surface within a rectangle that are not black.
int LitPixels(const Surface& s, int left, int top, int right, int bottom);
// Leftmost non-black column within a rectangle, or -1.
int LeftmostLit(const Surface& s, int left, int top, int right, int bottom);
