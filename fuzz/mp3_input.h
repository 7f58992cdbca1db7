// Plays fuzz input as an MP3 file through the MCI player: written to a scratch file,
// opened under an alias, played with notify until it ends or for at most 400 ms of
// virtual time, then sought to the start, played, stopped, played on from there and
// closed. The headless platform layer must be running. Returns 1 when the file opened
// and something was heard.
#pragma once

#include <cstddef>
#include <cstdint>

int PlayMp3Input(const uint8_t* data, size_t size);
