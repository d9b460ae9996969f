#pragma once

#include "Platform/Public/Services/ZvkFolderWatch.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// GTK desktops keep their "animations" switch as gtk-enable-animations in
// the [Settings] group of gtk-4.0/settings.ini or gtk-3.0/settings.ini under
// the user's configuration folder.

// The switch as one settings.ini holds it; none when the file is absent,
// unreadable, oversized or does not set it to a boolean.
std::optional<bool> ZvkReadGtkEnableAnimations(const std::string& SettingsIniPath);

// True when the GTK settings under ConfigHome switch animations off; the
// gtk-4.0 file decides where it sets the switch, else the gtk-3.0 one.
bool ZvkGtkDisablesAnimations(const std::string& ConfigHome);

// ZvkGtkDisablesAnimations for a caller that asks every frame: the files
// are read again only when the folder asked about changes, or the system
// tells of a change to them; where it tells nothing, when a file's
// presence, size or time of writing has changed since the last answer.
class FZvkGtkAnimationWatch
{
public:
    bool DisablesAnimations(const std::string& ConfigHome);

private:
    bool HasChanged(const std::string& ConfigHome);

    struct FStamp
    {
        bool bPresent = false;
        std::uintmax_t Size = 0;
        std::filesystem::file_time_type Written{};
        friend bool operator==(const FStamp&, const FStamp&) = default;
    };
    static FStamp StampOf(const std::string& Path);

    bool bKnown = false;
    std::string Home;
    // The configuration folder, its GTK folders and their settings files,
    // while the system tells of their changes.
    hv::FZvkFolderWatch Changes;
    bool bNotified = false;
    // The gtk-4.0 file's, then the gtk-3.0 one's.
    FStamp Stamps[2];
    bool bDisables = false;
};

// $XDG_CONFIG_HOME when absolute, else ~/.config; empty without either.
std::string ZvkUserConfigHome();
