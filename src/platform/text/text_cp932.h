// Code page 932 (Japanese Windows) text conversion.
#pragma once

#include <string>

namespace platform {

// Converts CP932 bytes to UTF-8; bytes that do not convert become U+FFFD.
std::string Cp932ToUtf8(const std::string& text);

}  // namespace platform
