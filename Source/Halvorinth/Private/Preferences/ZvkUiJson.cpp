/*
 * Reads and changes the settings in a profile's ui.json. Readers fall back to defaults when the
 * file can't be used, while the writer refuses to replace a damaged one. A write merges the given
 * changes into a fresh read of the file, so that other settings survive, and starts over from a
 * new read if it fails.
 */
#include "Preferences/ZvkUiJson.h"

#include "Profile/ZvkProfileFiles.h"

#include <filesystem>

namespace
{
// Another writer may change the file between the read and the write.
constexpr int WriteAttempts = 3;

std::string UiJsonPath(const std::string& ProfileDir)
{
    return (std::filesystem::path(ProfileDir) / "ui.json").string();
}

// A whole number counts as a flag, with any value but 0 being true. Other types, such as text or
// 1.0, give the default.
bool ReadFlag(const FZvkJson& Object, const char* Key, bool bDefault)
{
    const auto Found = Object.find(Key);
    if (Found == Object.end())
        return bDefault;
    if (Found->is_boolean())
        return Found->get<bool>();
    if (Found->is_number_integer())
        return Found->get<int64_t>() != 0;
    return bDefault;
}
}

// Returns null alike for a failed read, malformed content and a root that isn't an object, so
// callers need only one test.
std::shared_ptr<FZvkJson> ZvkReadUiJson(const std::string& ProfileDir)
{
    std::shared_ptr<FZvkJson> Object;
    std::string Digest, Error;
    bool bMalformed = false;
    if (!ZvkReadProfileJson(UiJsonPath(ProfileDir), ZvkUiSettingsFileLimit, Object, Digest, bMalformed, Error) || bMalformed ||
        !Object || !Object->is_object())
        return nullptr;
    return Object;
}

FZvkUiConsoleValues ZvkReadUiConsoleValues(const std::string& ProfileDir)
{
    FZvkUiConsoleValues Values;
    const std::shared_ptr<FZvkJson> Object = ZvkReadUiJson(ProfileDir);
    if (!Object)
        return Values;
    Values.bFovAspectAdjust = ReadFlag(*Object, "fovAspectAdjust", Values.bFovAspectAdjust);
    Values.bConsoleTimestamps = ReadFlag(*Object, "consoleTimestamps", Values.bConsoleTimestamps);
    Values.MuteWhenUnfocused = ZvkUiMuteWhenUnfocused(*Object);
    return Values;
}

// Gives 1 or 0 for a clear setting and -1 for none. Unlike in ReadFlag, a number such as 2 is not
// taken as true but gives -1.
int32_t ZvkUiMuteWhenUnfocused(const FZvkJson& UiJson)
{
    const auto Mute = UiJson.find("muteWhenUnfocused");
    if (Mute == UiJson.end())
        return -1;
    if (Mute->is_boolean())
        return Mute->get<bool>() ? 1 : 0;
    if (Mute->is_number_integer())
    {
        const int64_t Value = Mute->get<int64_t>();
        return Value == 0 || Value == 1 ? static_cast<int32_t>(Value) : -1;
    }
    return -1;
}

// A null value in Changes removes its key; other values replace what is there. Keys not named in
// Changes are kept.
bool ZvkWriteUiValues(const std::string& ProfileDir, const FZvkJson& Changes, std::string& OutError)
{
    OutError.clear();
    const std::string Path = UiJsonPath(ProfileDir);
    for (int Attempt = 0; Attempt < WriteAttempts; ++Attempt)
    {
        std::shared_ptr<FZvkJson> Object;
        std::string Digest;
        bool bMalformed = false;
        // A failed read ends the call at once; only a failed write is tried again.
        if (!ZvkReadProfileJson(Path, ZvkUiSettingsFileLimit, Object, Digest, bMalformed, OutError))
            return false;
        if (bMalformed || (Object && !Object->is_object()))
        {
            OutError = "ui.json is damaged, so it was left as it is.";
            return false;
        }
        // Without an object from the read, the settings start empty and hold just the changes.
        FZvkJson Settings = Object ? *Object : FZvkJson::object();
        for (const auto& [Key, Value] : Changes.items())
        {
            if (Value.is_null())
                Settings.erase(Key);
            else
                Settings[Key] = Value;
        }
        // The digest belongs to the content just read, which is why each attempt reads again
        // instead of reusing the earlier one.
        if (ZvkWriteProfileJson(Path, Settings, ZvkUiSettingsFileLimit, Digest, OutError))
        {
            // An earlier attempt may have left its message here.
            OutError.clear();
            return true;
        }
    }
    // OutError still holds what the last write reported.
    return false;
}
