// The play screen: building, target, enemies, blocks and thrower, the score panel and
// the combo text while the game runs, the menus, the game-over score (with the best
// score under it when a score board gives one) and the level-clear picture; and the
// release of the sprites' buffers when the loop ends.
#include <cstdio>

#include "content/asset_files.h"
#include "content/texts.h"
#include "game/my_frame.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kPauseDim = 0xFF505050;
constexpr uint32_t kHudColour = 0xFFF00020;
// Right-aligned texts end here; hudFont's characters are 15 pixels wide.
constexpr LONG kHudRight = 562;
constexpr LONG kHudCharWidth = 15;

// Draws one line of text clipped to the box from (left, top) to (right, bottom).
void DrawLine(ID3DXFont* font, const std::string& text, LONG left, LONG top, LONG right, LONG bottom,
              uint32_t colour) {
    RECT rect{left, top, right, bottom};
    font->DrawTextA(nullptr, text.c_str(), static_cast<INT>(text.size()), &rect, DT_SINGLELINE, colour);
}

std::string Decimal(long long value) {
    char digits[24];
    std::snprintf(digits, sizeof(digits), "%lld", value);
    return digits;
}

// A sprite made, drawn and released within one frame.
void DrawOnce(zelk::DxFrame& frame, OBJ sprite, float textureWidth, float textureHeight) {
    sprite.SET(textureWidth, textureHeight, frame.device);
    frame.Draw(frame.device, sprite);
    sprite.Release();
}

}  // namespace

void MyFrame::Draw_User() {
    OBJ& background = sprites[0];
    OBJ& target = sprites[1];
    const LONG width = control.width;
    const LONG height = control.height;

    // The building is dimmed only while paused and is set back to white after drawing, so Idle's
    // fade colour is not overwritten.
    if (!gameOverScreen && !playing && !gameOver) background.color = kPauseDim;
    background.SET(1.0f, 1.0f, device);
    // On the game-over screen the target and the thrower are not drawn.
    if (!gameOverScreen) target.SET(1.0f, 1.0f, device);
    Draw(device, background);
    if (!gameOverScreen) Draw(device, target);
    for (enemyIt = enemies.begin(); enemyIt != enemies.end(); ++enemyIt) enemyIt->Draw(device);
    for (blockIt = blocks.begin(); blockIt != blocks.end(); ++blockIt) blockIt->Draw(device);
    if (background.color == kPauseDim) background.color = kWhite;
    if (!gameOverScreen) thrower->Draw();

    // The panel and the score texts show only while the game runs.
    if (playing && !gameOver && !levelClear) {
        OBJ panel = Creat(440, 100, 200, 100, 0.0f, 0.0f, assets::kPanelTexture);
        panel.color = 0xA0F0F0F0;
        DrawOnce(*this, panel, 0.0f, 0.0f);

        // Right-aligns on the 15-pixel character width: a 4-character score starts at 562 - 60 =
        // 502.
        const auto rightAligned = [](const std::string& text) {
            return kHudRight - kHudCharWidth * static_cast<LONG>(text.size());
        };
        textBuffer = Decimal(score);
        DrawLine(hudFont, textBuffer, rightAligned(textBuffer), 120, width, height, kHudColour);
        textBuffer = Say(Text::ScoreLabel);
        DrawLine(hudFont, textBuffer, rightAligned(textBuffer), 100, width, height, kHudColour);
        textBuffer = Say(Text::RemainingLabel);
        // The remaining label sits 5 pixels further left than the other right-aligned texts.
        DrawLine(hudFont, textBuffer, rightAligned(textBuffer) - 5, 160, width, height, kHudColour);
        textBuffer = Decimal(remaining);
        DrawLine(hudFont, textBuffer, rightAligned(textBuffer), 180, width, height, kHudColour);
        if (combo != 0) {
            textBuffer = Decimal(combo) + Say(Text::ComboSuffix);
            // The box widens with the text, and combo * 5 sets the green byte: combo 10 gives 50
            // and colour 0x80FF3200.
            DrawLine(comboFont, textBuffer, 150, 300, 170 + 40 * static_cast<LONG>(textBuffer.size()), 400,
                     0x80FF0000 | ((combo * 5) & 255) << 8);
        }
    }

    // The menu shows while paused and on the game-over screen.
    if (gameOverScreen || !playing) {
        const LONG left = width / 3 - 85;
        // The game-over screen has no "return" item, so a cursor left on 0 moves to 1.
        if (gameOverScreen && menuCursor == 0) menuCursor = 1;
        // During the fade no menu text is drawn.
        if (!gameOver) {
            const auto itemColour = [this](int32_t item) { return menuCursor == item ? kRed : kWhite; };
            if (!gameOverScreen)
                DrawLine(menuFont, textBuffer = Say(Text::MenuReturn), left, height / 2 - 50, width, height, itemColour(0));
            DrawLine(menuFont, textBuffer = Say(Text::MenuTitle), left, height / 2, width, height, itemColour(1));
            DrawLine(menuFont, textBuffer = Say(Text::MenuExit), left, height / 2 + 50, width, height, itemColour(2));
            if (gameOverScreen) {
                textBuffer = Decimal(score);
                // The score ends at x 400, right-aligned by character count like the panel's
                // texts.
                DrawLine(menuFont, textBuffer, 400 - kHudCharWidth * static_cast<LONG>(textBuffer.size()), 600, width,
                         height, kWhite);
                DrawLine(menuFont, textBuffer = Say(Text::GameOverScore), 325, 550, width, height, kWhite);
                // The best line shows only after RecordScore has set it for this game.
                if (!bestLine.empty()) {
                    textBuffer = bestLine;
                    DrawLine(menuFont, textBuffer, 400 - kHudCharWidth * static_cast<LONG>(textBuffer.size()), 650,
                             width, height, kWhite);
                }
            }
        }
    }

    if (levelClear) {
        // The clear picture covers the whole window, with the new level's number written on it.
        DrawOnce(*this, Creat(0, 0, width, height, 0.0f, 0.0f, assets::kClearTexture), 1.0f, 1.0f);
        textBuffer = Say(Text::LevelPrefix) + Decimal(level) + Say(Text::LevelSuffix);
        DrawLine(menuFont, textBuffer, width / 3 - 85, height / 5, width, height, kWhite);
    }
}

// Frees the buffers of every sprite, enemy and block.
void MyFrame::User_EndScene() {
    for (OBJ& sprite : sprites) sprite.Release();
    for (Enemy& enemy : enemies) enemy.Release();
    for (BLOCK& block : blocks) block.Release();
}
