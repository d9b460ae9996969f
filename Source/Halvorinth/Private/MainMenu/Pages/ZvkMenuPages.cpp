/*
 * Holds the fixed facts about the menu's pages and windows in two tables and answers lookups over
 * them. A page's enum value is its index in the page table, so the enum and the table must keep
 * the same order. The first four pages have a window each, and the settings pages after them share
 * one. Bad input doesn't fail: lookups fall back to a valid row, to the id itself or to -1.
 */
#include "Game/MainMenu/Public/ZvkMenuPages.h"

#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>

namespace
{
struct FPageRow
{
    const char* Id;
    // Empty for the four pages that are windows of their own.
    const char* Title;
};

constexpr std::array<FPageRow, ZvkMenuPageCount> Pages = {{
    {"play", ""},
    {"local", ""},
    {"servers", ""},
    {"demos", ""},
    {"audio", "Volume"},
    {"controls", "Controls"},
    {"graphics", "Graphics"},
    {"quick", "Quick access"},
    {"hud-speedo", "Race HUD"},
    {"helper", "Strafehelper"},
    {"camera", "Camera"},
    {"ghosts", "Ghosts & markers"},
    {"character", "Character & profile"},
    {"race", "Race setup"},
    {"sounds", "Event sounds"},
    {"startup", "Startup"},
}};

// Does two jobs: it is the index of the first settings page and the slot of the window those pages
// share. A new page with its own window has to move it.
constexpr int32_t FirstSettingsPage = 4;

// Indexed by slot, so the first four rows must stay in the order of the first four pages.
constexpr std::array<FZvkMenuWindowSpec, ZvkMenuSlotCount> Windows = {{
    {"Win.Play", "Halvorinth \xE2\x80\x94 Play", "logo", 170.0, 52.0, 1240.0, 846.0},
    {"Win.Maps", "Select map", "map", 150.0, 40.0, 1640.0, 950.0},
    {"Win.Servers", "Find servers", "globe", 220.0, 70.0, 1480.0, 880.0},
    {"Win.Demos", "My demos", "film", 150.0, 230.0, 1300.0, 600.0},
    {"Win.Settings", "Settings", "gear", 200.0, 40.0, 1520.0, 950.0},
}};

// Narrowest a menu window gets, and what it leaves free of the desktop's width.
constexpr double MinWindowWidth = 640.0;
constexpr double DesktopMargin = 160.0;

int32_t IndexOf(EZvkMenuPage Page)
{
    return static_cast<int32_t>(Page);
}
}

// A value at or past the page count gives "play".
std::string ZvkMenuPageId(EZvkMenuPage Page)
{
    const int32_t Index = IndexOf(Page);
    return Pages[static_cast<size_t>(Index < ZvkMenuPageCount ? Index : 0)].Id;
}

// Looks through the settings pages alone, ignoring case. "servers" therefore gives Play, just as
// an unknown id does.
EZvkMenuPage ZvkMenuPageFromId(std::string_view Id)
{
    for (int32_t Index = FirstSettingsPage; Index < ZvkMenuPageCount; ++Index)
        if (hv::ZvkEqualsIgnoreCase(Id, Pages[static_cast<size_t>(Index)].Id))
            return static_cast<EZvkMenuPage>(Index);
    return EZvkMenuPage::Play;
}

// An id that is no settings page comes back unchanged, so the empty titles in the table are never
// handed out.
std::string ZvkMenuPageTitle(std::string_view Id)
{
    for (int32_t Index = FirstSettingsPage; Index < ZvkMenuPageCount; ++Index)
        if (hv::ZvkEqualsIgnoreCase(Id, Pages[static_cast<size_t>(Index)].Id))
            return Pages[static_cast<size_t>(Index)].Title;
    return std::string(Id);
}

int32_t ZvkMenuPageSlot(EZvkMenuPage Page)
{
    const int32_t Index = IndexOf(Page);
    if (Index >= ZvkMenuPageCount)
        return 0;
    // Demos (3) keeps slot 3, while a settings page such as index 10 is cut to slot 4.
    return std::min(Index, FirstSettingsPage);
}

bool ZvkIsSettingsPage(EZvkMenuPage Page)
{
    return IndexOf(Page) >= FirstSettingsPage && IndexOf(Page) < ZvkMenuPageCount;
}

// A range test with both ends included: it holds only while the pages of this group stay next to
// each other in the enum.
bool ZvkIsHudGroupPage(EZvkMenuPage Page)
{
    return IndexOf(Page) >= IndexOf(EZvkMenuPage::HudSpeedo) && IndexOf(Page) <= IndexOf(EZvkMenuPage::Ghosts);
}

const std::array<FZvkMenuWindowSpec, ZvkMenuSlotCount>& ZvkMenuWindowSpecs()
{
    return Windows;
}

// A slot out of range gives the last row, so the -1 of a failed ZvkMenuSlotOfWindow does so too.
const FZvkMenuWindowSpec& ZvkMenuWindowSpecOf(int32_t Slot)
{
    return Windows[static_cast<size_t>(Slot >= 0 && Slot < ZvkMenuSlotCount ? Slot : ZvkMenuSlotCount - 1)];
}

int32_t ZvkMenuSlotOfWindow(std::string_view WindowId)
{
    for (int32_t Slot = 0; Slot < ZvkMenuSlotCount; ++Slot)
        if (WindowId == Windows[static_cast<size_t>(Slot)].WindowId)
            return Slot;
    return -1;
}

FZvkMenuWindowSize ZvkClampedMenuWindowSize(const FZvkMenuWindowSpec& Row, const double* DesktopWidth)
{
    if (!DesktopWidth)
        return {Row.Width, Row.Height};
    // A 1240 wide window on a 1280 desktop becomes 1120. On a 700 desktop the margin would leave
    // 540, so the minimum of 640 wins. The height is never clamped.
    return {std::max(std::min(Row.Width, *DesktopWidth - DesktopMargin), MinWindowWidth), Row.Height};
}
