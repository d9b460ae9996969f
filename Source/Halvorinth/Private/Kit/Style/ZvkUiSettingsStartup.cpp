/*
 * Reads and writes the boot and sign-in values in a profile folder's ui.json. The readers take a
 * value only when its key exists with the right type, so anything else leaves the default
 * standing. The writers pass an object holding just the changed keys to ZvkWriteUiValues and, once
 * that succeeds, have the process-wide store take up the file. A damaged file reads as defaults
 * for the boot settings but is an error for the sign-in settings.
 */
#include "Game/Kit/Public/ZvkUiSettingsStartup.h"

#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"
#include "Game/Profile/Public/ZvkUiJson.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Ui/Text/ZvkUtf8.h"

#include <filesystem>
#include <memory>

namespace
{
constexpr const char* DamagedSentence = "UI settings are damaged; the file was left unchanged.";
constexpr size_t MaxServerLength = 256;

// Null for a missing file as well as a damaged one; bDamaged tells them apart.
std::shared_ptr<hv::FZvkJson> ReadUiJson(const std::string& ProfileFolder, bool& bDamaged)
{
    std::shared_ptr<hv::FZvkJson> Stored = ZvkReadUiJson(ProfileFolder);
    std::error_code Failed;
    // The error_code overload keeps exists from throwing. If the check itself fails it returns
    // false, and the file counts as missing, not damaged.
    bDamaged = !Stored && std::filesystem::exists(std::filesystem::path(ProfileFolder) / "ui.json", Failed);
    return Stored;
}

// The process-wide store keeps its copy in step with what was written.
void TellStore(const std::string& ProfileFolder)
{
    FZvkUiSettings::Get().TakeFileChanges(ProfileFolder);
}
}

bool ZvkIsBootAnimationName(std::string_view Text)
{
    for (const char* Name : {"auto", "full", "fast", "off"})
        if (hv::ZvkEqualsIgnoreCase(Text, Name))
            return true;
    return false;
}

// Letter case is ignored: "off" gives 2, "fast" gives 1, and "auto" gives 0 until bBootSeen is set
// and 1 after that. Unknown text falls through to 0, like "full".
uint8_t ZvkBootModeFromSetting(std::string_view BootAnimation, bool bBootSeen)
{
    if (hv::ZvkEqualsIgnoreCase(BootAnimation, "off"))
        return 2;
    if (hv::ZvkEqualsIgnoreCase(BootAnimation, "fast") || (hv::ZvkEqualsIgnoreCase(BootAnimation, "auto") && bBootSeen))
        return 1;
    return 0;
}

FZvkBootSettings ZvkReadBootSettings(const std::string& ProfileFolder)
{
    FZvkBootSettings Settings;
    bool bDamaged = false;
    const std::shared_ptr<hv::FZvkJson> Stored = ReadUiJson(ProfileFolder, bDamaged);
    if (!Stored)
        return Settings;
    // An unknown name is dropped here, so the caller gets the default.
    if (const auto Animation = Stored->find("bootAnimation");
        Animation != Stored->end() && Animation->is_string() && ZvkIsBootAnimationName(Animation->get<std::string>()))
        Settings.BootAnimation = Animation->get<std::string>();
    if (const auto Seen = Stored->find("bootSeen"); Seen != Stored->end() && Seen->is_boolean())
        Settings.bBootSeen = Seen->get<bool>();
    return Settings;
}

bool ZvkMarkBootSeen(const std::string& ProfileFolder, std::string& OutError)
{
    OutError.clear();
    // A flag that is already set ends the call without another write.
    if (ZvkReadBootSettings(ProfileFolder).bBootSeen)
        return true;
    hv::FZvkJson Changes = hv::FZvkJson::object();
    Changes["bootSeen"] = true;
    if (!ZvkWriteUiValues(ProfileFolder, Changes, OutError))
        return false;
    TellStore(ProfileFolder);
    return true;
}

bool ZvkReadSignInSettings(const std::string& ProfileFolder, FZvkSignInSettings& OutSettings, std::string& OutError)
{
    OutSettings = FZvkSignInSettings();
    OutError.clear();
    bool bDamaged = false;
    const std::shared_ptr<hv::FZvkJson> Stored = ReadUiJson(ProfileFolder, bDamaged);
    if (bDamaged)
    {
        OutError = DamagedSentence;
        return false;
    }
    // A missing file is a success with the defaults.
    if (!Stored)
        return true;
    if (const auto Auto = Stored->find("autoSignIn"); Auto != Stored->end() && Auto->is_boolean())
        OutSettings.bAutoSignIn = Auto->get<bool>();
    if (const auto Server = Stored->find("signInServer"); Server != Stored->end() && Server->is_string())
        OutSettings.SignInServer = Server->get<std::string>();
    return true;
}

bool ZvkWriteSignInSettings(const std::string& ProfileFolder, const FZvkSignInSettings& Settings, std::string& OutError)
{
    OutError.clear();
    // The starts hold one more entry than there are characters.
    if (hv::CodePointStarts(Settings.SignInServer).size() > MaxServerLength + 1)
    {
        // The limit counts code points, not bytes: 256 characters give 257 starts and pass, 257
        // give 258 and are refused before the file is touched.
        OutError = "Server address is too long.";
        return false;
    }
    bool bDamaged = false;
    // Only the damage flag is wanted; a missing file passes and the write goes ahead.
    ReadUiJson(ProfileFolder, bDamaged);
    if (bDamaged)
    {
        OutError = DamagedSentence;
        return false;
    }
    hv::FZvkJson Changes = hv::FZvkJson::object();
    Changes["autoSignIn"] = Settings.bAutoSignIn;
    Changes["signInServer"] = Settings.SignInServer;
    if (!ZvkWriteUiValues(ProfileFolder, Changes, OutError))
    {
        // A write can fail without a message, so this makes sure false comes with one.
        if (OutError.empty())
            OutError = DamagedSentence;
        return false;
    }
    TellStore(ProfileFolder);
    return true;
}
