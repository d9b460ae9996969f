#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// One release as the game knows it.
struct FZvkRelease
{
    // 1 to 40 of ASCII letters, digits, '-', '.' and '_'; empty when unknown.
    std::string Version;
    int64_t Sequence = 0;
    // Content chunk hash (64 lower-case hex digits) to its download size.
    std::map<std::string, int64_t> Chunks;
    bool bLoaded = false;
};

inline constexpr int64_t ZvkLargestReleaseEnvelope = 1'048'576;

bool ZvkIsReleaseVersion(std::string_view Text);

// Reads the update channel's answer (also the file release.signed.json).
// On false the error word names the rule that failed: "size", "not a
// release envelope", "payload", "payload is not JSON", "product",
// "platform", "version" or "sequence". Malformed chunks are skipped.
bool ZvkParseReleaseEnvelope(std::string_view Envelope, std::string_view Platform, FZvkRelease& OutRelease,
                             std::string& OutError);
