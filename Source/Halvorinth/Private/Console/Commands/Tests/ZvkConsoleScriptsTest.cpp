#include "Game/Console/Public/ZvkCommandSources.h"
#include "Game/Console/Public/ZvkConsoleScripts.h"

#include <gtest/gtest.h>

namespace
{
using enum EZvkCommandSource;

// A console that understands a handful of words, enough to drive the runner
// the way the pawn's dispatcher does.
class FZvkScriptHarness
{
public:
    // One executed command, with the frame number read at the moment it ran.
    struct FRan
    {
        std::string Text;
        int64_t Frame;
        EZvkCommandSource Source;
        uint8_t SourceBits;
        uint8_t Depth;
    };

    FZvkScriptHarness()
    {
        // The callbacks hold this harness's address, so a harness has to stay where it was built:
        // the callbacks of a copy would still write to the first one.
        Scripts.ExecuteCommand = [this](const FZvkScriptCommand& Command) { Execute(Command); };
        Scripts.ReportMessage = [this](const std::string& Message) { Reports.push_back(Message); };
        Scripts.SetRunning = [this](bool bRunning) { RunningCalls.push_back(bRunning); };
    }

    // Runs a script text as typed: one command per ';'.
    void Type(const std::vector<std::string>& Texts, EZvkCommandSource Source = Typed)
    {
        // All texts go into a single Run() call and so form one script. Separate Type() calls
        // start separate scripts.
        std::vector<FZvkScriptCommand> Commands;
        for (const std::string& Text : Texts)
            Commands.push_back(ZvkMakeScriptCommand(Text, Source));
        Scripts.Run(Commands);
    }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> Result;
        for (const FRan& Entry : Ran)
            Result.push_back(Entry.Text);
        return Result;
    }

    // Public so that a test can tick and stop the runner directly, or put its own ExecuteCommand
    // in place of Execute().
    FZvkConsoleScripts Scripts;
    std::vector<FRan> Ran;
    std::vector<std::string> Reports;
    std::vector<bool> RunningCalls;

private:
    // An alias's commands join the running script one level deeper.
    void RunAlias(const FZvkScriptCommand& Parent, const std::vector<std::string>& Texts)
    {
        std::vector<FZvkScriptCommand> Commands;
        for (const std::string& Text : Texts)
        {
            // Starting from a copy of the parent keeps the bits of every source the command came
            // through. Source is replaced but SourceBits only gains a bit: an alias typed by the
            // player ends with both the Typed and the Alias bit.
            FZvkScriptCommand Command = Parent;
            Command.Text = Text;
            Command.SourceBits |= ZvkSourceBit(Alias);
            Command.Source = Alias;
            // The sum is an int, so at depth 255 it would be 256 and the cast would wrap it to 0.
            // The clamp holds it at 255.
            Command.Depth = static_cast<uint8_t>(std::min(255, Parent.Depth + 1));
            // Both flags belong to the cfg line itself. Copied along, bRunOnStop would make the
            // alias's commands run even after a stop.
            Command.bFromCfg = Command.bRunOnStop = false;
            Commands.push_back(Command);
        }
        // Enqueue() needs a running script and returns false without one, so an alias run from
        // outside starts a script of its own.
        if (Scripts.HasCurrent())
            Scripts.Enqueue(Commands);
        else
            Scripts.Run(Commands);
    }

    void Execute(const FZvkScriptCommand& Command)
    {
        // Recorded before it acts, so a command that waits or stops its script still shows up in
        // Ran.
        Ran.push_back({Command.Text, Scripts.GetFrameNumber(), Command.Source, Command.SourceBits, Command.Depth});
        const std::string& Text = Command.Text;
        // The number starts at index 5: "wait 3" gives "3". A bare "wait" has 4 characters and
        // counts as one frame.
        if (Text.starts_with("wait"))
            Scripts.Wait(Text.size() > 5 ? std::stoi(Text.substr(5)) : 1);
        else if (Text == "loop")
            RunAlias(Command, {"loop"});
        else if (Text == "stop")
            Scripts.Stop("Stopped here.");
        else if (Text == "twice")
            RunAlias(Command, {"say one", "say two"});
        else if (Text.starts_with("nested"))
            Type({"say inner", "wait 1", "say inner again"});
    }
};

std::vector<std::string> Repeated(const std::string& Text, size_t Count)
{
    return std::vector<std::string>(Count, Text);
}
}

TEST(ConsoleScripts, AScriptCommandCarriesItsSource)
{
    const FZvkScriptCommand Command = ZvkMakeScriptCommand("say hi", Vstr);
    EXPECT_EQ(Command.Text, "say hi");
    EXPECT_EQ(Command.Source, Vstr);
    // Vstr has the value 3, so its bit is 1 << 3 = 8.
    EXPECT_EQ(Command.SourceBits, 1u << 3);
    EXPECT_EQ(Command.Depth, 0u);
    EXPECT_FALSE(Command.bFromCfg);
    EXPECT_FALSE(Command.bRunOnStop);
}

TEST(ConsoleScripts, AliasesExpandInPlace)
{
    FZvkScriptHarness Harness;
    // The two commands of twice must run before "say last", so Enqueue() puts them ahead of what
    // is left of the script.
    Harness.Type({"say first", "twice", "say last"});
    EXPECT_EQ(Harness.Texts(), (std::vector<std::string>{"say first", "twice", "say one", "say two", "say last"}));
    EXPECT_EQ(Harness.Ran[2].Source, Alias);
    EXPECT_EQ(Harness.Ran[2].Depth, 1u);
    EXPECT_EQ(Harness.Ran[2].SourceBits, ZvkSourceBit(Typed) | ZvkSourceBit(Alias));
    // SetRunning is called once at the start and once at the end of the whole script; expanding an
    // alias does not call it again.
    EXPECT_EQ(Harness.RunningCalls, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Harness.Scripts.HasCurrent());
}

TEST(ConsoleScripts, AtMost256ScriptCommandsRunInOneFrame)
{
    FZvkScriptHarness Harness;
    Harness.Type(Repeated("say x", 300), Alias);
    EXPECT_EQ(Harness.Ran.size(), 256u) << "the 257th is stopped before it runs";
    EXPECT_EQ(Harness.Reports, std::vector<std::string>{"A script ran 256 commands in one frame: it was stopped."});

    // The count is per frame and shared by every script of it.
    Harness.Scripts.Tick();
    Harness.Ran.clear();
    Harness.Reports.clear();
    // The first script uses 200 of the 256 places, so the second one is stopped after 56 of its
    // 100 commands.
    Harness.Type(Repeated("say x", 200), Vstr);
    Harness.Type(Repeated("say y", 100), Vstr);
    EXPECT_EQ(Harness.Ran.size(), 256u);
    EXPECT_EQ(Harness.Reports.size(), 1u);

    FZvkScriptHarness Typed;
    Typed.Type(Repeated("say x", 300));
    EXPECT_EQ(Typed.Ran.size(), 300u) << "typed and key commands are not counted";
    EXPECT_TRUE(Typed.Reports.empty());
}

TEST(ConsoleScripts, AnAliasThatRunsItselfStopsAtDepth17)
{
    FZvkScriptHarness Harness;
    // The typed loop has depth 0 and each run queues the next one deeper. Depths 0 to 16 make 17
    // runs; the command at depth 17 stops the script, and "say after" goes with it.
    Harness.Type({"loop", "say after"});
    ASSERT_EQ(Harness.Ran.size(), 17u) << "depths 0 to 16 run";
    EXPECT_EQ(Harness.Ran.back().Depth, 16u);
    EXPECT_EQ(Harness.Reports, std::vector<std::string>{"Scripts nest 16 deep at most: the script was stopped."});
    EXPECT_EQ(Harness.Texts().back(), "loop") << "the rest of the script is stopped with it";
}

TEST(ConsoleScripts, WaitHoldsTheRestForItsFrames)
{
    FZvkScriptHarness Harness;
    // The script starts in frame 0. "wait 1" puts "say b" in frame 1, and "wait 3", counted from
    // there, puts "say c" in frame 4.
    Harness.Type({"say a", "wait 1", "say b", "wait 3", "say c"});
    EXPECT_EQ(Harness.Texts(), (std::vector<std::string>{"say a", "wait 1"}));
    EXPECT_EQ(Harness.Scripts.NumWaiting(), 1u);

    Harness.Scripts.Tick();
    ASSERT_EQ(Harness.Ran.size(), 4u);
    EXPECT_EQ(Harness.Ran[2].Text, "say b");
    EXPECT_EQ(Harness.Ran[2].Frame, 1);
    // After a wait the source reads Resumed, while the bits still tell that the script was typed.
    // The depth does not grow.
    EXPECT_EQ(Harness.Ran[2].Source, Resumed);
    EXPECT_EQ(Harness.Ran[2].SourceBits, ZvkSourceBit(Typed) | ZvkSourceBit(Resumed));
    EXPECT_EQ(Harness.Ran[2].Depth, 0u);

    // Frames 2 and 3, in which the second wait still holds.
    Harness.Scripts.Tick();
    Harness.Scripts.Tick();
    EXPECT_EQ(Harness.Ran.size(), 4u);
    Harness.Scripts.Tick();
    ASSERT_EQ(Harness.Ran.size(), 5u);
    EXPECT_EQ(Harness.Ran[4].Frame, 4);
    EXPECT_EQ(Harness.Scripts.NumWaiting(), 0u);
}

TEST(ConsoleScripts, WaitFramesAreClamped)
{
    // Pairs of the frames asked for and the ticks it must take: values below 1 count as 1, and
    // values above 1000 as 1000.
    for (const auto& [Frames, Ticks] : {std::pair{0, 1}, {1, 1}, {5000, 1000}, {-3, 1}})
    {
        FZvkScriptHarness Harness;
        Harness.Type({"wait " + std::to_string(Frames), "say done"});
        // Ticks one time fewer than needed, so the first check sees only the wait itself and the
        // single tick after it must release "say done".
        for (int Tick = 1; Tick < Ticks; ++Tick)
            Harness.Scripts.Tick();
        EXPECT_EQ(Harness.Ran.size(), 1u) << Frames;
        Harness.Scripts.Tick();
        EXPECT_EQ(Harness.Ran.size(), 2u) << Frames;
    }

    FZvkScriptHarness Last;
    Last.Type({"say a", "wait 10"});
    EXPECT_EQ(Last.Scripts.NumWaiting(), 0u) << "a wait as the last command ends the script";
}

TEST(ConsoleScripts, ANinthWaitingScriptIsStopped)
{
    FZvkScriptHarness Harness;
    for (int Script = 0; Script < 9; ++Script)
    {
        // The marker carries its script's number, so the order in which stopped scripts run their
        // markers can be read from Ran.
        FZvkScriptCommand Marker = ZvkMakeScriptCommand("end " + std::to_string(Script), Cfg);
        Marker.bRunOnStop = true;
        Harness.Scripts.Run({ZvkMakeScriptCommand("wait 5", Typed), ZvkMakeScriptCommand("say late", Typed), Marker});
    }
    EXPECT_EQ(Harness.Reports,
              std::vector<std::string>{"8 scripts are waiting already: this one was stopped (stopscripts ends them)."});
    // Eight scripts wait already, so the ninth, number 8, is stopped at its wait: "say late" is
    // dropped and only the marker runs.
    EXPECT_EQ(Harness.Texts().back(), "end 8") << "the stopped script still runs its end marker";
    EXPECT_EQ(Harness.Scripts.NumWaiting(), 8u);

    Harness.Ran.clear();
    // Returns how many scripts it stopped. Their markers run oldest script first, and no "say
    // late" appears.
    EXPECT_EQ(Harness.Scripts.StopAll(), 8);
    EXPECT_EQ(Harness.Texts(), (std::vector<std::string>{"end 0", "end 1", "end 2", "end 3", "end 4", "end 5", "end 6", "end 7"}));
    EXPECT_EQ(Harness.Scripts.StopAll(), 0);
}

TEST(ConsoleScripts, AStoppedCfgRunStillRunsItsEndMarker)
{
    FZvkScriptHarness Harness;
    std::vector<FZvkScriptCommand> Run;
    for (const char* Text : {"say 1", "stop", "say 2"})
    {
        Run.push_back(ZvkMakeScriptCommand(Text, Cfg));
        Run.back().bFromCfg = true;
    }
    // The marker's text is empty, and it still reaches ExecuteCommand as an entry of its own: the
    // last one expected in Ran.
    Run.push_back(ZvkMakeScriptCommand("", Cfg));
    Run.back().bRunOnStop = true;
    Harness.Scripts.Run(Run);
    EXPECT_EQ(Harness.Texts(), (std::vector<std::string>{"say 1", "stop", ""}));
    EXPECT_EQ(Harness.Reports, std::vector<std::string>{"Stopped here."});

    // The marker is outside the per-frame cap.
    FZvkScriptHarness Capped;
    // 256 alias commands use up the whole frame. The marker gets the Alias bit as well, so it
    // would be the 257th counted command if bRunOnStop did not exempt it.
    std::vector<FZvkScriptCommand> Many(256, ZvkMakeScriptCommand("say x", Alias));
    Many.push_back(Run.back());
    Many.back().SourceBits |= ZvkSourceBit(Alias);
    Capped.Scripts.Run(Many);
    EXPECT_EQ(Capped.Ran.size(), 257u);
    EXPECT_TRUE(Capped.Reports.empty());
}

TEST(ConsoleScripts, WaitingTextPast16KBStopsTheScript)
{
    FZvkScriptHarness Harness;
    // Replaces the harness's own handler, because Enqueue() has to be called from inside a running
    // command for its result to be checked.
    Harness.Scripts.ExecuteCommand = [&](const FZvkScriptCommand& Command) {
        Harness.Ran.push_back({Command.Text, 0, Command.Source, Command.SourceBits, Command.Depth});
        if (Command.Text != "grow")
            return;
        // Two of these are 2 * 8192 = 16,384 characters, exactly the limit. The single "y" after
        // them goes over it, which stops the script and drops the queued texts too.
        FZvkScriptCommand Big = ZvkMakeScriptCommand(std::string(8192, 'x'), Alias);
        Big.Depth = 1;
        EXPECT_TRUE(Harness.Scripts.Enqueue({Big, Big})) << "16,384 characters are allowed";
        EXPECT_FALSE(Harness.Scripts.Enqueue({ZvkMakeScriptCommand("y", Alias)}));
    };
    Harness.Type({"grow"});
    EXPECT_EQ(Harness.Reports, std::vector<std::string>{"A script's waiting commands passed 16 KB: it was stopped."});
    EXPECT_EQ(Harness.Texts(), std::vector<std::string>{"grow"});

    // Cfg lines do not count.
    FZvkScriptHarness Cfgs;
    Cfgs.Scripts.ExecuteCommand = [&](const FZvkScriptCommand& Command) {
        if (Command.Text != "grow")
            return;
        // 20,000 characters would be past the limit if bFromCfg did not keep them out of the
        // count.
        FZvkScriptCommand Big = ZvkMakeScriptCommand(std::string(20000, 'x'), Cfg);
        Big.bFromCfg = true;
        EXPECT_TRUE(Cfgs.Scripts.Enqueue({Big}));
    };
    Cfgs.Type({"grow"});
    EXPECT_TRUE(Cfgs.Reports.empty());
    EXPECT_FALSE(Cfgs.Scripts.Enqueue({ZvkMakeScriptCommand("say x", Typed)})) << "no script runs";
}

TEST(ConsoleScripts, AScriptStartedInsideAnotherLeavesItAsItWas)
{
    FZvkScriptHarness Harness;
    Harness.Type({"nested", "say after"});
    // The inner script runs at once up to its wait, then the outer one goes on with "say after".
    // The wait holds only the script it was called in.
    EXPECT_EQ(Harness.Texts(), (std::vector<std::string>{"nested", "say inner", "wait 1", "say after"}));
    EXPECT_EQ(Harness.Scripts.NumWaiting(), 1u);
    Harness.Scripts.Tick();
    EXPECT_EQ(Harness.Texts().back(), "say inner again");
    EXPECT_FALSE(Harness.Scripts.HasCurrent());
}
