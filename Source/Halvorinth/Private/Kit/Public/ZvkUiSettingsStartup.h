#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The start-up keys of ui.json: how the boot screen runs and whether the
// sign-in window signs in by itself. Each writer changes only its own keys.

// "auto", "full", "fast" or "off", letter case ignored.
bool ZvkIsBootAnimationName(std::string_view Text);
// 0 full, 1 fast, 2 off; "auto" is fast once a boot screen was seen, and
// any other text is full.
uint8_t ZvkBootModeFromSetting(std::string_view BootAnimation, bool bBootSeen);

struct FZvkBootSettings
{
    std::string BootAnimation = "auto";
    bool bBootSeen = false;
};
// A missing, damaged or unknown value keeps its default.
FZvkBootSettings ZvkReadBootSettings(const std::string& ProfileFolder);
// Writes bootSeen true when it is not yet; every other key stays.
bool ZvkMarkBootSeen(const std::string& ProfileFolder, std::string& OutError);

struct FZvkSignInSettings
{
    bool bAutoSignIn = false;
    // Kept with the setting and written back as it was read.
    std::string SignInServer;
};
// Defaults for a missing file; false, with the defaults, for a damaged one.
bool ZvkReadSignInSettings(const std::string& ProfileFolder, FZvkSignInSettings& OutSettings, std::string& OutError);
// Writes both keys and keeps the others; a damaged file is left as it is.
bool ZvkWriteSignInSettings(const std::string& ProfileFolder, const FZvkSignInSettings& Settings, std::string& OutError);
