// Code page 932 (Japanese Windows) text conversion.
#pragma once

#include <string>

namespace platform {

// Converts CP932 bytes to UTF-8; bytes that do not convert become U+FFFD.
std::string Cp932ToUtf8(const std::string& text);

// Code points of a UTF-8 text (the converter's output is well formed).
std::u32string Utf8CodePoints(const std::string& utf8);

}  // namespace platform
