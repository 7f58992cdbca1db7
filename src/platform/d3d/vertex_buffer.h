// The layer's vertex buffer: bytes the game fills between Lock and Unlock and the
// device reads as its stream.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/d3d/counted.h"
#include "platform/d3d/d3d.h"

namespace platform::d3d {

class VertexBuffer final : public Counted<IDirect3DVertexBuffer9> {
public:
    VertexBuffer(UINT length, DWORD fvf) : bytes_(length), fvf_(fvf) {}
    // The buffer behind one the layer made: every IDirect3DVertexBuffer9 is one.
    static VertexBuffer* Of(IDirect3DVertexBuffer9* vb) { return static_cast<VertexBuffer*>(vb); }

    HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) override;
    HRESULT Unlock() override;

    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    DWORD Fvf() const { return fvf_; }

private:
    std::vector<uint8_t> bytes_;
    DWORD fvf_;
    bool locked_ = false;
};

}  // namespace platform::d3d
