/*
 * Turns values gathered by the caller into the desktop's captions, sizes and tray readings. The
 * functions depend on their arguments and keep nothing; only the mute toggle remembers something
 * between calls.
 */
#include "Game/FrontEnd/Construction/ZvkFrontEndTexts.h"

#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkCourseNames.h"
#include "Game/Profile/Public/ZvkText.h"

namespace
{
constexpr const char* BannerName = "HALVORINTH 2001";

// Quick-menu pages that need the wide window, and the short ones.
bool IsWidePage(int Page) { return Page == 4 || Page == 8; }
bool IsShortPage(int Page) { return Page == 0 || Page == 7; }
}

std::string ZvkFrontEndBannerText(const FZvkFrontEndReading& Reading)
{
    std::string Text = BannerName;
    if (!Reading.bHasPawn)
        return Text;
    const std::string CourseId = ZvkNormalizeCourseId(Reading.CourseId);
    if (!CourseId.empty())
        Text += " *** " + ZvkCourseDisplayName(CourseId) + " (" + ZvkReplaceStyleNamesForDisplay(Reading.ModeLabel) + ")";
    // Without a course, a connection to "Arena" reads "HALVORINTH 2001 *** ONLINE: Arena ***" and
    // an offline session "HALVORINTH 2001 *** LOCAL ***".
    Text += Reading.bConnected ? " *** ONLINE: " + Reading.ServerName : std::string(" *** LOCAL");
    Text += " ***";
    return Text;
}

std::string ZvkSessionWindowTitle(bool bConnected, const std::string& ServerName)
{
    // A connected session whose server has no name yet reads "Online", so the caption never ends
    // in a bare dash.
    const std::string Where = !bConnected ? "Local" : ServerName.empty() ? "Online" : ServerName;
    return "Session \xE2\x80\x94 " + Where;
}

FZvkSessionWindowSize ZvkSessionWindowSize(std::optional<int> QuickMenuPage)
{
    // Page 4 gives 1180 by 714, page 7 gives 860 by 592, and no page keeps 860 by 714. No page is
    // both wide and short, so at most one side changes.
    FZvkSessionWindowSize Size{860.0f, 714.0f};
    if (QuickMenuPage && IsWidePage(*QuickMenuPage))
        Size.Width = 1180.0f;
    if (QuickMenuPage && IsShortPage(*QuickMenuPage))
        Size.Height = 592.0f;
    return Size;
}

std::optional<int> ZvkTrayPingValue(bool bConnected, int LastPingMs)
{
    // Zero is a valid ping; only values below it mean there is none.
    if (!bConnected || LastPingMs < 0)
        return std::nullopt;
    return LastPingMs;
}

std::string ZvkTrayPingText(bool bHasLobbyClient, int LastPingMs)
{
    if (!bHasLobbyClient)
        return {};
    return std::to_string(LastPingMs) + " ms";
}

float FZvkTrayMute::Toggle(float CurrentVolume)
{
    // A click at 0.5 stores 0.5 and returns 0; the next click, at 0, returns 0.5. Only volumes
    // above zero are stored, so clicking while already silent never loses the remembered one.
    if (CurrentVolume > 0.0f)
    {
        Remembered = CurrentVolume;
        return 0.0f;
    }
    return Remembered > 0.0f ? Remembered : DefaultVolume;
}
