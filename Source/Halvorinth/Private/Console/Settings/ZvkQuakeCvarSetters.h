#pragma once

#include "Game/Console/Public/ZvkQuakeCvars.h"

#include <string>
#include <string_view>
#include <vector>

// The getters and setters behind the Quake III variable rows: Quake III
// words and units in, the game's own settings out.

using FZvkQ3Words = std::vector<std::string>;

// Exactly one word: a switch word, or a number (any but zero is 1).
bool ZvkParseSwitchArg(const FZvkQ3Words& Words, int& OutValue);
// Exactly one word, a number equal to 0 or 1: no switch words, no other
// numbers.
bool ZvkParseStrictSwitchArg(const FZvkQ3Words& Words, int& OutValue);
// Exactly one word that reads as a setting number.
bool ZvkParseNumberArg(const FZvkQ3Words& Words, double& OutNumber);
const char* ZvkQ3Bit(bool bValue);
// Runs the own setting's setter with the value; its message and error stand.
bool ZvkQ3PassTo(const char* OwnSetting, std::string_view Value, FZvkPreferences& Preferences, std::string& OutMessage,
                 std::string& OutError);
std::string ZvkQ3OwnValue(const char* OwnSetting, const FZvkPreferences& Preferences);

// Field of view: Quake III degrees, 4:3 widened with the aspect adjustment.
bool ZvkQ3SetFov(bool bZoom, const FZvkQ3Words& Words, FZvkPreferences& Preferences, const FZvkQ3CvarContext& Context,
                 std::string& OutMessage, std::string& OutError);
std::string ZvkQ3FovToQuake(bool bZoom, const FZvkPreferences& Preferences, const FZvkQ3CvarContext& Context);

// One word handed to the own setting as it stands; Usage for any other count.
bool ZvkQ3PassOneWord(const char* OwnSetting, const char* Usage, const FZvkQ3Words& Words, FZvkPreferences& Preferences,
                      std::string& OutMessage, std::string& OutError);
// 0 or 1 as "off" or "on" to the own setting.
bool ZvkQ3SetSwitch(const char* Name, const char* OwnSetting, const FZvkQ3Words& Words, FZvkPreferences& Preferences,
                    std::string& OutMessage, std::string& OutError);
// 0 or 1 into a flag, with a message for each.
bool ZvkQ3SetFlag(const char* Name, const FZvkQ3Words& Words, bool& Flag, const char* OnMessage, const char* OffMessage,
                  std::string& OutMessage, std::string& OutError);
// 0.5 to 1.8 as percent to the own setting.
bool ZvkQ3SetScale(const char* Name, const char* OwnSetting, const FZvkQ3Words& Words, FZvkPreferences& Preferences,
                   std::string& OutMessage, std::string& OutError);
bool ZvkQ3SetDisplaySize(bool bWidth, const FZvkQ3Words& Words, FZvkQ3CvarContext& Context, std::string& OutMessage,
                         std::string& OutError);
std::string ZvkQ3DisplaySize(bool bWidth, const FZvkPreferences& Preferences, const FZvkQ3CvarContext& Context);
bool ZvkQ3SetTurnSpeed(bool bYaw, const FZvkQ3Words& Words, FZvkPreferences& Preferences, std::string& OutMessage,
                       std::string& OutError);

// Rows with rules of their own, in the setter form of the table.
bool ZvkQ3SetFovAspectAdjust(const FZvkQ3Words&, FZvkPreferences&, FZvkQ3CvarContext&, std::string&, std::string&);
bool ZvkQ3SetThirdPerson(const FZvkQ3Words&, FZvkPreferences&, FZvkQ3CvarContext&, std::string&, std::string&);
bool ZvkQ3SetDrawGun(const FZvkQ3Words&, FZvkPreferences&, FZvkQ3CvarContext&, std::string&, std::string&);
bool ZvkQ3SetDraw2D(const FZvkQ3Words&, FZvkPreferences&, FZvkQ3CvarContext&, std::string&, std::string&);
bool ZvkQ3SetDrawCrosshair(const FZvkQ3Words&, FZvkPreferences&, FZvkQ3CvarContext&, std::string&, std::string&);
bool ZvkQ3SetCrosshairSize(const FZvkQ3Words&, FZvkPreferences&, FZvkQ3CvarContext&, std::string&, std::string&);
bool ZvkQ3SetSpeedometer(const FZvkQ3Words&, FZvkPreferences&, FZvkQ3CvarContext&, std::string&, std::string&);
bool ZvkQ3SetStrafeHelper(const FZvkQ3Words&, FZvkPreferences&, FZvkQ3CvarContext&, std::string&, std::string&);
bool ZvkQ3SetStrafeHelperCutoff(const FZvkQ3Words&, FZvkPreferences&, FZvkQ3CvarContext&, std::string&, std::string&);
bool ZvkQ3SetStrafeHelperActiveColor(const FZvkQ3Words&, FZvkPreferences&, FZvkQ3CvarContext&, std::string&, std::string&);
bool ZvkQ3SetTriggerBrushes(const FZvkQ3Words&, FZvkPreferences&, FZvkQ3CvarContext&, std::string&, std::string&);
bool ZvkQ3SetMuteWhenUnfocused(const FZvkQ3Words&, FZvkPreferences&, FZvkQ3CvarContext&, std::string&, std::string&);
bool ZvkQ3SetMaxFps(const FZvkQ3Words&, FZvkPreferences&, FZvkQ3CvarContext&, std::string&, std::string&);
bool ZvkQ3SetFullscreen(const FZvkQ3Words&, FZvkPreferences&, FZvkQ3CvarContext&, std::string&, std::string&);
bool ZvkQ3SetMode(const FZvkQ3Words&, FZvkPreferences&, FZvkQ3CvarContext&, std::string&, std::string&);
bool ZvkQ3SetPitch(const FZvkQ3Words&, FZvkPreferences&, FZvkQ3CvarContext&, std::string&, std::string&);
bool ZvkQ3SetConsoleHeight(const FZvkQ3Words&, FZvkPreferences&, FZvkQ3CvarContext&, std::string&, std::string&);
bool ZvkQ3SetConsoleTimestamps(const FZvkQ3Words&, FZvkPreferences&, FZvkQ3CvarContext&, std::string&, std::string&);
