// Fuzz target: replay decoding of arbitrary bytes, three ways: the bytes as a file; the
// same with the header's body length and CRC made right, so that mutations reach the
// fields and the deflate stream; and the bytes as an event count (a varint) and an
// event stream, which deflate would otherwise keep mutations from. What decodes must
// encode and decode to itself; a file that does not must say why in one line.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "shell/replay_events.h"
#include "shell/replay_file.h"
#include "shell/varint.h"

namespace {

constexpr size_t kLengthAt = 11;  // after the magic and the format
constexpr size_t kHeaderBytes = 19;

void CheckFile(std::string_view bytes) {
    std::string why;
    const auto replay = shell::DecodeReplay(bytes, &why);
    if (!replay) {
        if (why.empty() || why.find('\n') != std::string::npos) __builtin_trap();
        return;
    }
    const auto again = shell::DecodeReplay(shell::EncodeReplay(*replay), &why);
    if (!again || !(*again == *replay)) __builtin_trap();
}

void CheckFileWithHeaderMadeRight(std::string_view bytes) {
    if (bytes.size() < kHeaderBytes) return;
    std::string fixed(bytes);
    const std::string_view body = bytes.substr(kHeaderBytes);
    const uint32_t length = static_cast<uint32_t>(body.size());
    const uint32_t crc = static_cast<uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(body.data()), body.size()));
    for (int i = 0; i < 4; ++i) {
        fixed[kLengthAt + i] = static_cast<char>(length >> (8 * i));
        fixed[kLengthAt + 4 + i] = static_cast<char>(crc >> (8 * i));
    }
    CheckFile(fixed);
}

void CheckEvents(std::string_view bytes) {
    shell::ByteReader in(bytes);
    const uint64_t count = in.Varint(bytes.size());
    if (!in.ok()) return;
    const auto events = shell::DecodeEvents(in.rest(), count);
    if (events && shell::DecodeEvents(shell::EncodeEvents(*events), count) != events) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckFile(bytes);
    CheckFileWithHeaderMadeRight(bytes);
    CheckEvents(bytes);
    return 0;
}
