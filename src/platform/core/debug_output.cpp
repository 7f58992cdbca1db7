// OutputDebugStringA on stderr, switched on by ZUBARINO_DEBUG.
#include "platform/core/debug_output.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

void OutputDebugStringA(const char* text) {
    if (!text || !std::getenv("ZUBARINO_DEBUG")) return;
    const size_t length = std::strlen(text);
    std::fwrite(text, 1, length, stderr);
    // A newline is added only when the text lacks one, so an empty text still gives one blank
    // line.
    if (length == 0 || text[length - 1] != '\n') std::fputc('\n', stderr);
}
