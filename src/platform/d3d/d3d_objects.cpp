// The Direct3D object and its device creation, vertex buffers.
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/backend/backend.h"
#include "platform/core/window.h"
#include "platform/core/window_internal.h"
#include "platform/d3d/software_device.h"

namespace platform::d3d {
namespace {

// The IDirect3D9 object: it reports the display mode and makes software devices.
class Direct3D final : public Counted<IDirect3D9> {
public:
    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) override;
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
                         D3DPRESENT_PARAMETERS* params, IDirect3DDevice9** device) override;
};

HRESULT Direct3D::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) {
    // Only the default adapter exists. The mode is the backend's display size at 60 Hz in
    // X8R8G8B8.
    if (adapter != D3DADAPTER_DEFAULT || !mode) return D3DERR_INVALIDCALL;
    auto* backend = platform::backend::Current();
    if (!backend) return D3DERR_NOTAVAILABLE;
    int w = 0, h = 0;
    backend->DisplaySize(&w, &h);
    *mode = D3DDISPLAYMODE{static_cast<UINT>(w), static_cast<UINT>(h), 60, D3DFMT_X8R8G8B8};
    return D3D_OK;
}

HRESULT Direct3D::CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD,
                               D3DPRESENT_PARAMETERS* params, IDirect3DDevice9** device) {
    if (!device) return D3DERR_INVALIDCALL;
    *device = nullptr;
    // Only HAL and REF devices are accepted, on the default adapter. Both get the same software
    // device.
    if (adapter != D3DADAPTER_DEFAULT || !params || (type != D3DDEVTYPE_HAL && type != D3DDEVTYPE_REF))
        return D3DERR_INVALIDCALL;
    auto* backend = platform::backend::Current();
    if (!backend || !backend->CanMakeDevices()) return D3DERR_NOTAVAILABLE;
    // The device window comes from the parameters, or else from the focus window, and it must
    // report a client size.
    HWND window = params->hDeviceWindow ? params->hDeviceWindow : focusWindow;
    int clientW = 0, clientH = 0;
    if (!platform::ClientSize(window, &clientW, &clientH)) return D3DERR_INVALIDCALL;
    // Windowed devices with a zero size take the client area's size.
    UINT width = params->BackBufferWidth ? params->BackBufferWidth : static_cast<UINT>(clientW);
    UINT height = params->BackBufferHeight ? params->BackBufferHeight : static_cast<UINT>(clientH);
    // Each side must be between 1 and 8192.
    constexpr UINT kMaxSide = 8192;
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return D3DERR_INVALIDCALL;
    params->BackBufferWidth = width;
    params->BackBufferHeight = height;
    *device = new SoftwareDevice(window, width, height);
    return D3D_OK;
}

}  // namespace

namespace {

// Blocks of released vertex buffers, kept by the thread that released them. Once the
// thread's copy is gone (the thread ends, or the program exits while a static object
// still releases buffers), blocks are freed at once.
class SpareBlocks {
public:
    ~SpareBlocks() {
        for (size_t i = 0; i < count_; ++i) ::operator delete(blocks_[i]);
        // kGone makes Take return null and Keep fail, since kGone exceeds the array size. From
        // then on, each block is freed at once.
        count_ = kGone;
    }
    // Blocks are handed out last-in, first-out.
    void* Take() { return count_ != 0 && count_ != kGone ? blocks_[--count_] : nullptr; }
    bool Keep(void* block) {
        // At most 256 blocks are kept. Beyond that, the caller frees the block itself.
        if (count_ >= blocks_.size()) return false;
        blocks_[count_++] = block;
        return true;
    }

private:
    static constexpr size_t kGone = SIZE_MAX;
    std::array<void*, 256> blocks_{};
    size_t count_ = 0;
};

// Each thread keeps its own blocks. A buffer released on one thread can be reused only by buffers
// made on that same thread.
thread_local SpareBlocks t_spareBlocks;

}  // namespace

VertexBuffer::VertexBuffer(UINT length, DWORD fvf) : data_(inline_), length_(length), fvf_(fvf) {
    // Buffers up to kInlineBytes live inside the object, larger ones in a heap vector. Either way,
    // they start zeroed.
    if (length > kInlineBytes) {
        heap_.assign(length, 0);
        data_ = heap_.data();
    } else {
        std::memset(inline_, 0, length);
    }
}

void* VertexBuffer::operator new(size_t size) {
    if (void* block = t_spareBlocks.Take()) return block;
    return ::operator new(size);
}

void VertexBuffer::operator delete(void* block) noexcept {
    // A block is freed only when the spare list is full or already gone.
    if (!t_spareBlocks.Keep(block)) ::operator delete(block);
}

HRESULT VertexBuffer::Lock(UINT offset, UINT size, void** data, DWORD) {
    if (!data) return D3DERR_INVALIDCALL;
    *data = nullptr;
    // Only one lock may be held at a time. An offset equal to the length is allowed and gives an
    // empty range.
    if (locked_ || offset > length_) return D3DERR_INVALIDCALL;
    // Size 0 means the rest of the buffer. For example, length 112 at offset 56 locks 56 bytes.
    if (size == 0) size = length_ - offset;
    if (size > length_ - offset) return D3DERR_INVALIDCALL;
    locked_ = true;
    *data = data_ + offset;
    return D3D_OK;
}

HRESULT VertexBuffer::Unlock() {
    if (!locked_) return D3DERR_INVALIDCALL;
    locked_ = false;
    return D3D_OK;
}

}  // namespace platform::d3d

IDirect3D9* Direct3DCreate9(UINT sdkVersion) {
    // Any SDK version but the exact one yields null.
    if (sdkVersion != D3D_SDK_VERSION) return nullptr;
    return new platform::d3d::Direct3D();
}
