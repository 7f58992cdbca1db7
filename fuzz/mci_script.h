// Runs fuzz input as MCI command text, one command a line (empty lines skipped), with
// 20 ms of virtual time after each. "$" stands for a folder that holds small sample
// files: tone.wav, tone8.wav, tune.mid, tone.mp3, and broken.wav, broken.mid and
// notes.txt that cannot be played. Every alias is closed at the end. The headless
// platform layer must be running. Returns 1 when every command succeeded, else 0.
#pragma once

#include <cstddef>
#include <cstdint>

int RunMciScript(const uint8_t* data, size_t size);
