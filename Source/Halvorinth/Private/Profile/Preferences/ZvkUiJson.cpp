/*
 * Reads ui.json from a profile folder and merges single changed values into it. A write reads the
 * file afresh, applies the changes to a copy and hands the digest of that read to the writer,
 * trying again when the write fails.
 */
#include "Game/Profile/Public/ZvkUiJson.h"

#include "Game/Profile/Public/ZvkProfileFiles.h"

#include <filesystem>

namespace
{
// Another writer may change the file between the read and the write.
constexpr int WriteAttempts = 3;

std::string UiJsonPath(const std::string& ProfileDir)
{
    return (std::filesystem::path(ProfileDir) / "ui.json").string();
}
}

// Null covers every case without a usable object, and the reader's error text is dropped, so
// callers cannot tell the causes apart.
std::shared_ptr<hv::FZvkJson> ZvkReadUiJson(const std::string& ProfileDir)
{
    std::shared_ptr<hv::FZvkJson> Object;
    std::string Digest, Error;
    bool bMalformed = false;
    if (!ZvkReadProfileJson(UiJsonPath(ProfileDir), ZvkUiSettingsFileLimit, Object, Digest, bMalformed, Error) || bMalformed ||
        !Object || !Object->is_object())
        return nullptr;
    return Object;
}

// A null value in Changes removes its key; keys not named in Changes keep what the file holds.
bool ZvkWriteUiValues(const std::string& ProfileDir, const hv::FZvkJson& Changes, std::string& OutError)
{
    OutError.clear();
    const std::string Path = UiJsonPath(ProfileDir);
    for (int Attempt = 0; Attempt < WriteAttempts; ++Attempt)
    {
        std::shared_ptr<hv::FZvkJson> Object;
        std::string Digest;
        bool bMalformed = false;
        // A failed read or a damaged file ends the call at once; only a failed write leads to
        // another attempt.
        if (!ZvkReadProfileJson(Path, ZvkUiSettingsFileLimit, Object, Digest, bMalformed, OutError))
            return false;
        if (bMalformed || (Object && !Object->is_object()))
        {
            OutError = "ui.json is damaged, so it was left as it is.";
            return false;
        }
        hv::FZvkJson Settings = Object ? *Object : hv::FZvkJson::object();
        for (const auto& [Key, Value] : Changes.items())
        {
            if (Value.is_null())
                Settings.erase(Key);
            else
                Settings[Key] = Value;
        }
        if (ZvkWriteProfileJson(Path, Settings, ZvkUiSettingsFileLimit, Digest, OutError))
        {
            OutError.clear();
            return true;
        }
    }
    // Reached after three failed writes.
    return false;
}
