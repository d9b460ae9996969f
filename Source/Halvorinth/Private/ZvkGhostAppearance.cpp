/*
 * Keeps a ghost's character and gun in a small JSON file beside its replay, tied to the replay by
 * the SHA-256 of its bytes. Save hashes the replay first, so the replay must be complete by then;
 * if it changes later, loading no longer accepts the side file. Loading starts from the defaults
 * and replaces each field only when that field passes its own check.
 */
#include "ZvkGhostAppearance.h"

#include "ZvkContentHashes.h"
#include "ZvkFileSystem.h"
#include "ZvkGuid.h"
#include "ZvkJson.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
constexpr int64_t MostAppearanceBytes = 1024;
constexpr size_t MostCharacterChars = 24;

std::string AppearancePathOf(const std::string& ReplayPath)
{
    return ReplayPath + ".appearance.json";
}

// An empty result covers both a failed read and an empty file; Save gives up on it.
std::string FileSha256(const std::string& Path)
{
    std::vector<uint8_t> Bytes;
    if (ZvkReadFile(Path, INT64_MAX, Bytes) != EZvkFileRead::Read || Bytes.empty())
        return {};
    return ZvkSha256Hex(Bytes.data(), static_cast<int64_t>(Bytes.size()));
}

// Lets through -1, 0 and 4 to 11; others become 0, so 3 and 12 both give 0.
int32_t CheckedGun(int32_t Gun)
{
    return Gun == -1 || Gun == 0 || (Gun >= 4 && Gun <= 11) ? Gun : 0;
}
}

bool FZvkGhostAppearance::Save(const std::string& ReplayPath) const
{
    const std::string Digest = FileSha256(ReplayPath);
    if (Digest.empty())
        return false;
    FZvkJson Object = FZvkJson::object();
    Object["character"] = Character;
    Object["gun"] = CheckedGun(Gun);
    Object["version"] = 1;
    Object["sha256"] = Digest;
    std::string Text;
    if (!ZvkSerializeJson(Object, Text))
        return false;
    const std::string Target = AppearancePathOf(ReplayPath);
    // A new GUID keeps two saves for one replay from writing to the same temporary file.
    const std::string Temporary = Target + ".tmp-" + FZvkGuid::NewGuid().ToDigits();
    // The target is replaced only after the write succeeded; if either step fails, the temporary
    // is deleted below.
    if (ZvkWriteFileDurably(Temporary, Text.data(), Text.size()) && ZvkReplaceFile(Temporary, Target))
        return true;
    ZvkDeleteFile(Temporary);
    return false;
}

FZvkGhostAppearance ZvkLoadGhostAppearance(const std::string& ReplayPath)
{
    FZvkGhostAppearance Appearance;
    std::vector<uint8_t> Bytes;
    if (ZvkReadFile(AppearancePathOf(ReplayPath), MostAppearanceBytes, Bytes) != EZvkFileRead::Read || Bytes.empty())
        return Appearance;
    FZvkJson Object;
    if (!ZvkParseJson(std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()), Object) || !Object.is_object())
        return Appearance;
    // A side file belongs to the bytes it was written for.
    const auto Digest = Object.find("sha256");
    if (Digest == Object.end() || !Digest->is_string() || Digest->get<std::string>() != FileSha256(ReplayPath))
        return Appearance;
    if (const auto Character = Object.find("character");
        Character != Object.end() && Character->is_string() && Character->get<std::string>().size() <= MostCharacterChars)
        Appearance.Character = Character->get<std::string>();
    if (const auto Gun = Object.find("gun"); Gun != Object.end() && Gun->is_number())
    {
        const double Value = Gun->get<double>();
        // The range test comes before the cast, since converting a double that does not fit is
        // undefined. 5.5 leaves the default gun, 7.0 gives 7 and 50 becomes 0 in CheckedGun.
        if (std::isfinite(Value) && Value == std::floor(Value) && std::fabs(Value) < 100.0)
            Appearance.Gun = CheckedGun(static_cast<int32_t>(Value));
    }
    return Appearance;
}
