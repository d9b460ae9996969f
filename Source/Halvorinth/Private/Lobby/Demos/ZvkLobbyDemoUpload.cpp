// Sending one demo archive to the server's private archive: demo_put, then
// demo_ready, paced demo_chunk pieces, demo_done and the demo_saved receipt.
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"

#include "Game/Lobby/Client/ZvkIdentityKeys.h"
#include "Game/Lobby/Public/ZvkBoardKey.h"
#include "Game/Lobby/Public/ZvkLobbyMessages.h"
#include "Game/Profile/Public/ZvkBase64.h"
#include "Game/Profile/Public/ZvkLobbyNumbers.h"
#include "Game/Profile/Public/ZvkText.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <cmath>

namespace
{
// Counted in bytes not yet sent. A full piece is 10924 characters of base64, so one waiting piece
// lets the next be queued and two hold it back, leaving room for other messages.
constexpr size_t MostQueuedBeforePiece = 16'384;
// At most 20 pieces a second, or 163840 bytes; the largest archive, 8192 pieces, takes nearly 7
// minutes.
constexpr double PieceInterval = 0.05;
}

hv::FZvkJson ZvkMakeTypedMessage(const char* Type, const std::string& Id)
{
    hv::FZvkJson Message = hv::FZvkJson::object();
    Message["type"] = Type;
    Message["id"] = Id;
    return Message;
}

// True means the upload is under way, not finished; its end comes through OnDemoUploadEnded. A
// digest given by the caller is announced as it is and not compared with Archive.
bool FZvkLobbyClient::StartDemoUpload(const std::string& Id, const FZvkBoardKey& Board, double Seconds, const std::vector<uint8_t>& Archive,
                                      const std::string& Sha256, bool bSegmented)
{
    // The isfinite test is needed beside the range, as NaN compares false with both bounds and
    // would pass them.
    if ((bSegmented && (!bWelcomed || !Features.bSegmentedRuns)) || !ServerHasModifierBoards(Board.Loadout) || !bWelcomed ||
        !bIdentityActive || !Features.bDemos || !DemoUpload.Id.empty() || Board.Course.empty() || Board.Mode.empty() ||
        !ZvkIsLowerHex(Id, 32) || Archive.size() < ZvkLeastDemoArchiveBytes || Archive.size() > ZvkMostDemoArchiveBytes ||
        !std::isfinite(Seconds) || Seconds <= 0.0 || Seconds > 86400.0 || (!Sha256.empty() && !ZvkIsLowerHex(Sha256, 64)))
        return false;
    DemoUpload.Id = Id;
    DemoUpload.Sha256 = Sha256.empty() ? ZvkBytesToHex(ZvkSha256OfBytes(Archive)) : Sha256;
    DemoUpload.Bytes = Archive;
    DemoUpload.LastProgressAt = hv::MonotonicSeconds();
    hv::FZvkJson Put = ZvkMakeTypedMessage("demo_put", Id);
    hv::FZvkJson BoardJson = ZvkMakeBoardJson(Board);
    if (bSegmented)
        BoardJson["category"] = "segmented";
    Put["board"] = std::move(BoardJson);
    Put["seconds"] = Seconds;
    Put["size"] = Archive.size();
    Put["sha256"] = DemoUpload.Sha256;
    // Taken before the send so that a change of Generation during it is noticed. The id is
    // compared as well, in case the upload ended within the call.
    const uint64_t Started = Generation;
    SendJson(Put);
    return Generation == Started && DemoUpload.Id == Id;
}

// Sends at most one piece or the closing demo_done per call, so it must be called repeatedly:
// 20000 bytes take three calls for pieces and a fourth for the end. Now must come from the clock
// of hv::MonotonicSeconds.
void FZvkLobbyClient::SendDemoChunks(double Now)
{
    if (DemoUpload.Id.empty())
        return;
    // Tested ahead of the other conditions so that it also ends an upload waiting for demo_ready
    // or for the receipt. The time runs from the last progress, not from the start, so a large
    // archive isn't cut off while pieces flow.
    if (Now - DemoUpload.LastProgressAt > ZvkDemoUploadTimeoutSeconds)
    {
        CancelDemoUpload(false, "Archive upload timed out");
        return;
    }
    if (!DemoUpload.bReady || DemoUpload.bDoneSent || GhostUpload.bActive || Now < DemoUpload.NextChunkAt ||
        SendQueue.size() - SendFront > MostQueuedBeforePiece)
        return;
    const uint64_t Started = Generation;
    const size_t Total = DemoUpload.Bytes.size();
    const size_t Sent = static_cast<size_t>(DemoUpload.SentBytes);
    if (Sent < Total)
    {
        const size_t Piece = SendUploadPiece("demo_chunk", DemoUpload.Id, DemoUpload.Bytes, Sent);
        // Zero means the send failed or Generation changed, so the record may no longer be this
        // upload's and is left alone.
        if (Piece == 0)
            return;
        DemoUpload.SentBytes += static_cast<int32_t>(Piece);
        DemoUpload.LastProgressAt = Now;
        DemoUpload.NextChunkAt = Now + PieceInterval;
        return;
    }
    SendJson(ZvkMakeTypedMessage("demo_done", DemoUpload.Id));
    if (Generation != Started)
        return;
    DemoUpload.LastProgressAt = Now;
    DemoUpload.bDoneSent = true;
}

// Offset must be below Bytes.size(): beyond it the subtraction would wrap, and at the end the
// empty piece would look like a failure. The caller advances its own count by the returned size.
size_t FZvkLobbyClient::SendUploadPiece(const char* Type, const std::string& Id, const std::vector<uint8_t>& Bytes, size_t Offset)
{
    const size_t Piece = std::min(Bytes.size() - Offset, static_cast<size_t>(ZvkDemoPieceBytes));
    hv::FZvkJson Chunk = ZvkMakeTypedMessage(Type, Id);
    Chunk["offset"] = Offset;
    Chunk["data"] = ZvkEncodeBase64(Bytes.data() + Offset, Piece);
    const uint64_t Started = Generation;
    return SendChunkLine(Chunk.dump() + "\n") && Generation == Started ? Piece : 0;
}

void FZvkLobbyClient::HandleDemoArchiveMessage(const std::string& Type, const hv::FZvkJson& Message)
{
    const std::string* Id = ZvkJsonString(Message, "id");
    // Answers for another id, or arriving after the upload has ended, are dropped without ending
    // anything.
    if (Id == nullptr || DemoUpload.Id.empty() || !hv::ZvkEqualsIgnoreCase(*Id, DemoUpload.Id))
        return;
    if (Type == "demo_ready")
    {
        double Offset = -1.0;
        const auto Found = Message.find("offset");
        // Only offset 0 is accepted, as sending starts at the first byte. A second demo_ready is
        // refused because pieces may already be on their way.
        if (DemoUpload.bReady || Found == Message.end() || !Found->is_number() || !ZvkLobbyNumber(Message, "offset", Offset) || Offset != 0.0)
        {
            CancelDemoUpload(false, "Invalid archive acknowledgement");
            return;
        }
        DemoUpload.bReady = true;
        DemoUpload.LastProgressAt = hv::MonotonicSeconds();
    }
    else if (Type == "demo_saved")
    {
        const std::string* Digest = ZvkJsonString(Message, "sha256");
        const auto Size = Message.find("size");
        const auto Duplicate = Message.find("duplicate");
        // Each field's presence and type are tested before its value is read, so a malformed
        // receipt is refused instead of failing in a conversion.
        const bool bShaped = Digest != nullptr && hv::ZvkEqualsIgnoreCase(*Digest, DemoUpload.Sha256) && Size != Message.end() &&
                             Size->is_number() && Size->get<double>() == static_cast<double>(DemoUpload.Bytes.size()) &&
                             Duplicate != Message.end() && Duplicate->is_boolean();
        // A duplicate is believable only if the server never asked for the bytes; a new archive
        // only after all bytes and demo_done were sent.
        const bool bAccepted =
            bShaped && (Duplicate->get<bool>() ? !DemoUpload.bReady
                                               : DemoUpload.bDoneSent && static_cast<size_t>(DemoUpload.SentBytes) == DemoUpload.Bytes.size());
        CancelDemoUpload(bAccepted, bAccepted ? std::string() : "Invalid archive receipt");
    }
    else if (Type == "demo_error")
    {
        const std::string* Reason = ZvkJsonString(Message, "reason");
        CancelDemoUpload(false, Reason != nullptr ? ZvkSanitizedCopy(*Reason, 100) : std::string());
    }
}

// The single way an upload ends, success included.
void FZvkLobbyClient::CancelDemoUpload(bool bOk, const std::string& Reason)
{
    const std::string Taken = std::move(DemoUpload.Id);
    // Reset before the message and the handler, so the handler finds no upload under way and may
    // start the next one itself.
    DemoUpload = FZvkDemoUpload{};
    if (Taken.empty())
        return;
    if (!bOk && bWelcomed && bIdentityActive && Features.bDemos)
        SendJson(ZvkMakeTypedMessage("demo_cancel", Taken));
    if (OnDemoUploadEnded)
        OnDemoUploadEnded(Taken, bOk, Reason);
}
