// The event stream of a replay: a tag byte an event, whose low three bits say the kind.
// Clock and calendar readings are deltas from the reading of their kind before (the
// first from 0); a delta of 0 to 30 rides in the tag's high five bits, any other follows
// as a zigzag varint after a tag whose high bits are all set. The other kinds keep their
// high bits clear.
#include "shell/replay_events.h"

#include "shell/varint.h"

namespace shell {
namespace {

constexpr uint8_t kClockTag = 0;
constexpr uint8_t kCalendarTag = 1;
constexpr uint8_t kMessageTag = 2;
constexpr uint8_t kFrameTag = 3;
constexpr uint8_t kChecksumTag = 4;
constexpr unsigned kKindBits = 3;
constexpr uint8_t kKindMask = (1u << kKindBits) - 1;
constexpr uint8_t kDeltaFollows = 31;  // the high bits of a tag whose delta follows it

// The readings before, of each kind that is written as deltas.
struct Previous {
    uint64_t clock = 0;
    uint64_t calendar = 0;
};

void PutReading(std::string& out, uint8_t tag, uint64_t& previous, uint64_t value) {
    const uint64_t delta = value - previous;
    previous = value;
    if (delta < kDeltaFollows) {
        out.push_back(static_cast<char>(delta << kKindBits | tag));
        return;
    }
    out.push_back(static_cast<char>(kDeltaFollows << kKindBits | tag));
    PutVarint(out, Zigzag(static_cast<int64_t>(delta)));
}

uint64_t ReadReading(ByteReader& in, uint8_t high, uint64_t& previous) {
    const uint64_t delta = high == kDeltaFollows ? static_cast<uint64_t>(Unzigzag(in.Varint())) : high;
    previous += delta;
    return previous;
}

}  // namespace

std::string EncodeEvents(const std::vector<ReplayEvent>& events) {
    std::string out;
    Previous previous;
    for (const ReplayEvent& event : events) {
        switch (event.kind) {
            case ReplayEvent::Kind::Clock: PutReading(out, kClockTag, previous.clock, event.value); break;
            case ReplayEvent::Kind::Calendar: PutReading(out, kCalendarTag, previous.calendar, event.value); break;
            case ReplayEvent::Kind::Message:
                out.push_back(kMessageTag);
                PutVarint(out, event.message);
                PutVarint(out, event.wParam);
                PutVarint(out, Zigzag(event.lParam));
                break;
            case ReplayEvent::Kind::Frame: out.push_back(kFrameTag); break;
            case ReplayEvent::Kind::Checksum:
                out.push_back(kChecksumTag);
                PutVarint(out, event.value);
                break;
        }
    }
    return out;
}

std::optional<std::vector<ReplayEvent>> DecodeEvents(std::string_view bytes, size_t count) {
    if (count > bytes.size()) return std::nullopt;  // every event takes a byte at least
    std::vector<ReplayEvent> events;
    events.reserve(count);
    ByteReader in(bytes);
    Previous previous;
    while (in.ok() && !in.AtEnd() && events.size() < count) {
        const uint8_t tag = in.Byte();
        const uint8_t high = tag >> kKindBits;
        ReplayEvent event;
        switch (tag & kKindMask) {
            case kClockTag:
                event.kind = ReplayEvent::Kind::Clock;
                event.value = ReadReading(in, high, previous.clock);
                break;
            case kCalendarTag:
                event.kind = ReplayEvent::Kind::Calendar;
                event.value = ReadReading(in, high, previous.calendar);
                break;
            case kMessageTag:
                event.kind = ReplayEvent::Kind::Message;
                event.message = static_cast<uint32_t>(in.Varint(UINT32_MAX));
                event.wParam = in.Varint();
                event.lParam = Unzigzag(in.Varint());
                break;
            case kFrameTag: event.kind = ReplayEvent::Kind::Frame; break;
            case kChecksumTag:
                event.kind = ReplayEvent::Kind::Checksum;
                event.value = in.Varint();
                break;
            default: return std::nullopt;
        }
        const bool deltaKind = event.kind == ReplayEvent::Kind::Clock || event.kind == ReplayEvent::Kind::Calendar;
        if (high != 0 && !deltaKind) return std::nullopt;
        events.push_back(event);
    }
    if (!in.ok() || !in.AtEnd() || events.size() != count) return std::nullopt;
    return events;
}

}  // namespace shell
