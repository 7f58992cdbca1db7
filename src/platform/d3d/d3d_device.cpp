// The device's state calls: render states, clearing, scenes, presenting, vertex
// buffers, texture and stream binding, and reading a drawn strip back as a rectangle.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "platform/core/clock.h"
#include "platform/core/input_tap.h"
#include "platform/core/options.h"
#include "platform/present/shown_picture.h"
#include "platform/d3d/software_device.h"

namespace platform::d3d {
namespace {

// Render-state indices for depth writing and the depth comparison, used as keys into states_
// alongside the named D3DRS_ values.
constexpr DWORD kZWriteEnable = 14;
constexpr DWORD kZFunc = 23;

// A clear rectangle's edge in device pixels, inside [0, limit].
int DeviceEdge(LONG edge, int scale, int limit) {
    // The product is taken in 64 bits, so a huge edge times the scale cannot overflow before
    // clamping. For example, edge 320 at scale 2 with limit 600 gives 640, clamped to 600, and
    // edge -5 gives 0.
    return static_cast<int>(std::clamp<int64_t>(int64_t{edge} * scale, 0, limit));
}

}  // namespace

// The back buffer is the game's size times the render scale, filled with opaque black. When the
// results-only option is set, pixels_ is false and nothing is ever drawn into it.
SoftwareDevice::SoftwareDevice(HWND window, UINT width, UINT height)
    : window_(window),
      scale_(platform::options::RenderScale()),
      pixels_(!platform::options::ResultsOnly()),
      back_(std::make_shared<Surface>(static_cast<int>(width) * scale_, static_cast<int>(height) * scale_,
                                      0xFF000000u)),
      producer_(platform::NewProducer()) {
    // The device's documented defaults.
    states_[D3DRS_ZENABLE] = D3DZB_TRUE;
    states_[kZWriteEnable] = TRUE;
    states_[kZFunc] = D3DCMP_LESSEQUAL;
    states_[D3DRS_ALPHATESTENABLE] = FALSE;
    states_[D3DRS_ALPHAREF] = 0;
    states_[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
    states_[D3DRS_ALPHABLENDENABLE] = FALSE;
    states_[D3DRS_SRCBLEND] = D3DBLEND_ONE;
    states_[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
    states_[D3DRS_CULLMODE] = D3DCULL_CCW;
    states_[D3DRS_LIGHTING] = TRUE;
    // One flag per device row: a flagged row still owes a full clear to pendingColour_, which
    // ResolveRow paints on first touch.
    rowPending_.assign(static_cast<size_t>(back_->height), 0);
    // Number of 64-bit words per row of zeroMask_. For example, width 640 gives (640+63)/64 = 10
    // words and width 641 gives 11.
    maskStride_ = (back_->width + 63) / 64;
    // While depth_ is empty, every pixel's depth is 1 except those whose bit is set here, which
    // are 0. maskRowFull_ marks rows whose bits are all set, so further marking can stop early.
    zeroMask_.assign(static_cast<size_t>(maskStride_) * back_->height, 0);
    maskRowFull_.assign(static_cast<size_t>(back_->height), 0);
}

// Drops the references taken by SetTexture and SetStreamSource.
SoftwareDevice::~SoftwareDevice() {
    if (texture_) texture_->Release();
    if (stream_) stream_->Release();
}

HRESULT SoftwareDevice::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
    // states_ holds 256 entries, so larger state numbers are refused rather than indexed.
    if (state >= 256) return D3DERR_INVALIDCALL;
    // The flag is raised only by a real change and stays raised until Log folds the states into a
    // new states number.
    statesChanged_ = statesChanged_ || states_[state] != value;
    states_[state] = value;
    return D3D_OK;
}

HRESULT SoftwareDevice::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) {
    if (state >= 256 || !value) return D3DERR_INVALIDCALL;
    *value = states_[state];
    return D3D_OK;
}

HRESULT SoftwareDevice::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD) {
    // Either both a count and rectangles are given, or neither is.
    if ((count > 0) != (rects != nullptr)) return D3DERR_INVALIDCALL;
    // A results-only device still checks its arguments but draws nothing.
    if (!pixels_) return D3D_OK;
    Surface& target = *back_;
    const D3DRECT whole{0, 0, target.width / scale_, target.height / scale_};
    const bool clearDepth = flags & D3DCLEAR_ZBUFFER;
    const float depth = std::clamp(z, 0.0f, 1.0f);
    // A whole-screen depth clear drops the mask. Clearing to 1 leaves depth_ empty, meaning every
    // pixel is at 1, while any other value needs a full buffer.
    if (clearDepth && count == 0) {
        std::fill(zeroMask_.begin(), zeroMask_.end(), 0);
        std::fill(maskRowFull_.begin(), maskRowFull_.end(), 0);
        if (depth == 1.0f) {
            depth_.clear();
        } else {
            depth_.assign(target.pixels.size(), depth);
        }
    } else if (clearDepth) {
        // A partial depth clear needs real per-pixel depths, so the mask is turned into depth_
        // first.
        MaterializeDepth();
    }
    // A whole-screen colour clear is deferred: every row is flagged and painted later by
    // ResolveRow. The flag is dropped so the loop below does not paint now, and the damage log
    // records a cleared picture.
    if ((flags & D3DCLEAR_TARGET) && count == 0) {
        pendingColour_ = color | 0xFF000000u;
        std::fill(rowPending_.begin(), rowPending_.end(), 1);
        flags &= ~D3DCLEAR_TARGET;
        damage_.Cleared(pendingColour_, target.width, target.height);
    }
    // Rows are visited only for rectangle clears, of colour or of depth.
    const bool rowsToVisit = (flags & D3DCLEAR_TARGET) || (clearDepth && count);
    for (DWORD i = 0; rowsToVisit && i < std::max<DWORD>(count, 1); ++i) {
        const D3DRECT& r = count ? rects[i] : whole;
        const int x0 = DeviceEdge(r.x1, scale_, target.width), x1 = DeviceEdge(r.x2, scale_, target.width);
        const int y0 = DeviceEdge(r.y1, scale_, target.height), y1 = DeviceEdge(r.y2, scale_, target.height);
        // Rectangles that are empty or inverted along x are skipped. Along y, the row loop simply
        // runs no times.
        if (x0 >= x1) continue;
        if (flags & D3DCLEAR_TARGET) {
            // Rectangle colour clears are logged as plain changed areas that cannot be compared
            // with earlier draws.
            DamageLog::Call call;
            call.comparable = false;
            call.area = {x0, y0, x1, y1};
            damage_.Add(call);
        }
        for (int y = y0; y < y1; ++y) {
            if (flags & D3DCLEAR_TARGET) {
                // A pending row must be painted first, or its later resolve would overwrite the
                // rectangle just cleared.
                ResolveRow(y);
                std::fill(target.Row(y) + x0, target.Row(y) + x1, color | 0xFF000000u);
            }
            // depth_ was filled by MaterializeDepth above, so these indices are in range.
            if (clearDepth && count) {
                std::fill(depth_.begin() + static_cast<ptrdiff_t>(y) * target.width + x0,
                          depth_.begin() + static_cast<ptrdiff_t>(y) * target.width + x1, depth);
            }
        }
    }
    return D3D_OK;
}

const Surface& SoftwareDevice::BackBuffer() {
    // Readers must see deferred clears, so every pending row is painted first.
    ResolveAll();
    return *back_;
}

void SoftwareDevice::ResolveRow(int y) {
    // Resolving a row twice is harmless: the first call clears its flag.
    if (!rowPending_[static_cast<size_t>(y)]) return;
    rowPending_[static_cast<size_t>(y)] = 0;
    std::fill(back_->Row(y), back_->Row(y) + back_->width, pendingColour_);
}

void SoftwareDevice::ResolveAll() {
    for (int y = 0; y < back_->height; ++y) ResolveRow(y);
}

HRESULT SoftwareDevice::BeginScene() {
    // Scenes only track a single level of nesting. A second BeginScene, or an EndScene without
    // one, fails.
    if (inScene_) return D3DERR_INVALIDCALL;
    inScene_ = true;
    return D3D_OK;
}

HRESULT SoftwareDevice::EndScene() {
    if (!inScene_) return D3DERR_INVALIDCALL;
    inScene_ = false;
    return D3D_OK;
}

HRESULT SoftwareDevice::Present(const RECT* sourceRect, const RECT* destRect, HWND destWindow, const void*) {
    // Presenting part of the picture, or into a rectangle, is not supported.
    if (sourceRect || destRect) return D3DERR_INVALIDCALL;
    // presented_ numbers the frames. Each picture is handed over with the number of the frame it
    // differs from.
    ++presented_;
    const HWND window = destWindow ? destWindow : window_;
    if (!pixels_) {
        // The same black picture every time: nothing changed since the last.
        platform::ShowTaken(window, platform::AdoptFrame(window, back_, producer_, presented_, presented_ - 1, {}));
        WaitAfterPresent();
        return D3D_OK;
    }
    // Pending clears are painted before the picture leaves the device.
    ResolveAll();
    std::shared_ptr<Surface> shown = back_;
    Damage changed = damage_.Finish(shown->width, shown->height);
    // When the whole picture changed, 0 is passed in place of the previous frame number.
    platform::ShowTaken(window, platform::AdoptFrame(window, shown, producer_, presented_,
                                                     changed.whole ? 0 : presented_ - 1, std::move(changed.rects)));
    // The window holds the picture shown; the device draws on in the one shown before,
    // unless someone still holds that too.
    if (!spare_ || spare_.use_count() > 1) spare_ = std::make_shared<Surface>(shown->width, shown->height, 0xFF000000u);
    back_ = spare_;
    spare_ = shown;
    std::fill(rowPending_.begin(), rowPending_.end(), 0);
    WaitAfterPresent();
    return D3D_OK;
}

void SoftwareDevice::WaitAfterPresent() {
    platform::input::Tap* tap = platform::input::TapHere();
    // Waits as many frame ticks as the input tap asks for, or one tick when there is no tap. A
    // count of zero or less waits none.
    for (int ticks = tap ? tap->Presented() : 1; ticks > 0; --ticks) platform::clock::WaitForFrameTick();
}

HRESULT SoftwareDevice::CreateVertexBuffer(UINT length, DWORD, DWORD fvf, D3DPOOL, IDirect3DVertexBuffer9** vb,
                                           HANDLE*) {
    if (!vb) return D3DERR_INVALIDCALL;
    *vb = nullptr;
    constexpr UINT kMaxLength = 16u * 1024 * 1024;
    // Lengths from 1 byte to 16 MiB are accepted. On failure the caller's pointer is left null.
    if (length == 0 || length > kMaxLength) return D3DERR_INVALIDCALL;
    *vb = new VertexBuffer(length, fvf);
    return D3D_OK;
}

HRESULT SoftwareDevice::SetTexture(DWORD stage, IDirect3DTexture9* texture) {
    if (stage >= 8) return D3DERR_INVALIDCALL;
    Texture* next = Texture::Of(texture);
    // Stages 1 to 7 are accepted but ignored. Rebinding the bound texture changes nothing.
    if (stage != 0 || next == texture_) return D3D_OK;  // only stage 0 is ever sampled
    // The new texture is referenced before the old one is released.
    if (next) next->AddRef();
    if (texture_) texture_->Release();
    texture_ = next;
    return D3D_OK;
}

HRESULT SoftwareDevice::SetStreamSource(UINT stream, IDirect3DVertexBuffer9* vb, UINT offset, UINT stride) {
    if (stream != 0) return D3DERR_INVALIDCALL;
    VertexBuffer* next = VertexBuffer::Of(vb);
    // AddRef comes before Release, so rebinding the same buffer never drops its last reference.
    if (next) next->AddRef();
    if (stream_) stream_->Release();
    stream_ = next;
    streamOffset_ = offset;
    streamStride_ = stride;
    return D3D_OK;
}

HRESULT SoftwareDevice::SetFVF(DWORD fvf) {
    // Any format is accepted here. DrawPrimitive refuses all but its one format.
    fvf_ = fvf;
    return D3D_OK;
}

namespace {

// Pre-transformed position, diffuse colour and one texture coordinate pair, 28 bytes in all,
// matching the stride that DrawPrimitive demands.
struct Vertex {
    float x, y, z, rhw;
    uint32_t color;
    float u, v;
};
static_assert(sizeof(Vertex) == 28);

bool Same(float a, float b) { return a == b; }

}  // namespace

HRESULT SoftwareDevice::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) {
    constexpr DWORD kFormat = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
    // Only two-triangle strips of pre-transformed vertices are drawn. Anything else is refused.
    if (type != D3DPT_TRIANGLESTRIP || primitiveCount != 2 || fvf_ != kFormat || !stream_ ||
        streamStride_ != sizeof(Vertex)) {
        return D3DERR_INVALIDCALL;
    }
    const auto& bytes = stream_->Bytes();
    // Computed in 64 bits so a large start vertex cannot wrap. For example, offset 0 and start 4
    // give byte 112, which needs 224 bytes in the buffer.
    const uint64_t first = uint64_t{streamOffset_} + uint64_t{startVertex} * sizeof(Vertex);
    if (first + 4 * sizeof(Vertex) > bytes.size()) return D3DERR_INVALIDCALL;
    Vertex v[4];
    std::memcpy(v, bytes.data() + first, sizeof(v));

    // The strip (0 1 2)(1 2 3) covers a rectangle when 0 and 3 are opposite corners and
    // 1 and 2 the other two; u must follow x alone and v follow y alone.
    const bool rectangle = Same(v[0].y, v[1].y) && Same(v[2].y, v[3].y) && Same(v[0].x, v[2].x) &&
                           Same(v[1].x, v[3].x) && Same(v[0].v, v[1].v) && Same(v[2].v, v[3].v) &&
                           Same(v[0].u, v[2].u) && Same(v[1].u, v[3].u);
    // The same rectangle with corners 1 and 2 trading places, so that 0 and 1 share an x.
    const bool transposed = Same(v[0].x, v[1].x) && Same(v[2].x, v[3].x) && Same(v[0].y, v[2].y) &&
                            Same(v[1].y, v[3].y) && Same(v[0].u, v[1].u) && Same(v[2].u, v[3].u) &&
                            Same(v[0].v, v[2].v) && Same(v[1].v, v[3].v);
    // Only one colour and one depth per rectangle are supported.
    const bool flat = v[0].color == v[1].color && v[1].color == v[2].color && v[2].color == v[3].color &&
                      Same(v[0].z, v[1].z) && Same(v[1].z, v[2].z) && Same(v[2].z, v[3].z);
    if ((!rectangle && !transposed) || !flat) return D3DERR_INVALIDCALL;

    // The sign gives the winding. For example, corners (0,0), (10,0) and (0,10) give 10·10 − 0·0 =
    // 100, which D3DCULL_CW culls.
    const float cross = (v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[1].y - v[0].y) * (v[2].x - v[0].x);
    if (cross == 0.0f) return D3D_OK;  // nothing to cover
    const DWORD cull = states_[D3DRS_CULLMODE];
    if ((cull == D3DCULL_CW && cross > 0) || (cull == D3DCULL_CCW && cross < 0)) return D3D_OK;
    // A results-only device still validates and culls, but logs and fills nothing.
    if (!pixels_) return D3D_OK;

    // Corner 0 and corner 3 span the rectangle either way round.
    Quad q{};
    q.x0 = v[0].x;
    q.x1 = v[3].x;
    q.y0 = v[0].y;
    q.y1 = v[3].y;
    q.u0 = v[0].u;
    q.u1 = v[3].u;
    q.v0 = v[0].v;
    q.v1 = v[3].v;
    // Texture coordinates are swapped along with their edges, so Fill always gets p0 < p1 and
    // mirrored pictures still map the right way.
    if (q.x0 > q.x1) {
        std::swap(q.x0, q.x1);
        std::swap(q.u0, q.u1);
    }
    if (q.y0 > q.y1) {
        std::swap(q.y0, q.y1);
        std::swap(q.v0, q.v1);
    }
    q.z = v[0].z;
    q.color = v[0].color;
    Log(q);
    Fill(q);
    return D3D_OK;
}

void SoftwareDevice::Log(const Quad& q) {
    // A depth test off the fast path reads depths left by earlier draws, so the log marks the
    // frame as depending on earlier frames.
    if (!DepthFastPath(q.z)) damage_.DependsOnEarlierFrames();
    // The nine pixel-affecting states are turned into a number only when one changed since the
    // last logged draw.
    if (statesChanged_) {
        const uint32_t values[DamageLog::kStates] = {
            states_[D3DRS_ZENABLE],  states_[kZWriteEnable],    states_[kZFunc],
            states_[D3DRS_ALPHATESTENABLE], states_[D3DRS_ALPHAREF], states_[D3DRS_ALPHAFUNC],
            states_[D3DRS_ALPHABLENDENABLE], states_[D3DRS_SRCBLEND], states_[D3DRS_DESTBLEND]};
        statesNumber_ = damage_.StatesNumber(values);
        statesChanged_ = false;
    }
    // The quad's corners came from the vertices' floats, so floats hold them exactly.
    DamageLog::Call call;
    call.x0 = static_cast<float>(q.x0);
    call.y0 = static_cast<float>(q.y0);
    call.x1 = static_cast<float>(q.x1);
    call.y1 = static_cast<float>(q.y1);
    call.u0 = static_cast<float>(q.u0);
    call.v0 = static_cast<float>(q.v0);
    call.u1 = static_cast<float>(q.u1);
    call.v1 = static_cast<float>(q.v1);
    call.z = q.z;
    call.color = q.color;
    call.states = statesNumber_;
    // Without a texture, Fill draws nothing, so no area is recorded.
    if (texture_ != nullptr) {
        call.texture = texture_->Id();
        // Every device pixel the rasteriser could cover: whole game pixels around the quad.
        const Surface& target = *back_;
        // For example, x0 12.0625 floors to 12, giving 24 at scale 2, and x1 44.0625 ceils to 45,
        // giving 90.
        auto edge = [&](double p, int limit) {
            return static_cast<int>(std::clamp(p * scale_, 0.0, static_cast<double>(limit)));
        };
        call.area = {edge(std::floor(q.x0), target.width), edge(std::floor(q.y0), target.height),
                     edge(std::ceil(q.x1), target.width), edge(std::ceil(q.y1), target.height)};
    }
    damage_.Add(call);
}

}  // namespace platform::d3d
