// C runtime pieces the game calls, in namespace crt so they never mix with the host's:
// the classic desktop runtime's rand (state * 214013 + 2531011, bits 16..30), with its
// state per thread and seeded 1 in every new thread, and time() from the platform clock.
#pragma once

#include <cstdint>

namespace crt {

constexpr int kRandMax = 32767;  // the classic runtime's RAND_MAX

int rand();
void srand(unsigned int seed);
// The calling thread's rand state: srand(RandState()) goes on from where it is.
uint32_t RandState();
// Seconds since 1970 on the platform clock (virtual time starts at a fixed date).
int64_t time(int64_t* out);

}  // namespace crt
