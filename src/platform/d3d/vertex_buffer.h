// The layer's vertex buffer: bytes the game fills between Lock and Unlock and the
// device reads as its stream. The game makes and releases a buffer for each sprite it
// places, every frame, so a buffer of a few vertices keeps its bytes inside itself and
// the blocks of released buffers are kept for the next ones made on the same thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/d3d/counted.h"
#include "platform/d3d/d3d.h"

namespace platform::d3d {

class VertexBuffer final : public Counted<IDirect3DVertexBuffer9> {
public:
    // length bytes, all zero.
    VertexBuffer(UINT length, DWORD fvf);
    // The buffer behind one the layer made: every IDirect3DVertexBuffer9 is one.
    static VertexBuffer* Of(IDirect3DVertexBuffer9* vb) { return static_cast<VertexBuffer*>(vb); }

    // A block from those the calling thread's released buffers left, else a new one.
    static void* operator new(size_t size);
    // Keeps the block for the calling thread's next buffer, up to a few hundred.
    static void operator delete(void* block) noexcept;

    HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) override;
    HRESULT Unlock() override;

    std::span<const uint8_t> Bytes() const { return {data_, length_}; }
    DWORD Fvf() const { return fvf_; }

private:
    // A sprite's four vertices of 28 bytes fit here.
    static constexpr UINT kInlineBytes = 128;

    uint8_t inline_[kInlineBytes];
    std::vector<uint8_t> heap_;  // the bytes of a longer buffer
    uint8_t* data_;
    UINT length_;
    DWORD fvf_;
    bool locked_ = false;
};

}  // namespace platform::d3d
