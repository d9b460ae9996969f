// zvkconsole: runs console lines from standard input on a profile folder and
// prints what the console answers.

#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Console/Public/ZvkConsoleExecute.h"
#include "Game/Console/Public/ZvkQuakeCvars.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "board_queries.h"
#include "zvk.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

namespace
{
// One frame of the clock passes for every line read.
constexpr double FrameSeconds = 1.0 / 60.0;
// Scripted chat beyond this length is cut and still sent, not refused.
constexpr size_t LongestSentChat = 240;

// The game around the console: the program's output, a movement style that
// move changes, the boards of the profile on the course given with
// --course, and a pretended server connection with --online.
class FProgramHost : public FZvkNullConsoleHost
{
public:
    // The profile is held by reference and must outlive the host; the course is moved in and stays
    // fixed.
    FProgramHost(bool bInOnline, const FZvkLocalProfile& InProfile, zvkconsole::FCourse InCourse)
        : Profile(InProfile), Course(std::move(InCourse)), bOnline(bInOnline)
    {
    }

    // The console the board queries print through; set once it exists.
    FZvkConsole* Console = nullptr;

    void ConsolePrint(std::string_view, std::string_view Text) override { Print(Text); }
    void PostNotice(std::string_view Tag, std::string_view Text) override { Print(std::string(Tag) + ": " + std::string(Text)); }
    // With bNameInText the name and text are joined as they are, so "Ann" and " left" print "Ann
    // left"; otherwise a colon is put between them, as in "Ann: hi".
    void AppendChatLine(FZvkChatLine&& Line) override
    {
        Print(Line.bNameInText ? Line.Name + Line.Text : Line.Name + ": " + Line.Text);
    }

    void SendChatLine(std::string_view Text) override { Print("chat: " + std::string(Text)); }
    // The text is trimmed before the slash test, so leading blanks do not hide a command. The
    // slash test comes before the connection test, so such a line gets the same reply offline.
    void SendScriptedChat(std::string_view TextIn, bool) override
    {
        const std::string Text = ZvkConsoleTextLeft(ZvkTrimConsole(TextIn), LongestSentChat);
        if (Text.starts_with('/'))
            ConsolePrint("CONSOLE", "Chat sends messages: a line starting with / is not sent (msg sends a private one, typed).");
        else if (!bOnline)
            PostNotice("SYSTEM", "Connect through the Servers menu to chat with other players.");
        else
            SendChatLine(Text);
    }

    std::string GetStyleName() const override { return zvk_style_name(Style); }
    // Also changes which board a later question is about, since GetStyleName supplies the race's
    // style.
    void Move(uint32_t NewStyle) override { Style = NewStyle; }

    bool IsOnline() const override { return bOnline; }
    // Offline there is no lobby client, as in the game before its first join.
    std::string GetConnectionLabel() const override { return bOnline ? "Online." : "Offline \xC2\xB7 local run history"; }
    // False until the first ConnectLobby, even when the program was started with --online. The
    // server stays remembered after a disconnect.
    bool GetLastServer(std::string& OutHost, int32_t& OutPort) const override
    {
        if (LastHost.empty())
            return false;
        OutHost = LastHost;
        OutPort = LastPort;
        return true;
    }
    // Opens no connection; it records the address and flips the flag that the other methods
    // consult.
    void ConnectLobby(std::string_view Host, int32_t Port) override
    {
        LastHost = Host;
        LastPort = Port;
        bOnline = true;
    }
    void DisconnectLobby() override { bOnline = false; }

    // Handles just the board questions and returns false for anything else, printing nothing in
    // that case.
    bool ExecuteGeneralCommand(std::string_view Word, std::string_view Rest, EZvkCommandSource) override
    {
        const FZvkConsoleWordLookup Lookup = ZvkFindQ3Cvar(hv::ZvkLowerAscii(Word));
        // Without a console there is nowhere to print. Cvars, foreign names and settings are not
        // questions, so they are passed over.
        if (!Console || !Lookup.Command || Lookup.Q3Cvar || Lookup.ForeignName || Lookup.Command->bSetting)
            return false;
        FZvkQueryAnswer Answer;
        // Uses the command's own name instead of the word typed, so any alias the lookup accepts
        // gets the same answer. The braces build a temporary FRace whose references to Profile and
        // Course hold for the call.
        if (!zvkconsole::AnswerBoardQuery(hv::ZvkLowerAscii(Lookup.Command->Name), ZvkTrimConsole(Rest),
                                          {Profile, Course, GetStyleName(), bOnline}, Answer))
            return false;
        for (const std::string& Line : Answer.Lines)
            Console->ConsolePrint(Line);
        // The console is shut, as in the game: a key's question shows on screen too.
        const FZvkScriptCommand* Current = Console->GetCurrentCommand();
        // SourceBits can carry several sources at once, hence the bit test and not a comparison.
        // With no current command the question counts as not coming from a key.
        const bool bFromKey = Current && (Current->SourceBits & ZvkSourceBit(EZvkCommandSource::Key)) != 0;
        if (bFromKey && !Console->IsCapturingOutput() && !Answer.Summary.empty())
            PostNotice("SYSTEM", Answer.Summary);
        return true;
    }

private:
    static void Print(std::string_view Text) { std::cout << Text << '\n'; }

    const FZvkLocalProfile& Profile;
    const zvkconsole::FCourse Course;
    bool bOnline = false;
    uint32_t Style = ZVK_STYLE_CPM;
    std::string LastHost;
    int32_t LastPort = 0;
};

int Usage(const char* Problem)
{
    std::cerr << "zvkconsole: " << Problem << "\nusage: zvkconsole --profile DIR [--course FILE.map] [--online] < lines\n";
    return 2;
}

// Removes the prefix in place, so the caller runs what is left: "key:top" returns Key and leaves
// "top". Just one prefix is taken, at the very start and in lower case; a line without one counts
// as typed.
EZvkCommandSource SourceOf(std::string& Line)
{
    if (Line.starts_with("key:"))
    {
        Line.erase(0, 4);
        return EZvkCommandSource::Key;
    }
    if (Line.starts_with("cfg:"))
    {
        Line.erase(0, 4);
        return EZvkCommandSource::Cfg;
    }
    return EZvkCommandSource::Typed;
}
}

int main(int Argc, char** Argv)
{
    std::string ProfileDir;
    std::string CoursePath;
    bool bOnline = false;
    for (int Index = 1; Index < Argc; ++Index)
    {
        const std::string_view Argument = Argv[Index];
        // An option that needs a value but stands last fails its test and ends up as an unknown
        // argument.
        if (Argument == "--profile" && Index + 1 < Argc)
            ProfileDir = Argv[++Index];
        else if (Argument == "--course" && Index + 1 < Argc)
            CoursePath = Argv[++Index];
        else if (Argument == "--online")
            bOnline = true;
        else
            return Usage("unknown argument");
    }
    if (ProfileDir.empty())
        return Usage("--profile DIR is required");
    std::error_code Error;
    // This overload reports through Error and does not throw for a failed call; a folder that
    // already exists is no error.
    std::filesystem::create_directories(ProfileDir, Error);
    if (Error)
        return Usage("the profile folder cannot be made");
    // An absolute path keeps its meaning if the working directory changes later.
    ProfileDir = std::filesystem::absolute(ProfileDir).string();
    hv::FZvkCommandLine::SetArguments({"-ZvkProfileDir=" + ProfileDir});
    // The course is named as the catalogue knows it, maps folder included.
    zvkconsole::FCourse Course;
    // Without --course the id stays empty, and the board questions that need a course answer that
    // one is missing.
    if (std::string Problem; !CoursePath.empty() && !zvkconsole::ReadCourse(CoursePath, Course, Problem))
        return Usage(Problem.c_str());

    // Time stands still except for the Advance call in the loop, so the pace of the input has no
    // effect on the clock.
    hv::FakeClock Clock;
    hv::ScopedClockSource ClockInstalled(Clock);
    FZvkLocalProfile Profile(ProfileDir);
    Profile.Load();
    FProgramHost Host(bOnline, Profile, std::move(Course));
    FZvkConsole Console(Host, Profile);
    // The host and the console refer to each other, so this link can be made only after both
    // exist. It must come before RunAutoexec, or board questions in that script would be turned
    // down.
    Host.Console = &Console;
    Console.ReportDamagedProfileFiles();
    Console.RunAutoexec();

    std::string Line;
    while (std::getline(std::cin, Line))
    {
        // getline strips the newline but leaves the carriage return of a line that ends in CRLF.
        if (Line.ends_with('\r'))
            Line.pop_back();
        const EZvkCommandSource Source = SourceOf(Line);
        Console.ExecuteConsoleLine(Line, Source);
        // Scripts get one tick per input line, empty lines included, and 60 lines make one second
        // of clock time. A script still waiting when the input ends is not run further.
        Console.TickConsoleScripts();
        // Lets a program reading through a pipe see each line's answer before it sends the next.
        std::cout.flush();
        Clock.Advance(FrameSeconds);
    }
    return 0;
}
