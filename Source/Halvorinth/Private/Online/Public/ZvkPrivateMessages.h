#pragma once

#include "Game/Online/Public/ZvkFingerprint.h"
#include "Platform/Public/Services/ZvkJson.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class FZvkLobbyClient;


struct FZvkPmLine
{
    std::string Id;
    // "You" for the player's own lines.
    std::string Sender;
    std::string Text;
    // Empty for incoming lines; the delivery state of outgoing ones.
    std::string Status;
    bool bOutgoing = false;
};

struct FZvkPmConversation
{
    std::string Fingerprint;
    std::string Name;
    std::vector<FZvkPmLine> Lines;
    int32_t Unread = 0;
};

struct FZvkRosterPlayer
{
    std::string Fingerprint;
    std::string Name;
    std::string Room;
    std::string Course;
    std::string Mode;
    std::string Status;
    bool bAcceptsPm = false;
    bool bIsSelf = false;
    bool bLiveHidden = false;

    friend bool operator==(const FZvkRosterPlayer&, const FZvkRosterPlayer&) = default;
};

// Private messages between players of one game-server network, the roster
// of everyone online across it, the block list with its blocked.json, and
// the activity shown to others. Rides on the lobby connection; game thread.
// Nothing can be sent on a connection until the server confirmed this
// player's block policy, and a damaged blocked.json closes private messages
// rather than opening them.
class FZvkPrivateMessages : public std::enable_shared_from_this<FZvkPrivateMessages>
{
public:
    static constexpr double TickSeconds = 0.5;

    static std::shared_ptr<FZvkPrivateMessages> Create(FZvkLobbyClient* Lobby, const std::string& ProfileDir);
    ~FZvkPrivateMessages();

    bool IsAvailable() const;
    bool IsBlocked(const std::string& Fingerprint) const;
    bool Send(const std::string& Recipient, const std::string& Text, std::string& OutError);
    bool HandleChatCommand(const std::string& Line, std::string& OutError);
    bool SetAcceptPolicy(const std::string& Policy, std::string& OutError);
    bool SetBlocked(const std::string& Fingerprint, bool bBlock, std::string& OutError);
    bool SetActivity(const std::string& State);
    FZvkPmConversation* FindOrAddConversation(const std::string& Fingerprint, const std::string& Name);
    void MarkRead(const std::string& Fingerprint);
    void HandleLobbyMessage(const hv::FZvkJson& Message);
    // Runs the tick once every 0.5 s of the given monotonic clock.
    void TickIfDue(double Now);
    void Tick(double Now);

    std::vector<std::function<void(const std::string&)>> OnChanged;
    std::vector<std::function<void(const std::string&)>> OnNotice;
    std::vector<std::function<void(const std::string&)>> OnMessageReceived;
    std::vector<std::function<void(const std::string&)>> OnMessageSent;

    std::string AcceptPolicy = "all";
    std::string Activity = "menu";
    std::set<std::string> Blocked;
    std::map<std::string, FZvkPmConversation> Conversations;
    std::vector<FZvkRosterPlayer> Roster;
    bool bRosterKnown = false;
    bool bSyncConfirmed = false;
    bool bPolicyLoaded = false;
    std::string ReplyTarget;
    size_t GetPendingCount() const { return PendingRecipients.size(); }

private:
    FZvkPrivateMessages(FZvkLobbyClient* InLobby, std::string InProfileDir);
    void Attach();
    void LoadBlockList();
    bool SaveBlockList(std::string& OutError);
    void SendBlockSync(double Now);
    void RebuildRoster();
    bool ResolveRecipient(const std::string& Target, std::string& OutFingerprint, std::string& OutError) const;
    void HandleRoster(const hv::FZvkJson& Message, double Now);
    void HandleResult(const hv::FZvkJson& Message);
    void HandleIncoming(const hv::FZvkJson& Message);
    void ForgetPending(const std::string& Id);
    void ResetConnection();
    std::string CurrentOwnId() const;
    static void Broadcast(const std::vector<std::function<void(const std::string&)>>& Listeners, const std::string& Value);
    std::string BlockedPath() const;
    double Now() const;

    FZvkLobbyClient* Lobby = nullptr;
    std::string ProfileDir;
    std::string OwnId;
    std::string RosterEpoch;
    std::map<std::string, std::string> PendingRecipients;
    std::vector<std::string> RecentIncoming;
    std::map<std::string, std::string> PendingTexts;
    std::map<std::string, double> PendingSentAt;
    std::vector<FZvkRosterPlayer> NetworkRoster;
    bool bSyncInFlight = false;
    double SyncDeadline = 0.0;
    double NextTickAt = 0.0;
    double LastNow = 0.0;
};
