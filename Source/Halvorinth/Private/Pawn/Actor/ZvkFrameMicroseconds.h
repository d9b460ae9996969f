#pragma once

#include <cstdint>

// Frame time as whole microseconds, truncated; nothing for 0 or less.
int64_t ZvkFrameMicroseconds(float DeltaSeconds);
