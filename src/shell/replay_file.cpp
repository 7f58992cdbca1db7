// The replay file: a plain header (magic, format, the body's length and CRC-32), then the
// body: the replay's fields as varints and its event stream, raw deflate. Decoding checks
// the header and the CRC before it reads a field, and bounds every length and count
// before it allocates.
#include "shell/replay_file.h"

#include <zlib.h>

#include <algorithm>
#include <array>

#include "game/rules_fingerprint.h"
#include "shell/atomic_file.h"
#include "shell/replay_events.h"
#include "shell/varint.h"

namespace shell {
namespace {

constexpr std::string_view kMagic = "ZUBREPLAY";
constexpr size_t kFormatAt = kMagic.size();
constexpr size_t kLengthAt = kFormatAt + 2;
constexpr size_t kCrcAt = kLengthAt + 4;
constexpr size_t kHeaderBytes = kCrcAt + 4;

// How each end is written, by its number in the file.
constexpr std::array kEnds = {ReplayEnd::GameOver, ReplayEnd::Quit, ReplayEnd::Closed, ReplayEnd::Terminated};

constexpr int kRawDeflate = -15;  // window bits: a 32 KiB window, no zlib wrapper
constexpr size_t kChunk = 64 * 1024;

void PutLittleEndian(std::string& out, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

uint32_t LittleEndian(std::string_view bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value |= uint32_t{static_cast<uint8_t>(bytes[at + i])} << (8 * i);
    return value;
}

uint32_t Crc32(std::string_view bytes) {
    return static_cast<uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

void PutText(std::string& out, const std::string& text) {
    PutVarint(out, text.size());
    out += text;
}

// A zlib stream over the bytes `in`, whose output grows a chunk at a time.
struct Zlib {
    z_stream stream{};

    explicit Zlib(std::string_view in) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
        stream.avail_in = static_cast<uInt>(in.size());
    }

    // One call of deflate or inflate into a fresh chunk at the end of out.
    int Step(int (*step)(z_streamp, int), int flush, std::string& out) {
        const size_t done = out.size();
        out.resize(done + kChunk);
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + done);
        stream.avail_out = kChunk;
        const int result = step(&stream, flush);
        out.resize(done + kChunk - stream.avail_out);
        return result;
    }
};

std::string Deflate(std::string_view raw) {
    Zlib zlib(raw);
    deflateInit2(&zlib.stream, Z_BEST_COMPRESSION, Z_DEFLATED, kRawDeflate, 9, Z_DEFAULT_STRATEGY);
    std::string out;
    int result = Z_OK;
    while (result == Z_OK) result = zlib.Step(deflate, Z_FINISH, out);
    deflateEnd(&zlib.stream);
    return out;
}

// The raw deflate stream that fills all of `compressed`, when it inflates to exactly
// `size` bytes; inflating stops within a chunk of going beyond.
std::optional<std::string> Inflate(std::string_view compressed, size_t size) {
    Zlib zlib(compressed);
    if (inflateInit2(&zlib.stream, kRawDeflate) != Z_OK) return std::nullopt;
    std::string out;
    out.reserve(size + kChunk);  // size is within kMaxReplayEventBytes
    int result = Z_OK;
    while (result == Z_OK && out.size() <= size) result = zlib.Step(inflate, Z_NO_FLUSH, out);
    const bool whole = result == Z_STREAM_END && zlib.stream.avail_in == 0 && out.size() == size;
    inflateEnd(&zlib.stream);
    if (!whole) return std::nullopt;
    return out;
}

// The signed fields of the carried state, in their order in the file.
constexpr int32_t CarriedState::*kCarriedCounts[] = {&CarriedState::frameCount, &CarriedState::poseCnt,
                                                     &CarriedState::arcCnt, &CarriedState::fadeStep,
                                                     &CarriedState::spaceHeld};

void PutCarried(std::string& out, const CarriedState& state) {
    for (int32_t CarriedState::*count : kCarriedCounts) PutVarint(out, Zigzag(state.*count));
    PutVarint(out, state.frameTime);
}

// The carried state as written; a count beyond 32 bits stops the reader.
CarriedState TakeCarried(ByteReader& in) {
    CarriedState state;
    for (int32_t CarriedState::*count : kCarriedCounts) {
        const int64_t value = Unzigzag(in.Varint());
        if (value < INT32_MIN || value > INT32_MAX) in.Fail();
        state.*count = static_cast<int32_t>(value);
    }
    state.frameTime = static_cast<uint32_t>(in.Varint(UINT32_MAX));
    return state;
}

// The replay's fields and events from a body whose CRC matched, in the layout of format.
std::optional<Replay> DecodeBody(std::string_view body, uint32_t format) {
    ByteReader in(body);
    Replay replay;
    replay.gameVersion = in.Take(in.Varint(kMaxReplayText));
    replay.rules = in.Take(in.Varint(kMaxReplayText));
    replay.randState = static_cast<uint32_t>(in.Varint(UINT32_MAX));
    replay.startedAt = Unzigzag(in.Varint());
    const int64_t quota = Unzigzag(in.Varint());
    if (format >= 2) replay.start = TakeCarried(in);
    const uint8_t end = in.Byte();
    replay.score = static_cast<uint32_t>(in.Varint(UINT32_MAX));
    replay.frames = static_cast<uint32_t>(in.Varint(UINT32_MAX));
    const int64_t level = Unzigzag(in.Varint());
    const size_t count = in.Varint(kMaxReplayEvents);
    const size_t size = in.Varint(kMaxReplayEventBytes);
    if (!in.ok() || end >= kEnds.size() || level < INT32_MIN || level > INT32_MAX || quota < -1 || quota > INT32_MAX ||
        size > count * kMaxEventBytes) {
        return std::nullopt;
    }
    replay.end = kEnds[end];
    replay.level = static_cast<int32_t>(level);
    replay.quota = static_cast<int32_t>(quota);
    const auto raw = Inflate(in.rest(), size);
    if (!raw) return std::nullopt;
    auto events = ReplayEvents::FromStream(std::move(*raw), count);
    if (!events) return std::nullopt;
    replay.events = std::move(*events);
    return replay;
}

std::nullopt_t Refuse(std::string* why, std::string line) {
    if (why) *why = std::move(line);
    return std::nullopt;
}

}  // namespace

std::string EncodeReplay(const Replay& replay) {
    std::string body;
    PutText(body, replay.gameVersion);
    PutText(body, replay.rules);
    PutVarint(body, replay.randState);
    PutVarint(body, Zigzag(replay.startedAt));
    PutVarint(body, Zigzag(replay.quota));
    PutCarried(body, replay.start);
    body.push_back(static_cast<char>(std::find(kEnds.begin(), kEnds.end(), replay.end) - kEnds.begin()));
    PutVarint(body, replay.score);
    PutVarint(body, replay.frames);
    PutVarint(body, Zigzag(replay.level));
    const std::string& events = replay.events.stream();
    PutVarint(body, replay.events.size());
    PutVarint(body, events.size());
    body += Deflate(events);

    std::string file(kMagic);
    PutLittleEndian(file, kReplayFormat, 2);
    PutLittleEndian(file, static_cast<uint32_t>(body.size()), 4);
    PutLittleEndian(file, Crc32(body), 4);
    return file + body;
}

std::optional<Replay> DecodeReplay(std::string_view bytes, std::string* why) {
    if (bytes.empty()) return Refuse(why, "empty file");
    if (bytes.size() > kMaxReplayBytes) return Refuse(why, "file too large");
    if (!kMagic.starts_with(bytes.substr(0, kMagic.size()))) return Refuse(why, "not a replay");
    if (bytes.size() < kLengthAt) return Refuse(why, "truncated");
    const uint32_t format = LittleEndian(bytes, kFormatAt, 2);
    if (format > kReplayFormat) return Refuse(why, "made by a newer format (" + std::to_string(format) + ")");
    if (format == 0) return Refuse(why, "corrupted");
    if (bytes.size() < kHeaderBytes) return Refuse(why, "truncated");
    const std::string_view body = bytes.substr(kHeaderBytes);
    const uint32_t length = LittleEndian(bytes, kLengthAt, 4);
    if (body.size() < length) return Refuse(why, "truncated");
    if (body.size() > length || Crc32(body) != LittleEndian(bytes, kCrcAt, 4)) return Refuse(why, "corrupted");
    auto replay = DecodeBody(body, format);
    if (!replay) return Refuse(why, "corrupted");
    if (const std::string unreachable = Unreachable(replay->start); !unreachable.empty())
        return Refuse(why, "starts from a state no game reaches (" + unreachable + ")");
    return replay;
}

std::optional<Replay> ReadReplay(const std::string& path, std::string_view rules, std::string* why) {
    const FileRead read = ReadPlayerFile(path, kMaxReplayBytes);
    if (read.status == FileRead::Status::Missing) return Refuse(why, "no such file");
    if (read.status != FileRead::Status::Read) return Refuse(why, read.why);
    auto replay = DecodeReplay(read.bytes, why);
    if (replay && !SameRules(replay->rules, rules)) return Refuse(why, "recorded with another version of the rules");
    return replay;
}

std::optional<std::string> ReplayBytes(const Replay& replay, std::string* why) {
    std::string bytes = EncodeReplay(replay);
    std::string failure;
    if (!DecodeReplay(bytes, &failure)) return Refuse(why, "a replay beyond the file's limits would not read back (" + failure + ")");
    return bytes;
}

bool WriteReplay(const std::string& path, const Replay& replay, std::string* why) {
    const std::optional<std::string> bytes = ReplayBytes(replay, why);
    return bytes && WriteFileAtomically(path, *bytes, why);
}

}  // namespace shell
