/*
 * Answers console words that act on the run, the course, the camera and the tuning. Run takes a
 * typed word through a fixed order of handlers, and returning false leaves it to the console.
 * RunExec comes last and reads a static table in which each row has a name, a count of numbers and
 * a handler; Exec reaches the same rows with numbers already parsed. Handlers that change the
 * rules restart the run when those rules come out different, so that one attempt is not run under
 * two sets of them.
 */
#include "Game/Pawn/Commands/ZvkPawnCommands.h"

#include "Game/Pawn/Public/ZvkPawn.h"

#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Console/Public/ZvkQuakeCvars.h"
#include "Game/Console/Public/ZvkResolveCourseId.h"
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Pawn/Commands/ZvkPawnQueryCommands.h"
#include "Game/Pawn/Practice/ZvkPawnRogueRun.h"
#include "Game/Pawn/Public/ZvkPhotoTools.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

// The words the pawn answers itself, before the console's own: the ones
// that reach the run, the course and the tuning.

namespace
{
// Counted in bytes, as std::string::size gives them.
constexpr size_t LongestCourseListLine = 100;
constexpr const char* CourseListJoin = " \xC2\xB7 ";
// How long weaponjump holds jump and fire before it releases them and sets the requested pitch.
constexpr double WeaponJumpHoldSeconds = 0.06;

// Runs of spaces give no empty words: for "a  b " the second space is found at At itself, so
// nothing is pushed, and the result is "a" and "b". Only the space separates; a tab stays inside
// its word.
std::vector<std::string> SplitWords(const std::string& Text)
{
    std::vector<std::string> Words;
    size_t At = 0;
    while (At < Text.size())
    {
        // With no further space, find gives npos and min turns it into the end of the text; At
        // then passes the end and the loop stops.
        const size_t End = std::min(Text.find(' ', At), Text.size());
        if (End > At)
            Words.push_back(Text.substr(At, End - At));
        At = End + 1;
    }
    return Words;
}

// Exactly Count numbers, separated by spaces.
bool ReadNumbers(const std::string& Rest, size_t Count, std::vector<float>& Out)
{
    // A count of 0 needs a Rest without words, so "undo 1" is refused. After a false return Out
    // may hold the numbers read so far and must not be used.
    const std::vector<std::string> Words = SplitWords(Rest);
    if (Words.size() != Count)
        return false;
    Out.clear();
    for (const std::string& Word : Words)
    {
        float Value = 0.0f;
        const auto [End, Error] = std::from_chars(Word.data(), Word.data() + Word.size(), Value);
        // The whole word must be a number: "12x" stops early and is refused. "inf" and "nan" do
        // parse, so isfinite turns them away before they reach a clamp or a cast.
        if (Error != std::errc() || End != Word.data() + Word.size() || !std::isfinite(Value))
            return false;
        Out.push_back(Value);
    }
    return true;
}

// Drops the "hv_" prefix in any case: "hv_canyon" is listed as "canyon".
std::string CourseListLabel(const FZvkCourseInfo& Course)
{
    return hv::ZvkStartsWithIgnoreCase(Course.Id, "hv_") ? Course.Id.substr(3) : Course.Id;
}

std::string OneDecimal(float Value)
{
    char Text[32];
    // snprintf cuts a very large value to fit the buffer rather than writing past it.
    std::snprintf(Text, sizeof(Text), "%.1f", static_cast<double>(Value));
    return Text;
}

std::string ViewPositionLine(const float Origin[3], float Yaw, float Pitch)
{
    return "viewpos: " + OneDecimal(Origin[0]) + " " + OneDecimal(Origin[1]) + " " + OneDecimal(Origin[2]) + "  \xC2\xB7  yaw " +
           OneDecimal(Yaw) + "  \xC2\xB7  pitch " + OneDecimal(Pitch);
}
}

bool FZvkPawnCommands::Run(const std::string& Word, const std::string& Rest, EZvkCommandSource Source)
{
    // Quake 3 cvars and foreign names are left to the console before any word here is compared.
    const FZvkConsoleWordLookup Lookup = ZvkFindQ3Cvar(Word);
    if (Lookup.Q3Cvar || Lookup.ForeignName)
        return false;
    // A word in the console's table is compared by that table's name in lower case, an unknown one
    // exactly as typed.
    const std::string Name = Lookup.Command ? hv::ZvkLowerAscii(Lookup.Command->Name) : Word;
    if (Lookup.Command && Lookup.Command->bSetting)
        return false;
    if (Name == "kill")
        KillCommand();
    else if (Name == "viewpos")
        Pawn.ConsolePrint("CONSOLE", ViewPositionLine(Pawn.Run().GetSim().current.origin, Pawn.View().Yaw(), Pawn.View().Pitch()));
    else if (Name == "maplist")
        PrintCourseList();
    else if (Name == "map")
        MapConsoleCommand(Rest);
    else if (Name == "record" || Name == "stoprecord")
        Pawn.ConsolePrint("CONSOLE", "Every run is recorded already: demos lists them, demo_play <id> plays one.");
    else if (Name == "toggleconsole")
        Pawn.Mode().HasOverlay(EZvkPawnOverlay::Console) ? Pawn.CloseConsole() : Pawn.ToggleConsole();
    else if (ZvkRunQueryCommand(Pawn, Name, Rest))
        return true;
    else if (RunGeneralCommand(Name, Rest, Source))
        return true;
    else if (Lookup.Command)
        return false;
    else
    {
        // The figures' commands read the race view as it stands now.
        Pawn.RefreshRaceView();
        // Only words the console's table does not know get here. The first handler to accept the
        // word ends the search, so for a name known to several the order is photo tools, figures,
        // weapon tools, then the exec table.
        return ZvkRunPhotoCommand(Pawn, Name, Rest) || Pawn.Figures->RunCommand(Name, Rest) ||
               Pawn.Weapons->RunToolCommand(Pawn, Name, Rest) || RunExec(Name, Rest);
    }
    return true;
}

// Each state without a run to restart gets its own sentence. The menu is tested before the
// roguelite run, so kill cannot cause a fall there from behind a menu.
void FZvkPawnCommands::KillCommand()
{
    if (Pawn.Mode().Is(EZvkPawnMode::Spectate))
        return Pawn.ConsolePrint("CONSOLE", "You are spectating, with no run: team f (or spectate 0) races again.");
    if (Pawn.Mode().Is(EZvkPawnMode::Editor))
        return Pawn.ConsolePrint("CONSOLE", "The editor has no run to restart.");
    if (Pawn.IsMenuOverRace())
        return Pawn.ConsolePrint("CONSOLE", "Close the menu first: the run is behind it.");
    // A roguelite run counts this as a fall and applies its own consequences instead of a plain
    // restart.
    if (Pawn.RogueRun->IsActive())
        return Pawn.RogueRun->ApplyFall();
    Pawn.LeaveMode(EZvkPawnMode::Posed);
    Pawn.ResetToStart();
    Pawn.ConsolePrint("CONSOLE", "Back to the start: a new attempt.");
}

void FZvkPawnCommands::PrintCourseList()
{
    const std::vector<FZvkCourseInfo>& Courses = FZvkCourseCatalog::Get().GetCourseIds();
    std::string Line;
    for (const FZvkCourseInfo& Course : Courses)
    {
        const std::string Label = CourseListLabel(Course);
        // The 3 stands for the separator's visible width. With 90 in the line and a label of 8 the
        // sum is 101, so the line is printed and the label starts the next. An empty line is not
        // flushed, so an overlong label still gets a line of its own.
        if (!Line.empty() && Line.size() + 3 + Label.size() > LongestCourseListLine)
        {
            Pawn.ConsolePrint("CONSOLE", Line);
            Line.clear();
        }
        Line += (Line.empty() ? "" : CourseListJoin) + Label;
    }
    // Prints the last, partly filled line, which the loop leaves over.
    if (!Line.empty())
        Pawn.ConsolePrint("CONSOLE", Line);
    Pawn.ConsolePrint("CONSOLE", std::to_string(Courses.size()) + " courses on this PC; map <course> loads one.");
}

// The checks go from the words to the state: a name that resolves, then a roguelite run in
// progress, then online or offline.
void FZvkPawnCommands::MapConsoleCommand(const std::string& Rest)
{
    std::vector<std::string> Words = SplitWords(Rest);
    if (Words.empty())
        return Pawn.ConsolePrint("CONSOLE", "Type map <course>; maplist lists them.");
    // Unapplied menu settings come with the main menu, not built yet.
    bool bConfirm = false;
    // "confirm" counts only after another word, so "map confirm" looks for a course of that name.
    if (Words.size() >= 2 && hv::ZvkEqualsIgnoreCase(Words.back(), "confirm"))
    {
        bConfirm = true;
        Words.pop_back();
    }
    // Joined again with single spaces, so extra spaces between the words do not matter to the
    // lookup.
    std::string Text;
    for (const std::string& Word : Words)
        Text += (Text.empty() ? "" : " ") + Word;
    const std::string CourseId = ZvkResolveCourseId(Text);
    if (CourseId.empty())
        return Pawn.ConsolePrint("CONSOLE", "No course by that name: maplist lists them.");
    if (Pawn.RogueRun->IsActive() && !bConfirm)
        return Pawn.ConsolePrint("CONSOLE", "A roguelite run is on: map <course> confirm leaves it.");
    // Online the resolved id goes to the server commands, before any test of whether the course is
    // on this PC.
    if (Pawn.IsOnline())
        return Pawn.ServerCommands->MapCommand(CourseId);
    if (!ZvkIsCourseAvailable(CourseId))
        return Pawn.ConsolePrint("CONSOLE", "That course is not on this PC: the map browser downloads it.");
    Pawn.ConsolePrint("CONSOLE", "Loading " + ZvkCourseDisplayName(CourseId) + ".");
    // The current style is carried over to the new course.
    Pawn.SelectCourse(CourseId, Pawn.Run().GetStyleName());
}

// Run is a plain function pointer, so the lambdas in the table cannot capture and are handed the
// commands object instead.
struct FZvkPawnCommands::FExecRow
{
    const char* Name;
    size_t Arguments;
    const char* Usage;
    void (*Run)(FZvkPawnCommands& Commands, const std::vector<float>& Values);
};

const FZvkPawnCommands::FExecRow* FZvkPawnCommands::FindExecRow(std::string_view Name)
{
    using FValues = const std::vector<float>&;
    using F = FZvkPawnCommands&;
    // Static, so the row pointer returned stays valid after the call. The handlers index V without
    // checking its size: RunExec and Exec must compare the count with Arguments before they call
    // one. A new row needs the count its handler reads.
    static const FExecRow Rows[] = {
        {"aircontrol", 1, "aircontrol <0-2000>", [](F C, FValues V) { C.TuneAirControl(V); }},
        {"basespeed", 1, "basespeed <50-2000>", [](F C, FValues V) { C.TuneBaseSpeed(V); }},
        {"surf", 2, "surf <accelerate 0-2000> <wish speed cap 0-1000>", [](F C, FValues V) { C.TuneSurf(V); }},
        {"boostmeter", 2, "boostmeter <cooldown ms 0-30000> <excess cap 0-5000>", [](F C, FValues V) { C.TuneBoostMeter(V); }},
        {"autohop", 1, "autohop 0|1", [](F C, FValues V) { C.TuneAutoHop(V); }},
        {"snap", 1, "snap 0|1", [](F C, FValues V) { C.TuneSnap(V); }},
        {"overclock", 1, "overclock 0|1", [](F C, FValues V) { C.TuneOverclock(V); }},
        {"boostfull", 0, "boostfull", [](F C, FValues V) { C.TuneBoostFull(V); }},
        {"sens", 1, "sens <sensitivity above 0>", [](F C, FValues V) { C.Sensitivity(V[0]); }},
        {"inverty", 1, "invertY 0|1", [](F C, FValues V) { C.TuneInvertY(V); }},
        {"ghost", 1, "ghost 0|1", [](F C, FValues V) { C.Ghost(V[0] != 0.0f); }},
        {"mirror", 1, "mirror 0|1", [](F C, FValues V) { C.TuneMirror(V); }},
        {"thirdperson", 1, "thirdperson 0|1, or -1 to switch", [](F C, FValues V) { C.ThirdPersonCommand(V); }},
        {"clipplane", 1, "clipplane 0|1", [](F C, FValues V) { C.TuneClipPlane(V); }},
        {"reflstrength", 1, "reflstrength <strength>", [](F C, FValues V) { C.TuneReflectionStrength(V); }},
        {"mirrorinfo", 0, "mirrorinfo", nullptr},
        {"edithelp", 0, "edithelp", [](F C, FValues) { C.EditHelp(); }},
        {"grid", 1, "grid <0-512>", [](F C, FValues V) { C.Grid(V[0]); }},
        {"lift", 1, "lift <-4096-4096>", [](F C, FValues V) { C.Lift(V[0]); }},
        {"pheight", 1, "pheight <0-4096>", [](F C, FValues V) { C.PieceHeight(V[0]); }},
        {"cancel", 0, "cancel", [](F C, FValues) { C.CancelCorner(); }},
        {"undo", 0, "undo", [](F C, FValues) { C.Undo(); }},
        {"play", 0, "play", [](F C, FValues) { C.Play(); }},
        {"ghostpose", 1, "ghostpose 0|1|2", [](F C, FValues V) { C.GhostPose(static_cast<int32_t>(V[0])); }},
        {"weaponjump", 6, "weaponjump <delay> <x> <y> <z> <yaw> <pitch>", [](F C, FValues V) { C.WeaponJumpCommand(V); }},
    };
    for (const FExecRow& Row : Rows)
        if (Name == Row.Name)
            return &Row;
    return nullptr;
}

bool FZvkPawnCommands::RunExec(const std::string& Name, const std::string& Rest)
{
    // piece and edit take a name rather than numbers, so they are handled before the table.
    if (Name == "piece")
    {
        Piece(Rest);
        return true;
    }
    if (Name == "edit")
    {
        Edit(Rest);
        return true;
    }
    const FExecRow* Row = FindExecRow(Name);
    if (!Row)
        return false;
    std::vector<float> Values;
    // Wrong numbers still return true, because the word was recognised: "surf 100" lacks its
    // second number and prints the usage.
    if (!ReadNumbers(Rest, Row->Arguments, Values))
        Pawn.ConsolePrint("CONSOLE", std::string("Use ") + Row->Usage + ".");
    else if (Row->Run)
        Row->Run(*this, Values);
    return true;
}

void FZvkPawnCommands::Exec(std::string_view Name, const std::vector<float>& Values)
{
    const FExecRow* Row = FindExecRow(Name);
    if (Row && Row->Run && Values.size() == Row->Arguments)
        Row->Run(*this, Values);
}

// Change writes the pawn's properties and RebuildRules makes rules of them, so the hash has to be
// taken before both. An equal hash lets the run go on: with BaseSpeed at 2000, "basespeed 9000" is
// clamped to 2000 again and need not restart anything.
void FZvkPawnCommands::ChangeTuning(const std::function<void()>& Change)
{
    const uint32_t HashBefore = Pawn.Run().GetRulesHash();
    Change();
    Pawn.Run().RebuildRules();
    if (Pawn.Run().GetRulesHash() != HashBefore)
    {
        Pawn.LeaveMode(EZvkPawnMode::Posed);
        Pawn.Run().ResetRun();
    }
}

void FZvkPawnCommands::TuneAirControl(const std::vector<float>& Values)
{
    ChangeTuning([&] { Pawn.AirControl = std::clamp(Values[0], 0.0f, 2000.0f); });
}

void FZvkPawnCommands::TuneBaseSpeed(const std::vector<float>& Values)
{
    ChangeTuning([&] { Pawn.BaseSpeed = std::clamp(Values[0], 50.0f, 2000.0f); });
}

void FZvkPawnCommands::TuneSurf(const std::vector<float>& Values)
{
    ChangeTuning([&] {
        Pawn.SurfAccelerate = std::clamp(Values[0], 0.0f, 2000.0f);
        Pawn.SurfWishspeedCap = std::clamp(Values[1], 0.0f, 1000.0f);
    });
}

void FZvkPawnCommands::TuneBoostMeter(const std::vector<float>& Values)
{
    ChangeTuning([&] {
        // Clamped before the cast, which keeps the value within int32_t; the fraction is dropped,
        // so 1500.7 becomes 1500.
        Pawn.BoostCooldownMs = static_cast<int32_t>(std::clamp(Values[0], 0.0f, 30000.0f));
        Pawn.BoostExcessCap = std::clamp(Values[1], 0.0f, 5000.0f);
    });
}

// Writes the property and the one rule word directly, without RebuildRules. The pointer to member
// picks the word, so autohop and snap share this code. The run stops counting even when the value
// stays the same; it is restarted only if the hash changes.
void FZvkPawnCommands::SetRulesWord(bool& Property, int32_t zvk_rules::*Word, bool bOn)
{
    Pawn.Run().StopRunCounting();
    const uint32_t HashBefore = Pawn.Run().GetRulesHash();
    Property = bOn;
    Pawn.Run().EditRules().*Word = bOn ? 1 : 0;
    if (Pawn.Run().GetRulesHash() != HashBefore)
    {
        Pawn.LeaveMode(EZvkPawnMode::Posed);
        Pawn.Run().ResetRun();
    }
}

void FZvkPawnCommands::TuneAutoHop(const std::vector<float>& Values)
{
    SetRulesWord(Pawn.bAutoHop, &zvk_rules::auto_jump, Values[0] != 0.0f);
}

void FZvkPawnCommands::TuneSnap(const std::vector<float>& Values)
{
    SetRulesWord(Pawn.bSnapVelocity, &zvk_rules::snap_velocity, Values[0] != 0.0f);
}

void FZvkPawnCommands::TuneOverclock(const std::vector<float>& Values)
{
    const bool bOn = Values[0] != 0.0f;
    // Whether overclock is on is read from the rules: a boost_accelerate above 0 means on. Asking
    // for the state already in force leaves the run alone, and past this line the restart needs no
    // hash comparison.
    if ((Pawn.Run().GetRules().boost_accelerate > 0.0f) == bOn)
        return;
    Pawn.bBoostEnabled = bOn;
    // Lets go of a boost key still held, so the new run does not start with it down.
    Pawn.Input().SetHeld(EZvkHeldKey::Boost, false);
    Pawn.Run().RebuildRules();
    Pawn.LeaveMode(EZvkPawnMode::Posed);
    Pawn.Run().ResetRun();
}

// Does nothing while overclock is off. Otherwise the run stops counting before it is given a full
// meter.
void FZvkPawnCommands::TuneBoostFull(const std::vector<float>&)
{
    if (Pawn.Run().GetRules().boost_accelerate <= 0.0f)
        return;
    Pawn.Run().StopRunCounting();
    Pawn.Run().EditSim().current.boost_meter = 1.0f;
}

void FZvkPawnCommands::TuneInvertY(const std::vector<float>& Values)
{
    Pawn.bInvertMouseY = Values[0] != 0.0f;
}

void FZvkPawnCommands::TuneMirror(const std::vector<float>& Values)
{
    if (!Pawn.MirrorCapture)
        return;
    Pawn.MirrorCapture->bCaptureEveryFrame = Values[0] != 0.0f;
    // With capture off, the target would keep its last picture, so it is cleared to opaque black.
    if (!Pawn.MirrorCapture->bCaptureEveryFrame && Pawn.MirrorRT)
        Pawn.MirrorRT->Clear({0.0f, 0.0f, 0.0f, 1.0f});
}

void FZvkPawnCommands::TuneClipPlane(const std::vector<float>& Values)
{
    if (Pawn.MirrorCapture)
        Pawn.MirrorCapture->bEnableClipPlane = Values[0] != 0.0f;
}

void FZvkPawnCommands::TuneReflectionStrength(const std::vector<float>& Values)
{
    Pawn.LevelCourse->SetReflectionStrength(Values[0]);
}

// The sign is tested before rounding: -0.2 would round to 0 but still means switch. Other numbers
// go to the nearest whole one, so 0.6 gives 1.
void FZvkPawnCommands::ThirdPersonCommand(const std::vector<float>& Values)
{
    // Any negative number switches to the other view.
    const int32_t Mode = Values[0] < 0.0f ? -1 : static_cast<int32_t>(std::lround(Values[0]));
    Pawn.ViewHelpers->ChooseCameraMode(Mode, true);
}

void FZvkPawnCommands::WeaponJumpCommand(const std::vector<float>& Values)
{
    Pawn.weaponjump(Values[0], Values[1], Values[2], Values[3], Values[4], Values[5]);
}

// Puts the player at a point with a steep pitch, jump and fire held, then lets go and turns to
// Pitch. "weaponjump 2 0 0 64 90 10" waits 2 seconds, starts at (0, 0, 64) with yaw 90 and pitch
// 89, and 0.06 seconds later releases both keys and sets pitch 10.
void AZvkPawn::weaponjump(float Delay, float X, float Y, float Z, float Yaw, float Pitch)
{
    // The current run stops counting at once, even if the jump itself is delayed.
    Run().StopRunCounting();
    hv::World* Where = GetWorld();
    // Captures the numbers by value, since a delayed call runs after this function has returned.
    auto Place = [this, X, Y, Z, Yaw, Pitch] {
        SetFrontEndOpen(false, false);
        // Auto-drive, noclip and the posed mode are ended first, so none of them is still in force
        // when the jump begins.
        InputPart.AutoDrive() = {};
        PawnMode.Leave(EZvkPawnMode::Noclip);
        PawnMode.Leave(EZvkPawnMode::Posed);
        Weapons->ResetForRestart();
        View().SetPitch(89.0f);
        View().SetYaw(Yaw);
        const float Origin[3] = {X, Y, Z};
        Run().InitSimulation(Origin, true);
        Run().ResetTimer();
        Run().ClearSplitNotice();
        // Called again because the simulation and the timer have just been set up afresh, and this
        // attempt must not count either.
        Run().StopRunCounting();
        InputPart.SetHeld(EZvkHeldKey::Jump, true);
        InputPart.SetHeld(EZvkHeldKey::Fire, true);
        // The world is asked for again, since Place may run later than the outer lookup.
        if (hv::World* Now = GetWorld())
            Now->GetTimerManager().SetTimer(this, [this, Pitch] {
                InputPart.SetHeld(EZvkHeldKey::Jump, false);
                InputPart.SetHeld(EZvkHeldKey::Fire, false);
                View().SetPitch(Pitch);
            }, static_cast<float>(WeaponJumpHoldSeconds), false);
    };
    // A delay of zero or less, or no world to hold a timer, places the player immediately.
    if (Delay > 0.0f && Where)
        Where->GetTimerManager().SetTimer(this, Place, Delay, false);
    else
        Place();
}
