// The present_ messages: the own show's upload in paced chunks and its
// controls, the watched show's description, bytes and controls.
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"

#include "Game/Demos/Public/ZvkDemoMeta.h"
#include "Game/Lobby/Public/ZvkLobbyMessages.h"
#include "Game/Profile/Public/ZvkBase64.h"
#include "Game/Profile/Public/ZvkLobbyNumbers.h"
#include "Game/Profile/Public/ZvkText.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>

namespace
{
// A chunk waits while more than this many bytes are still queued to send, so a slow connection
// does not pile up the upload in memory.
constexpr size_t MostQueuedBeforeChunk = 16'384;
// Base64 turns 3 bytes into 4 characters, so 10,924 characters hold at most 8,193 bytes. Checking
// the text length first avoids decoding an oversized piece.
constexpr size_t MostChunkTextChars = 10'924;
constexpr int MostPresentErrorChars = 160;
constexpr double MostAudience = 1024.0;

// Accepts a number in the range only when it has no fraction: 3.0 passes and 3.5 fails, because
// its floor is 3. OutValue is left untouched on failure.
bool WholeWithin(const hv::FZvkJson& Message, const char* Key, double Low, double High, double& OutValue)
{
    double Value = 0.0;
    if (!ZvkLobbyNumberWithin(Message, Key, Low, High, Value) || std::floor(Value) != Value)
        return false;
    OutValue = Value;
    return true;
}
}

bool FZvkLobbyClient::ArePresentationsAvailable() const { return bWelcomed && bIdentityActive && Features.bPresenting; }

// Registers the own show and announces its size, digest and board; no demo bytes go out here.
// SendPresentChunks starts on them once present_ready has set bServerReady.
bool FZvkLobbyClient::StartPresentation(const FZvkDemoMeta& Meta, const std::vector<uint8_t>& Bytes)
{
    FZvkLobbyPresentation& Show = Presentation;
    // Presenting and watching exclude each other, so either id being set refuses the start.
    // Everything is checked before the record changes, which leaves a refused call without effect.
    if (!ArePresentationsAvailable() || !Show.PresentId.empty() || !Show.WatchId.empty() || !ZvkIsDemoId(Meta.Id) ||
        static_cast<int64_t>(Bytes.size()) < ZvkLeastPresentedBytes || static_cast<int64_t>(Bytes.size()) > ZvkMostPresentedBytes ||
        Meta.Course.empty() || Meta.Mode.empty() || !ServerHasModifierBoards(Meta.Loadout))
        return false;
    Show.PresentError.clear();
    Show.PresentId = Meta.Id;
    Show.UploadData = Bytes;
    // Minus one stands for an unknown number of ready viewers, as opposed to a known zero.
    Show.ReadyCount = -1;
    Show.UploadOffset = 0;
    Show.bServerReady = Show.bUploadDone = Show.bPresentStarted = Show.bShowEnded = false;
    Show.AudienceCount = 0;
    // The transfer time-out counts from here, so a server that never answers the announcement is
    // covered too.
    Show.LastActivity = hv::MonotonicSeconds();
    hv::FZvkJson Put = ZvkMakePresentMessage("present_put", Meta.Id);
    hv::FZvkJson Board = ZvkMakeBoardJson({Meta.Course, Meta.Mode, Meta.MapHash, Meta.RulesHash, Meta.Loadout});
    Board["category"] = Meta.bSegmented ? "segmented" : "normal";
    Put["board"] = std::move(Board);
    Put["seconds"] = Meta.Seconds;
    Put["size"] = Bytes.size();
    Put["sha256"] = ZvkDemoSha256Hex(Bytes);
    // Sending can end the connection, which shows as a changed Generation; the value is taken
    // before the send so the result can tell.
    const uint64_t Started = Generation;
    SendJson(Put);
    return Generation == Started;
}

// Local state is cleared even when nothing can be sent. Emptying UploadData also stops
// SendPresentChunks, which has no other sign that the upload was dropped.
void FZvkLobbyClient::EndPresentation()
{
    if (ArePresentationsAvailable() && !Presentation.PresentId.empty())
        SendJson(ZvkMakePresentMessage("present_end", Presentation.PresentId));
    Presentation.PresentId.clear();
    Presentation.UploadData.clear();
    Presentation.bPresentStarted = false;
}

bool FZvkLobbyClient::WatchPresentation(const std::string& ShowId)
{
    if (!ArePresentationsAvailable() || !Presentation.PresentId.empty() || Presentation.FindShow(ShowId) == nullptr)
        return false;
    // Leaves the show watched before, so its partly received bytes cannot mix with the new show's.
    // It must come before WatchId is set, since it clears that field.
    LeavePresentation();
    Presentation.PresentError.clear();
    Presentation.WatchId = ShowId;
    Presentation.Control = FZvkPresentControl{};
    Presentation.bShowEnded = false;
    Presentation.bReceiving = true;
    Presentation.LastActivity = hv::MonotonicSeconds();
    const uint64_t Started = Generation;
    SendJson(ZvkMakePresentMessage("present_watch", ShowId));
    return Generation == Started;
}

// PresentError is deliberately not touched: the time-out and failure paths set their text first
// and then call this, and TakeError reads it afterwards.
void FZvkLobbyClient::LeavePresentation()
{
    if (ArePresentationsAvailable() && !Presentation.WatchId.empty())
        SendJson(ZvkMakePresentMessage("present_leave", Presentation.WatchId));
    Presentation.WatchId.clear();
    Presentation.bReceiving = Presentation.bReadyAckWanted = Presentation.bReadyViewSent = false;
    Presentation.ReceiveBuffer.clear();
    Presentation.ReceivedDemo.clear();
    Presentation.ExpectedSize = 0;
}

void FZvkLobbyClient::SendPresentControl(const FZvkPresentControl& Control)
{
    const double Now = hv::MonotonicSeconds();
    // A control that comes before NextControlSend is dropped, not queued, so the caller has to
    // offer the current state again later.
    if (!ArePresentationsAvailable() || !Presentation.bPresentStarted || Presentation.PresentId.empty() || Now < Presentation.NextControlSend)
        return;
    Presentation.NextControlSend = Now + ZvkPresentControlInterval;
    hv::FZvkJson Message = ZvkMakePresentMessage("present_ctl", Presentation.PresentId);
    Message["seq"] = Control.Seq;
    Message["seeks"] = Control.Seeks;
    Message["t"] = Control.T;
    Message["rate"] = Control.Rate;
    Message["cur"] = Control.Cur;
    Message["paused"] = Control.bPaused;
    Message["cam"] = Control.Cam;
    SendJson(Message);
}

// Goes out at most once per watched show, only if the server's present_meta asked for it, and only
// after the demo has arrived in full.
void FZvkLobbyClient::SendPresentReadyView()
{
    const FZvkLobbyPresentation& Show = Presentation;
    if (!ArePresentationsAvailable() || !Show.bReadyAckWanted || Show.bReadyViewSent || Show.bShowEnded || Show.WatchId.empty() ||
        Show.bReceiving)
        return;
    hv::FZvkJson Message = ZvkMakePresentMessage("present_ready_view", Show.WatchId);
    Message["ready"] = true;
    Presentation.bReadyViewSent = true;
    SendJson(Message);
}

// Meant to be called repeatedly with the current time: each call gives up a stalled transfer or
// sends at most one piece of the upload.
void FZvkLobbyClient::SendPresentChunks(double Now)
{
    if (!ArePresentationsAvailable())
        return;
    FZvkLobbyPresentation& Show = Presentation;
    // Either side may hold the stalled transfer, so both are ended; the one without an id sends
    // nothing. The error text is set first and survives both calls.
    if (Show.HoldsTransfer() && Now - Show.LastActivity > ZvkPresentTransferTimeout)
    {
        Show.PresentError = ZvkPresentTimedOutText;
        EndPresentation();
        LeavePresentation();
        return;
    }
    // The upload also waits while a record ghost upload is active, so the two do not compete for
    // the send queue.
    if (!Show.bServerReady || Show.bUploadDone || Show.UploadData.empty() || GhostUpload.bActive || Now < Show.NextChunkTime ||
        QueuedSendBytes() > MostQueuedBeforeChunk)
        return;
    const size_t Size = Show.UploadData.size();
    const size_t Offset = static_cast<size_t>(Show.UploadOffset);
    if (Offset < Size)
    {
        const size_t Piece = SendUploadPiece("present_chunk", Show.PresentId, Show.UploadData, Offset);
        // Zero means the piece was not queued or the connection went. The offset stays as it is,
        // so a later call tries the same piece again.
        if (Piece == 0)
            return;
        Show.UploadOffset += static_cast<int32_t>(Piece);
        Show.LastActivity = Now;
        Show.NextChunkTime = Now + ZvkPresentChunkInterval;
    }
    // Tested after the offset has moved, so the last piece and present_done leave in the same
    // call. With 8,192-byte pieces, 20,000 bytes go as 8,192, 8,192 and 3,616, and the third call
    // also reports the end.
    if (static_cast<size_t>(Show.UploadOffset) >= Size)
    {
        Show.bUploadDone = true;
        SendJson(ZvkMakePresentMessage("present_done", Show.PresentId));
    }
}

void FZvkLobbyClient::HandlePresentMessage(const std::string& Type, const hv::FZvkJson& Message)
{
    FZvkLobbyPresentation& Show = Presentation;
    const double Now = hv::MonotonicSeconds();
    if (Type == "present_list")
    {
        const auto Listed = Message.find("shows");
        // A malformed or overlong list is refused whole and the previous one stays; within an
        // accepted list, only the entries that fail to parse are skipped.
        if (Listed == Message.end() || !Listed->is_array() || Listed->size() > ZvkMostListedShows)
            return;
        Show.Shows.clear();
        for (const hv::FZvkJson& Element : *Listed)
        {
            FZvkLobbyShow Parsed;
            if (Element.is_object() && ZvkParseShow(Element, Parsed))
                Show.Shows.push_back(std::move(Parsed));
        }
        return;
    }
    const std::string* IdField = ZvkJsonString(Message, "id");
    if (IdField == nullptr || !ZvkIsDemoId(*IdField))
        return;
    const std::string& Id = *IdField;
    // Both flags are worked out before any branch clears an id, so they stay right for the rest of
    // the call. The empty tests keep an idle side from matching.
    const bool bOwn = !Show.PresentId.empty() && hv::ZvkEqualsIgnoreCase(Id, Show.PresentId);
    const bool bWatched = !Show.WatchId.empty() && hv::ZvkEqualsIgnoreCase(Id, Show.WatchId);
    if (Type == "present_started")
    {
        FZvkLobbyShow Parsed;
        if (!ZvkParseShow(Message, Parsed))
            return;
        // Removing the id first keeps a show that is announced again from being listed twice. When
        // the list is full the show goes unlisted, but the own show is still marked as started
        // below.
        Show.RemoveShows(Id);
        if (Show.Shows.size() < ZvkMostListedShows)
            Show.Shows.push_back(std::move(Parsed));
        if (bOwn)
        {
            Show.bPresentStarted = true;
            Show.UploadData.clear();
        }
    }
    else if (Type == "present_ended")
    {
        Show.RemoveShows(Id);
        // The server has already ended the show, so the fields are cleared here directly;
        // EndPresentation would send a needless present_end.
        if (bOwn)
        {
            Show.PresentId.clear();
            Show.UploadData.clear();
            Show.bPresentStarted = false;
            Show.bShowEnded = true;
        }
        if (bWatched)
        {
            Show.bShowEnded = true;
            Show.WatchId.clear();
            Show.ReceiveBuffer.clear();
            Show.ReceivedDemo.clear();
            Show.ExpectedSize = 0;
            Show.bReadyAckWanted = Show.bReadyViewSent = Show.bReceiving = false;
        }
    }
    else if (Type == "present_error")
    {
        if (!bOwn && !bWatched)
            return;
        const std::string* Text = ZvkJsonString(Message, "message");
        Show.PresentError = ZvkSanitizedCopy(Text != nullptr ? *Text : std::string(), MostPresentErrorChars);
        EndPresentation();
        LeavePresentation();
        // Set after both calls so that the record reads as ended whichever side the error
        // concerned.
        Show.bShowEnded = true;
    }
    else if (Type == "present_ready")
    {
        const auto Offset = Message.find("offset");
        // Only the first ready message with offset 0 starts the upload; a repeated one cannot
        // restart it or extend the time-out.
        if (bOwn && !Show.bServerReady && Offset != Message.end() && Offset->is_number() && Offset->get<double>() == 0.0)
        {
            Show.bServerReady = true;
            Show.LastActivity = Now;
        }
    }
    else if (Type == "present_audience")
    {
        double Count = 0.0;
        if (!bOwn || !WholeWithin(Message, "count", 0.0, MostAudience, Count))
            return;
        double Ready = 0.0;
        Show.AudienceCount = static_cast<int32_t>(Count);
        // Ready viewers cannot outnumber the audience: with a count of 5, a ready value of 5 is
        // kept, while 6 or a missing value gives -1.
        Show.ReadyCount = WholeWithin(Message, "ready", 0.0, Count, Ready) ? static_cast<int32_t>(Ready) : -1;
    }
    else if (bWatched)
        HandleWatchedShowMessage(Type, Message, Now);
}

// Takes a watched show through its stages: present_meta sets the expected size and digest,
// present_bytes fills the buffer, and present_bytes_done verifies it and releases the demo.
void FZvkLobbyClient::HandleWatchedShowMessage(const std::string& Type, const hv::FZvkJson& Message, double Now)
{
    FZvkLobbyPresentation& Show = Presentation;
    const auto FailTransfer = [this](const char* Text) {
        Presentation.PresentError = Text;
        LeavePresentation();
    };
    if (Type == "present_meta")
    {
        double Size = 0.0;
        const std::string* Digest = ZvkJsonString(Message, "sha256");
        if (!ZvkParseShow(Message, Show.WatchedShow) || !WholeWithin(Message, "size", static_cast<double>(ZvkLeastPresentedBytes),
                                                                     static_cast<double>(ZvkMostPresentedBytes), Size) ||
            Digest == nullptr || Digest->size() != 64)
            return;
        Show.ExpectedSha256 = *Digest;
        // The show has to be parsed before this, because its duration is the upper limit for the
        // control's time.
        if (!ZvkParsePresentControl(Message, Show.Control, Show.WatchedShow.Duration, Now))
            return;
        const auto Ack = Message.find("ready_ack");
        Show.bReadyAckWanted = Ack != Message.end() && Ack->is_boolean() && Ack->get<bool>();
        Show.ExpectedSize = static_cast<int32_t>(Size);
        Show.ReceiveBuffer.clear();
        Show.ReceiveBuffer.reserve(static_cast<size_t>(Size));
    }
    else if (Type == "present_ctl")
    {
        ZvkParsePresentControl(Message, Show.Control, Show.WatchedShow.Duration, Now);
        // Returns before LastActivity is renewed, since playback controls are no progress: a
        // transfer whose bytes have stopped must still time out.
        return;
    }
    else if (Type == "present_bytes")
    {
        // The size is zero before present_meta and again after completion, so stray pieces are
        // ignored and do not fail anything.
        if (Show.ExpectedSize <= 0)
            return;
        const size_t Expected = static_cast<size_t>(Show.ExpectedSize);
        const auto Offset = Message.find("offset");
        const std::string* Data = ZvkJsonString(Message, "data");
        std::vector<uint8_t> Piece;
        // The offset must equal the bytes already held, so after two pieces of 8,192 bytes only
        // 16,384 fits. A gap, a repeat or a piece beyond the announced size fails the whole
        // transfer.
        if (Offset == Message.end() || !Offset->is_number() || Offset->get<double>() != static_cast<double>(Show.ReceiveBuffer.size()) ||
            Data == nullptr || Data->size() > MostChunkTextChars || !ZvkDecodeBase64(*Data, Piece) || Piece.empty() ||
            Piece.size() > static_cast<size_t>(ZvkPresentChunkBytes) || Show.ReceiveBuffer.size() + Piece.size() > Expected)
        {
            FailTransfer(ZvkPresentBadBytesText);
            return;
        }
        Show.ReceiveBuffer.insert(Show.ReceiveBuffer.end(), Piece.begin(), Piece.end());
    }
    else if (Type == "present_bytes_done")
    {
        const std::string* Digest = ZvkJsonString(Message, "sha256");
        // The closing digest must match both the announced one and the hash of the received bytes.
        // The control is parsed last, so Show.Control changes only once the bytes have passed.
        if (Show.ExpectedSize <= 0 || Show.ReceiveBuffer.size() != static_cast<size_t>(Show.ExpectedSize) || Digest == nullptr ||
            !hv::ZvkEqualsIgnoreCase(*Digest, Show.ExpectedSha256) || !hv::ZvkEqualsIgnoreCase(ZvkDemoSha256Hex(Show.ReceiveBuffer), *Digest) ||
            !ZvkParsePresentControl(Message, Show.Control, Show.WatchedShow.Duration, Now))
        {
            FailTransfer(ZvkPresentBadDigestText);
            return;
        }
        Show.ReceivedDemo = Show.ReceiveBuffer;
        // Back to zero so that later pieces are ignored; the cleared receiving flag then lets
        // SendPresentReadyView go ahead.
        Show.ExpectedSize = 0;
        Show.bReceiving = false;
    }
    Show.LastActivity = Now;
}
