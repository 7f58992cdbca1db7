// The state checksum: FNV-1a over the play state's values in a fixed order.
#include "game/state_checksum.h"

#include <cstring>

#include "field/map.h"
#include "game/my_frame.h"
#include "platform/core/crt.h"

namespace {

// Hashes the value's bytes as they lie in memory, so the sum depends on the host's byte order and
// on each type's layout.
class Fnv {
public:
    template <typename T>
    Fnv& Add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) sum_ = (sum_ ^ b) * 0x100000001b3ull;
        return *this;
    }
    // Overload resolution picks this over the template for an OBJ, so only these five fields are
    // hashed instead of the object's raw bytes.
    Fnv& Add(const OBJ& o) { return Add(o.x).Add(o.y).Add(o.width).Add(o.height).Add(o.code); }
    uint64_t Sum() const { return sum_; }

private:
    uint64_t sum_ = 0xcbf29ce484222325ull;
};

}  // namespace

uint64_t StateChecksum(const MyFrame& f) {
    Fnv h;
    h.Add(f.frameCount).Add(f.level).Add(f.score).Add(f.remaining).Add(f.combo).Add(f.lastHitTime);
    h.Add(f.frameTime).Add(f.aimColumn).Add(f.menuCursor);
    for (bool flag : {f.playing, f.canThrow, f.gameOver, f.gameOverScreen, f.levelClear, f.clearConfirmed,
                      f.playMusicOn, f.frontEnd, f.active})
        h.Add(flag);
    // The cast selects the OBJ overload for the base part; given an Enemy, the template would be
    // the better match and would hash its raw bytes.
    for (const Enemy& e : f.enemies) h.Add(static_cast<const OBJ&>(e)).Add(e.heading).Add(e.state).Add(e.column).Add(e.row);
    // Adding the count after the elements marks where one list ends, so the same element bytes
    // split differently between enemies and blocks give different sums.
    h.Add(f.enemies.size());
    for (const BLOCK& b : f.blocks) h.Add(static_cast<const OBJ&>(b)).Add(b.falling).Add(b.kind).Add(b.column).Add(b.row);
    h.Add(f.blocks.size());
    if (const Throw* t = f.thrower) {
        h.Add(t->figure).Add(t->pose).Add(t->targetX).Add(t->nextKind).Add(t->throwing).Add(t->flying);
        h.Add(t->nextBlock).Add(t->blockReady).Add(t->thrownKind);
    }
    for (const OBJ& sprite : f.sprites) h.Add(sprite);
    if (map) h.Add(map->cells);
    h.Add(crt::RandState());
    return h.Sum();
}
