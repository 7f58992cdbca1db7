// zelk::DxFrame: window class, window, Direct3D device and the main loop with its six
// virtual operations; the window procedure and the global frame pointer.
#pragma once

#include <cstdint>

#include "frame/control.h"
#include "frame/obj.h"
#include "platform/d3d/d3d.h"
#include "platform/core/window.h"

namespace zelk {

class DxFrame {
public:
    Control control;
    WNDCLASSEXA wndClass{};
    IDirect3D9* d3d;
    D3DPRESENT_PARAMETERS presentParams{};
    bool fullScreen;
    IDirect3DDevice9* device;
    int32_t frameCount = 0;
    bool quit;
    bool active;

    DxFrame();
    DxFrame(const DxFrame&) = delete;
    DxFrame& operator=(const DxFrame&) = delete;

    virtual LRESULT MsgProc(HWND hwnd, UINT iMsg, WPARAM wParam, LPARAM lParam);
    virtual void InitWindow();
    virtual HRESULT InitD3D(HWND hWnd);
    virtual void Idle();
    virtual void Draw_User();
    virtual void User_EndScene();
    virtual ~DxFrame();

    void CreateDxFrame();
    void RUN();

    // Draws one sprite with the texture numbered by its code, or with the given one.
    void Draw(IDirect3DDevice9* pD3DDev, OBJ obj);
    void Draw(IDirect3DDevice9* pD3DDev, OBJ obj, IDirect3DTexture9* texture);
};

// The one frame of the process; its constructor stores itself here, its destructor
// clears it.
extern DxFrame* DxFrame_;

}  // namespace zelk

// The frame's window procedure: WM_DESTROY ends the loop, the rest goes to MsgProc.
LRESULT wndproc(HWND hwnd, UINT iMsg, WPARAM wParam, LPARAM lParam);
