#pragma once

#include "Game/Console/Public/ZvkChatLine.h"
#include "Game/Pawn/Public/ZvkChatRecords.h"

#include <cstdint>
#include <string>
#include <vector>

class FZvkPrivateMessages;
class FZvkWindowManager;

// One racer of the room the player is in, as the people column lists them.
struct FZvkChatPerson
{
    std::string Id;
    // Colour-coded.
    std::string Name;
    std::string Course;
    std::string Mode;
    std::string Loadout;
    std::string Fingerprint;
    bool bLoading = false;
    bool bSpectating = false;
};

// What the chat window reads of its pawn and asks of it. The window holds
// it weakly: once the pawn is gone every question has its fixed answer.
class IZvkChatWindowPawn
{
public:
    virtual ~IZvkChatWindowPawn() = default;

    // Oldest first.
    virtual const std::vector<FZvkChatLine>& GetChatLog() const = 0;
    // The public channel choice the pawn keeps.
    virtual FZvkChatChannels& Channels() = 0;
    virtual bool IsChatOpen() const = 0;
    virtual void CloseChat() = 0;

    // What the server offers; false without a lobby client.
    virtual bool OffersNetworkChat() const = 0;
    // Map chat and the map sessions it speaks to.
    virtual bool OffersMapChat() const = 0;
    virtual bool HasPrivateMessages() const = 0;
    // The connected server sends the network's roster of every room.
    virtual bool OffersNetworkRoster() const { return false; }

    virtual bool IsOnline() const = 0;
    virtual std::string GetServerName() const = 0;
    // The two-letter country of the connected server's row in the server
    // list; empty without a list or a row.
    virtual std::string GetServerCountry() const { return {}; }
    virtual std::vector<FZvkChatPerson> GetPlayers() const = 0;
    virtual std::string GetOwnPlayerId() const = 0;
    virtual std::string GetCourseId() const = 0;
    // The profile's name, the style and loadout shown for the player offline.
    virtual std::string GetOwnName() const = 0;
    virtual std::string GetStyleName() const = 0;
    virtual std::string GetLoadoutName() const = 0;
    virtual bool IsSenderBlocked(const std::string& Fingerprint) const = 0;

    // A public line (or a slash command) as typed; the pawn cuts and routes it.
    virtual void SendChatLine(const std::string& Text) = 0;
    // False with a sentence (maybe empty) when the message did not go.
    virtual bool SendPrivateMessage(const std::string& Fingerprint, const std::string& Text, std::string& OutError) = 0;
    virtual void PostNotice(const std::string& Tag, const std::string& Text) = 0;
    // Opens, or brings forward, the conversation window with a racer.
    virtual void OpenConversation(const std::string& Fingerprint) { (void)Fingerprint; }
    // Asks the server for the racer's info card.
    virtual void ShowRacerInfo(const std::string& Fingerprint) { (void)Fingerprint; }

    // The private-message client while the server offers private messages,
    // else null; the private channel's conversations are its.
    virtual FZvkPrivateMessages* GetPrivateMessages() const { return nullptr; }
    // The desktop's windows, where the conversation windows stand; null
    // without a desktop.
    virtual const FZvkWindowManager* GetWindowManager() const { return nullptr; }

    // Monotonic seconds, and the local wall clock in 100-nanosecond ticks.
    virtual double Now() const = 0;
    virtual int64_t LocalTicksNow() const = 0;
};
