#pragma once

#include <optional>
#include <string>

// What the desktop's bound texts and sizes read of the game, gathered by the
// caller so that the rules below stay plain functions.
struct FZvkFrontEndReading
{
    bool bHasPawn = true;
    // The loaded level's course id as the level keeps it; empty for none.
    std::string CourseId;
    // The pawn's mode label ("CPM", "LEGACY TAS", ...), before display names.
    std::string ModeLabel;
    bool bConnected = false;
    std::string ServerName;
};

// The taskbar's scrolling status line.
std::string ZvkFrontEndBannerText(const FZvkFrontEndReading& Reading);

// The session window's caption: "Session — " and where the session is.
std::string ZvkSessionWindowTitle(bool bConnected, const std::string& ServerName);

struct FZvkSessionWindowSize
{
    float Width = 0.0f;
    float Height = 0.0f;
};

// The session window grows for the quick menu's wide and its short pages;
// no quick menu, no page.
FZvkSessionWindowSize ZvkSessionWindowSize(std::optional<int> QuickMenuPage);

// The tray's ping: a value only while connected with a ping not below zero.
std::optional<int> ZvkTrayPingValue(bool bConnected, int LastPingMs);
std::string ZvkTrayPingText(bool bHasLobbyClient, int LastPingMs);

// The tray's mute button: the volume it sets on a click, remembering the
// volume it took away. The remembered volume starts at the default.
class FZvkTrayMute
{
public:
    static constexpr float DefaultVolume = 0.8f;

    float Toggle(float CurrentVolume);

private:
    float Remembered = DefaultVolume;
};
