#pragma once

#include <cstdint>
#include <string>

inline constexpr int64_t ZvkLargestCourseFile = 67108864;

// A course file read whole: at most 64 MiB and no zero byte. False with
// "cannot open the file", "larger than 67108864 bytes" or "contains a NUL
// byte".
bool ZvkReadCourseFile(const std::string& Path, std::string& OutText, std::string& OutError);
