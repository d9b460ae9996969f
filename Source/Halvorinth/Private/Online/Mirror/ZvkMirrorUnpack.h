#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int64_t ZvkLargestMirrorFile = 2'147'483'646;

// Turns a mirror's answer into the file it stands for: a gzip body is
// inflated into exactly Size bytes (never more, so a small body cannot
// swell past its file), anything else must be the file itself. True when
// the file has Size bytes and the expected SHA-256; OutFile is then the
// file, or empty with bOutBodyIsFile set when the body is taken as is.
// On false the error is a short lower-case phrase.
bool ZvkUnpackMirrorBody(const std::vector<uint8_t>& Body, bool bGzip, int64_t Size, std::string_view Sha256,
                         std::vector<uint8_t>& OutFile, bool& bOutBodyIsFile, std::string& OutError);
