// halvorinth: the game, in a window:
//
//   halvorinth [-ZvkNoBoot] [-ZvkInputScript=FILE] [-ZvkQuitAfterFrames=N [-ZvkScreenshot=FILE.png]]
//              [-ZvkStartupMap=FILE] [-ZvkProjectDir=DIR] [-ZvkProfileDir=DIR]
//              [-ZvkGraphicsVisualCheck | -ZvkMenuVisualCheck | -ZvkArsenalVisualCheck -ZvkOfflineOnly]
//
// or headless with the null renderer:
//
//   halvorinth -nullrhi -ZvkNoBoot [-ZvkInputScript=FILE | -ZvkConsoleLines=FILE | -ZvkArsenalVisualCheck -ZvkOfflineOnly]
//              [-ZvkFrames=MS,...] [-ZvkMaxFrames=N] [-ZvkStartupMap=FILE] [-ZvkWidgetDump=FILE]
//              [-ZvkProjectDir=DIR] [-ZvkProfileDir=DIR]
//
// or as a commandlet in place of the game:
//
//   halvorinth -run=ZvkSpeedBackfill Profile=DIR Demos=DIR OwnerHash=HEX Report=FILE.json [-Apply]
//
// The start-up map (Content/Maps/Startup.json in the project folder unless
// -ZvkStartupMap= names another) places the level and the pawn. With an
// input script (the format of `zvkcourse race`) the program leaves the menu,
// drives the player tick by tick from the course's first tick to the
// script's last, prints the run's timer events and RUN notices as they come,
// and quits; headless frames last -ZvkFrames= milliseconds in turn (8 by
// default), windowed frames their real time. Without a script the headless
// game runs in real time until interrupted or until -ZvkMaxFrames= frames
// have passed, the windowed one until its window closes or
// -ZvkQuitAfterFrames= frames have been shown. With console lines (one a
// line, with zvkconsole's key: and cfg: prefixes, press:KEY for a key
// pressed and until:TEXT to wait in real time for a line holding TEXT) the
// headless game leaves the menu, runs them one a frame through the player
// console, prints what it answers, and quits. The game's own quit ends any
// of these runs after its frame, with status 0. Headless, the game's
// windows are built, laid out and painted into a draw list as in a window,
// at most as often as a 60 Hz display shows them (a scripted race paints
// its first frame and, for a dump, its last); -ZvkWidgetDump= writes the
// last frame's draw list as text when the game ends.
#include "Platform/Public/Objects/ZvkCommandlets.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "headless_run.h"
#include "program_text.h"
#include "window_run.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace
{
using namespace halvorinth;

constexpr const char* DefaultStartupMap = "Content/Maps/Startup.json";
constexpr int64_t LargestScript = 16 * 1024 * 1024;

// Time the game has to end by itself after SIGINT or SIGTERM; past it the
// alarm's default action ends a game that is stuck and checks no flag.
constexpr unsigned SignalGraceSeconds = 10;

void OnSignal(int)
{
    GQuit = true;
    alarm(SignalGraceSeconds);
}

int Usage(const std::string& Problem, bool bHeadless)
{
    std::fprintf(stderr, "halvorinth: %s\n", Problem.c_str());
    if (bHeadless)
        std::fprintf(stderr, "usage: halvorinth -nullrhi -ZvkNoBoot [-ZvkInputScript=FILE | -ZvkConsoleLines=FILE] [-ZvkFrames=MS,...] [-ZvkMaxFrames=N] "
                             "[-ZvkStartupMap=FILE] [-ZvkWidgetDump=FILE] [-ZvkProjectDir=DIR] [-ZvkProfileDir=DIR]\n");
    else
        std::fprintf(stderr, "usage: halvorinth [-ZvkNoBoot] [-ZvkInputScript=FILE] [-ZvkQuitAfterFrames=N [-ZvkScreenshot=FILE.png]] "
                             "[-ZvkStartupMap=FILE] [-ZvkProjectDir=DIR] [-ZvkProfileDir=DIR]\n");
    return ExitUsage;
}

std::optional<zvkprogram::InputScript> ReadScript(const std::string& Path)
{
    std::vector<uint8_t> Bytes;
    if (hv::ZvkReadFile(Path, LargestScript, Bytes) != hv::EZvkFileRead::Read)
    {
        std::fprintf(stderr, "cannot read the script from '%s'\n", Path.c_str());
        return std::nullopt;
    }
    zvkprogram::InputScript Script;
    std::string Error;
    if (!zvkprogram::ParseInputScript(std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()), Script, Error))
    {
        std::fprintf(stderr, "%s: %s\n", Path.c_str(), Error.c_str());
        return std::nullopt;
    }
    return Script;
}

bool ReadConsoleLines(const std::string& Path, std::vector<std::string>& OutLines)
{
    std::vector<uint8_t> Bytes;
    if (hv::ZvkReadFile(Path, LargestScript, Bytes) != hv::EZvkFileRead::Read)
    {
        std::fprintf(stderr, "cannot read the console lines from '%s'\n", Path.c_str());
        return false;
    }
    std::string Line;
    for (uint8_t Byte : Bytes)
    {
        if (Byte != '\n')
        {
            Line.push_back(static_cast<char>(Byte));
            continue;
        }
        if (Line.ends_with('\r'))
            Line.pop_back();
        OutLines.push_back(std::move(Line));
        Line.clear();
    }
    if (!Line.empty())
        OutLines.push_back(std::move(Line));
    return true;
}

// A whole number above 0 from the switch; false when it is given but is none.
template <class Number>
bool CountSwitch(const char* Name, Number& OutCount)
{
    std::string Value;
    if (!hv::FZvkCommandLine::Value(Name, Value))
        return true;
    const auto [End, Error] = std::from_chars(Value.data(), Value.data() + Value.size(), OutCount);
    return Error == std::errc() && End == Value.data() + Value.size() && OutCount >= 1;
}

// The switches of either way to run; a usage status when one is wrong.
std::optional<int> ReadSwitches(bool bHeadless, FGameSwitches& Out)
{
    std::string Value;
    if (hv::FZvkCommandLine::Value("ZvkFrames", Value))
    {
        std::optional<std::vector<int64_t>> Parsed = zvkprogram::ParseFrames(Value);
        if (!Parsed)
            return Usage("-ZvkFrames= wants frame times in milliseconds (0 to 60000, at least one above 0) separated by commas", bHeadless);
        Out.Frames = *Parsed;
    }
    if (!CountSwitch("ZvkMaxFrames", Out.MaxFrames))
        return Usage("-ZvkMaxFrames= wants a whole number of frames above 0", bHeadless);
    if (!CountSwitch("ZvkQuitAfterFrames", Out.QuitAfterFrames))
        return Usage("-ZvkQuitAfterFrames= wants a whole number of frames above 0", bHeadless);
    if (hv::FZvkCommandLine::Value("ZvkScreenshot", Out.ScreenshotPath) && (Out.ScreenshotPath.empty() || Out.QuitAfterFrames == 0))
        return Usage("-ZvkScreenshot= wants a file name and -ZvkQuitAfterFrames= for the frame to save", bHeadless);
    if (bHeadless && (Out.QuitAfterFrames != 0 || !Out.ScreenshotPath.empty()))
        return Usage("-ZvkQuitAfterFrames= and -ZvkScreenshot= need the window; leave out -nullrhi", bHeadless);
    if (hv::FZvkCommandLine::Value("ZvkWidgetDump", Out.WidgetDumpPath) && (Out.WidgetDumpPath.empty() || !bHeadless))
        return Usage("-ZvkWidgetDump= wants a file name and runs headless (-nullrhi)", bHeadless);
    if (hv::FZvkCommandLine::Value("ZvkInputScript", Value) && !(Out.Script = ReadScript(Value)))
        return ExitFailed;
    if (hv::FZvkCommandLine::Value("ZvkConsoleLines", Value))
    {
        if (!bHeadless || Out.Script)
            return Usage("-ZvkConsoleLines= runs headless (-nullrhi) and without -ZvkInputScript=", bHeadless);
        if (!ReadConsoleLines(Value, Out.ConsoleLines.emplace()))
            return ExitFailed;
    }
    Out.Engine.StartupMapPath = hv::FZvkCommandLine::Value("ZvkStartupMap", Value) ? Value : DefaultStartupMap;
    Out.Engine.GameModeClass = "/Script/Halvorinth.ZvkGameMode";
    Out.Engine.ViewportClientClass = "/Script/Halvorinth.ZvkGameViewportClient";
    return std::nullopt;
}
}

int main(int Argc, char** Argv)
{
    hv::FZvkCommandLine::Set(Argc, Argv);
    // -run=Name runs that commandlet in place of the game.
    if (std::string Commandlet; ZvkCommandletName(hv::FZvkCommandLine::Arguments(), Commandlet))
    {
        int Exit = ExitFailed;
        std::string Error;
        if (!ZvkRunCommandlet(Commandlet, hv::FZvkCommandLine::Arguments(), Exit, Error))
            std::fprintf(stderr, "halvorinth: %s\n", Error.c_str());
        return Exit;
    }
    const bool bHeadless = hv::FZvkCommandLine::Has("nullrhi");
    FGameSwitches Switches;
    if (const std::optional<int> Failed = ReadSwitches(bHeadless, Switches))
        return *Failed;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    return bHeadless ? RunHeadless(std::move(Switches)) : RunWindowed(std::move(Switches));
}
