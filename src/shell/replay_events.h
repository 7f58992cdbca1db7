// The events of a replay and their stream before compression: one tag byte an event,
// then its values as varints (the layout is in docs/replay_format.md). A replay keeps
// its events as this stream, about a byte an event, and reads them front to back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

struct ReplayEvent {
    enum class Kind : uint8_t {
        Clock,     // a timeGetTime reading: value = the milliseconds read
        Calendar,  // a time() reading: value = the seconds read
        Message,   // a message the game's window procedure received
        Frame,     // a frame was presented
        Checksum,  // the state's checksum after the frame before it: value
    };
    Kind kind = Kind::Frame;
    uint64_t value = 0;
    uint32_t message = 0;
    uint64_t wParam = 0;
    int64_t lParam = 0;
    bool operator==(const ReplayEvent&) const = default;
};

// The most bytes one event takes: a Message's tag and its varints (5, 10 and 10 bytes).
inline constexpr size_t kMaxEventBytes = 26;

// The readings before, of each kind that is written as deltas.
struct PreviousReadings {
    uint64_t clock = 0;
    uint64_t calendar = 0;
};

// Events in their encoded stream.
class ReplayEvents {
public:
    ReplayEvents() = default;
    ReplayEvents(std::initializer_list<ReplayEvent> events);
    explicit ReplayEvents(const std::vector<ReplayEvent>& events);
    // The stream `bytes` of `count` events, when it holds exactly that many whole events.
    static std::optional<ReplayEvents> FromStream(std::string bytes, size_t count);

    void push_back(const ReplayEvent& event);
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const std::string& stream() const { return bytes_; }
    std::vector<ReplayEvent> Decoded() const;
    // The same events (however their deltas and varints were written).
    bool operator==(const ReplayEvents& other) const;

private:
    std::string bytes_;
    size_t count_ = 0;
    PreviousReadings previous_;
};

// Reads a stream's events front to back.
class ReplayEventReader {
public:
    explicit ReplayEventReader(const ReplayEvents& events);
    // The next event, or null at the end of the stream.
    const ReplayEvent* Peek() const { return has_ ? &next_ : nullptr; }
    // Goes past the next event.
    void Skip();

private:
    std::string_view rest_;
    PreviousReadings previous_;
    ReplayEvent next_;
    bool has_ = false;
};

std::string EncodeEvents(const std::vector<ReplayEvent>& events);

// Exactly `count` events filling all of bytes, or nothing.
std::optional<std::vector<ReplayEvent>> DecodeEvents(std::string_view bytes, size_t count);

}  // namespace shell
