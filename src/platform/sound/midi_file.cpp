// Walking a standard MIDI file: the header, the chunks and every event of each track.
#include "platform/sound/midi_file.h"

#include <cstddef>
#include <cstdint>

namespace platform::sound {
namespace {

class Reader {
public:
    Reader(const std::string& bytes, size_t from, size_t to) : bytes_(bytes), at_(from), end_(to) {}

    bool AtEnd() const { return at_ >= end_; }
    bool Byte(uint32_t* value) {
        if (at_ >= end_) return false;
        *value = static_cast<uint8_t>(bytes_[at_++]);
        return true;
    }
    bool Skip(uint32_t count) {
        if (count > end_ - at_) return false;
        at_ += count;
        return true;
    }
    // A variable-length quantity: at most four bytes, seven bits each.
    bool VarLength(uint32_t* value) {
        *value = 0;
        for (int i = 0; i < 4; ++i) {
            uint32_t byte = 0;
            if (!Byte(&byte)) return false;
            *value = *value << 7 | (byte & 0x7F);
            if (!(byte & 0x80)) return true;
        }
        return false;
    }

private:
    const std::string& bytes_;
    size_t at_;
    size_t end_;
};

uint32_t BigEndian(const std::string& bytes, size_t at, size_t count) {
    uint32_t value = 0;
    for (size_t i = 0; i < count; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// The events of one track, up to its end-of-track event or its last byte.
bool TrackIsWellFormed(Reader track) {
    uint64_t ticks = 0;
    uint32_t running = 0;  // the status of the last channel message
    while (!track.AtEnd()) {
        uint32_t delta = 0;
        uint32_t status = 0;
        if (!track.VarLength(&delta) || !track.Byte(&status)) return false;
        ticks += delta;
        if (ticks >= 0x80000000u) return false;
        if (status == 0xFF) {
            uint32_t type = 0;
            uint32_t length = 0;
            if (!track.Byte(&type) || !track.VarLength(&length)) return false;
            if (type == 0x2F) return true;
            if (type == 0x51) {
                uint32_t tempo = 0;
                for (uint32_t i = 0; i < length; ++i) {
                    uint32_t byte = 0;
                    if (!track.Byte(&byte)) return false;
                    tempo = tempo << 8 | byte;
                }
                if (length != 3 || tempo == 0) return false;
            } else if (!track.Skip(length)) {
                return false;
            }
            continue;
        }
        if (status == 0xF0 || status == 0xF7) {
            uint32_t length = 0;
            if (!track.VarLength(&length) || !track.Skip(length)) return false;
            continue;
        }
        if (status >= 0xF0) return false;  // no other system message belongs in a file
        uint32_t data = 0;
        if (status < 0x80) {
            if (running == 0) return false;
            data = status;
            status = running;
        } else {
            running = status;
            if (!track.Byte(&data)) return false;
        }
        if (data >= 0x80) return false;
        const uint32_t kind = status & 0xF0;
        if (kind != 0xC0 && kind != 0xD0 && (!track.Byte(&data) || data >= 0x80)) return false;
    }
    return true;
}

}  // namespace

bool IsMidiFile(const std::string& bytes) {
    if (bytes.size() < 14 || bytes.compare(0, 4, "MThd") != 0) return false;
    const uint32_t format = BigEndian(bytes, 8, 2);
    const uint32_t tracks = BigEndian(bytes, 10, 2);
    const uint32_t division = BigEndian(bytes, 12, 2);
    // With a division of 0 the player's clock would never move; the top bit marks
    // SMPTE timing, which it does not play.
    if (BigEndian(bytes, 4, 4) != 6 || format > 2 || tracks == 0 || division == 0 || division >= 0x8000) {
        return false;
    }
    // The player does not skip chunks of other kinds: it gives up on them, or, when
    // their length has the top bit set, never comes back.
    size_t at = 14;
    for (uint32_t track = 0; track < tracks; ++track) {
        if (bytes.size() - at < 8 || bytes.compare(at, 4, "MTrk") != 0) return false;
        const uint32_t length = BigEndian(bytes, at + 4, 4);
        if (length > bytes.size() - at - 8) return false;
        if (!TrackIsWellFormed(Reader(bytes, at + 8, at + 8 + length))) return false;
        at += 8 + length;
    }
    return true;
}

}  // namespace platform::sound
