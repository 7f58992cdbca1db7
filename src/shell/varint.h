// Variable-length integers (LEB128: seven bits a byte, low bits first, the high bit set on
// every byte but the last) and zigzag signed values, written to a string and read from
// bytes that may end, or lie, anywhere.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace shell {

inline uint64_t Zigzag(int64_t value) {
    return (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63);
}

inline int64_t Unzigzag(uint64_t value) {
    return static_cast<int64_t>((value >> 1) ^ (0 - (value & 1)));
}

inline void PutVarint(std::string& out, uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<char>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<char>(value));
}

// Reads bytes front to back. A read past the end, or a varint longer than 64 bits,
// makes it fail: every later read gives 0 and ok() stays false.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : rest_(bytes) {}

    bool ok() const { return ok_; }
    bool AtEnd() const { return rest_.empty(); }
    std::string_view rest() const { return rest_; }

    uint8_t Byte() {
        if (!ok_ || rest_.empty()) return Fail();
        const auto byte = static_cast<uint8_t>(rest_.front());
        rest_.remove_prefix(1);
        return byte;
    }

    uint64_t Varint() {
        uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const uint8_t byte = Byte();
            // The tenth byte holds the 64th bit alone.
            if (shift == 63 && byte > 1) return Fail();
            value |= uint64_t{byte & 0x7fu} << shift;
            if (!(byte & 0x80)) return value;
        }
        return Fail();
    }

    // A varint that must be at most max.
    uint64_t Varint(uint64_t max) {
        const uint64_t value = Varint();
        return value <= max ? value : Fail();
    }

    std::string_view Take(size_t size) {
        if (!ok_ || rest_.size() < size) {
            Fail();
            return {};
        }
        const std::string_view taken = rest_.substr(0, size);
        rest_.remove_prefix(size);
        return taken;
    }

    // Marks the bytes as bad (a value out of its range): every later read gives 0.
    uint8_t Fail() {
        ok_ = false;
        return 0;
    }

private:

    std::string_view rest_;
    bool ok_ = true;
};

}  // namespace shell
