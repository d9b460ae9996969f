#pragma once

#include "Game/Profile/Public/UiSettings/ZvkUiSoundCatalog.h"
#include "Platform/Public/Services/ZvkJson.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// Where a desktop window was last left, under its window id's text.
struct FZvkSavedWindowPosition
{
    std::string Id;
    double X = 0.0;
    double Y = 0.0;
    friend bool operator==(const FZvkSavedWindowPosition&, const FZvkSavedWindowPosition&) = default;
};

// The ui.json values of the interface: motion, the interface font, the
// name tone of player-name lists, the event sounds, the stored values of
// three console variables and the switches of the scoreboard and emoji.
struct FZvkUiSettingsData
{
    // Window and taskbar motion allowed.
    bool bAnimateWindows = true;
    // The player asked for reduced motion.
    bool bReduceMotion = false;
    // 1 to 32 characters; matched against the name tones' ids.
    std::string NameTone = "night";
    FZvkUiSoundSettings Sounds;
    // con_timestamps: the console rows show when each line arrived.
    bool bConsoleTimestamps = false;
    // cg_fovAspectAdjust.
    bool bFovAspectAdjust = true;
    // s_muteWhenUnfocused: -1 when not stored, else 0 or 1.
    int32_t MuteWhenUnfocused = -1;
    // "xolonium" or "classic".
    std::string InterfaceFont = "xolonium";
    // The emoji picker's recent row: at most 8, each 1 to 128 characters,
    // no two alike.
    std::vector<std::string> RecentEmoji;
    // 0 to 2; kept and written back.
    int32_t Wallpaper = 0;
    // The scoreboard shows while its key is held; else the key toggles it.
    bool bScoreboardHold = true;
    bool bScoreboardFitAll = false;
    bool bSessionQuickExpanded = false;
    // windowPositions: one entry per id, ids matched without regard to case.
    std::vector<FZvkSavedWindowPosition> WindowPositions;
};

const FZvkSavedWindowPosition* ZvkFindWindowPosition(const FZvkUiSettingsData& Data, std::string_view Id);
// Replaces the entry of Id (matched without regard to case) or adds one.
void ZvkSetWindowPosition(FZvkUiSettingsData& Data, std::string_view Id, double X, double Y);

// Values that fail their rule keep the default; unknown event keys, presets
// the event does not offer and file names that fail the name rule are dropped.
FZvkUiSettingsData ZvkUiSettingsFromJson(const hv::FZvkJson& UiJson);

// The two choices the interface's motion follows.
struct FZvkUiMotionChoices
{
    bool bAnimateWindows = true;
    bool bReduceMotion = false;
};

// The process-wide ui.json store: read from the profile folder on first
// use; a missing or damaged file leaves the defaults.
class FZvkUiSettings
{
public:
    static FZvkUiSettings& Get();
    // A store of its own on another folder.
    explicit FZvkUiSettings(std::string ProfileDir);

    FZvkUiSettingsData Current();
    // What Current() holds for the motion, without a copy of the rest: the
    // interface asks for it several times a frame.
    FZvkUiMotionChoices MotionChoices();
    // Reads the file again. True when it was read (missing or damaged
    // included: the defaults); false with the reader's message when it
    // could not be, and the defaults stand.
    bool Load(std::string* OutError = nullptr);
    // Writes the keys whose value differs from what this store last read or
    // wrote into the file as it is now; keys another game instance changed
    // meanwhile, and keys this game does not know, survive. A damaged file
    // is copied aside first and then replaced. On success the current value
    // is the file's content as written; on failure nothing changes.
    bool Save(const FZvkUiSettingsData& NewData, std::string& OutError);
    // Saves the current value with no window positions.
    bool ClearWindowPositions(std::string& OutError);
    // Once after a save replaced a damaged file: where the damaged file
    // was kept. Empty otherwise.
    std::string TakeNotice();
    // For writers that change ui.json by themselves: the store reads the
    // file again when it is the file of ProfileDir.
    void TakeFileChanges(const std::string& ProfileDir);
    // After the settings window saved ui.json.
    void Replace(FZvkUiSettingsData Data);

private:
    bool LoadLocked(std::string* OutError);

    std::mutex Lock;
    const std::string ProfileDir;
    FZvkUiSettingsData Data;
    // The file's content as this store last read or wrote it.
    FZvkUiSettingsData Written;
    bool bLoaded = false;
    std::string Notice;
};
