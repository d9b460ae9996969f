/*
 * Changes the course and movement style of the local run, or asks the server to when online.
 * SelectCourse checks the pick and sends a differing online pick to the lobby client; otherwise it
 * saves the preferences, leaves posed and noclip modes, then calls move for the style and map for
 * the course. map resolves the id to a file, stops the run's counting, loads the file and resets
 * the run. Both map and move stop a playing demo first, even when the name they were given turns
 * out to be unusable.
 */
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Pawn/Public/ZvkPawn.h"

#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Pawn/Practice/ZvkPawnRogueRun.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkCourseNames.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkParseStyleName.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

namespace
{
constexpr size_t LongestStyleText = 16;
constexpr const char* AbandonedForACourse = "abandoned for a course";

// Case is ignored. Two empty ids count as the same course, while an empty id never equals a filled
// one.
bool SameCourseId(std::string_view A, std::string_view B)
{
    return (A.empty() && B.empty()) || (!A.empty() && !B.empty() && hv::ZvkEqualsIgnoreCase(A, B));
}
}

void AZvkPawn::SelectCourse(const std::string& CourseText, const std::string& ModeText)
{
    const std::string CourseId = ZvkNormalizeCourseId(CourseText);
    if (CourseId.empty())
        return;
    // The roguelite run has to end before move is called further down, since move refuses to
    // change the style while one is active. It ends even when the server then turns the pick down.
    if (RogueRun->IsActive())
        RogueRun->End(AbandonedForACourse);
    // The style starts as the one the run has now, so the parse works on a valid value instead of
    // an unset one.
    uint32_t Style = Run().GetRules().style;
    ZvkParseStyleName(ModeText, Style);
    const std::string ModeName = zvk_style_name(Style);
    // Online the server's answer, its room course, applies the change later.
    if (IsOnline() && !CourseStatePart.IsInternalChange() && !SameCourseId(CourseId, CourseStatePart.GetServerCourseId()))
    {
        if (!LobbyClient->LetsRacersPickCourse())
            return PostNotice("SERVER", "This server picks the course.");
        // The followed racer is dropped and the menu closed only when the client accepts the
        // request. Either way the method returns without saving a preference or loading a file.
        if (FZvkLobbyClient* Client = GetLobbyClient(); Client && Client->SelectCourse(CourseId))
        {
            View().SetFollowedRacer({});
            SetFrontEndOpen(false, false);
        }
        return;
    }
    FZvkLocalProfile& Profile = FZvkLocalProfile::Get();
    FZvkPreferences Preferences = Profile.GetPreferences();
    Preferences.lastCourse = CourseId;
    Preferences.movement = ModeName;
    if (!Profile.Save(Preferences))
        PostNotice("SYSTEM", Profile.GetLastError());
    InputPart.AutoDrive() = {};
    LeaveMode(EZvkPawnMode::Posed);
    if (Mode().Is(EZvkPawnMode::Noclip))
        noclip(0);
    // An internal change leaves the front end as it is while the menu is up or text is being
    // typed, so a course arriving from elsewhere does not interrupt the player.
    if (!CourseStatePart.IsInternalChange() || !(Mode().HasOverlay(EZvkPawnOverlay::Menu) || InputPart.IsTypingText()))
        SetFrontEndOpen(false, false);
    // The style is set before the course loads, so the run reset at the end of map already starts
    // under the new style.
    move(ModeName);
    // The new board's run start files a best it holds from before the
    // history, as every restart does.
    map(CourseId);
}

void AZvkPawn::VoteForCourse(const std::string& CourseId)
{
    ServerCommands->VoteForCourse(CourseId);
}

void AZvkPawn::map(const std::string& Name)
{
    if (DemoPlayback->IsPlaying())
        DemoPlayback->Stop();
    if (!Level.Get())
        return;
    const std::string CourseId = ZvkNormalizeCourseId(Name);
    if (CourseId.empty())
        return PostNotice("SYSTEM", "That course is not available in this build.");
    // Online, the file that matches what the server describes.
    const std::string Path = IsOnline() ? Downloads->GetServerCoursePath(CourseId) : ZvkCourseVariantPath(CourseId, 0, {});
    if (Path.empty())
        return PostNotice("SYSTEM", ZvkCourseDisplayName(CourseId) + " is not on this PC yet; a server that offers it downloads it.");
    if (RogueRun->IsActive())
        RogueRun->End(AbandonedForACourse);
    if (IsOnline() && !CourseStatePart.IsInternalChange() && !SameCourseId(CourseId, CourseStatePart.GetServerCourseId()))
        return PostNotice("SYSTEM", LobbyClient->LetsRacersPickCourse() ? "Use Esc > Select map to change your map." : "This server picks the course.");
    // The absolute path serves the existence test alone; the loader below still gets Path as it
    // was resolved. When the file is missing, the catalogue is marked for a rescan and the current
    // course stays loaded.
    const std::string FullPath = hv::ZvkIsAbsolutePath(Path) ? Path : hv::ZvkMakeAbsolutePath(Path, hv::ZvkProjectDir());
    if (!hv::ZvkFileExists(FullPath))
    {
        FZvkCourseCatalog::Get().MarkForRescan().GetCourseIds();
        return;
    }
    if (!CourseStatePart.IsInternalChange() || !(Mode().HasOverlay(EZvkPawnOverlay::Menu) || InputPart.IsTypingText()))
        SetFrontEndOpen(false, false);
    Run().StopRunCounting();
    LevelCourse->LoadCourseFile(Path);
    Run().ResetRun();
}

void AZvkPawn::move(const std::string& Name)
{
    if (DemoPlayback->IsPlaying())
        DemoPlayback->Stop();
    const std::string Trimmed = ZvkTrimConsole(Name);
    uint32_t Style = 0;
    // Empty, overlong and unknown names are ignored without a message, leaving the style and the
    // saved preference alone.
    if (Trimmed.empty() || Trimmed.size() > LongestStyleText || !ZvkParseStyleName(Trimmed, Style))
        return;
    if (RogueRun->IsActive())
        return PostNotice("SYSTEM", "A roguelite run keeps the movement mode it started in.");
    SetStyle(static_cast<int32_t>(Style));
    FZvkLocalProfile& Profile = FZvkLocalProfile::Get();
    FZvkPreferences Preferences = Profile.GetPreferences();
    Preferences.movement = zvk_style_name(Style);
    if (!Profile.Save(Preferences))
        PostNotice("SYSTEM", Profile.GetLastError());
}

void AZvkPawn::maps()
{
    FZvkCourseCatalog::Get().GetCourseIds();
}
