// The reference count behind every Direct3D-style object of the layer: the interface's
// AddRef and Release, the object deleted by its last Release.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/core/win_types.h"

namespace platform::d3d {

template <class Interface>
class Counted : public Interface {
public:
    ULONG AddRef() final { return ++refs_; }
    ULONG Release() final {
        const uint32_t left = --refs_;
        if (left == 0) delete this;
        return left;
    }

protected:
    Counted() = default;

private:
    std::atomic<uint32_t> refs_{1};
};

}  // namespace platform::d3d
