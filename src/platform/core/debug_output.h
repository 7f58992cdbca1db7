// Debug texts of the game: written to stderr, each on its own line, only when the
// environment variable ZUBARINO_DEBUG is set. The bytes are passed on unchanged.
#pragma once

void OutputDebugStringA(const char* text);
