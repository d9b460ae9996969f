/*
 * Drives the game through a scripted tour, chosen by a command-line switch, and leaves text dumps
 * and screenshots in the profile folder. Start picks one check, turns its list of timed steps into
 * timers on the pawn's world and returns; the steps then run one by one as game time passes. They
 * share no data besides the pawn, the preferences and the output folder, so their times alone keep
 * a change ahead of the dump that shows it. A last timer sets the finished flag once the final
 * picture has had its time.
 */
#include "Game/FrontEnd/Public/ZvkVisualChecks.h"

#include "Game/FrontEnd/Checks/ZvkArsenalCheck.h"
#include "Game/FrontEnd/Construction/ZvkDesktopFrontEnd.h"
#include "Game/Level/Public/ZvkLevel.h"
#include "Game/Lobby/Public/ZvkNoticeLines.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPhotoTools.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Quake3/Public/ZvkOriginalMapComponent.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/World/ZvkEngineLoop.h"
#include "Platform/Public/World/ZvkViewport.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace
{
// A dump writes its text at once and asks for its picture this much later. Start adds the same
// delay to every step time when it works out the end.
constexpr float DumpShotDelay = 0.1f;
// Past the last screenshot, so that its frame has been drawn and saved.
constexpr float FinishMargin = 0.5f;

using FStep = FZvkVisualCheckStep;

// The returned step owns its copy of the lines, since it runs long after the list that built it
// has gone. The lines take the same way as console input, so they change the real preferences.
std::function<void(AZvkPawn&, const std::string&)> Lines(std::vector<std::string> Typed)
{
    return [Typed](AZvkPawn& Pawn, const std::string&) {
        for (const std::string& Line : Typed)
            Pawn.SubmitConsoleInput(Line);
    };
}

// Text and picture share one name, so the two can be laid side by side. The text is made when the
// step runs, not when the list is built.
std::function<void(AZvkPawn&, const std::string&)> Dump(std::string Name)
{
    return [Name](AZvkPawn& Pawn, const std::string& Folder) {
        const std::string Text = ZvkGraphicsDumpLine(Pawn);
        hv::ZvkReplaceFileWith(Folder + "/" + Name + ".txt", Text.data(), Text.size());
        ZvkAutoShot(Pawn, DumpShotDelay, Folder + "/" + Name + ".png");
    };
}

// The menu at a front-end page; without the desktop's menu, the open front end.
std::function<void(AZvkPawn&, const std::string&)> FrontEndPage(std::string Name)
{
    return [Name](AZvkPawn& Pawn, const std::string&) {
        std::string Error;
        if (auto* Desktop = Pawn.FrontEnd.As<FZvkDesktopFrontEnd>())
            Desktop->ShowFrontEndPage(Name, Error);
        else
            Pawn.SetFrontEndOpen(true, false);
    };
}

// The course gets 4 s to load and settle before the view changes to third person at 5 s; the steps
// of the callers begin at 6 s.
std::vector<FStep> CommonStart(const std::string& Course)
{
    return {
        {1.0f,
         [Course](AZvkPawn& Pawn, const std::string&) {
             Pawn.map(Course);
             ZvkDrive(Pawn, 0, 0.0f);
         }},
        {5.0f, [](AZvkPawn& Pawn, const std::string&) { Pawn.thirdperson(1); }},
    };
}

std::vector<FStep> GraphicsSteps(const std::string& Course)
{
    std::vector<FStep> Steps = CommonStart(Course);
    // Each change stands 4 to 6 s before the dump that shows it. "restored" repeats the settings
    // of "lit" after fullbright was on, so the two should match. The last step turns fullbright
    // off again, because the console lines change the player's preferences.
    const FStep Graphics[] = {
        {6.0f, Lines({"r_gamma 1", "r_fullbright 0"})},
        {10.0f, Dump("lit")},
        {12.0f, Lines({"r_fullbright 1"})},
        {16.0f, Dump("fullbright")},
        {18.0f, Lines({"r_fullbright 0"})},
        {22.0f, Dump("restored")},
        {24.0f, Lines({"r_gamma 1.4"})},
        {28.0f, Dump("gamma")},
        {30.0f,
         [](AZvkPawn& Pawn, const std::string& Folder) {
             // Gamma goes back to 1 before the page opens, so that the preview dumps differ from
             // "lit" by the page and not by the 1.4 of the step before.
             Lines({"r_gamma 1"})(Pawn, Folder);
             FrontEndPage("graphics")(Pawn, Folder);
         }},
        {36.0f, Dump("preview-lit")},
        {38.0f, Lines({"r_fullbright 1"})},
        {44.0f, Dump("preview-fullbright")},
        {46.0f, FrontEndPage("options")},
        {50.0f, Dump("options")},
        {52.0f, Lines({"r_fullbright 0"})},
    };
    Steps.insert(Steps.end(), std::begin(Graphics), std::end(Graphics));
    return Steps;
}

// Two finishes for the menu's lists; neither is announced in the chat.
void PostSampleFinishes(AZvkPawn& Pawn, const std::string&)
{
    FZvkRecordMessage Nova;
    Nova.Player = "^5Nova";
    Nova.Course = Pawn.GetCourseId();
    Nova.Mode = "CPM";
    Nova.Seconds = 32.456;
    Nova.PreviousSeconds = 31.2;
    Pawn.PostPersonalBestNotice(Nova);
    // Starts as a copy, so both finishes share course and mode; name, times, record flag and rank
    // are set anew.
    FZvkRecordMessage Echo = Nova;
    Echo.Player = "^6Echo";
    Echo.Seconds = 30.125;
    Echo.PreviousSeconds = 31.0;
    Echo.bRecord = 1;
    Echo.Rank = 4;
    Pawn.PostPersonalBestNotice(Echo);
}

std::vector<FStep> MenuSteps(const std::string& Course)
{
    std::vector<FStep> Steps = CommonStart(Course);
    // Posted 6 s before the first page opens, so the lists already hold both finishes when they
    // are shown.
    Steps.push_back({6.0f, PostSampleFinishes});
    Steps.push_back({12.0f, FrontEndPage("player")});
    Steps.push_back({24.0f, FrontEndPage("local")});
    Steps.push_back({30.0f, FrontEndPage("title")});
    Steps.push_back({36.0f, FrontEndPage("play")});
    Steps.push_back({42.0f, FrontEndPage("character")});
    return Steps;
}
}

// One line of settings and of what the renderer really has switched on, so a preference that did
// not reach the view can be told from one that did. Without a running engine or a viewport the
// show flags read 0 instead of failing.
std::string ZvkGraphicsDumpLine(const AZvkPawn& Pawn)
{
    const FZvkPreferences& Preferences = FZvkLocalProfile::Get().GetPreferences();
    const hv::Engine* Running = hv::Engine::GetRunning();
    const hv::GameViewportClient* Viewport = Running ? Running->GetGameViewport() : nullptr;
    const auto Flag = [Viewport](hv::ShowFlag Which) { return Viewport && Viewport->EngineShowFlags.Get(Which) ? 1 : 0; };
    const AZvkLevel* Level = Pawn.Level.Get();
    const UZvkOriginalMapComponent* Original = Level ? Level->OriginalMap : nullptr;
    // An original map that exists but is not active counts as absent, and its fullbright flag is
    // then reported as 0 as well.
    const bool bOriginal = Original && Original->IsActive();
    char Line[192];
    std::snprintf(Line, sizeof Line, "gamma=%.3f displayGamma=%.3f fullbright=%d lighting=%d skylighting=%d gi=%d original=%d originalFullbright=%d\n",
                  static_cast<double>(Preferences.gamma), static_cast<double>(Running ? Running->DisplayGamma : 0.0f), Preferences.fullbright ? 1 : 0,
                  Flag(hv::ShowFlag::Lighting), Flag(hv::ShowFlag::SkyLighting), Flag(hv::ShowFlag::GlobalIllumination), bOriginal ? 1 : 0,
                  bOriginal && Original->IsFullbright() ? 1 : 0);
    return Line;
}

std::shared_ptr<FZvkVisualChecks> FZvkVisualChecks::Start(AZvkPawn& Pawn)
{
    const bool bArsenal = hv::FZvkCommandLine::Has("ZvkArsenalVisualCheck");
    // One check at most: arsenal goes before graphics, graphics before menu. A lower switch is
    // masked by the mere presence of a higher one, whether or not that one may run.
    const bool bGraphics = !bArsenal && hv::FZvkCommandLine::Has("ZvkGraphicsVisualCheck");
    const bool bMenu = !bArsenal && !bGraphics && hv::FZvkCommandLine::Has("ZvkMenuVisualCheck");
    std::string Profile;
    hv::World* Where = Pawn.GetWorld();
    // The profile folder must be given and absolute, so that the output does not depend on the
    // working directory. An online pawn is refused, since the steps load maps, fire weapons and
    // post finishes.
    if (!(bArsenal || bGraphics || bMenu) || !hv::FZvkCommandLine::Value("ZvkProfileDir", Profile) || !hv::ZvkIsAbsolutePath(Profile) || Pawn.IsOnline() ||
        !Where)
        return nullptr;
    // The arsenal switch stands for itself: without its conditions no check runs.
    if (bArsenal && !ZvkArsenalCheckAllowed(Profile))
        return nullptr;
    auto Checks = std::make_shared<FZvkVisualChecks>();
    Checks->Folder = Profile + (bArsenal ? "/arsenal-check" : bGraphics ? "/graphics-check" : "/visual-check");
    hv::ZvkMakeDirectories(Checks->Folder);
    // The player's last course, used by the graphics and menu checks; the arsenal check loads a
    // course of its own.
    const std::string Course = FZvkLocalProfile::Get().GetPreferences().lastCourse;
    const std::vector<FStep> Steps = bArsenal ? ZvkArsenalSteps(!hv::FZvkCommandLine::Has("nullrhi")) : bGraphics ? GraphicsSteps(Course) : MenuSteps(Course);
    hv::TimerManager& Timers = Where->GetTimerManager();
    float Last = 0.0f;
    for (const FStep& Step : Steps)
    {
        Timers.SetTimer(
            &Pawn,
            [&Pawn, Step, Folder = Checks->Folder] {
                // Asked again at each step, because the pawn can go online after Start. The step
                // is then skipped, while the later timers stay set.
                if (!Pawn.IsOnline())
                    Step.Run(Pawn, Folder);
            },
            Step.Time, false);
        // The latest end so far, whatever the order of the steps. For the graphics check it
        // becomes 52 + 0.1 = 52.1 s.
        Last = std::max(Last, Step.Time + DumpShotDelay);
    }
    if (bMenu)
    {
        // The menu's steps take no dumps, so their pictures are set here: the first 10 s after its
        // page opens at 12 s, the others 4 s after theirs. A new page in MenuSteps needs its entry
        // here too. The last one raises the end from 42.1 s to 46 s.
        for (const auto& [Delay, Name] : {std::pair{22.0f, "player"}, std::pair{28.0f, "local"}, std::pair{34.0f, "title"}, std::pair{40.0f, "play"},
                                          std::pair{46.0f, "character"}})
        {
            ZvkAutoShot(Pawn, Delay, Checks->Folder + "/" + Name + ".png");
            Last = std::max(Last, Delay);
        }
    }
    // Does not ask whether the pawn is online, so the check also finishes when its steps were
    // skipped. The timer holds a copy of the bFinished pointer, not the check itself.
    Timers.SetTimer(&Pawn, [Finished = Checks->bFinished] { *Finished = true; }, Last + FinishMargin, false);
    return Checks;
}
