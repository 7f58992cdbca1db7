// zelk::DxFrame: class registration, window and device creation, the main loop, and
// the window procedure that hands messages to the one frame.
#include "frame/dx_frame.h"

#include "platform/core/clock.h"
#include "platform/gdi/gdi_stock.h"

namespace zelk {

// wndproc reads this pointer to route every message to the live frame.
DxFrame* DxFrame_ = nullptr;

// The class is registered here. The window and the device come only from CreateDxFrame, which uses
// the position and the 640 × 480 outer size set below.
DxFrame::DxFrame() {
    control.TitleSet("TITLE");
    DxFrame::InitWindow();
    control.x = 32;
    control.y = 32;
    control.width = 640;
    control.height = 480;
    DxFrame_ = this;
    quit = false;
    d3d = nullptr;
    device = nullptr;
    fullScreen = false;
    active = true;
}

// The global is cleared only if it points to this frame. The device is released before the
// Direct3D object that created it.
DxFrame::~DxFrame() {
    if (DxFrame_ == this) DxFrame_ = nullptr;
    if (device != nullptr) {
        device->Release();
        device = nullptr;
    }
    if (d3d != nullptr) {
        d3d->Release();
        d3d = nullptr;
    }
}

// The base version passes every message to the default window procedure.
LRESULT DxFrame::MsgProc(HWND hwnd, UINT iMsg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd, iMsg, wParam, lParam);
}

// Every window of class "DxFrame" sends its messages through the global wndproc.
void DxFrame::InitWindow() {
    wndClass.cbSize = sizeof(WNDCLASSEXA);
    wndClass.style = CS_VREDRAW | CS_HREDRAW;
    wndClass.lpfnWndProc = wndproc;
    wndClass.cbClsExtra = 0;
    wndClass.cbWndExtra = 0;
    wndClass.hInstance = GetModuleHandleA(nullptr);
    wndClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    wndClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wndClass.hbrBackground = GetStockObject(WHITE_BRUSH);
    wndClass.lpszMenuName = nullptr;
    wndClass.lpszClassName = "DxFrame";
    wndClass.hIconSm = LoadIconA(nullptr, IDI_APPLICATION);
    RegisterClassExA(&wndClass);
}

void DxFrame::CreateDxFrame() {
    // The window is created at the stored position and outer size, with the caption stored at that
    // moment.
    HWND handle = CreateWindowExA(0, wndClass.lpszClassName, control.title.c_str(), WS_OVERLAPPED, control.x,
                                  control.y, control.width, control.height, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    control.hWnd(handle);
    // The device is made before the window is shown.
    InitD3D(handle);
    ShowWindow(handle, SW_SHOWNORMAL);
    UpdateWindow(handle);
}

HRESULT DxFrame::InitD3D(HWND hWnd) {
    d3d = Direct3DCreate9(D3D_SDK_VERSION);
    if (d3d == nullptr) return E_FAIL;

    D3DDISPLAYMODE mode;
    if (FAILED(d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode))) return E_FAIL;

    presentParams = D3DPRESENT_PARAMETERS{};
    // The back buffer takes the stored outer size, the same numbers used to create the window.
    presentParams.BackBufferWidth = static_cast<UINT>(control.Width());
    presentParams.BackBufferHeight = static_cast<UINT>(control.Height());
    // In windowed mode, D3DFMT_UNKNOWN takes the display's current format.
    presentParams.BackBufferFormat = D3DFMT_UNKNOWN;
    presentParams.BackBufferCount = 1;
    presentParams.MultiSampleType = D3DMULTISAMPLE_NONE;
    presentParams.MultiSampleQuality = 0;
    presentParams.SwapEffect = D3DSWAPEFFECT_DISCARD;
    presentParams.hDeviceWindow = hWnd;
    presentParams.Windowed = fullScreen ? FALSE : TRUE;
    presentParams.EnableAutoDepthStencil = TRUE;
    presentParams.AutoDepthStencilFormat = D3DFMT_D16;
    presentParams.Flags = 0;
    presentParams.FullScreen_RefreshRateInHz = 0;
    presentParams.PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;

    // Each attempt runs only if the one before failed: hardware vertex processing first, then
    // software, then the reference device.
    if (FAILED(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, hWnd, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                 &presentParams, &device)) &&
        FAILED(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, hWnd, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                 &presentParams, &device)) &&
        FAILED(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_REF, hWnd, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                 &presentParams, &device))) {
        return E_FAIL;
    }

    // Lighting is off, as the sprites use pre-transformed vertices. The alpha test drops pixels
    // with alpha under 0x50, such as colour-keyed ones, and the rest blend by their alpha.
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetRenderState(D3DRS_ALPHAREF, 0x50);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    return D3D_OK;
}

// These three hooks do nothing here.
void DxFrame::Idle() {}

void DxFrame::Draw_User() {}

void DxFrame::User_EndScene() {}

// Each loop handles at most one message and then starts over, so game steps and drawing run only
// when the queue is empty.
void DxFrame::RUN() {
    frameCount = 0;
    while (!quit) {
        const DWORD start = timeGetTime();
        MSG msg;
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageA(&msg);
            continue;
        }
        // While inactive, the loop only drains messages.
        if (!active) continue;
        // start is read at the top of the same iteration, so the step is skipped only if this gap
        // reaches 500 ms.
        if (timeGetTime() - start < 500) {
            Idle();
            // frameCount cycles through 0..30 (31 values): at 30 it wraps to 0.
            if (frameCount >= 30) {
                frameCount = 0;
            } else {
                ++frameCount;
            }
        }
        if (device == nullptr) {
            // Without a device there is nothing to show; keep the steps at display pace.
            platform::clock::WaitForFrameTick();
            continue;
        }
        // Only the colour target is cleared, to opaque black.
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
        device->BeginScene();
        Draw_User();
        device->EndScene();
        device->Present(nullptr, nullptr, nullptr, nullptr);
    }
    // Runs once, after quit has ended the loop.
    User_EndScene();
}

}  // namespace zelk

// Messages that arrive while no frame exists go to the default procedure.
LRESULT wndproc(HWND hwnd, UINT iMsg, WPARAM wParam, LPARAM lParam) {
    if (zelk::DxFrame_ == nullptr) return DefWindowProcA(hwnd, iMsg, wParam, lParam);
    if (iMsg == WM_DESTROY) {
        // Setting quit ends RUN's loop at its next test; the WM_QUIT posted here is then simply
        // dispatched.
        zelk::DxFrame_->quit = true;
        PostQuitMessage(0);
        return 0;
    }
    return zelk::DxFrame_->MsgProc(hwnd, iMsg, wParam, lParam);
}
