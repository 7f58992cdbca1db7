// MyFrame's life: the constructor that loads the play textures, fonts and music, the
// level reset and the destructor.
#include "game/my_frame.h"

#include "audio/music.h"
#include "content/asset_files.h"
#include "content/texts.h"
#include "field/map.h"
#include "game/game_texts.h"
#include "platform/core/clock.h"

namespace {

Music music;

// The three fonts differ in size, weight and slant only.
ID3DXFont* MakeFont(IDirect3DDevice9* device, INT height, UINT width, UINT weight, BOOL italic) {
    ID3DXFont* font = nullptr;
    D3DXCreateFontA(device, height, width, weight, 1, italic, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, DEFAULT_QUALITY,
                    DEFAULT_PITCH | FF_DONTCARE, game_texts::kFontFace, &font);
    return font;
}

}  // namespace

MyFrame::MyFrame() {
    playMusicOn = true;
    music.Music_Open("sound/kecha.wav", game_texts::kGameOverMusic);
    active = false;
    // MsgProc forwards to WindowProc through self while the front end owns the window.
    self = this;
    // The game starts in the front end, so messages go to its controller first.
    frontEnd = true;
    score = 0;
    level = 1;
    control.width = 580;
    control.height = 745;
    control.TitleSet(Say(Text::Caption));
    owaSound = nullptr;
    oiSound = nullptr;
    CreateDxFrame();
    // The device is made at the field's 580x745 size, then the window takes the front end's
    // 648x512 size.
    control.SizeSet(648, 512);

    hudFont = nullptr;
    comboFont = nullptr;
    menuFont = nullptr;
    // Without a device there are no fonts (play goes on unseen).
    comboFont = MakeFont(device, 30, 30, 10, FALSE);
    if (comboFont) comboFont->OnResetDevice();
    hudFont = MakeFont(device, 19, 15, 12, TRUE);
    if (hudFont) hudFont->OnResetDevice();
    menuFont = MakeFont(device, 30, 30, 10, FALSE);
    if (menuFont) menuFont->OnResetDevice();

    // Reset deletes this thrower and makes a new one, as it also rebuilds the two sprites pushed
    // below.
    thrower = new Throw(device);
    for (const assets::Picture& picture : assets::kPlayTextures) zelk::SetTexture(picture.path, device);
    music.Music_Open("./sound/ketya.mp3", game_texts::kGameOverMusic);
    music.Music_Open("./sound/hamon.wav", "hamon");
    sprites.push_back(Creat(0, 0, control.width, control.height, 0.0f, 0.0f, assets::kBuildingTexture));
    sprites.push_back(Creat(190, 105, 32, 32, 0.0f, 0.0f, assets::kTargetTexture));
    Reset();
}

void MyFrame::Reset() {
    // Enemies to beat this level: level 1 needs 250 and level 3 needs 350.
    remaining = level * 50 + 200;
    menuCursor = 0;
    combo = 0;
    clearConfirmed = false;
    levelClear = false;
    gameOverScreen = false;
    gameOver = false;
    bestLine.clear();
    aimColumn = 4;
    // Starting the hit clock now keeps a hit soon after a reset from counting against the last
    // level's time.
    lastHitTime = timeGetTime();
    canThrow = true;
    // Each level starts running; pausing or the menu clears playing later.
    playing = true;

    delete thrower;
    thrower = new Throw(device);

    for (OBJ& sprite : sprites) sprite.Release();
    sprites.clear();
    sprites.push_back(Creat(0, 0, control.width, control.height, 0.0f, 0.0f, assets::kBuildingTexture));
    sprites.push_back(Creat(190, 105, 32, 32, 0.0f, 0.0f, assets::kTargetTexture));
    sprites[0].SET(1.0f, 1.0f, device);
    sprites[1].width = thrower->nextBlock.width;
    sprites[1].height = thrower->nextBlock.height;
    // The target is drawn partly see-through, with the next block's size.
    sprites[1].color = 0x70FFFFFF;
    sprites[1].SET(1.0f, 1.0f, device);

    enemies.clear();
    blocks.clear();
    MapClear();
}

MyFrame::~MyFrame() {
    // The game-over music is stopped before its alias is closed.
    music.Music_Stop(game_texts::kGameOverMusic);
    music.Music_Close(game_texts::kGameOverMusic);

    delete oiSound;
    delete owaSound;
    oiSound = nullptr;
    owaSound = nullptr;
    // The device goes after the buffers made from it.
    delete soundDevice;
    soundDevice = nullptr;

    enemies.clear();
    blocks.clear();
    for (OBJ& sprite : sprites) sprite.Release();
    // Each texture is released once and nulled before the shared list is emptied.
    for (IDirect3DTexture9*& texture : zelk::pTexture) {
        if (texture != nullptr) {
            texture->Release();
            texture = nullptr;
        }
    }
    zelk::pTexture.clear();
    sprites.clear();

    // Each font is released once and nulled; a font that failed to be made is skipped.
    for (ID3DXFont** font : {&hudFont, &comboFont, &menuFont}) {
        if (*font != nullptr) {
            (*font)->Release();
            *font = nullptr;
        }
    }
    delete thrower;
    thrower = nullptr;
}
