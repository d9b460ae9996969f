/*
 * Holds the rules behind the Graphics page as plain functions over the preferences, plus the
 * countdown of the keep-or-revert prompt. The setters return whether something really changed, and
 * the overload taking the menu uses that to mark the pending copy as edited. The countdown does
 * not read a clock or touch the display: its caller passes the time in, acts on the outcome and
 * fetches the previous choice to restore it.
 */
#include "Game/Settings/Public/ZvkGraphicsModel.h"

#include "Game/MainMenu/Public/ZvkMenuPending.h"
#include "Game/Quake3/Public/ZvkQ3Discovery.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>

// Joins the display's sizes, the common ones and the pending one, then sorts, drops doubles and
// cuts what is out of range. The pending size is included so that the current choice has an entry
// even if the display does not report it.
std::vector<FZvkResolution> ZvkBuildResolutionList(const std::vector<FZvkResolution>& DisplaySizes, const FZvkPreferences& Pending)
{
    std::vector<FZvkResolution> All = DisplaySizes;
    const FZvkResolution Extra[] = {
        {1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}, {3840, 2160}, {Pending.resolutionWidth, Pending.resolutionHeight},
    };
    for (const FZvkResolution& Size : Extra)
        if (std::find(All.begin(), All.end(), Size) == All.end())
            All.push_back(Size);
    std::sort(All.begin(), All.end());
    // Doubles within the display's own list are still there at this point; unique finds equal
    // neighbours only, so the sort must come first.
    All.erase(std::unique(All.begin(), All.end()), All.end());
    // Runs last and so covers the pending size too: one out of range gets no entry, and its index
    // is then -1.
    std::erase_if(All, [](const FZvkResolution& Size) {
        return Size.Width < 640 || Size.Width > 7680 || Size.Height < 480 || Size.Height > 4320;
    });
    return All;
}

std::string ZvkResolutionLabel(const FZvkResolution& Size)
{
    // The escaped bytes are the UTF-8 form of the multiplication sign.
    return std::to_string(Size.Width) + " \xC3\x97 " + std::to_string(Size.Height);
}

// Needs an exact match of width and height; -1 says that the list has no such entry.
int32_t ZvkResolutionIndex(const std::vector<FZvkResolution>& List, const FZvkPreferences& Pending)
{
    const auto Found = std::find(List.begin(), List.end(), FZvkResolution{Pending.resolutionWidth, Pending.resolutionHeight});
    return Found == List.end() ? -1 : static_cast<int32_t>(Found - List.begin());
}

bool ZvkSetResolutionIndex(FZvkPreferences& Pending, const std::vector<FZvkResolution>& List, int32_t Index)
{
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one.
    if (Index < 0 || static_cast<size_t>(Index) >= List.size())
        return false;
    const FZvkResolution& Size = List[Index];
    if (Size.Width == Pending.resolutionWidth && Size.Height == Pending.resolutionHeight)
        return false;
    Pending.resolutionWidth = Size.Width;
    Pending.resolutionHeight = Size.Height;
    return true;
}

// Marks the menu as edited only after a real change, so picking the current size again leaves it
// alone.
bool ZvkSetResolutionIndex(FZvkMenuPending& Menu, const std::vector<FZvkResolution>& List, int32_t Index)
{
    if (!ZvkSetResolutionIndex(Menu.PendingPreferences, List, Index))
        return false;
    Menu.MarkPendingEdited();
    return true;
}

FZvkDisplayChoice ZvkDisplayChoiceOf(const FZvkPreferences& Preferences)
{
    return {.Size = {Preferences.resolutionWidth, Preferences.resolutionHeight}, .bFullscreen = Preferences.fullscreen, .bVsync = Preferences.vsync};
}

void ZvkSetDisplayChoice(FZvkPreferences& Preferences, const FZvkDisplayChoice& Choice)
{
    Preferences.resolutionWidth = Choice.Size.Width;
    Preferences.resolutionHeight = Choice.Size.Height;
    Preferences.fullscreen = Choice.bFullscreen;
    Preferences.vsync = Choice.bVsync;
}

// Vsync is left out on purpose of the comparison: a change of it alone goes through without a
// prompt.
bool ZvkDisplayChangeNeedsConfirm(const FZvkDisplayChoice& Before, const FZvkDisplayChoice& After)
{
    return Before.Size != After.Size || Before.bFullscreen != After.bFullscreen;
}

// A negative duration counts as zero, so the next Tick at the same time already reverts. Starting
// again replaces both the remembered choice and the deadline.
void FZvkKeepDisplayCountdown::Start(const FZvkDisplayChoice& Previous, double NowSeconds, double Seconds)
{
    Before = Previous;
    Deadline = NowSeconds + std::max(0.0, Seconds);
    bActive = true;
}

int32_t FZvkKeepDisplayCountdown::SecondsLeft(double NowSeconds) const
{
    // Written as a negated comparison so that a time that is not a number also gives 0 and does
    // not reach the cast.
    if (!bActive || !(Deadline > NowSeconds))
        return 0;
    // Rounds up, so 0.8 s left reads as 1 and 0 appears only once the time is up.
    return static_cast<int32_t>(std::ceil(Deadline - NowSeconds));
}

std::string FZvkKeepDisplayCountdown::PromptText(double NowSeconds) const
{
    return "Keep these display settings? They go back in " + std::to_string(SecondsLeft(NowSeconds)) + " s.";
}

// Reports Reverted once, on the first call at or after the deadline. The flag is cleared first,
// while the previous choice stays readable for the caller.
FZvkKeepDisplayCountdown::EOutcome FZvkKeepDisplayCountdown::Tick(double NowSeconds)
{
    if (!bActive || NowSeconds < Deadline)
        return EOutcome::None;
    bActive = false;
    return EOutcome::Reverted;
}

FZvkKeepDisplayCountdown::EOutcome FZvkKeepDisplayCountdown::Keep()
{
    if (!bActive)
        return EOutcome::None;
    bActive = false;
    return EOutcome::Kept;
}

FZvkKeepDisplayCountdown::EOutcome FZvkKeepDisplayCountdown::Revert()
{
    if (!bActive)
        return EOutcome::None;
    bActive = false;
    return EOutcome::Reverted;
}

bool ZvkCommitQ3FolderText(FZvkPreferences& Pending, std::string_view Typed)
{
    // Trims by narrowing the view from both ends, so the text is copied only if it is stored.
    const auto IsSpace = [](char Letter) { return Letter == ' ' || Letter == '\t' || Letter == '\n' || Letter == '\r' || Letter == '\v' || Letter == '\f'; };
    while (!Typed.empty() && IsSpace(Typed.front()))
        Typed.remove_prefix(1);
    while (!Typed.empty() && IsSpace(Typed.back()))
        Typed.remove_suffix(1);
    return ZvkChooseQ3Folder(Pending, Typed);
}

// Takes the folder untrimmed. A match that ignores letter case keeps the stored spelling and
// reports no change.
bool ZvkChooseQ3Folder(FZvkPreferences& Pending, std::string_view Chosen)
{
    if (hv::ZvkEqualsIgnoreCase(Pending.q3Install, Chosen))
        return false;
    Pending.q3Install = std::string(Chosen);
    return true;
}

std::string ZvkQ3FolderCheckText(const std::string& Folder)
{
    // Empty is a valid setting of its own, so it is answered before any folder is looked at.
    if (Folder.empty())
        return "Empty: found by itself in the usual places (Steam, GOG, the CD's folder, DeFRaG).";
    if (ZvkIsQ3Install(Folder))
        return "Quake III's files are in this folder.";
    return "No baseq3\\pak0.pk3 in this folder: choose the one that holds baseq3.";
}
