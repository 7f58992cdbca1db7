// Replay files: what is written reads back the same, a ten-minute game stays small, and
// bytes that are not a whole replay of ours (cut, changed, lying about their lengths,
// inflating without end, of a newer format) are refused with one line, as are files that
// are not files; and every file of the fuzzing corpus decodes or is refused as named.
#include "shell_fixture.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <random>

#include "robustness/child_run.h"
#include "shell/replay_file.h"

namespace {

using shell::Replay;
using shell::ReplayEnd;
using shell::ReplayEvent;
using Kind = ReplayEvent::Kind;

constexpr size_t kHeaderBytes = 19;  // magic, format, body length, CRC

ReplayEvent Reading(Kind kind, uint64_t value) {
    ReplayEvent event;
    event.kind = kind;
    event.value = value;
    return event;
}
ReplayEvent Clock(uint64_t milliseconds) { return Reading(Kind::Clock, milliseconds); }
ReplayEvent Calendar(uint64_t seconds) { return Reading(Kind::Calendar, seconds); }
ReplayEvent Checksum(uint64_t value) { return Reading(Kind::Checksum, value); }
ReplayEvent Frame() { return Reading(Kind::Frame, 0); }
ReplayEvent Message(uint32_t message, uint64_t wParam, int64_t lParam) {
    ReplayEvent event;
    event.kind = Kind::Message;
    event.message = message;
    event.wParam = wParam;
    event.lParam = lParam;
    return event;
}

// A short game with each kind of event.
Replay Sample() {
    Replay replay;
    replay.gameVersion = "1.0.0";
    replay.rules = "rules-3f2a";
    replay.randState = 12345;
    replay.startedAt = 1797211805;
    replay.start = CarriedState{17, 23, 4, 0, 1, 4000000123u};
    replay.events = {Calendar(1797211805), Clock(5000), Message(0x100, 0x25, 0x014b0001), Clock(5016),
                     Frame(),           Clock(5033), Message(0x101, 0x25, -0x3feb4ffe), Frame(),
                     Checksum(0xdeadbeef)};
    replay.end = ReplayEnd::GameOver;
    replay.score = 1234;
    replay.frames = 2;
    replay.level = 3;
    return replay;
}

std::optional<Replay> Decode(std::string_view bytes, std::string* why) {
    return shell::DecodeReplay(bytes, why);
}

// The file's header, as docs/replay_format.md lays it out, before a body.
std::string Framed(std::string_view body, uint16_t format = shell::kReplayFormat) {
    std::string file = "ZUBREPLAY";
    const uint32_t crc = static_cast<uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(body.data()), body.size()));
    for (int i = 0; i < 2; ++i) file.push_back(static_cast<char>(format >> (8 * i)));
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<char>(body.size() >> (8 * i)));
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<char>(crc >> (8 * i)));
    return file + std::string(body);
}

std::string Varints(std::initializer_list<uint64_t> values) {
    std::string out;
    for (uint64_t value : values) {
        for (; value >= 0x80; value >>= 7) out.push_back(static_cast<char>(value | 0x80));
        out.push_back(static_cast<char>(value));
    }
    return out;
}

// `copies` times pattern as one raw deflate stream, made piece by piece.
std::string RawDeflate(std::string_view pattern, size_t copies) {
    const std::string piece = [&] {
        std::string s;
        for (size_t i = 0; i < std::min<size_t>(copies, 65536); ++i) s += pattern;
        return s;
    }();
    z_stream stream{};
    deflateInit2(&stream, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::string out;
    char buffer[65536];
    for (size_t left = copies;;) {
        const size_t now = std::min<size_t>(left, 65536);
        left -= now;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
        stream.avail_in = static_cast<uInt>(now * pattern.size());
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            deflate(&stream, flush);
            out.append(buffer, sizeof buffer - stream.avail_out);
        } while (stream.avail_out == 0);
        if (left == 0) break;
    }
    deflateEnd(&stream);
    return out;
}

// A body of format 1: empty texts and the other fields given (rand state, start, quota,
// end, score, frames, level, event count, event bytes), then the compressed events.
std::string BodyOfFormat1(std::initializer_list<uint64_t> fields, std::string_view compressed) {
    return Varints({0, 0}) + Varints(fields) + std::string(compressed);
}
// The same in today's format: the state the game started from (six varints: the frame,
// pose, flight and fade counts and the Space flag zigzagged, then the frame time) after
// the quota.
std::string Body(std::initializer_list<uint64_t> fields, std::string_view compressed,
                 std::initializer_list<uint64_t> carried = {0, 0, 0, 0, 0, 0}) {
    const std::vector<uint64_t> f(fields);
    return Varints({0, 0}) + Varints({f[0], f[1], f[2]}) + Varints(carried) +
           Varints({f[3], f[4], f[5], f[6], f[7], f[8]}) + std::string(compressed);
}
// The same with zeros before the event count and size.
std::string Body(uint64_t count, uint64_t size, std::string_view compressed) {
    return Body({0, 0, 1, 0, 0, 0, 0, count, size}, compressed);
}

TEST(ReplayFile, EveryReplayReadsBackAsItWas) {
    const std::string longest(shell::kMaxReplayText, '\xe9');
    std::vector<Replay> table;
    table.push_back(Replay{});
    table.push_back(Sample());
    Replay extremes = Sample();
    extremes.gameVersion = longest;
    extremes.rules = std::string("with\0nul", 8) + longest.substr(8);
    extremes.randState = UINT32_MAX;
    extremes.startedAt = INT64_MIN;
    extremes.quota = INT32_MAX;
    extremes.end = ReplayEnd::Terminated;
    extremes.score = UINT32_MAX;
    extremes.frames = UINT32_MAX;
    extremes.level = INT32_MIN;
    extremes.start = CarriedState{30, INT32_MAX, 15, 249, 1, UINT32_MAX};
    extremes.events = {Clock(UINT32_MAX - 1), Clock(UINT32_MAX), Clock(0), Clock(3), Clock(UINT64_MAX), Clock(0),
                       // Deltas on each side of the largest written in the tag.
                       Clock(30), Clock(61), Clock(93), Clock(92), Calendar(0), Calendar(INT64_MAX),
                       Calendar(uint64_t{INT64_MAX} + 1), Message(0, 0, 0), Message(UINT32_MAX, UINT64_MAX, INT64_MIN),
                       Message(0x101, 1, -1), Message(0x102, 2, INT64_MAX), Checksum(0), Checksum(UINT64_MAX)};
    table.push_back(extremes);
    Replay quit;
    quit.end = ReplayEnd::Quit;
    quit.level = INT32_MAX;
    quit.startedAt = INT64_MAX;
    quit.events = shell::ReplayEvents(std::vector<ReplayEvent>(1000, Frame()));
    quit.frames = 1000;
    table.push_back(quit);
    Replay closed = Sample();
    closed.end = ReplayEnd::Closed;
    closed.startedAt = -1;
    table.push_back(closed);

    for (size_t i = 0; i < table.size(); ++i) {
        std::string why;
        const auto back = Decode(shell::EncodeReplay(table[i]), &why);
        ASSERT_TRUE(back) << "case " << i << ": " << why;
        EXPECT_TRUE(*back == table[i]) << "case " << i;
    }
}

// Ten minutes at 60 frames a second: three clock readings a frame (the frame's time,
// 16 or 17 ms on, at times up to 40, then the same or a millisecond later, twice), a
// key pressed or released about each second, a checksum each 60 frames.
Replay TenMinutes() {
    std::mt19937 random(20261214);
    Replay replay = Sample();
    replay.events = {Calendar(1797211805)};
    uint64_t now = 4000000000;  // the clock wraps during the game
    bool down = false;
    for (uint32_t frame = 1; frame <= 36000; ++frame) {
        const uint32_t draw = random();
        now += draw % 50 == 0 ? 15 + draw / 50 % 26 : 16 + draw % 2;
        replay.events.push_back(Clock(now % (uint64_t{1} << 32)));
        if (draw % 60 == 7) {
            const uint32_t key = 0x25 + draw / 60 % 4;
            const int64_t lParam = down ? -0x3fb00000 + 1 : 0x00500001;
            replay.events.push_back(Message(down ? 0x101 : 0x100, key, lParam));
            down = !down;
        }
        replay.events.push_back(Clock((now + draw / 7 % 2) % (uint64_t{1} << 32)));
        replay.events.push_back(Clock((now + draw / 7 % 2) % (uint64_t{1} << 32)));
        replay.events.push_back(Frame());
        if (frame % 60 == 0) replay.events.push_back(Checksum(random()));
    }
    replay.frames = 36000;
    return replay;
}

TEST(ReplayFile, TenMinutesOfPlayTakeWellUnder100KiB) {
    const Replay replay = TenMinutes();
    const std::string bytes = shell::EncodeReplay(replay);
    EXPECT_LT(bytes.size(), 100u * 1024) << replay.events.size() << " events";
    // In memory too the events keep their stream: some four hours fit well in the limit.
    EXPECT_LT(replay.events.stream().size() * 24, shell::kMaxReplayEventBytes / 2);
    std::cout << "ten minutes: " << replay.events.size() << " events in " << bytes.size() << " bytes, "
              << replay.events.stream().size() << " bytes in memory\n";
    std::string why;
    const auto back = Decode(bytes, &why);
    ASSERT_TRUE(back) << why;
    EXPECT_TRUE(*back == replay);
}

// What a file changed at one byte may be called: by where the byte lies, in the magic,
// the format, the body's length, or the CRC and the body.
std::vector<std::string> LinesOfAChangeAt(size_t at, const std::string& changed) {
    if (at < 9) return {"not a replay"};
    const int format = (changed[9] & 0xff) | (changed[10] & 0xff) << 8;
    if (at < 11) return {"corrupted", "made by a newer format (" + std::to_string(format) + ")"};
    if (at < 15) return {"truncated", "corrupted"};
    return {"corrupted"};
}

TEST(ReplayFile, EveryCutIsTruncatedAndEveryChangedByteIsFound) {
    const std::string bytes = shell::EncodeReplay(Sample());
    for (size_t size = 0; size < bytes.size(); ++size) {
        std::string why;
        EXPECT_FALSE(Decode(bytes.substr(0, size), &why)) << size;
        EXPECT_EQ(why, size == 0 ? "empty file" : "truncated") << size;
    }
    for (size_t at = 0; at < bytes.size(); ++at) {
        for (const uint8_t mask : {0x01, 0x80, 0xff}) {
            std::string changed = bytes;
            changed[at] = static_cast<char>(changed[at] ^ mask);
            std::string why;
            EXPECT_FALSE(Decode(changed, &why)) << at << " ^ " << int{mask};
            const std::vector<std::string> lines = LinesOfAChangeAt(at, changed);
            EXPECT_NE(std::find(lines.begin(), lines.end(), why), lines.end())
                << at << " ^ " << int{mask} << ": " << why;
        }
    }
}

struct BadCase {
    std::string name;
    std::string bytes;
    std::string why;
};

std::vector<BadCase> BadCases() {
    const std::string good = shell::EncodeReplay(Sample());
    const std::string frame = RawDeflate("\x03", 1);
    Replay overlong = Sample();
    overlong.rules.assign(shell::kMaxReplayText + 1, 'r');
    std::string otherMagic = good;
    otherMagic[8] = 'X';
    std::string hugeLength = good;
    hugeLength.replace(11, 4, "\xff\xff\xff\xff");
    return {
        {"Empty", "", "empty file"},
        {"OtherMagic", otherMagic, "not a replay"},
        {"Text", "hello, world\n", "not a replay"},
        {"MagicCut", "ZUBREP", "truncated"},
        {"NewerFormat", Framed(Body(1, 1, frame), 3), "made by a newer format (3)"},
        {"FormatZero", Framed(Body(1, 1, frame), 0), "corrupted"},
        {"OverTheSizeLimit", "ZUBREPLAY" + std::string(shell::kMaxReplayBytes, '\0'), "file too large"},
        {"BodyLengthClaimsGigabytes", hugeLength, "truncated"},
        {"ByteAfterTheBody", good + '\0', "corrupted"},
        {"TextLengthClaimsGigabytes", Framed(Varints({4000000000}) + std::string(64, 'x')), "corrupted"},
        {"TextOverTheCap", shell::EncodeReplay(overlong), "corrupted"},
        {"FrameCountBeyond30", Framed(Body({0, 0, 1, 0, 0, 0, 0, 1, 1}, frame, {62, 0, 0, 0, 0, 0})),
         "starts from a state no game reaches (a frame count beyond 0 to 30)"},
        {"NegativeFrameCount", Framed(Body({0, 0, 1, 0, 0, 0, 0, 1, 1}, frame, {1, 0, 0, 0, 0, 0})),
         "starts from a state no game reaches (a frame count beyond 0 to 30)"},
        {"NegativePoseCount", Framed(Body({0, 0, 1, 0, 0, 0, 0, 1, 1}, frame, {0, 3, 0, 0, 0, 0})),
         "starts from a state no game reaches (a negative pose count)"},
        {"FlightStep16", Framed(Body({0, 0, 1, 0, 0, 0, 0, 1, 1}, frame, {0, 0, 32, 0, 0, 0})),
         "starts from a state no game reaches (a flight step beyond 0 to 15)"},
        {"FadeStep250", Framed(Body({0, 0, 1, 0, 0, 0, 0, 1, 1}, frame, {0, 0, 0, 500, 0, 0})),
         "starts from a state no game reaches (a fade step beyond 0 to 249)"},
        {"SpaceFlag2", Framed(Body({0, 0, 1, 0, 0, 0, 0, 1, 1}, frame, {0, 0, 0, 0, 4, 0})),
         "starts from a state no game reaches (a Space flag other than 0 or 1)"},
        {"PoseCountBeyond32Bits", Framed(Body({0, 0, 1, 0, 0, 0, 0, 1, 1}, frame, {0, uint64_t{1} << 32, 0, 0, 0, 0})),
         "corrupted"},
        {"FrameTimeBeyond32Bits", Framed(Body({0, 0, 1, 0, 0, 0, 0, 1, 1}, frame, {0, 0, 0, 0, 0, uint64_t{1} << 32})),
         "corrupted"},
        {"UnknownEnd", Framed(Body({0, 0, 1, 4, 0, 0, 0, 1, 1}, frame)), "corrupted"},
        {"QuotaBelowNone", Framed(Body({0, 0, 3, 0, 0, 0, 0, 1, 1}, frame)), "corrupted"},
        {"LevelBeyond32Bits", Framed(Body({0, 0, 1, 0, 0, 0, uint64_t{1} << 33, 1, 1}, frame)), "corrupted"},
        {"EventCountClaimsTerabytes", Framed(Body(uint64_t{1} << 40, 1, frame)), "corrupted"},
        {"EventCountOverTheCap", Framed(Body(shell::kMaxReplayEvents + 1, shell::kMaxReplayEvents + 1, frame)),
         "corrupted"},
        {"EventBytesClaimGigabytes", Framed(Body(1, uint64_t{1} << 32, frame)), "corrupted"},
        {"EventBytesOverTheCap",
         Framed(Body(shell::kMaxReplayEvents, shell::kMaxReplayEventBytes + 1, frame)), "corrupted"},
        {"FewerEventBytesThanEvents", Framed(Body(2, 1, frame)), "corrupted"},
        {"FewerEventsThanCounted", Framed(Body(2, 2, RawDeflate("\x04\x7f", 1))), "corrupted"},
        {"MoreEventsThanCounted", Framed(Body(1, 2, RawDeflate("\x03", 2))), "corrupted"},
        {"FewerEventBytesThanSaid", Framed(Body(1, 2, frame)), "corrupted"},
        {"UnknownTag5", Framed(Body(1, 1, RawDeflate("\x05", 1))), "corrupted"},
        {"UnknownTag7", Framed(Body(1, 1, RawDeflate("\xff", 1))), "corrupted"},
        {"FrameWithADelta", Framed(Body(1, 1, RawDeflate("\x0b", 1))), "corrupted"},
        {"MessageIdBeyond32Bits", Framed(Body(1, 8, RawDeflate("\x02" + Varints({uint64_t{1} << 32, 0, 0}), 1))),
         "corrupted"},
        {"VarintBeyond64Bits", Framed(Body(1, 11, RawDeflate("\x04" + std::string(9, '\xff') + '\x02', 1))),
         "corrupted"},
        {"EventCut", Framed(Body(1, 1, RawDeflate("\x04", 1))), "corrupted"},
        {"DeflateCut", Framed(Body(1, 1, frame.substr(0, frame.size() - 1))), "corrupted"},
        {"AfterTheDeflateStream", Framed(Body(1, 1, frame + "xyz")), "corrupted"},
        {"InflateBomb", Framed(Body(1000, 1000, RawDeflate("\x03", 1u << 20))), "corrupted"},
    };
}

TEST(ReplayFile, BadBytesAreRefusedWithOneLine) {
    for (const BadCase& bad : BadCases()) {
        std::string why;
        EXPECT_FALSE(Decode(bad.bytes, &why)) << bad.name;
        EXPECT_EQ(why, bad.why) << bad.name;
    }
}

// Whether a child with `room` bytes of address space to spare beyond what it has decodes
// bytes (or refuses them with `why`, when given) without running out.
bool DecodesInRoom(const std::string& bytes, size_t room, const std::optional<std::string>& refusal) {
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    if (pages <= 0) return false;
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        const rlim_t limit = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + room;
        const rlimit space{limit, limit};
        setrlimit(RLIMIT_AS, &space);
        std::string why;
        const bool decoded = Decode(bytes, &why).has_value();
        _exit(refusal ? (!decoded && why == *refusal ? 0 : 1) : (decoded || !why.empty() ? 0 : 1));
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Each decoded by a child that has 32 MiB of address space to spare: 256 MiB of frames
// said to be a thousand (inflating must stop after the thousandth), said to be one event
// of 8 MiB (no event is that large), and the most events there may be in one byte (no
// room is made for events the bytes cannot hold).
TEST(ReplayFile, BombsAndLyingCountsAreRefusedInLittleMemory) {
    if (robustness::kSanitizedBuild) GTEST_SKIP() << "the sanitizer's shadow memory takes the address space";
    const std::string stream = RawDeflate("\x03", 256u << 20);
    for (const std::string& bomb :
         {Framed(Body(1000, 1000, stream)), Framed(Body(1, shell::kMaxReplayEventBytes, stream)),
          Framed(Body(shell::kMaxReplayEvents, 1, RawDeflate("\x03", 1)))}) {
        EXPECT_TRUE(DecodesInRoom(bomb, 32u << 20, "corrupted"));
    }
}

TEST(ReplayFile, TheBadCasesBodiesAreWellFormedAroundTheirFault) {
    const std::string events = "\x03";
    std::string why;
    const auto replay = Decode(Framed(Body({7, 8, 6, 1, 9, 10, 11, 1, 1}, RawDeflate(events, 1))), &why);
    ASSERT_TRUE(replay) << why;
    EXPECT_EQ(replay->randState, 7u);
    EXPECT_EQ(replay->startedAt, 4);
    EXPECT_EQ(replay->quota, 3);
    EXPECT_EQ(replay->end, ReplayEnd::Quit);
    EXPECT_EQ(replay->score, 9u);
    EXPECT_EQ(replay->frames, 10u);
    EXPECT_EQ(replay->level, -6);
    EXPECT_EQ(replay->events.Decoded(), std::vector<ReplayEvent>{Frame()});
    EXPECT_EQ(replay->start, CarriedState{});
}

// A file from before the carried state reads as a game that started from a fresh run's
// state; the same fields in today's format carry the state written.
TEST(ReplayFile, AFormat1FileStartsFromAFreshRunsState) {
    std::string why;
    const auto old = Decode(Framed(BodyOfFormat1({7, 8, 6, 1, 9, 10, 11, 1, 1}, RawDeflate("\x03", 1)), 1), &why);
    ASSERT_TRUE(old) << why;
    EXPECT_EQ(old->randState, 7u);
    EXPECT_EQ(old->level, -6);
    EXPECT_EQ(old->start, CarriedState{});
    const auto now = Decode(Framed(Body({7, 8, 6, 1, 9, 10, 11, 1, 1}, RawDeflate("\x03", 1), {60, 88, 30, 498, 2, 12345})), &why);
    ASSERT_TRUE(now) << why;
    EXPECT_EQ(now->start, (CarriedState{30, 44, 15, 249, 1, 12345}));
}

class ReplayFileOnDisk : public ShellTest {};

TEST_F(ReplayFileOnDisk, WrittenReadsBackWithTheSameRules) {
    const std::string path = Path("replays/game.zubreplay");
    std::string why;
    ASSERT_TRUE(shell::WriteReplay(path, Sample(), &why)) << why;
    const auto back = shell::ReadReplay(path, Sample().rules, &why);
    ASSERT_TRUE(back) << why;
    EXPECT_TRUE(*back == Sample());
}

TEST_F(ReplayFileOnDisk, AReplayTheFileCannotHoldIsNotWritten) {
    Replay overlong = Sample();
    overlong.gameVersion.assign(shell::kMaxReplayText + 1, 'v');
    std::string why;
    EXPECT_FALSE(shell::WriteReplay(Path("game.zubreplay"), overlong, &why));
    EXPECT_EQ(why, "a replay beyond the file's limits would not read back (corrupted)");
    EXPECT_FALSE(std::filesystem::exists(Path("game.zubreplay")));
}

TEST_F(ReplayFileOnDisk, WhatIsNotAReplayOfTheseRulesIsRefusedWithOneLine) {
    const std::string replay = shell::EncodeReplay(Sample());
    struct Case {
        std::string name;
        std::function<void(const std::string& path)> make;
        std::string why;
    };
    const std::vector<Case> cases = {
        {"Missing", [](const std::string&) {}, "no such file"},
        {"Directory", [](const std::string& path) { ASSERT_TRUE(std::filesystem::create_directory(path)); },
         "is a directory"},
        // Opened for reading, a named pipe would wait for a writer.
        {"NamedPipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         "not a regular file"},
        {"Huge",
         [](const std::string& path) {
             std::ofstream{path};
             ASSERT_EQ(truncate(path.c_str(), shell::kMaxReplayBytes + 1), 0);
         },
         "file too large"},
        {"Empty", [](const std::string& path) { std::ofstream{path}; }, "empty file"},
        {"OtherRules",
         [](const std::string& path) {
             Replay other = Sample();
             other.rules = "rules-3f2b";
             std::ofstream(path, std::ios::binary) << shell::EncodeReplay(other);
         },
         "recorded with another version of the rules"},
        {"Cut", [&](const std::string& path) { std::ofstream(path, std::ios::binary) << replay.substr(0, 30); },
         "truncated"},
    };
    for (const Case& c : cases) {
        const std::string path = Path(c.name + ".zubreplay");
        c.make(path);
        std::string why;
        EXPECT_FALSE(shell::ReadReplay(path, Sample().rules, &why)) << c.name;
        EXPECT_EQ(why, c.why) << c.name;
    }
}

// Every file kept from fuzzing: ok_* decode, the others are refused.
// Every file of the corpus decodes or is refused as its name says, in at most 32 MiB
// beyond what the test takes: among them the most event bytes a replay may hold, 1.4
// million paused frames, and streams that lie about their size.
TEST(ReplayFile, FuzzCorpusReplays) {
    const std::filesystem::path corpus = std::filesystem::path(ZUBARINO_SOURCE_DIR) / "fuzz" / "corpus" / "replay";
    ASSERT_TRUE(std::filesystem::is_directory(corpus)) << corpus;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string why;
        const bool good = entry.path().filename().string().starts_with("ok_");
        EXPECT_EQ(Decode(bytes, &why).has_value(), good) << entry.path() << ": " << why;
        if (!robustness::kSanitizedBuild) {
            EXPECT_TRUE(DecodesInRoom(bytes, 32u << 20, std::nullopt)) << entry.path();
        }
        ++files;
    }
    EXPECT_GT(files, 0);
}

}  // namespace
