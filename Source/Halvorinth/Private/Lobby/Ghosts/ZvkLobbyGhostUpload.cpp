/*
 * Answers a server's request for the player's replay and sends it in base64 pieces without
 * flooding the connection. AnswerGhostRequest checks the replay and announces it with ghost_put,
 * then SendGhostChunks sends what the byte and message budgets allow, and each TickGhostExchange
 * carries on from SentBytes. A send or a callback may change Generation, so it is compared after
 * them, and a method that finds it changed returns without touching upload state again.
 */
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"

#include "Game/Lobby/Public/ZvkLobbyMessages.h"
#include "Game/Profile/Public/ZvkContentHashes.h"
#include "Game/Profile/Public/ZvkLobbyNumbers.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>

namespace
{
// 204,800 bytes a second are 25 full pieces of 8192, so for full pieces this rate binds before the
// 60 lines do.
constexpr double ByteRefillPerSecond = 204'800.0;
constexpr double LineRefillPerSecond = 60.0;
// Tested before a piece is queued, so the queue may pass this by one line.
constexpr size_t MostQueuedBeforePiece = 49'152;
}

// Half a second adds 102,400 bytes and 30 messages, up to the caps. The first call, with
// GhostBudgetTime still negative, only starts the clock.
void FZvkLobbyClient::RefillGhostBudget(double Now)
{
    const bool bV7 = Features.bGhosts && Features.bGhostV7;
    if (GhostBudgetTime >= 0.0)
    {
        // A Now earlier than the last one adds nothing instead of taking budget away.
        const double Elapsed = std::max(0.0, Now - GhostBudgetTime);
        GhostByteBudget = std::min(GhostByteBudget + Elapsed * ByteRefillPerSecond, bV7 ? 8'000'000.0 : 2'000'000.0);
        GhostMessageBudget = std::min(GhostMessageBudget + Elapsed * LineRefillPerSecond, bV7 ? 1'050.0 : 300.0);
    }
    GhostBudgetTime = Now;
}

// The record is copied and the upload reset before the callback runs, so the callback finds no
// active upload.
void FZvkLobbyClient::EndGhostUpload(const std::string& Reason)
{
    if (!GhostUpload.bActive)
        return;
    const std::string Record = GhostUpload.Record;
    GhostUpload = FZvkGhostUpload{};
    if (OnGhostUploadEnded)
        OnGhostUploadEnded(Record, Reason);
}

// A skip is sent whatever the budget holds and charged afterwards, so the budget can fall below
// zero and hold back later pieces.
void FZvkLobbyClient::SkipGhostRequest(const std::string& Record)
{
    const uint64_t Started = Generation;
    SendJson(hv::FZvkJson{{"type", "ghost_skip"}, {"record", Record}});
    if (Generation != Started)
        return;
    ++GhostSent.Skips;
    RefillGhostBudget(hv::MonotonicSeconds());
    GhostMessageBudget -= 1.0;
}

void FZvkLobbyClient::AnswerGhostRequest(const hv::FZvkJson& Message)
{
    const std::string* RecordField = ZvkJsonString(Message, "record");
    if (RecordField == nullptr || !ZvkIsValidRecordId(*RecordField))
        return;
    const std::string Record = *RecordField;
    FZvkBoardKey Board;
    double Seconds = 0.0;
    const auto BoardMember = Message.find("board");
    // With a valid record id, a malformed request is still answered, by a ghost_skip.
    const bool bWellFormed = BoardMember != Message.end() && BoardMember->is_object() && ZvkReadBoardKey(*BoardMember, Board) &&
                             ZvkLobbyNumber(Message, "seconds", Seconds) && Seconds >= 0.1 && Seconds <= 86400.0;
    const uint64_t Started = Generation;
    // Only an upload of another record is given up here. A repeated request for the same record
    // with a usable replay starts again from byte zero.
    if (GhostUpload.bActive && !hv::ZvkEqualsIgnoreCase(GhostUpload.Record, Record))
    {
        SkipGhostRequest(GhostUpload.Record);
        if (Generation != Started)
            return;
        EndGhostUpload("skipped");
        if (Generation != Started)
            return;
    }
    std::vector<uint8_t> Bytes;
    bool bProvided = false;
    if (bWellFormed && ProvideUploadGhost)
    {
        bProvided = ProvideUploadGhost(Board, Record, Seconds, Bytes);
        if (Generation != Started)
            return;
    }
    const int64_t Count = static_cast<int64_t>(Bytes.size());
    // A replay of 3,000,000 bytes needs both a GhostSizeLimit() that allows it and version word 7.
    // Up to 2,097,152 bytes the version is not looked at.
    const bool bUsable = bProvided && Count >= ZvkLeastReplayBytes && Count <= GhostSizeLimit() &&
                         (Count <= ZvkGhostLimitBytes || ZvkIsVersion7Replay(Bytes));
    if (!bUsable)
    {
        SkipGhostRequest(Record);
        if (Generation == Started && OnGhostUploadEnded)
            OnGhostUploadEnded(Record, "skipped");
        return;
    }
    hv::FZvkJson Put = hv::FZvkJson::object();
    Put["type"] = "ghost_put";
    if (ProvideGhostAppearance)
    {
        // Asked after ProvideUploadGhost and before Bytes is moved away, as the answer depends on
        // both.
        const FZvkGhostAppearance Appearance = ProvideGhostAppearance(Board, Bytes);
        if (Generation != Started)
            return;
        Put["appearance"] = hv::FZvkJson{{"character", Appearance.Character}, {"gun", Appearance.Gun}};
    }
    Put["board"] = ZvkMakeBoardJson(Board);
    Put["record"] = Record;
    Put["size"] = Count;
    Put["sha256"] = ZvkSha256Hex(Bytes.data(), Count);
    SendJson(Put);
    if (Generation != Started)
        return;
    ++GhostSent.Puts;
    const double Now = hv::MonotonicSeconds();
    GhostUpload = FZvkGhostUpload{};
    GhostUpload.bActive = true;
    GhostUpload.Record = Record;
    GhostUpload.Bytes = std::move(Bytes);
    GhostUpload.StartedAt = Now;
    SendGhostChunks(Now);
}

// A 20,000-byte replay goes out as 8192, 8192 and 3616 bytes, then ghost_done. The upload stays
// active after that, until it is ended.
void FZvkLobbyClient::SendGhostChunks(double Now)
{
    if (!GhostUpload.bActive || GhostUpload.bDoneSent)
        return;
    RefillGhostBudget(Now);
    const uint64_t Started = Generation;
    const size_t Total = GhostUpload.Bytes.size();
    while (static_cast<size_t>(GhostUpload.SentBytes) < Total)
    {
        if (SendQueue.size() - SendFront > MostQueuedBeforePiece || GhostMessageBudget < 1.0)
            return;
        const size_t Piece = std::min(Total - static_cast<size_t>(GhostUpload.SentBytes), static_cast<size_t>(ZvkGhostPieceBytes));
        if (GhostByteBudget < static_cast<double>(Piece))
            return;
        // SentBytes moves on only once the line is accepted, so a refused piece is built again on
        // the next call.
        if (!SendChunkLine(ZvkMakeGhostChunkLine(GhostUpload.Bytes.data() + GhostUpload.SentBytes, Piece)) || Generation != Started)
            return;
        GhostUpload.SentBytes += static_cast<int32_t>(Piece);
        ++GhostSent.Chunks;
        GhostByteBudget -= static_cast<double>(Piece);
        GhostMessageBudget -= 1.0;
    }
    SendJson(hv::FZvkJson{{"type", "ghost_done"}});
    if (Generation != Started)
        return;
    ++GhostSent.Dones;
    GhostUpload.bDoneSent = true;
    RefillGhostBudget(Now);
    GhostMessageBudget -= 1.0;
}

bool FZvkLobbyClient::TickGhostExchange(double Now)
{
    const uint64_t Started = Generation;
    if (GhostDownload.bPending && Now - GhostDownload.LastActivity > ZvkGhostStallSeconds)
    {
        EndGhostDownload("the ghost's download stalled", true);
        if (Generation != Started)
            return false;
    }
    // Counted from the start of the upload, so it covers sending as well as waiting. At the refill
    // rate alone 8,388,608 bytes take about 41 seconds.
    if (GhostUpload.bActive && Now - GhostUpload.StartedAt > ZvkGhostUploadAnswerSeconds)
    {
        EndGhostUpload("no answer");
        if (Generation != Started)
            return false;
    }
    SendGhostChunks(Now);
    return Generation == Started;
}
