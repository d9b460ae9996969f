/*
 * Stores the character and gun of a ghost in a small JSON side file next to its replay, and reads
 * them back. The side file carries the SHA-256 of the replay, and reading compares it with the
 * digest of the replay at hand, so an appearance applies only to the exact bytes it was saved for.
 * When anything doesn't fit, the loaders return a default appearance rather than an error.
 */
#include "Game/Profile/Public/ZvkGhostAppearance.h"

#include "Game/Profile/Public/ZvkCharacters.h"
#include "Game/Profile/Public/ZvkContentHashes.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace
{
constexpr int64_t MostAppearanceBytes = 1024;
constexpr size_t MostCharacterChars = 24;
constexpr size_t DigestPiece = 64 * 1024;

std::string AppearancePathOf(const std::string& ReplayPath)
{
    return ReplayPath + ".appearance.json";
}

// Lets -1, 0 and 4 to 11 through and turns any other number into 0, so 3 and 12 both become 0.
int32_t CheckedGun(int32_t Gun)
{
    return Gun == -1 || Gun == 0 || (Gun >= 4 && Gun <= 11) ? Gun : 0;
}

// unique_ptr calls this only for a file that did open, so fclose never gets null.
struct FCloseFile
{
    void operator()(std::FILE* File) const { std::fclose(File); }
};
}

hv::FZvkJson FZvkGhostAppearance::ToJson() const
{
    hv::FZvkJson Object = hv::FZvkJson::object();
    Object["character"] = ZvkCanonicalCharacterId(Character);
    Object["gun"] = CheckedGun(Gun);
    return Object;
}

// The two fields are judged apart: a bad one keeps its default and the other is still taken.
FZvkGhostAppearance FZvkGhostAppearance::FromJson(const hv::FZvkJson* Object)
{
    FZvkGhostAppearance Appearance;
    if (!Object || !Object->is_object())
        return Appearance;
    if (const auto Character = Object->find("character");
        Character != Object->end() && Character->is_string() && Character->get<std::string>().size() <= MostCharacterChars)
        Appearance.Character = ZvkCanonicalCharacterId(Character->get<std::string>());
    if (const auto Gun = Object->find("gun"); Gun != Object->end() && Gun->is_number())
    {
        const double Value = Gun->get<double>();
        // The range test comes before the cast, because casting a double that int32_t cannot hold
        // is undefined. 4.0 passes as 4, while 4.5 is ignored.
        if (std::isfinite(Value) && Value == std::floor(Value) && std::fabs(Value) < 100.0)
        {
            const int32_t Whole = static_cast<int32_t>(Value);
            // A number CheckedGun would change is dropped, which leaves the default in place.
            if (CheckedGun(Whole) == Whole)
                Appearance.Gun = Whole;
        }
    }
    return Appearance;
}

// Hashes the file piece by piece, so its size doesn't decide the memory used. Empty text means it
// was missing, empty or unreadable.
std::string ZvkSha256OfFile(const std::string& Path)
{
    // fopen of a FIFO would wait for a writer for good.
    if (!hv::ZvkFileExists(Path))
        return {};
    const std::unique_ptr<std::FILE, FCloseFile> File(std::fopen(Path.c_str(), "rb"));
    if (!File)
        return {};
    FZvkSha256 Digest;
    std::vector<uint8_t> Piece(DigestPiece);
    int64_t Total = 0;
    for (;;)
    {
        const size_t Read = std::fread(Piece.data(), 1, Piece.size(), File.get());
        if (Read > 0)
        {
            Digest.Update(Piece.data(), static_cast<int64_t>(Read));
            Total += static_cast<int64_t>(Read);
        }
        if (Read < Piece.size())
            break;
    }
    // A short read ends the loop at the end of the file and on an error alike; only ferror tells
    // them apart, and a digest of half a file must not get out.
    if (std::ferror(File.get()) || Total == 0)
        return {};
    return Digest.FinalHex();
}

FZvkGhostAppearance ZvkReadGhostAppearanceFile(const std::string& ReplayPath, const std::string& ReplayDigest)
{
    if (ReplayDigest.empty())
        return {};
    std::vector<uint8_t> Bytes;
    if (hv::ZvkReadFile(AppearancePathOf(ReplayPath), MostAppearanceBytes, Bytes) != hv::EZvkFileRead::Read || Bytes.empty())
        return {};
    hv::FZvkJson Object;
    if (!hv::ZvkParseJson(std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()), Object) || !Object.is_object())
        return {};
    // A side file left by an older replay of the same name never applies.
    const auto Version = Object.find("version");
    if (Version == Object.end() || !Version->is_number() || Version->get<double>() != 1.0)
        return {};
    const auto Digest = Object.find("sha256");
    if (Digest == Object.end() || !Digest->is_string() || !hv::ZvkEqualsIgnoreCase(Digest->get<std::string>(), ReplayDigest))
        return {};
    return FZvkGhostAppearance::FromJson(&Object);
}

FZvkGhostAppearance ZvkLoadGhostAppearance(const std::string& ReplayPath)
{
    // Looking at the side file's size first spares hashing the whole replay when there is no
    // appearance to load.
    const int64_t Size = hv::ZvkFileSize(AppearancePathOf(ReplayPath));
    if (Size < 1 || Size > MostAppearanceBytes)
        return {};
    return ZvkReadGhostAppearanceFile(ReplayPath, ZvkSha256OfFile(ReplayPath));
}

// For a caller that already holds the replay's bytes; the replay isn't read from disk again.
FZvkGhostAppearance ZvkLoadGhostAppearanceForBytes(const std::string& ReplayPath, const std::vector<uint8_t>& ReplayBytes)
{
    if (ReplayBytes.empty())
        return {};
    return ZvkReadGhostAppearanceFile(ReplayPath, ZvkSha256Hex(ReplayBytes.data(), static_cast<int64_t>(ReplayBytes.size())));
}

bool FZvkGhostAppearance::Serialize(const std::string& ReplayDigest, std::string& OutText) const
{
    if (ReplayDigest.empty())
        return false;
    hv::FZvkJson Object = ToJson();
    Object["version"] = 1;
    Object["sha256"] = ReplayDigest;
    return hv::ZvkSerializeJson(Object, OutText);
}

// The replay must already be in place and complete, since its digest goes into the side file. If
// it can't be hashed, Serialize refuses the empty digest and nothing is written.
bool FZvkGhostAppearance::Save(const std::string& ReplayPath) const
{
    std::string Text;
    if (!Serialize(ZvkSha256OfFile(ReplayPath), Text))
        return false;
    return hv::ZvkReplaceFileWith(AppearancePathOf(ReplayPath), Text.data(), Text.size()) == hv::EZvkFileReplace::Replaced;
}
