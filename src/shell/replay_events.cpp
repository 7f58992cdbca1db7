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

void PutEvent(std::string& out, PreviousReadings& previous, const ReplayEvent& event) {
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

uint64_t ReadReading(ByteReader& in, uint8_t high, uint64_t& previous) {
    const uint64_t delta = high == kDeltaFollows ? static_cast<uint64_t>(Unzigzag(in.Varint())) : high;
    previous += delta;
    return previous;
}

// The next event of in, or nothing when its bytes are not an event.
std::optional<ReplayEvent> TakeEvent(ByteReader& in, PreviousReadings& previous) {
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
    if (!in.ok() || (high != 0 && !deltaKind)) return std::nullopt;
    return event;
}

// Calls each(event) for exactly `count` events filling all of bytes; false when they do
// not, or when each returns false. The readings after the last go to *last.
template <typename Each>
bool WalkEvents(std::string_view bytes, size_t count, PreviousReadings* last, const Each& each) {
    if (count > bytes.size()) return false;  // every event takes a byte at least
    ByteReader in(bytes);
    PreviousReadings previous;
    for (size_t i = 0; i < count; ++i) {
        const std::optional<ReplayEvent> event = TakeEvent(in, previous);
        if (!event || !each(*event)) return false;
    }
    if (!in.AtEnd()) return false;
    if (last) *last = previous;
    return true;
}

}  // namespace

ReplayEvents::ReplayEvents(std::initializer_list<ReplayEvent> events) {
    for (const ReplayEvent& event : events) push_back(event);
}

ReplayEvents::ReplayEvents(const std::vector<ReplayEvent>& events) {
    for (const ReplayEvent& event : events) push_back(event);
}

std::optional<ReplayEvents> ReplayEvents::FromStream(std::string bytes, size_t count) {
    ReplayEvents events;
    if (!WalkEvents(bytes, count, &events.previous_, [](const ReplayEvent&) { return true; })) return std::nullopt;
    events.bytes_ = std::move(bytes);
    events.count_ = count;
    return events;
}

void ReplayEvents::push_back(const ReplayEvent& event) {
    PutEvent(bytes_, previous_, event);
    ++count_;
}

std::vector<ReplayEvent> ReplayEvents::Decoded() const {
    std::vector<ReplayEvent> events;
    for (ReplayEventReader reader(*this); const ReplayEvent* event = reader.Peek(); reader.Skip()) events.push_back(*event);
    return events;
}

bool ReplayEvents::operator==(const ReplayEvents& other) const {
    if (count_ != other.count_) return false;
    ReplayEventReader mine(*this);
    ReplayEventReader theirs(other);
    for (; mine.Peek() && theirs.Peek(); mine.Skip(), theirs.Skip()) {
        if (!(*mine.Peek() == *theirs.Peek())) return false;
    }
    return !mine.Peek() && !theirs.Peek();
}

ReplayEventReader::ReplayEventReader(const ReplayEvents& events) : rest_(events.stream()) { Skip(); }

void ReplayEventReader::Skip() {
    has_ = false;
    if (rest_.empty()) return;
    ByteReader in(rest_);
    const std::optional<ReplayEvent> event = TakeEvent(in, previous_);
    // A stream of ReplayEvents holds whole events only.
    if (!event) return;
    next_ = *event;
    has_ = true;
    rest_ = in.rest();
}

std::string EncodeEvents(const std::vector<ReplayEvent>& events) { return ReplayEvents(events).stream(); }

std::optional<std::vector<ReplayEvent>> DecodeEvents(std::string_view bytes, size_t count) {
    std::vector<ReplayEvent> events;
    if (count > bytes.size()) return std::nullopt;
    events.reserve(count);
    if (!WalkEvents(bytes, count, nullptr, [&](const ReplayEvent& event) {
            events.push_back(event);
            return true;
        })) {
        return std::nullopt;
    }
    return events;
}

}  // namespace shell
