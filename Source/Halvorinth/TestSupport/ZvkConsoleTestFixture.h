/*
 * Lets a test type lines through Run and then read the host's lists to see how the console
 * answered. Chat, private messages, admin commands and demo seeks share the one list Sent, so a
 * test can check their order, and a prefix tells most of them apart.
 */
#pragma once

// A console on a fresh profile folder with a host that keeps what the
// console says and asks for; the clock moves only when a test moves it.

#include "Game/Console/Public/ZvkConsoleExecute.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using S = EZvkCommandSource;

// Keeps what the console says and asks for.
class FRecordingHost : public FZvkNullConsoleHost
{
public:
    // The first argument is dropped; only the text is kept.
    void ConsolePrint(std::string_view, std::string_view Text) override { Printed.emplace_back(Text); }
    void PostNotice(std::string_view Tag, std::string_view Text) override { Notices.push_back(std::string(Tag) + ": " + std::string(Text)); }
    void AppendChatLine(FZvkChatLine&& Line) override { ChatLines.push_back(Line.Name + Line.Text); }
    void SendChatLine(std::string_view Text) override { Sent.push_back("typed: " + std::string(Text)); }
    void SendScriptedChat(std::string_view Text, bool) override { Sent.push_back("scripted: " + std::string(Text)); }
    void SendPrivateMessageCommand(std::string_view Prefix, std::string_view Rest, bool bTyped) override
    {
        Sent.push_back(std::string(Prefix) + " " + std::string(Rest) + (bTyped ? " (typed)" : ""));
    }
    void HandleAdminCommand(std::string_view Rest) override { Sent.push_back("admin " + std::string(Rest)); }
    bool IsOnline() const override { return bOnline; }
    bool HasPendingMenuChanges() const override { return bMenuPending; }
    bool ParseStyleName(std::string_view Text, uint32_t& OutStyle) const override
    {
        ParsedStyles.emplace_back(Text);
        return FZvkNullConsoleHost::ParseStyleName(Text, OutStyle);
    }
    bool IsPlayingDemo() const override { return true; }
    // std::to_string writes six decimals, so 5 is kept as "seek 5.000000".
    void SeekDemo(double Seconds) override { Sent.push_back("seek " + std::to_string(Seconds)); }
    void ConnectLobby(std::string_view, int32_t) override
    {
        // Calling an empty std::function throws, and OnConnect is empty until a test sets it.
        if (OnConnect)
            OnConnect();
    }
    void ApplyConsolePreferences(uint32_t ChangeMask) override
    {
        ++Applied;
        // Holds the mask of the latest call only; Applied counts the calls.
        AppliedMask = ChangeMask;
    }

    std::vector<std::string> Printed, Notices, ChatLines, Sent;
    // Mutable because ParseStyleName is const and still records its input.
    mutable std::vector<std::string> ParsedStyles;
    bool bOnline = false;
    bool bMenuPending = false;
    std::function<void()> OnConnect;
    int32_t Applied = 0;
    uint32_t AppliedMask = 0;
};

class FZvkConsoleFixture : public testing::Test
{
protected:
    // Runs after all members are built, so the console already exists when the profile loads.
    FZvkConsoleFixture() { Profile.Load(); }

    void Run(const std::string& Line, S Source = S::Typed) { Console.ExecuteConsoleLine(Line, Source); }
    // Empties the list as it returns it, so the next call gives only what was printed since.
    std::vector<std::string> TakePrinted() { return std::exchange(Host.Printed, {}); }
    FZvkPreferences Reloaded() const
    {
        // A second profile on the same folder shows what reached the disk, not what Profile holds
        // in memory.
        FZvkLocalProfile Other(Folder.Path);
        Other.Load();
        return Other.GetPreferences();
    }

    // Members are built in this order and destroyed in reverse. The clock is installed before the
    // profile and console exist, the folder comes before the profile that uses its path, and the
    // console comes last because it takes both host and profile.
    hv::FakeClock Clock;
    hv::ScopedClockSource ClockInstalled{Clock};
    FZvkTestFolder Folder;
    FZvkLocalProfile Profile{Folder.Path};
    FRecordingHost Host;
    FZvkConsole Console{Host, Profile};
};

using Lines = std::vector<std::string>;
