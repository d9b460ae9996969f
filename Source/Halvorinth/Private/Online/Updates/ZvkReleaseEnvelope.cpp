/*
 * Turns the bytes of a release envelope into an FZvkRelease, or into one error word and an empty
 * release. The envelope is JSON whose "payload" is base64 of a second JSON text, so
 * ZvkParseReleaseEnvelope parses twice and then tests the payload's fields in turn, stopping at
 * the first that fails. ReadChunks runs last and can't make the parse fail; it only fills the
 * chunk map that download sizes are counted from.
 */
#include "Game/Online/Updates/ZvkReleaseEnvelope.h"

#include "Game/Profile/Public/ZvkBase64.h"
#include "Game/Profile/Public/ZvkContentHashes.h"
#include "Platform/Public/Services/ZvkJson.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <cmath>

namespace
{
constexpr size_t LongestPayload = 2'097'152;
constexpr size_t MostFiles = 100'000;
constexpr size_t MostChunks = 300'000;
// With at most 300,000 chunks of at most 4,259,840 bytes, the sizes of one release add up to no
// more than 1,277,952,000,000, far inside int64_t.
constexpr int64_t LargestChunk = 4'259'840;

bool IsLowerHex64(const std::string& Text)
{
    return Text.size() == 64 &&
           std::all_of(Text.begin(), Text.end(), [](char C) { return (C >= '0' && C <= '9') || (C >= 'a' && C <= 'f'); });
}

// A JSON number that is a whole 64-bit integer.
bool ReadInteger(const hv::FZvkJson& Value, int64_t& Out)
{
    if (Value.is_number_integer())
    {
        Out = Value.get<int64_t>();
        return true;
    }
    // Whole numbers written as floats count too: 1024.0 gives 1024, while 1024.5 and a quoted
    // number are refused.
    if (!Value.is_number_float())
        return false;
    const double Number = Value.get<double>();
    // The 9.0e18 bound lies below 2^63 (about 9.22e18), so the cast can't overflow. Out stays
    // untouched on refusal.
    if (!std::isfinite(Number) || std::floor(Number) != Number || std::fabs(Number) > 9.0e18)
        return false;
    Out = static_cast<int64_t>(Number);
    return true;
}

bool StringEquals(const hv::FZvkJson& Object, const char* Key, std::string_view Expected)
{
    const auto Found = Object.find(Key);
    return Found != Object.end() && Found->is_string() && hv::ZvkEqualsIgnoreCase(Found->get<std::string>(), Expected);
}

void ReadChunks(const hv::FZvkJson& Payload, FZvkRelease& Release)
{
    const auto Files = Payload.find("files");
    if (Files == Payload.end() || !Files->is_array() || Files->size() > MostFiles)
        return;
    size_t Seen = 0;
    for (const hv::FZvkJson& File : *Files)
    {
        if (!File.is_object() || !File.contains("chunks") || !File["chunks"].is_array())
            continue;
        for (const hv::FZvkJson& Chunk : File["chunks"])
        {
            if (Seen >= MostChunks)
                return;
            // Counted across all files and before the tests, so malformed entries use up the limit
            // too.
            ++Seen;
            int64_t Size = 0;
            if (!Chunk.is_object() || !Chunk.contains("hash") || !Chunk["hash"].is_string() ||
                !Chunk.contains("downloadSize") || !ReadInteger(Chunk["downloadSize"], Size) || Size < 1 ||
                Size > LargestChunk)
                continue;
            const std::string Hash = Chunk["hash"].get<std::string>();
            // A hash listed twice keeps one entry, with the size read last.
            if (IsLowerHex64(Hash))
                Release.Chunks[Hash] = Size;
        }
    }
}
}

bool ZvkIsReleaseVersion(std::string_view Text)
{
    return !Text.empty() && Text.size() <= 40 && std::all_of(Text.begin(), Text.end(), [](char C) {
        return (C >= '0' && C <= '9') || (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || C == '-' || C == '.' || C == '_';
    });
}

bool ZvkParseReleaseEnvelope(std::string_view Envelope, std::string_view Platform, FZvkRelease& OutRelease,
                             std::string& OutError)
{
    // Cleared up front, so a reused OutRelease doesn't carry chunks or a version over from an
    // earlier call.
    OutRelease = {};
    const auto Fail = [&](const char* Word) {
        OutRelease = {};
        OutError = Word;
        return false;
    };
    if (Envelope.size() < 2 || Envelope.size() > static_cast<size_t>(ZvkLargestReleaseEnvelope))
        return Fail("size");
    // Drops a single closing NUL, which would otherwise reach the JSON parser as part of the text.
    if (Envelope.back() == '\0')
        Envelope.remove_suffix(1);
    hv::FZvkJson Outer;
    if (!hv::ZvkParseJson(Envelope, Outer) || !Outer.is_object())
        return Fail("not a release envelope");
    const auto Encoded = Outer.find("payload");
    if (Encoded == Outer.end())
        return Fail("not a release envelope");
    std::vector<uint8_t> Decoded;
    if (!Encoded->is_string() || Encoded->get<std::string>().empty() || Encoded->get<std::string>().size() > LongestPayload ||
        !ZvkDecodeBase64(Encoded->get<std::string>(), Decoded) || Decoded.size() < 2 || Decoded.size() > LongestPayload)
        return Fail("payload");
    hv::FZvkJson Payload;
    if (!hv::ZvkParseJson(std::string_view(reinterpret_cast<const char*>(Decoded.data()), Decoded.size()), Payload) ||
        !Payload.is_object())
        return Fail("payload is not JSON");
    if (!StringEquals(Payload, "product", "halvorinth"))
        return Fail("product");
    if (!StringEquals(Payload, "platform", Platform))
        return Fail("platform");
    const auto Version = Payload.find("version");
    if (Version == Payload.end() || !Version->is_string() || !ZvkIsReleaseVersion(Version->get<std::string>()))
        return Fail("version");
    int64_t Sequence = 0;
    if (!Payload.contains("sequence") || !ReadInteger(Payload["sequence"], Sequence) || Sequence <= 0)
        return Fail("sequence");
    // The release is filled only from here on, once the required fields have passed.
    OutRelease.Version = Version->get<std::string>();
    OutRelease.Sequence = Sequence;
    ReadChunks(Payload, OutRelease);
    OutRelease.bLoaded = true;
    OutError.clear();
    return true;
}
