/*
 * Keeps the server's ghost list for the room's course and runs one ghost download at a time.
 * RequestGhost fills the GhostDownload slot, ghost_meta says what will come, each ghost_chunk
 * appends bytes in order, and ghost_done checks the whole before OnGhostArrived gets it. Sending
 * and callbacks can change the connection under a running method, so methods with more to do
 * afterwards save Generation first and stop if it has moved.
 */
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"

#include "Game/Lobby/Public/ZvkLobbyMessages.h"
#include "Game/Profile/Public/ZvkBase64.h"
#include "Game/Profile/Public/ZvkContentHashes.h"
#include "Game/Profile/Public/ZvkCourseNames.h"
#include "Game/Profile/Public/ZvkLobbyNumbers.h"
#include "Game/Profile/Public/ZvkLobbyText.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>

namespace
{
bool ReadBoardMember(const hv::FZvkJson& Message, FZvkBoardKey& OutBoard)
{
    const auto Board = Message.find("board");
    return Board != Message.end() && Board->is_object() && ZvkReadBoardKey(*Board, OutBoard);
}
}

int64_t FZvkLobbyClient::GhostSizeLimit() const
{
    // The larger limit needs both features; bGhostV7 without bGhosts still gives the smaller one.
    return Features.bGhosts && Features.bGhostV7 ? ZvkGhostLimitBytesV7 : ZvkGhostLimitBytes;
}

const FZvkGhostInfo* FZvkLobbyClient::FindGhostInfo(const FZvkBoardKey& Board) const
{
    // The pointer returned points into ServerGhosts, so it holds only until the list next changes.
    for (const FZvkGhostInfo& Info : ServerGhosts)
        if (Info.Board.SameBoard(Board))
            return &Info;
    return nullptr;
}

bool FZvkLobbyClient::HasGhostDownloadFor(const FZvkBoardKey& Board) const
{
    return GhostDownload.bPending && GhostDownload.Board.SameBoard(Board);
}

void FZvkLobbyClient::HandleGhostList(const hv::FZvkJson& Message, const std::string& Course)
{
    // Cleared before the message is looked at: a room message with no ghosts array leaves an empty
    // list, not the previous room's.
    ServerGhosts.clear();
    const auto List = Message.find("ghosts");
    if (List == Message.end() || !List->is_array())
        return;
    size_t Looked = 0;
    for (const hv::FZvkJson& Element : *List)
    {
        // Refused elements count towards the 64 too, so a long list of bad entries cannot hold up
        // the client.
        if (Looked++ >= 64 || ServerGhosts.size() >= ZvkMostServerGhosts)
            break;
        FZvkGhostInfo Info;
        // Of two entries for the same board the first is kept.
        if (!ZvkParseGhostInfo(Element, Info) || !hv::ZvkEqualsIgnoreCase(Info.Board.Course, Course) || Info.Size > GhostSizeLimit() ||
            FindGhostInfo(Info.Board) != nullptr)
            continue;
        ServerGhosts.push_back(std::move(Info));
    }
}

void FZvkLobbyClient::ApplyRoomGhosts(const hv::FZvkJson& Message)
{
    if (!Features.bGhosts)
        return;
    const uint64_t Started = Generation;
    // Ends a pending download while the old list still stands; its OnGhostFailed handler may act
    // on the connection, hence the check that follows.
    CancelGhostDownload();
    if (Generation != Started)
        return;
    HandleGhostList(Message, RoomCourse);
    if (OnGhostsChanged)
        OnGhostsChanged();
}

void FZvkLobbyClient::ResetGhostExchange()
{
    // Pending transfers are dropped here without telling OnGhostFailed or the server.
    ServerGhosts.clear();
    GhostDownload = FZvkGhostDownload{};
    GhostUpload = FZvkGhostUpload{};
    GhostByteBudget = 2'000'000.0;
    GhostMessageBudget = 300.0;
    GhostBudgetTime = -1.0;
}

bool FZvkLobbyClient::RequestGhost(const FZvkBoardKey& Board)
{
    if (!bWelcomed || !Features.bGhosts || Board.Course.empty() || Board.Mode.empty() || !hv::ZvkEqualsIgnoreCase(Board.Course, RoomCourse) ||
        ZvkCanonicalMode(Board.Mode).empty() || !ServerHasModifierBoards(Board.Loadout))
        return false;
    // Asking again for the board already under way succeeds without a second ghost_get, so
    // GhostSent.Gets counts only requests sent.
    if (HasGhostDownloadFor(Board))
        return true;
    // There is a single slot: a download pending for another board is replaced here.
    GhostDownload = FZvkGhostDownload{};
    GhostDownload.bPending = true;
    GhostDownload.Board = Board;
    GhostDownload.LastActivity = hv::MonotonicSeconds();
    hv::FZvkJson Get = hv::FZvkJson::object();
    Get["type"] = "ghost_get";
    Get["board"] = ZvkMakeBoardJson(Board);
    const uint64_t Started = Generation;
    SendJson(Get);
    if (Generation != Started)
        return false;
    ++GhostSent.Gets;
    return true;
}

void FZvkLobbyClient::SendGhostCancel()
{
    // The slot is emptied even when no cancel can be sent, as before the welcome.
    GhostDownload = FZvkGhostDownload{};
    if (!bWelcomed || !Features.bGhosts)
        return;
    const uint64_t Started = Generation;
    SendJson(hv::FZvkJson{{"type", "ghost_cancel"}});
    if (Generation == Started)
        ++GhostSent.Cancels;
}

void FZvkLobbyClient::EndGhostDownload(const std::string& Reason, bool bSendCancel)
{
    if (!GhostDownload.bPending)
        return;
    // Copied because the slot is emptied before OnGhostFailed runs. The handler therefore finds no
    // download pending and can request the same board again.
    const FZvkBoardKey Board = GhostDownload.Board;
    const uint64_t Started = Generation;
    if (bSendCancel)
        SendGhostCancel();
    else
        GhostDownload = FZvkGhostDownload{};
    if (Generation == Started && OnGhostFailed)
        OnGhostFailed(Board, Reason);
}

void FZvkLobbyClient::CancelGhostDownload() { EndGhostDownload("cancelled", true); }

void FZvkLobbyClient::HandleGhostMessage(const hv::FZvkJson& Message)
{
    // The caller must pass a message whose type is a string. Types that match none of the names
    // below are ignored.
    const std::string& Type = Message["type"].get_ref<const std::string&>();
    const auto Is = [&](const char* Name) { return hv::ZvkEqualsIgnoreCase(Type, Name); };
    if (Is("ghost_request"))
        AnswerGhostRequest(Message);
    else if (Is("ghost_available"))
        HandleGhostAvailable(Message);
    else if (Is("ghost_removed"))
        HandleGhostRemoved(Message);
    else if (Is("ghost_meta"))
        HandleGhostMeta(Message);
    else if (Is("ghost_chunk"))
        HandleGhostChunk(Message);
    else if (Is("ghost_done"))
        HandleGhostDone(Message);
    else if (Is("ghost_none"))
    {
        // An answer naming another board, such as one asked for earlier, must not end the current
        // download.
        FZvkBoardKey Board;
        if (GhostDownload.bPending && ReadBoardMember(Message, Board) && Board.SameBoard(GhostDownload.Board))
            EndGhostDownload("none", false);
    }
    else if (Is("ghost_error"))
        HandleGhostError(Message);
}

void FZvkLobbyClient::HandleGhostAvailable(const hv::FZvkJson& Message)
{
    FZvkGhostInfo Info;
    if (!ZvkParseGhostInfo(Message, Info))
        return;
    const uint64_t Started = Generation;
    // The announcement doubles as the receipt for the player's own upload: the server now offers
    // the record being sent, so the upload ends as stored.
    if (GhostUpload.bActive && hv::ZvkEqualsIgnoreCase(GhostUpload.Record, Info.Record))
    {
        EndGhostUpload("stored");
        if (Generation != Started)
            return;
    }
    if (hv::ZvkEqualsIgnoreCase(Info.Board.Course, RoomCourse))
    {
        // A board has one entry, so the new ghost replaces the old. It goes to the front, and when
        // the list is over its limit the last entry falls off.
        std::erase_if(ServerGhosts, [&](const FZvkGhostInfo& Listed) { return Listed.Board.SameBoard(Info.Board); });
        ServerGhosts.insert(ServerGhosts.begin(), Info);
        if (ServerGhosts.size() > ZvkMostServerGhosts)
            ServerGhosts.resize(ZvkMostServerGhosts);
    }
    if (OnGhostAvailable)
        OnGhostAvailable(Info);
    if (Generation == Started && OnGhostsChanged)
        OnGhostsChanged();
}

void FZvkLobbyClient::HandleGhostRemoved(const hv::FZvkJson& Message)
{
    FZvkBoardKey Board;
    const std::string* Record = ZvkJsonString(Message, "record");
    if (!ReadBoardMember(Message, Board) || Record == nullptr)
        return;
    const std::string Removed = *Record;
    std::erase_if(ServerGhosts, [&](const FZvkGhostInfo& Listed) { return Listed.Record == Removed; });
    // Which record is being downloaded is known only once its ghost_meta has arrived.
    if (GhostDownload.bPending && GhostDownload.bMetaReceived && GhostDownload.Meta.Record == Removed)
        GhostDownload = FZvkGhostDownload{};
    const uint64_t Started = Generation;
    if (OnGhostRemoved)
        OnGhostRemoved(Board, Removed);
    if (Generation == Started && OnGhostsChanged)
        OnGhostsChanged();
}

void FZvkLobbyClient::HandleGhostMeta(const hv::FZvkJson& Message)
{
    FZvkGhostInfo Info;
    // A description that does not fit is ignored and the download stays pending. The size limit
    // also bounds the memory reserved below.
    if (!GhostDownload.bPending || !ZvkParseGhostInfo(Message, Info) || !Info.Board.SameBoard(GhostDownload.Board) ||
        Info.Size > GhostSizeLimit())
        return;
    GhostDownload.bMetaReceived = true;
    // A second ghost_meta for the board starts the collection over from offset 0.
    GhostDownload.Bytes.clear();
    GhostDownload.Bytes.reserve(static_cast<size_t>(Info.Size));
    GhostDownload.Meta = std::move(Info);
    GhostDownload.LastActivity = hv::MonotonicSeconds();
}

// Pieces and the closing message count only after ghost_meta and only for its record, so leftovers
// of a cancelled download are passed over without ending anything.
bool FZvkLobbyClient::IsDownloadedRecord(const hv::FZvkJson& Message) const
{
    const std::string* Record = ZvkJsonString(Message, "record");
    return GhostDownload.bPending && GhostDownload.bMetaReceived && Record != nullptr && *Record == GhostDownload.Meta.Record;
}

void FZvkLobbyClient::HandleGhostChunk(const hv::FZvkJson& Message)
{
    if (!IsDownloadedRecord(Message))
        return;
    const size_t Received = GhostDownload.Bytes.size();
    // Pieces must arrive in order without gaps or repeats. With 9000 of 15000 bytes held, the next
    // offset must be 9000 and the piece at most 6000 bytes; the same piece sent twice then fails
    // on its offset. The 12000 characters allowed decode to at most 9000 bytes.
    double Offset = -1.0;
    double Size = -1.0;
    const std::string* Data = ZvkJsonString(Message, "data");
    std::vector<uint8_t> Piece;
    const bool bAccepted = ZvkLobbyNumber(Message, "offset", Offset) && ZvkLobbyNumber(Message, "size", Size) && Data != nullptr &&
                           Offset == static_cast<double>(Received) && Size == static_cast<double>(GhostDownload.Meta.Size) &&
                           !Data->empty() && Data->size() <= 12000 && ZvkDecodeBase64(*Data, Piece) && !Piece.empty() &&
                           Piece.size() <= static_cast<size_t>(ZvkGhostPieceBytes) &&
                           Received + Piece.size() <= static_cast<size_t>(GhostDownload.Meta.Size);
    if (!bAccepted)
    {
        // The server may still be sending, so it is told to stop; the failures after ghost_done or
        // ghost_error send no cancel.
        EndGhostDownload("the ghost's download was damaged", true);
        return;
    }
    GhostDownload.Bytes.insert(GhostDownload.Bytes.end(), Piece.begin(), Piece.end());
    GhostDownload.LastActivity = hv::MonotonicSeconds();
}

void FZvkLobbyClient::HandleGhostDone(const hv::FZvkJson& Message)
{
    if (!IsDownloadedRecord(Message))
        return;
    const FZvkGhostInfo& Meta = GhostDownload.Meta;
    double Size = -1.0;
    const std::string* Digest = ZvkJsonString(Message, "sha256");
    // The byte count, the size and digest repeated in this message, and a digest computed over the
    // bytes received must all agree with ghost_meta.
    const bool bWhole = static_cast<int64_t>(GhostDownload.Bytes.size()) == Meta.Size && ZvkLobbyNumber(Message, "size", Size) &&
                        Size == static_cast<double>(Meta.Size) && Digest != nullptr && hv::ZvkEqualsIgnoreCase(*Digest, Meta.Sha256) &&
                        hv::ZvkEqualsIgnoreCase(ZvkSha256Hex(GhostDownload.Bytes.data(), static_cast<int64_t>(GhostDownload.Bytes.size())),
                                            Meta.Sha256);
    if (!bWhole)
    {
        EndGhostDownload("the ghost's bytes are not the ones described", false);
        return;
    }
    // Meta refers into the slot, so it is copied before the reset. The reset comes before the
    // callback: with the slot still pending, a RequestGhost for this board made there would return
    // true without sending.
    const FZvkGhostInfo Arrived = Meta;
    const std::vector<uint8_t> Bytes = std::move(GhostDownload.Bytes);
    GhostDownload = FZvkGhostDownload{};
    if (OnGhostArrived)
        OnGhostArrived(Arrived, Bytes);
}

void FZvkLobbyClient::HandleGhostError(const hv::FZvkJson& Message)
{
    const std::string* Op = ZvkJsonString(Message, "op");
    const std::string* RawReason = ZvkJsonString(Message, "reason");
    const std::string* Record = ZvkJsonString(Message, "record");
    // A missing reason becomes an empty string, which is passed on as it is.
    const std::string Reason = RawReason != nullptr ? ZvkSanitizeText(*RawReason, 32) : std::string();
    if (Op == nullptr)
        return;
    if (*Op == "upload" && GhostUpload.bActive)
    {
        // An error without a record is taken to mean the running upload; one naming another record
        // is ignored.
        if (Record == nullptr || Record->empty() || *Record == GhostUpload.Record)
            EndGhostUpload(Reason);
        return;
    }
    if (*Op == "download" && GhostDownload.bPending)
    {
        FZvkBoardKey Board;
        const auto BoardMember = Message.find("board");
        // Only a readable board that differs rules the error out. Without one it ends the pending
        // download.
        if (BoardMember != Message.end() && BoardMember->is_object() && ZvkReadBoardKey(*BoardMember, Board) &&
            !Board.SameBoard(GhostDownload.Board))
            return;
        EndGhostDownload(Reason, false);
    }
}
