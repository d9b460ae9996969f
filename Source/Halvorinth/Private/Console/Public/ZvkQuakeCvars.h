#pragma once

#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Console/Settings/ZvkOtherGameNames.h"
#include "Game/Profile/Public/ZvkPreferences.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The Quake III names the console takes: variables that read and write the
// game's own settings in Quake III units, values that never change, and
// spellings of the game's own commands.

enum class EZvkQ3CvarKind : uint8_t
{
    Variable = 0,
    Command = 1,
    Fixed = 2,
};

// What a Quake III variable may change besides the preferences; the pawn
// fills one for each command and keeps what a change leaves in it.
struct FZvkQ3CvarContext
{
    double AspectRatio = 16.0 / 9.0;
    // ui.json: Quake III field-of-view numbers are 4:3 views widened to the screen.
    bool bFovAspectAdjust = true;
    // This session: the HUD is drawn.
    bool bDraw2D = true;
    bool bConsoleTimestamps = false;
    float ConsoleHeight = 0.5f;
    int32_t MuteWhenUnfocused = 0;
    // Display values typed for the next vid_restart.
    int32_t PendingWidth = 0;
    bool bHasPendingWidth = false;
    int32_t PendingHeight = 0;
    bool bHasPendingHeight = false;
    bool bPendingFullscreen = false;
    bool bHasPendingFullscreen = false;
    bool bModeSet = false;

    // The viewport's width / height; without one (a size of 0) the
    // preferences' resolution, and 16/9 when that has no height.
    static double AspectFor(double ViewportWidth, double ViewportHeight, const FZvkPreferences& Preferences);

    friend bool operator==(const FZvkQ3CvarContext&, const FZvkQ3CvarContext&) = default;
};

using FZvkQ3Getter = void (*)(std::string& OutText, const FZvkPreferences& Preferences, const FZvkQ3CvarContext& Context);
// Reads only its words, the preferences and the context; on refusal leaves
// one sentence (or none) in the error.
using FZvkQ3Setter = bool (*)(const std::vector<std::string>& Words, FZvkPreferences& Preferences, FZvkQ3CvarContext& Context,
                              std::string& OutMessage, std::string& OutError);

struct FZvkQ3CvarInfo
{
    const char* Name;
    // The game's own command or setting the row stands for, or null.
    const char* OwnSetting;
    EZvkQ3CvarKind Kind;
    const char* ArgumentHint;
    const char* HelpText;
    // Null for fixed and command rows.
    FZvkQ3Getter Getter;
    FZvkQ3Setter Setter;
    // The fixed value, or the command template (may hold "%s"); null otherwise.
    const char* FixedOrCommand;
    // A saved, L at vid_restart, R fixed, S this session, U ui.json.
    const char* Flags;
    // Offered by completion, blank-separated.
    const char* Values;

    // Changes the preferences and the context only when the row takes the argument.
    bool Set(std::string_view ArgumentText, FZvkPreferences& Preferences, FZvkQ3CvarContext& Context, std::string& OutMessage,
             std::string& OutError) const;

    bool IsVariable() const { return Kind == EZvkQ3CvarKind::Variable; }
    bool IsFixed() const { return Kind == EZvkQ3CvarKind::Fixed; }
    // The change lives in the preferences only.
    bool IsSavedAtOnce() const;
};

inline constexpr size_t ZvkQ3CvarCount = 59;

TZvkRowView<FZvkQ3CvarInfo> ZvkQ3Cvars();

// The one lookup of a console word.
struct FZvkConsoleWordLookup
{
    const FZvkConsoleCommandInfo* Command = nullptr;
    const FZvkQ3CvarInfo* Q3Cvar = nullptr;
    const FZvkForeignNameInfo* ForeignName = nullptr;
};

FZvkConsoleWordLookup ZvkFindQ3Cvar(std::string_view Word);

std::string ZvkQ3CvarValue(const FZvkQ3CvarInfo& Row, const FZvkPreferences& Preferences, const FZvkQ3CvarContext& Context);
// The line for the word typed alone.
std::string ZvkQ3CvarDescribe(const FZvkQ3CvarInfo& Row, const FZvkPreferences& Preferences, const FZvkQ3CvarContext& Context);
// The line find lists.
std::string ZvkQ3CvarHelpLine(const FZvkQ3CvarInfo& Row, const FZvkPreferences& Preferences, const FZvkQ3CvarContext& Context);
// The game's command a command row runs; empty for other rows.
std::string ZvkExpandQ3Command(const FZvkQ3CvarInfo& Row, std::string_view ArgumentText);
std::string ZvkQ3CvarName(const FZvkQ3CvarInfo& Row);
