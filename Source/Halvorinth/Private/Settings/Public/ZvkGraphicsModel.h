#pragma once

#include "Game/Profile/Public/ZvkPreferences.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class FZvkMenuPending;

// The Graphics page without its widgets: the resolution choices and the
// prompt that keeps a new display mode only when the player says so.

struct FZvkResolution
{
    int32_t Width = 0;
    int32_t Height = 0;

    friend bool operator==(const FZvkResolution&, const FZvkResolution&) = default;
    friend auto operator<=>(const FZvkResolution&, const FZvkResolution&) = default;
};

// The display's sizes, the five common ones and the pending one, each once,
// smallest width first (then height), kept within 640-7680 × 480-4320.
std::vector<FZvkResolution> ZvkBuildResolutionList(const std::vector<FZvkResolution>& DisplaySizes, const FZvkPreferences& Pending);
// "1920 × 1080".
std::string ZvkResolutionLabel(const FZvkResolution& Size);
// The entry of the pending size, -1 when the list has none.
int32_t ZvkResolutionIndex(const std::vector<FZvkResolution>& List, const FZvkPreferences& Pending);
// False for an index outside the list or the size already pending.
bool ZvkSetResolutionIndex(FZvkPreferences& Pending, const std::vector<FZvkResolution>& List, int32_t Index);
bool ZvkSetResolutionIndex(FZvkMenuPending& Menu, const std::vector<FZvkResolution>& List, int32_t Index);

// What of the preferences sets the window up.
struct FZvkDisplayChoice
{
    FZvkResolution Size;
    bool bFullscreen = true;
    bool bVsync = false;

    friend bool operator==(const FZvkDisplayChoice&, const FZvkDisplayChoice&) = default;
};

FZvkDisplayChoice ZvkDisplayChoiceOf(const FZvkPreferences& Preferences);
void ZvkSetDisplayChoice(FZvkPreferences& Preferences, const FZvkDisplayChoice& Choice);
// A new size or mode may leave the player with a blank screen, so it waits
// for a yes; vsync alone does not.
bool ZvkDisplayChangeNeedsConfirm(const FZvkDisplayChoice& Before, const FZvkDisplayChoice& After);

// Sets the app's running window to the choice (full screen as the
// borderless desktop window); true with no window to change.
bool ZvkPushDisplayToLiveWindow(const FZvkDisplayChoice& Choice, std::string& OutError);

inline constexpr double ZvkKeepDisplaySeconds = 15.0;

// After a display change: the player keeps it, or it goes back on Revert
// or when the count-down runs out without an answer. Time comes from the
// caller, in seconds of a monotonic clock.
class FZvkKeepDisplayCountdown
{
public:
    enum class EOutcome : uint8_t
    {
        None,
        Kept,
        Reverted,
    };

    void Start(const FZvkDisplayChoice& Previous, double NowSeconds, double Seconds = ZvkKeepDisplaySeconds);
    bool IsActive() const { return bActive; }
    // The whole seconds left, rounded up: 2.1 shows 3, 0.2 shows 1.
    int32_t SecondsLeft(double NowSeconds) const;
    // "Keep these display settings? They go back in %d s."
    std::string PromptText(double NowSeconds) const;
    // Reverted once, when the time has run out; None before and after.
    EOutcome Tick(double NowSeconds);
    EOutcome Keep();
    EOutcome Revert();
    // What a revert puts back.
    const FZvkDisplayChoice& Previous() const { return Before; }

private:
    FZvkDisplayChoice Before;
    double Deadline = 0.0;
    bool bActive = false;
};

// The Quake III folder row. A typed folder loses its surrounding white
// space; a folder that differs only in letter case changes nothing. False
// when nothing changed.
bool ZvkCommitQ3FolderText(FZvkPreferences& Pending, std::string_view Typed);
// A folder from the chooser, as it came.
bool ZvkChooseQ3Folder(FZvkPreferences& Pending, std::string_view Chosen);
// The line under the row: found by itself, found here, or not a Quake III folder.
std::string ZvkQ3FolderCheckText(const std::string& Folder);
