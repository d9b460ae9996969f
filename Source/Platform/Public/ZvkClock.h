#pragma once

#include <cstdint>

// The local wall-clock time as ticks of 100 nanoseconds since 0001-01-01
// 00:00:00 (the calendar date-time count the game's seeds are made from).
int64_t ZvkLocalDateTimeTicks();

// A high-resolution monotonic counter: nanoseconds of the steady clock. Only
// differences and seed mixing use it; it never goes back.
uint64_t ZvkMonotonicCounter();
