// Direct3D utility fonts: D3DXCreateFontA and the font object's OnResetDevice,
// DrawTextA and Release. Texts are code page 932 bytes drawn with IPA Gothic (found
// through fontconfig) on one line from the rectangle's top left, clipped to it,
// anti-aliased and blended with the colour's alpha. Like the desktop's monospaced
// gothic, every half-width character advances exactly the font's width and every
// full-width one twice that. Glyphs are rasterised once per font and kept, at the
// device's scale: a font of height h on a device of scale k has glyphs from a face
// k × h pixels high, placed and clipped in device pixels.
#pragma once

#include "platform/core/win_types.h"
#include "platform/d3d/d3d.h"

constexpr DWORD SHIFTJIS_CHARSET = 128;
constexpr DWORD OUT_DEFAULT_PRECIS = 0;
constexpr DWORD DEFAULT_QUALITY = 0;
constexpr DWORD DEFAULT_PITCH = 0;
constexpr DWORD FF_DONTCARE = 0;
constexpr DWORD DT_SINGLELINE = 0x20;

// Sprite batching object; only drawing without one (null) is offered.
class ID3DXSprite;

class ID3DXFont : public D3DUnknown {
public:
    // Nothing to rebuild: glyphs live in memory, not in the device.
    virtual HRESULT OnResetDevice() = 0;
    // Draws count bytes of text (all of it up to the terminating zero when count is
    // negative) into the device's back buffer; returns the height drawn in the game's
    // pixels, 0 on failure. The rectangle is in the game's pixels.
    virtual INT DrawTextA(ID3DXSprite* sprite, const char* text, INT count, RECT* rect, DWORD format,
                          D3DCOLOR color) = 0;
};

// Makes a font of the given cell height and half-width advance; weight (0..1000)
// and italic are honoured as far as the outline allows. Fails with D3DERR_INVALIDCALL
// for a null device or result pointer or an absurd size. When no Japanese gothic font
// is installed (or it cannot be opened) it still succeeds, with a font whose DrawTextA
// draws nothing.
HRESULT D3DXCreateFontA(IDirect3DDevice9* device, INT height, UINT width, UINT weight, UINT mipLevels, BOOL italic,
                        DWORD charSet, DWORD outputPrecision, DWORD quality, DWORD pitchAndFamily,
                        const char* faceName, ID3DXFont** font);
