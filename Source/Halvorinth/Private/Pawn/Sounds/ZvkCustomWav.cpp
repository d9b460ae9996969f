/*
 * Loads a player's own WAV files from the profile's custom sound folder and keeps the decoded
 * results in a cache shared by the process. ZvkLoadCustomWav checks the name, the path and the
 * file size, then answers from the cache or reads the file and hands its bytes to
 * ZvkDecodeCustomWav. Decoding walks the chunks and checks the format before the general RIFF
 * parser runs, then trims the sound. Failures come back as a message with an empty sound.
 */
#include "Game/Pawn/Public/ZvkCustomWav.h"

#include "Game/Profile/Public/UiSettings/ZvkUiSoundCatalog.h"
#include "Platform/Public/Services/ZvkDateTime.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Public/Text/ZvkLittleEndian.h"

#include <filesystem>
#include <map>
#include <sys/stat.h>

namespace
{
constexpr int64_t MaxWavBytes = 4 * 1024 * 1024;
constexpr size_t MaxCacheEntries = 48;
// Longer sounds are cut to this length, not refused.
constexpr int32_t KeptSeconds = 6;

// The outcome of one read, good or bad: an empty Error means Sound is usable. ModifiedTime and
// Size tell whether the file has changed since.
struct FZvkCustomWavEntry
{
    std::string Path;
    hv::FZvkDateTime ModifiedTime;
    int64_t Size = 0;
    FZvkPcmSound Sound;
    std::string Error;
};

std::map<std::string, FZvkCustomWavEntry>& WavCache()
{
    static std::map<std::string, FZvkCustomWavEntry> Cache;
    return Cache;
}

// Empties the sound, so a failed call never leaves part of one behind, and returns false so that
// callers can fail in one statement.
bool Fail(FZvkPcmSound& OutSound, std::string& OutError, std::string Message)
{
    OutSound = {};
    OutError = std::move(Message);
    return false;
}

// The array of five is four letters and their terminator; only the letters are compared, after the
// length check.
bool HasId(std::span<const uint8_t> Bytes, size_t At, const char (&Id)[5])
{
    return Bytes.size() >= At + 4 && std::equal(Id, Id + 4, Bytes.begin() + static_cast<std::ptrdiff_t>(At));
}

// The path or a folder above it is a symbolic link.
bool CrossesLink(std::string Path)
{
    while (!Path.empty())
    {
        // lstat looks at the link itself, where stat would follow it. For "/a/b/c.wav" the loop
        // tests that path, then "/a/b", then "/a". A part that does not exist is passed over.
        struct stat Status{};
        if (lstat(Path.c_str(), &Status) == 0 && S_ISLNK(Status.st_mode))
            return true;
        const size_t Cut = Path.find_last_of("/\\");
        std::string Above = Cut == std::string::npos ? std::string() : Path.substr(0, Cut);
        if (Above == Path)
            break;
        Path = std::move(Above);
    }
    return false;
}

// Empty when the format chunk is acceptable.
const char* CheckFormat(std::span<const uint8_t> Chunk)
{
    if (Chunk.size() < 16 || hv::ZvkReadLeU16(Chunk, 0) != 1 || hv::ZvkReadLeU16(Chunk, 14) != 16)
        return "16-bit PCM WAV only";
    const uint32_t Channels = hv::ZvkReadLeU16(Chunk, 2);
    const uint32_t SampleRate = hv::ZvkReadLeU32(Chunk, 4);
    if ((Channels != 1 && Channels != 2) || SampleRate < 8000 || SampleRate > 96000)
        return "Use mono/stereo at 8-96 kHz";
    // For 44100 Hz stereo the block must be 4 bytes and the byte rate 176400. The rate is already
    // capped at 96000, so the product cannot overflow.
    if (hv::ZvkReadLeU16(Chunk, 12) != Channels * 2 || hv::ZvkReadLeU32(Chunk, 8) != Channels * SampleRate * 2)
        return "Invalid PCM alignment";
    return "";
}
}

std::string ZvkGetCustomSoundsDir()
{
    return hv::ZvkJoinPath(hv::ZvkProfileDir(), "Sounds/Custom");
}

bool ZvkDecodeCustomWav(std::span<const uint8_t> Bytes, FZvkPcmSound& OutSound, std::string& OutError)
{
    OutSound = {};
    OutError.clear();
    if (Bytes.size() > static_cast<size_t>(MaxWavBytes))
        return Fail(OutSound, OutError, "WAV is larger than 4 MB");
    if (Bytes.size() < 12 || !HasId(Bytes, 0, "RIFF") || !HasId(Bytes, 8, "WAVE"))
        return Fail(OutSound, OutError, "Invalid WAV");
    if (Bytes.size() < 20)
        return Fail(OutSound, OutError, "Missing WAV format");
    bool bSawFormat = false;
    size_t At = 12;
    while (At + 8 <= Bytes.size())
    {
        const uint64_t Size = hv::ZvkReadLeU32(Bytes, At + 4);
        // Compared with the bytes that remain, which cannot wrap because the loop condition has
        // made room for the 8-byte chunk header.
        if (Size > Bytes.size() - At - 8)
            return Fail(OutSound, OutError, "Truncated WAV");
        if (HasId(Bytes, At, "fmt "))
        {
            if (const std::string_view Problem = CheckFormat(Bytes.subspan(At + 8, Size)); !Problem.empty())
                return Fail(OutSound, OutError, std::string(Problem));
            bSawFormat = true;
        }
        // Chunks are padded to an even length: a 5-byte chunk advances 8 + 5 + 1 = 14. If the last
        // pad byte is absent, At passes the end and the loop stops.
        At += 8 + Size + (Size & 1);
    }
    if (!bSawFormat)
        return Fail(OutSound, OutError, "Missing WAV format");
    FZvkPcmSound Parsed;
    std::string ParseError;
    if (!ZvkParseRiffSound(Bytes, Parsed, ParseError))
        return Fail(OutSound, OutError, ParseError);
    // Samples are counted over all channels, so 44100 Hz stereo keeps 44100 x 2 x 6 = 529200, and
    // the cut falls between whole frames.
    const size_t Kept = static_cast<size_t>(Parsed.SampleRate) * static_cast<size_t>(Parsed.Channels) * KeptSeconds;
    if (Parsed.Samples.size() > Kept)
        Parsed.Samples.resize(Kept);
    if (Parsed.Samples.empty())
        return Fail(OutSound, OutError, "Empty WAV");
    OutSound = std::move(Parsed);
    return true;
}

bool ZvkLoadCustomWav(std::string_view FileName, FZvkPcmSound& OutSound, std::string& OutError)
{
    OutSound = {};
    OutError.clear();
    if (!ZvkIsValidCustomWavName(FileName))
        return Fail(OutSound, OutError, "Choose a bare WAV filename");
    const std::string Path = hv::ZvkJoinPath(ZvkGetCustomSoundsDir(), FileName);
    // Tested on every load, ahead of the cache, so a decoded entry cannot answer for a path that
    // has since become a link.
    if (CrossesLink(Path))
        return Fail(OutSound, OutError, "Linked/reparse paths are not allowed");
    std::error_code Error;
    if (!std::filesystem::is_regular_file(Path, Error))
        return Fail(OutSound, OutError, "WAV not found");
    const int64_t Size = static_cast<int64_t>(std::filesystem::file_size(Path, Error));
    // On an error file_size returns the largest unsigned value, so Size means nothing until this
    // test has passed.
    if (Error)
        return Fail(OutSound, OutError, "Cannot read WAV");
    if (Size > MaxWavBytes)
        return Fail(OutSound, OutError, "WAV is larger than 4 MB");
    hv::FZvkDateTime Modified;
    hv::ZvkFileModifiedTime(Path, Modified);

    auto& Cache = WavCache();
    const std::string Key = hv::ZvkLowerAscii(Path);
    // Both stamps must match, otherwise the file is decoded again and its entry replaced. A cached
    // failure is reported again without reading the file.
    if (const auto Found = Cache.find(Key); Found != Cache.end() && Found->second.ModifiedTime == Modified && Found->second.Size == Size)
    {
        OutSound = Found->second.Sound;
        OutError = Found->second.Error;
        return OutError.empty();
    }
    FZvkCustomWavEntry Entry{Path, Modified, Size, {}, {}};
    std::vector<uint8_t> Bytes;
    if (hv::ZvkReadFile(Path, MaxWavBytes, Bytes) != hv::EZvkFileRead::Read)
        Entry.Error = "Cannot read WAV";
    else
        ZvkDecodeCustomWav(Bytes, Entry.Sound, Entry.Error);
    // At 48 entries the whole cache is dropped, so it never grows past that and needs no record of
    // use.
    if (Cache.size() >= MaxCacheEntries)
        Cache.clear();
    // Copied out first, because the move into the cache empties Entry.
    OutSound = Entry.Sound;
    OutError = Entry.Error;
    Cache[Key] = std::move(Entry);
    return OutError.empty();
}

void ZvkClearCustomWavCache()
{
    WavCache().clear();
}

size_t ZvkCustomWavCacheSize()
{
    return WavCache().size();
}
