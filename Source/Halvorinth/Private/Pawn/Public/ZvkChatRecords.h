#pragma once

#include "Game/Console/Public/ZvkChatLine.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

class IZvkInputWindows;

// The records the pawn's chat keeps: the channel the player chats on, the
// finishes the pawn was told of and the votes it announced and answered.

// The player's public chat channel (network or nearby, and the map's), and
// the channel a quick chat on another one came from, so that closing that
// chat puts the player back where they chatted before.
class FZvkChatChannels
{
public:
    // Channels as the chat overlay numbers them.
    static constexpr int32_t Global = 0;
    static constexpr int32_t Server = 1;
    static constexpr int32_t Map = 2;
    static constexpr int32_t Private = 3;
    static constexpr int32_t None = -1;

    // The channel the two switches choose.
    int32_t GetCurrent() const { return bMap ? Map : bGlobal ? Global : Server; }
    // The next public channel the player cycles to: from Global back to the
    // server; from the server to the map's where the server offers map chat
    // (with map sessions); else to Global where it offers network chat, or
    // the server stays.
    void Cycle(bool bNetworkChatOffered, bool bMapChatOffered);
    // Before a quick chat moves to another channel for one line.
    void SaveForTemporary(int32_t Current);
    // When the chat closes: the saved channel goes back to the overlay and
    // the switches are as they were; nothing when none was saved.
    void RestoreSaved(IZvkInputWindows& Windows);
    int32_t GetSaved() const { return Saved; }

    bool bGlobal = true;
    bool bMap = false;

private:
    int32_t Saved = None;
    bool bSavedGlobal = true;
    bool bSavedMap = false;
};

// A finish the server announced.
struct FZvkRecordMessage
{
    std::string Player;
    std::string Course;
    std::string Mode;
    double Seconds = 0.0;
    // -1 for none.
    double PreviousSeconds = -1.0;
    uint8_t bPersonalBest = 0;
    uint8_t bRecord = 0;
    int32_t Rank = 0;
    int32_t Ranked = 0;
    std::string Loadout;
    std::string Fingerprint;
};

// One row of the list of recent finishes the pawn keeps.
struct FZvkFinishFeedEntry
{
    std::string Name;
    std::string Mode;
    double Seconds = 0.0;
    double PreviousSeconds = -1.0;
    uint8_t bPersonalBest = 0;
    uint8_t bRecord = 0;
    int32_t Rank = 0;
    double ArrivalTime = 0.0;
    std::string Loadout;
};

inline constexpr size_t ZvkMostFinishFeedRows = 5;

// What one vote status the lobby reported tells the player.
struct FZvkVoteNotice
{
    std::optional<FZvkChatLine> Line;
    bool bPlayChatSound = false;
};

// The votes already announced and the player's answers by vote id, so that
// each vote is announced once when it starts and again with its result.
// Lives as long as the pawn; the lobby connect and disconnect reset it.
class FZvkVoteNotices
{
public:
    void RecordAnswer(uint32_t VoteId, bool bYes) { Answers[VoteId] = bYes; }
    std::optional<bool> GetAnswer(uint32_t VoteId) const;
    uint32_t GetLastVoteId() const { return LastVoteId; }
    void SetLastVoteId(uint32_t VoteId) { LastVoteId = VoteId; }
    void Reset();

private:
    uint32_t LastVoteId = 0;
    std::map<uint32_t, bool> Answers;
};
