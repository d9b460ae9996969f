#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The main menu's sixteen pages and the five desktop windows they show in.
enum class EZvkMenuPage : uint8_t
{
    Play = 0,
    Local = 1,
    Servers = 2,
    Demos = 3,
    Audio = 4,
    Controls = 5,
    Graphics = 6,
    Quick = 7,
    HudSpeedo = 8,
    Helper = 9,
    Camera = 10,
    Ghosts = 11,
    Character = 12,
    Race = 13,
    Sounds = 14,
    Startup = 15,
};
inline constexpr int32_t ZvkMenuPageCount = 16;
inline constexpr int32_t ZvkMenuSlotCount = 5;

// The id text ("hud-speedo"); a value above 15 gives "play".
std::string ZvkMenuPageId(EZvkMenuPage Page);
// The settings page of that id (ASCII case ignored); any other text,
// the four window pages' ids included, gives Play.
EZvkMenuPage ZvkMenuPageFromId(std::string_view Id);
// The title of the settings page of that id; any other id comes back as given.
std::string ZvkMenuPageTitle(std::string_view Id);
// Play 0, Local 1, Servers 2, Demos 3, every settings page 4; above 15: 0.
int32_t ZvkMenuPageSlot(EZvkMenuPage Page);
bool ZvkIsSettingsPage(EZvkMenuPage Page);
// Pages 8 to 11.
bool ZvkIsHudGroupPage(EZvkMenuPage Page);

// One of the menu's five windows, in desktop units.
struct FZvkMenuWindowSpec
{
    const char* WindowId;
    const char* Title;
    const char* Icon;
    double Left;
    double Top;
    double Width;
    double Height;
};

const std::array<FZvkMenuWindowSpec, ZvkMenuSlotCount>& ZvkMenuWindowSpecs();
// The row of a slot; outside 0..4 the Settings row.
const FZvkMenuWindowSpec& ZvkMenuWindowSpecOf(int32_t Slot);
// The slot whose window has this id; -1 for any other.
int32_t ZvkMenuSlotOfWindow(std::string_view WindowId);

// The row's width kept between 640 and the desktop's width less 160, its
// height as given; without a desktop width the row's own size.
struct FZvkMenuWindowSize
{
    double Width = 0.0;
    double Height = 0.0;
};
FZvkMenuWindowSize ZvkClampedMenuWindowSize(const FZvkMenuWindowSpec& Row, const double* DesktopWidth);
