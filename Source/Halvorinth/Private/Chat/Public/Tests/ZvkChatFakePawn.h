/*
 * Stands in for the pawn behind the chat window, so chat code can run without a race or a server.
 * A test fills the public fields, the chat code reads them through the overridden getters, and
 * what it sends or asks for piles up in vectors the test inspects afterwards. Private messages
 * take one of two paths, depending on whether GetPrivateMessages yields a client. Time stands
 * still unless the test moves Clock and LocalTicks itself.
 */
#pragma once

#include "Game/Chat/Public/ZvkChatWindowPawn.h"
#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/Online/Public/ZvkPrivateMessages.h"

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The pawn as the chat window sees it, with what the test sets: the log,
// the server's offers, the room's racers; it keeps what it was asked. With
// a private-message client its private messages are that client's.
class FZvkChatFakePawn final : public IZvkChatWindowPawn
{
public:
    const std::vector<FZvkChatLine>& GetChatLog() const override { return Log; }
    FZvkChatChannels& Channels() override { return Choice; }
    bool IsChatOpen() const override { return bOpen; }
    void CloseChat() override { bOpen = false; }
    bool OffersNetworkChat() const override { return bNetworkChat; }
    bool OffersMapChat() const override { return bMapChat; }
    // True with bPrivate alone, even with no client set; SendPrivateMessage then records into
    // PrivateSent.
    bool HasPrivateMessages() const override { return bPrivate || GetPrivateMessages(); }
    bool OffersNetworkRoster() const override { return bNetworkRoster; }
    bool IsOnline() const override { return bOnline; }
    std::string GetServerName() const override { return ServerName; }
    std::string GetServerCountry() const override { return ServerCountry; }
    std::vector<FZvkChatPerson> GetPlayers() const override { return Players; }
    std::string GetOwnPlayerId() const override { return "me"; }
    std::string GetCourseId() const override { return Course; }
    std::string GetOwnName() const override { return "^4Solo"; }
    std::string GetStyleName() const override { return "cpm"; }
    std::string GetLoadoutName() const override { return "rg"; }
    bool IsSenderBlocked(const std::string& Fingerprint) const override { return Blocked.count(Fingerprint) != 0; }
    void SendChatLine(const std::string& Text) override { Sent.push_back(Text); }
    bool SendPrivateMessage(const std::string& Fingerprint, const std::string& Text, std::string& OutError) override
    {
        // With a client in use the message goes to it alone, and PrivateSent and PrivateError play
        // no part.
        if (FZvkPrivateMessages* Client = GetPrivateMessages())
            return Client->Send(Fingerprint, Text, OutError);
        // Recorded even when PrivateError makes the send fail, so a test can see the attempt as
        // well as the refusal. An empty PrivateError means success and also clears OutError.
        PrivateSent.emplace_back(Fingerprint, Text);
        OutError = PrivateError;
        return PrivateError.empty();
    }
    void PostNotice(const std::string& Tag, const std::string& Text) override { Notices.push_back(Tag + ": " + Text); }
    void OpenConversation(const std::string& Fingerprint) override { Conversations.push_back(Fingerprint); }
    void ShowRacerInfo(const std::string& Fingerprint) override { InfoAsked.push_back(Fingerprint); }
    // bPrivate stands for a server that offers them, for a client on no connection.
    FZvkPrivateMessages* GetPrivateMessages() const override { return Pm && (bPrivate || Pm->IsAvailable()) ? Pm.get() : nullptr; }
    const FZvkWindowManager* GetWindowManager() const override { return Windows.get(); }
    double Now() const override { return Clock; }
    int64_t LocalTicksNow() const override { return LocalTicks; }

    // Numbered as the pawn's log numbers its lines; keeps at most 512.
    FZvkChatLine& Say(std::string Name, std::string Text, EZvkChatLineKind Kind = EZvkChatLineKind::Chat)
    {
        FZvkChatLine Line;
        Line.Name = std::move(Name);
        Line.Text = std::move(Text);
        Line.Kind = Kind;
        Line.Time = Clock;
        // Counted up before use, so the first line gets 1 and 0 is never given out.
        Line.Sequence = ++Counter;
        Log.push_back(std::move(Line));
        // The 513th line pushes out the oldest, so the log then starts at sequence 2 and a line's
        // index no longer follows from its number.
        if (Log.size() > 512)
            Log.erase(Log.begin());
        // Taken after the erase, which shifts the lines. The reference holds only until the log
        // next changes, so adjust the line before calling Say again.
        return Log.back();
    }

    std::vector<FZvkChatLine> Log;
    FZvkChatChannels Choice;
    bool bOpen = true;
    bool bNetworkChat = false;
    bool bNetworkRoster = false;
    bool bMapChat = false;
    bool bPrivate = false;
    bool bOnline = true;
    std::string ServerName = "Halvorinth Harbour";
    std::string ServerCountry;
    std::vector<FZvkChatPerson> Players;
    std::string Course = "hv_first_steps";
    std::set<std::string> Blocked;
    std::vector<std::string> Sent;
    std::vector<std::pair<std::string, std::string>> PrivateSent;
    std::string PrivateError;
    std::vector<std::string> Notices;
    std::vector<std::string> Conversations;
    std::vector<std::string> InfoAsked;
    std::shared_ptr<FZvkPrivateMessages> Pm;
    std::shared_ptr<FZvkWindowManager> Windows;
    // Monotonic seconds, stamped on each line by Say. Raising it by 60 without touching LocalTicks
    // makes an earlier line a minute old, so its clock text reads 14:04 rather than 14:05.
    double Clock = 10000.0;
    // 2026-01-01 14:05:20 of the local clock, in ticks from 0001-01-01.
    int64_t LocalTicks = (int64_t{739616} * 86'400 + 14 * 3600 + 5 * 60 + 20) * 10'000'000;
    uint64_t Counter = 0;
};
