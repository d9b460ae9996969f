// The general commands that reach the game around the console: teams,
// chat, private messages, the demo's frame export, screenshots, the
// console's own log, a line run later and the words of windows still to
// come.

#include "Game/Console/Public/ZvkCfgFiles.h"
#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Console/Public/ZvkConsoleDispatch.h"
#include "Game/Console/Public/ZvkConsoleExecute.h"
#include "Game/Pawn/Commands/ZvkPawnCommands.h"
#include "Game/Pawn/Commands/ZvkPawnConsoleHost.h"
#include "Game/Pawn/Commands/ZvkQuickPages.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Public/World/ZvkEngineLoop.h"
#include "Platform/Public/World/ZvkTimers.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <algorithm>

#include <charconv>
#include <cmath>
#include <ctime>
#include <initializer_list>

namespace
{
constexpr int32_t DefaultExportRate = 60;
constexpr double FastestExportRate = 240.0;

bool IsOneOf(std::string_view Word, std::initializer_list<std::string_view> Words)
{
    for (std::string_view Each : Words)
        if (Word == Each)
            return true;
    return false;
}

// A frame rate from 1 to 240 without a fraction; 0 for anything else.
int32_t ReadExportRate(std::string_view Text)
{
    double Rate = 0.0;
    // The whole text must be the number, so "60fps" fails because parsing stops before the end.
    // "60" and "6e1" both give 60, "60.5" fails the comparison with its floor, and "nan", which
    // passes both range tests, fails there too because it equals nothing.
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Rate);
    if (Error != std::errc() || End != Text.data() + Text.size() || Rate < 1.0 || Rate > FastestExportRate || Rate != std::floor(Rate))
        return 0;
    return static_cast<int32_t>(Rate);
}

std::string LocalShotName()
{
    const std::time_t Now = std::time(nullptr);
    std::tm Local{};
    localtime_r(&Now, &Local);
    // With a four-digit year the name takes 20 characters and a terminator, which fits. The
    // extension is not part of it; ResolveWrittenFile is given that separately.
    char Name[32];
    std::strftime(Name, sizeof Name, "shot-%Y%m%d-%H%M%S", &Local);
    return Name;
}
}

// The result says whether the name belongs to this group, not whether the command worked: a
// refused command prints its own reason and still returns true. Names are matched exactly, in
// lower case. Source matters to say_team alone, which treats typed and scripted lines differently.
bool FZvkPawnCommands::RunGeneralCommand(const std::string& Name, const std::string& Rest, EZvkCommandSource Source)
{
    if (Name == "team")
        TeamCommand(Rest);
    else if (Name == "say_team")
        SayTeamCommand(Rest, Source);
    else if (Name == "tell")
        Pawn.PrivateMessages->SendCommand("/msg", Rest, true);
    else if (Name == "chat")
        Chat(Rest);
    else if (Name == "frontendpage")
        FrontEndPage(Rest);
    else if (Name == "quickpage")
        QuickPage(Rest);
    else if (Name == "connectlobby")
        ConnectLobbyCommand(Rest);
    else if (Name == "video")
        VideoCommand(Rest);
    else if (Name == "screenshot")
        ScreenshotCommand(Rest);
    else if (Name == "condump")
        CondumpCommand(Rest);
    else
        return false;
    return true;
}

// Online chat goes to the server's channel through the lobby client, team
// chat to the racers near where the server keeps map sessions and their chat.
void AZvkPawn::SendConsoleChat(const std::string& TextIn, bool bTeam)
{
    // Text over the limit is cut here without a message. say_team refuses such a line before it
    // gets this far, so its users are told instead of losing the end of it.
    const std::string Text = ZvkConsoleTextLeft(TextIn, static_cast<size_t>(ZvkLongestChatMessage));
    if (Text.empty())
        return;
    if (Text.starts_with('/'))
        return ConsolePrint("CONSOLE", "Chat sends messages: a line starting with / is not sent (msg sends a private one, typed).");
    FZvkLobbyClient* Client = GetLobbyClient();
    if (!IsOnline() || !Client)
        return PostNotice("SYSTEM", "Connect through the Servers menu to chat with other players.");
    // A team message goes nearby only when the server offers both map chat and map sessions. If
    // either is absent it goes out as ordinary server chat.
    const bool bNearby = bTeam && Client->Features.bMapChat && Client->Features.bMapSessions;
    Client->SendChat(Text, false, bNearby);
}

// The port as typed, clamped by the join itself to 1..65535.
void FZvkPawnCommands::ConnectLobbyCommand(const std::string& Rest)
{
    const std::vector<std::string> Args = ZvkTokenizeArgs(Rest);
    long long Port = 0;
    // End stays null unless there are exactly two arguments, and the test below checks it first,
    // so Args[1] is never read when it does not exist.
    const char* End = Args.size() == 2 ? Args[1].data() + Args[1].size() : nullptr;
    if (!End || std::from_chars(Args[1].data(), End, Port).ptr != End)
        return Pawn.ConsolePrint("CONSOLE", "Use connectlobby <host> <port>.");
    // The clamp keeps the value within int32_t while leaving it out of range for the join to
    // correct: 70000 becomes 65536 and -5 becomes 0. Digits too long for a long long leave Port at
    // its initial 0.
    Pawn.ConnectLobby(Args[0], static_cast<int32_t>(std::clamp<long long>(Port, 0, 65536)));
}

void FZvkPawnCommands::TeamCommand(const std::string& Rest)
{
    const std::vector<std::string> Args = ZvkTokenizeArgs(Rest);
    // Any count of words other than one gives an empty team, which matches neither list and so
    // prints the usage line. Case does not matter.
    const std::string Team = Args.size() == 1 ? hv::ZvkLowerAscii(Args[0]) : std::string();
    if (IsOneOf(Team, {"s", "spectator", "spec"}))
        Pawn.Spectating->StartSpectating();
    else if (IsOneOf(Team, {"f", "free", "r", "race"}))
        Pawn.Spectating->StopSpectating();
    else
        Pawn.ConsolePrint("CONSOLE", "Use team s to watch the race, or team f to race again.");
}

// The checks run in order: an empty message, then its length, then where the line came from. A
// typed line is sent as it stands. A scripted one needs the console's permission, is dropped
// without a message when that is denied, and has its words rejoined with single spaces.
void FZvkPawnCommands::SayTeamCommand(const std::string& Rest, EZvkCommandSource Source)
{
    if (Rest.empty())
        Pawn.ConsolePrint("CONSOLE", "Use say_team <message>; it goes to the Nearby channel, or the server's.");
    else if (ZvkConsoleTextLength(Rest) > static_cast<size_t>(ZvkLongestChatMessage))
        Pawn.ConsolePrint("CONSOLE", "Chat messages can contain up to 240 characters.");
    else if (Source == EZvkCommandSource::Typed)
        Pawn.SendConsoleChat(Rest, true);
    else if (Pawn.GetPlayerConsole().AllowScriptedChat())
        Pawn.SendConsoleChat(ZvkJoinWords(ZvkTokenizeArgs(Rest), " "), true);
}

void FZvkPawnCommands::VideoCommand(const std::string& Rest)
{
    if (!Pawn.DemoPlayback->IsPlaying())
        return Pawn.ConsolePrint("CONSOLE", "Play a demo first: video exports it as PNG frames.");
    // No argument means the default rate. ReadExportRate uses 0 for a bad one, which cannot clash
    // with a real rate because the lowest is 1.
    const int32_t Rate = Rest.empty() ? DefaultExportRate : ReadExportRate(Rest);
    if (Rate == 0)
        return Pawn.ConsolePrint("CONSOLE", "video takes a frame rate from 1 to 240.");
    Pawn.DemoPlayback->StartFrameExport(Rate);
    Pawn.CloseConsole();
}

// Shared by screenshot and condump: it turns a typed name into a path in a subfolder of the
// profile. It prints the reason itself on failure, so callers just return. The outputs may be
// partly filled by then and are to be used only when the result is true.
bool FZvkPawnCommands::ResolveWrittenFile(const std::string& Name, const char* Extension, const char* FolderName, std::string& OutPath,
                                          std::string& OutFileName)
{
    std::string Reply;
    if (!ZvkCheckCfgFileName(Name, Extension, OutFileName, Reply))
    {
        Pawn.ConsolePrint("CONSOLE", Reply);
        return false;
    }
    const std::string Folder = hv::ZvkJoinPath(FZvkLocalProfile::Get().GetProfileFolder(), FolderName);
    OutPath = hv::ZvkJoinPath(Folder, OutFileName);
    // The folder is created before the path is tested against it, so a first screenshot or dump
    // works in a profile that does not have the folder yet.
    if (!hv::ZvkMakeDirectories(Folder) || !hv::ZvkIsSafeFileInside(Folder, OutPath, hv::EZvkFileUse::Write))
    {
        Pawn.ConsolePrint("CONSOLE", "That name cannot be saved.");
        return false;
    }
    return true;
}

void FZvkPawnCommands::ScreenshotCommand(const std::string& Rest)
{
    std::string Path;
    std::string FileName;
    if (!ResolveWrittenFile(Rest.empty() ? LocalShotName() : Rest, ".png", "screenshots", Path, FileName))
        return;
    // The engine is looked up after the name has been checked, so a bad name is reported first
    // even where there is no window.
    hv::Engine* Running = hv::Engine::GetRunning();
    if (!Running)
        return Pawn.ConsolePrint("CONSOLE", "There is no window here to take a screenshot of.");
    Running->RequestScreenshot(Path, false, false);
    Pawn.ConsolePrint("CONSOLE", "Screenshot: screenshots/" + FileName);
}

void FZvkPawnCommands::CondumpCommand(const std::string& Rest)
{
    if (Rest.empty())
        return Pawn.ConsolePrint("CONSOLE", "Type condump <name>: the log goes in your profile's condump folder.");
    std::string Path;
    std::string FileName;
    if (!ResolveWrittenFile(Rest, ".txt", "condump", Path, FileName))
        return;
    // The console window shows the pawn's console lines, tag first; after a
    // clear only those it has shown since.
    const uint64_t ClearMark = Pawn.GetConsoleClearMark();
    // Lines are gathered before they are joined so that the closing message can give their number.
    // That message is printed after the file is written and therefore is not in it. With no
    // matching lines an empty file is saved and the count is 0.
    std::vector<std::string> Lines;
    for (const FZvkChatLine& Line : Pawn.Chat().GetChatLog())
        if (Line.bConsoleOnly && Line.Sequence > ClearMark)
            Lines.push_back(Line.Name + ": " + Line.Text);
    std::string Text;
    for (const std::string& Line : Lines)
        Text += Line + "\n";
    if (hv::ZvkReplaceFileWith(Path, Text.data(), Text.size()) != hv::EZvkFileReplace::Replaced)
        return Pawn.ConsolePrint("CONSOLE", "The log could not be saved.");
    Pawn.ConsolePrint("CONSOLE", "Saved " + std::to_string(Lines.size()) + " lines: condump/" + FileName);
}

// With a message the chat line goes out as the chat's own; without one the
// chat input would open, which comes with the chat window.
void FZvkPawnCommands::Chat(const std::string& Message)
{
    if (Message.empty())
        return Pawn.ConsolePrint("CONSOLE", "The chat input comes with the chat window, which is not in this build.");
    Pawn.SendChatLine(Message);
}

void FZvkPawnCommands::Later(float Seconds, const std::string& Command)
{
    hv::World* Where = Pawn.GetWorld();
    if (Command.empty() || !Where)
        return;
    // The timer is the pawn's: it is dropped unfired once the pawn is gone.
    AZvkPawn* Owner = &Pawn;
    // The pawn pointer and a copy of the command are captured, because the reference passed in may
    // be gone when the timer fires. The controller is looked up at that moment, and the line is
    // dropped if the pawn has none then.
    auto Run = [Owner, Command] {
        if (hv::PlayerController* Controller = Owner->GetController())
            Controller->ConsoleCommand(Command);
    };
    // The delay is at least a hundredth of a second, so 0 or a negative number still runs the
    // command from the timer and not inside this call.
    Where->GetTimerManager().SetTimer(Owner, Run, std::max(Seconds, 0.01f), false);
}

void FZvkPawnCommands::Times()
{
    Pawn.ConsolePrint("CONSOLE", "The times board comes with the scoreboard, which is not in this build: top shows the board.");
}

// The front end is opened before the page is asked for. An unknown page therefore prints its error
// and leaves the menu open.
void FZvkPawnCommands::FrontEndPage(const std::string& Page)
{
    Pawn.SetFrontEndOpen(true, false);
    std::string Error;
    if (!Pawn.FrontEnd->GetMenus().ShowFrontEndPage(ZvkTrimConsole(Page), Error))
        Pawn.ConsolePrint("CONSOLE", Error);
}

void FZvkPawnCommands::QuickPage(const std::string& Page)
{
    // The front end is reopened only when no menu is up or the one that is up has no quick menu,
    // so switching pages inside an open quick menu does not restart it.
    if (!Pawn.Mode().HasOverlay(EZvkPawnOverlay::Menu) || !Pawn.FrontEnd->GetMenus().HasQuickMenu())
        Pawn.SetFrontEndOpen(true, true);
    std::string Error;
    if (!Pawn.FrontEnd->GetMenus().ShowQuickPage(ZvkQuickPageNumber(ZvkTrimConsole(Page)), Error))
        Pawn.ConsolePrint("CONSOLE", Error);
}
