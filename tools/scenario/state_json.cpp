// Writes the play state, the enemies, the blocks, the thrower and the grid as JSON, and
// texts as JSON strings.
#include "state_json.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

#include "field/map.h"
#include "frontend/controller.h"
#include "game/my_frame.h"
#include "platform/core/clock.h"

namespace scenario {
namespace {

// Builds JSON text in out_. fresh_ says that the next item follows an opening bracket or a key, so
// no comma goes before it. For example, Open('{'), Key("a"), Value(1), Key("b"), Value(true),
// Close('}') gives {"a":1,"b":true}.
class Json {
public:
    // The name is written unescaped, so it must hold no quote or backslash. Every caller here
    // passes a literal.
    Json& Key(const char* name) {
        Separate();
        out_ += '"';
        out_ += name;
        out_ += "\":";
        fresh_ = true;
        return *this;
    }
    Json& Value(bool v) { return Raw(v ? "true" : "false"); }
    Json& Value(int64_t v) { return Raw(std::to_string(v)); }
    // std::to_chars writes the shortest text that reads back as the same float, and it does not
    // depend on the locale.
    Json& Value(float v) {
        char text[32];
        const auto end = std::to_chars(text, text + sizeof(text), v).ptr;
        return Raw(std::string(text, end));
    }
    Json& Open(char bracket) {
        Separate();
        out_ += bracket;
        fresh_ = true;
        return *this;
    }
    // No comma is added here. Leaving fresh_ false gives the next sibling its comma.
    Json& Close(char bracket) {
        out_ += bracket;
        fresh_ = false;
        return *this;
    }
    const std::string& Text() const { return out_; }

private:
    Json& Raw(const std::string& text) {
        Separate();
        out_ += text;
        return *this;
    }
    void Separate() {
        if (!fresh_) out_ += ',';
        fresh_ = false;
    }
    std::string out_;
    bool fresh_ = true;
};

}  // namespace

// Writes one object with a fixed key order: the counters and flags, the front end's screen record,
// the enemies, the blocks, the thrower when there is one, then the grid.
std::string StateJson(const MyFrame& f, int frameNumber) {
    Json j;
    j.Open('{');
    j.Key("frame").Value(int64_t{frameNumber});
    // The clock's milliseconds are cast to DWORD before being widened, so the value written is the
    // DWORD value, not the full clock reading.
    j.Key("time").Value(int64_t{static_cast<DWORD>(platform::clock::NowMs())});
    j.Key("frameCount").Value(int64_t{f.frameCount});
    j.Key("level").Value(int64_t{f.level});
    j.Key("score").Value(int64_t{f.score});
    j.Key("remaining").Value(int64_t{f.remaining});
    j.Key("combo").Value(int64_t{f.combo});
    j.Key("lastHitTime").Value(int64_t{f.lastHitTime});
    j.Key("playing").Value(f.playing);
    j.Key("canThrow").Value(f.canThrow);
    j.Key("gameOver").Value(f.gameOver);
    j.Key("gameOverScreen").Value(f.gameOverScreen);
    j.Key("levelClear").Value(f.levelClear);
    j.Key("clearConfirmed").Value(f.clearConfirmed);
    j.Key("playMusicOn").Value(f.playMusicOn);
    j.Key("frontEnd").Value(f.frontEnd);
    j.Key("active").Value(f.active);
    j.Key("aimColumn").Value(int64_t{f.aimColumn});
    j.Key("menuCursor").Value(int64_t{f.menuCursor});
    // The front end's record is global and not part of f. It is written whether or not the front
    // end is showing.
    const _GameWindow& screen = FrontEndRecord();
    j.Key("screen").Open('{');
    j.Key("phase").Value(int64_t{screen.phase}).Key("choice").Value(int64_t{screen.choice});
    j.Key("frame").Value(int64_t{screen.frame});
    j.Close('}');

    j.Key("enemies").Open('[');
    for (const Enemy& e : f.enemies) {
        j.Open('{');
        j.Key("x").Value(e.x).Key("y").Value(e.y).Key("code").Value(int64_t{e.code});
        j.Key("state").Value(int64_t{e.state}).Key("heading").Value(int64_t{e.heading});
        j.Key("column").Value(int64_t{e.column}).Key("row").Value(int64_t{e.row});
        j.Close('}');
    }
    j.Close(']');

    j.Key("blocks").Open('[');
    for (const BLOCK& b : f.blocks) {
        j.Open('{');
        j.Key("x").Value(b.x).Key("y").Value(b.y).Key("kind").Value(int64_t{b.kind});
        j.Key("falling").Value(int64_t{b.falling});
        j.Key("column").Value(int64_t{b.column}).Key("row").Value(int64_t{b.row});
        j.Close('}');
    }
    j.Close(']');

    // With no thrower, the "thrower" key is left out entirely rather than written as null.
    if (const Throw* t = f.thrower) {
        j.Key("thrower").Open('{');
        j.Key("pose").Value(int64_t{t->pose}).Key("figureY").Value(t->figure.y);
        j.Key("nextKind").Value(int64_t{t->nextKind});
        j.Key("nextBlock").Open('{');
        j.Key("x").Value(t->nextBlock.x).Key("y").Value(t->nextBlock.y);
        j.Key("width").Value(int64_t{t->nextBlock.width}).Key("height").Value(int64_t{t->nextBlock.height});
        j.Close('}');
        j.Key("throwing").Value(t->throwing).Key("flying").Value(t->flying);
        j.Key("blockReady").Value(t->blockReady).Key("thrownKind").Value(int64_t{t->thrownKind});
        j.Close('}');
    }

    j.Key("grid").Open('[');
    // The grid is row-major: kRows arrays of kColumns values each, read from the global map rather
    // than from f.
    for (int32_t y = 0; y < kRows; ++y) {
        j.Open('[');
        for (int32_t x = 0; x < kColumns; ++x) j.Value(int64_t{map->Out(x, y)});
        j.Close(']');
    }
    j.Close(']');
    j.Close('}');
    return j.Text();
}

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    // Bytes from 0x80 up pass through unchanged, so UTF-8 text stays as it is. DEL is not escaped.
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace scenario
