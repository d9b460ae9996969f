/*
 * Carries a lobby session over one TCP connection: host lookup, connect, hello, then lines of
 * messages both ways, moved on a step at a time by Tick. Connect checks its input and starts the
 * lookup; Tick returns early while a stage is unfinished. Outgoing lines gather in SendQueue,
 * where SendFront marks how much the socket has taken, and incoming bytes gather in ReceiveQueue
 * until HandleLine gets a whole line. FailConnection closes the socket, resets the session and
 * raises Generation. Code that calls anything able to close the connection must compare Generation
 * before it touches session state again.
 */
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"

#include "Game/Lobby/Client/ZvkLobbyOnlineGate.h"
#include "Game/Lobby/Public/ZvkLobbyVotes.h"
#include "Game/Profile/Public/ZvkCharacters.h"
#include "Game/Profile/Public/ZvkCourseNames.h"
#include "Game/Profile/Public/ZvkLobbyText.h"
#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Platform/Net/ZvkHostLookup.h"
#include "Platform/Net/ZvkTcpSocket.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <cmath>

namespace
{
// SendJson adds its newline before the limit is checked, so 4096 bytes of JSON is the longest
// message that passes.
constexpr size_t MaxMessageLine = 4097;
constexpr size_t MaxChunkLine = 12289;
constexpr size_t MaxSendQueue = 5'242'880;
constexpr size_t MaxSendPerCall = 4'194'304;
// Together with ReadSize this bounds one tick's reading to 16 * 4096 = 65536 bytes, so a busy
// server cannot hold up the caller.
constexpr int ReadsPerTick = 16;
constexpr size_t ReadSize = 4096;
constexpr int LinesPerTick = 64;
constexpr double ConnectTimeout = 10.0;
constexpr double SilenceTimeout = 45.0;

// Three lower-case hex digits, or empty.
std::string NormalizeNameColor(const std::string& Setting)
{
    const std::string Lower = hv::ZvkLowerAscii(Setting);
    // "F0A" becomes "f0a", while "#f0a" has four characters and gives an empty string.
    if (Lower.size() != 3)
        return {};
    for (const char Digit : Lower)
        if (!((Digit >= '0' && Digit <= '9') || (Digit >= 'a' && Digit <= 'f')))
            return {};
    return Lower;
}
}

FZvkLobbyClient::FZvkLobbyClient() : Votes(std::make_unique<FZvkLobbyVotes>(*this))
{
    // The default accepts an id that normalizes to itself apart from letter case, and refuses one
    // that normalizes to nothing.
    IsCourseOnThisPc = [](const std::string& Course) {
        const std::string Canonical = ZvkNormalizeCourseId(Course);
        return !Canonical.empty() && hv::ZvkEqualsIgnoreCase(Canonical, Course);
    };
}

FZvkLobbyClient::~FZvkLobbyClient() { CloseConnection(); }

void FZvkLobbyClient::SetStatusText(const std::string& Text)
{
    // Stored before the callback, so a listener that reads StatusText sees the new text.
    StatusText = Text;
    if (OnStatus)
        OnStatus(Text);
}

void FZvkLobbyClient::ReportRecordsComplete(std::vector<FZvkRunRecord> Rows)
{
    if (OnRecordsComplete)
        OnRecordsComplete(std::move(Rows));
}

void FZvkLobbyClient::Connect(const std::string& Host, int InPort, const std::string& Name, const std::string& NameColorSetting,
                              const FZvkSurfaceColors& Colors, const std::string& Character)
{
    // The old session goes first, because the reset would otherwise wipe what is set up below.
    CloseConnection();
    ReportRecordsComplete({});
    SetStatusText("Offline");
    const std::string Refusal = ZvkOnlineGateRefusal();
    if (!Refusal.empty())
    {
        FailConnection(Refusal);
        return;
    }
    const std::string CanonicalCharacter = ZvkCanonicalCharacterId(Character);
    CharacterId = CanonicalCharacter.empty() ? "relay" : CanonicalCharacter;
    NameColor = NormalizeNameColor(NameColorSetting);
    SurfaceColors = Colors.ToLinear();
    const std::string CleanHost = ZvkTrimSpaces(Host);
    // 253 characters is the longest DNS name in text form. Port is an int here, so values outside
    // the 16-bit range are refused before they reach the socket.
    if (CleanHost.empty() || CleanHost.size() > 253 || InPort < 1 || InPort > 65535)
    {
        FailConnection("Enter a server hostname and port 1–65535");
        return;
    }
    PlayerName = ZvkPlainName(Name);
    Port = InPort;
    const double Now = hv::MonotonicSeconds();
    // The connect timeout runs from here and spans lookup, TCP connect and the wait for the
    // welcome. LastHeardAt must be renewed too, or a time left from an earlier session could trip
    // the silence check in Tick.
    ConnectStartedAt = Now;
    LastHeardAt = Now;
    LastPingAt = Now;
    SetStatusText("Resolving server…");
    Resolve = hv::StartHostLookup(CleanHost);
}

void FZvkLobbyClient::Disconnect()
{
    CloseConnection();
    ReportRecordsComplete({});
    SetStatusText("Offline");
}

void FZvkLobbyClient::FailConnection(const std::string& Reason)
{
    // Closes before the status and error listeners are told, so they find the client offline.
    // OnError comes last, and nothing here touches the client after it.
    CloseConnection();
    ReportRecordsComplete({});
    SetStatusText(Reason);
    if (OnError)
        OnError(Reason);
}

void FZvkLobbyClient::CloseConnection()
{
    // Tells callers further up the stack that their session is gone, even if a callback has opened
    // a new one and Socket is set again.
    ++Generation;
    Resolve.reset();
    Socket.reset();
    bConnected = false;
    bWelcomed = false;
    ReceiveQueue.Clear();
    SendQueue.clear();
    // Must be cleared along with SendQueue: the pending size is an unsigned subtraction and would
    // wrap if SendFront were larger than the queue.
    SendFront = 0;
    ResetSession();
}

void FZvkLobbyClient::ResetSession()
{
    const double Now = hv::MonotonicSeconds();
    Features = FZvkServerFeatures{};
    PendingPings.clear();
    // -1 means not measured yet; TickPings leaves "rtt" out until a pong has set a real value.
    RoundTripMs = -1;
    LastRttReportAt = 0.0;
    NetStats = FZvkNetStats{};
    CharacterSent.clear();
    SurfaceColorsSent = FZvkSurfaceColors{};
    NameColorSent.clear();
    RoomCourse.clear();
    RoomMode.clear();
    RoomCourseIds.clear();
    RoomCourses.clear();
    OwnId.clear();
    bHelloHadKey = false;
    bIdentityProofSent = false;
    bIdentityActive = false;
    ProvenServerId.clear();
    ServerIdentityTexts.clear();
    ServerIdentityInfo = FZvkServerIdentityInfo{};
    PostingBlockCode.clear();
    PostingBlockMessage.clear();
    SubmitTokens = 3.0;
    SubmitTokensTime = Now;
    bAdminLoggedIn = false;
    LastChatFingerprint.clear();
    bLiveHideOn = bLiveHidePending = bLiveHideRequested = bLiveHideKnown = bLiveHideCounting = false;
    LiveHideRemaining = LiveHideRefill = LiveHideReceivedAt = 0.0;
    ResetRunTop();
    SpeedsBoard = FZvkBoardKey{};
    BoardSpeeds = FZvkBoardSpeeds{};
    DropOwnBoard();
    StaleRecordsRequestId.clear();
    RecordsRequestId.clear();
    RecordsSnapshot.clear();
    RecordsNextSendTime = 0.0;
    RecordsRequestTime = 0.0;
    SegmentedBoard = FZvkBoardKey{};
    SegmentedRequestId.clear();
    SegmentedRequestTime = -10.0;
    SegmentedRows.clear();
    ResetGhostExchange();
    ServerCourses.clear();
    bCourseDownloadActive = false;
    ResetPackageSession();
    MapRatings.OnDisconnect();
    CancelDemoUpload(false, "Disconnected before the private archive was confirmed");
    Presentation = FZvkLobbyPresentation{};
    if (Votes)
        Votes->Reset();
    ServerAddressText.clear();
    ResetRacers();
}

void FZvkLobbyClient::OpenSocket(const std::string& Address)
{
    if (!hv::IsIpv4AddressText(Address))
    {
        FailConnection("Server address could not be resolved");
        return;
    }
    ServerAddressText = Address + ":" + std::to_string(Port);
    Socket = std::make_unique<hv::TcpStream>();
    std::string Error;
    if (!Socket->StartConnect(Address, Port, Error))
    {
        // IsOpen tells a failed connect from a socket that was never made. The text is picked
        // before FailConnection destroys the socket.
        FailConnection(Socket->IsOpen() ? "Could not connect to server" : "Could not create lobby connection");
        return;
    }
    SetStatusText("Connecting…");
}

bool FZvkLobbyClient::QueueLine(std::string_view Line, size_t Limit)
{
    // Counts only unsent bytes: a queue of 1000 with SendFront at 400 holds 600. Going over a
    // limit ends the whole connection instead of dropping the line, so a false return means the
    // session has been reset.
    if (Line.size() > Limit || SendQueue.size() - SendFront + Line.size() > MaxSendQueue)
    {
        FailConnection("Lobby send queue limit exceeded");
        return false;
    }
    // Sent bytes are cut off only once they make up at least half the queue, so an erase moves no
    // more bytes than it frees. At 600 sent of 1000 it moves 400; at 400 sent it waits.
    if (SendFront > 0 && SendFront * 2 >= SendQueue.size())
    {
        SendQueue.erase(0, SendFront);
        SendFront = 0;
    }
    SendQueue.append(Line);
    return true;
}

void FZvkLobbyClient::SendJson(const hv::FZvkJson& Message)
{
    if (!Socket || !bConnected)
        return;
    // With the replace handler, invalid UTF-8 in a string becomes a replacement character; the
    // default handler would throw.
    std::string Line = Message.dump(-1, ' ', false, hv::FZvkJson::error_handler_t::replace);
    Line += '\n';
    QueueLine(Line, MaxMessageLine);
}

void FZvkLobbyClient::SendRawLine(std::string_view Line)
{
    if (!Socket || !bConnected)
        return;
    // Nothing is appended here, so the caller's line must already end in its newline.
    QueueLine(Line, MaxMessageLine);
}

bool FZvkLobbyClient::SendChunkLine(std::string_view Line)
{
    // With no connection the chunk is dropped and the result is still true; false is kept for a
    // queue limit that closed the connection.
    if (!Socket || !bConnected)
        return true;
    return QueueLine(Line, MaxChunkLine);
}

bool FZvkLobbyClient::SendAdminJson(const hv::FZvkJson& Message)
{
    if (!bWelcomed || !Features.bAdmin)
        return false;
    // SendJson returns nothing, so a changed Generation is the sign that queueing failed. The
    // counter therefore counts lines queued, not lines written to the socket.
    const uint64_t Before = Generation;
    SendJson(Message);
    if (Generation != Before)
        return false;
    ++AdminCommandsSent;
    return true;
}

bool FZvkLobbyClient::WriteQueued()
{
    if (SendFront >= SendQueue.size())
        return true;
    // A full queue of 5242880 bytes needs at least two calls: 4194304 at most in the first,
    // 1048576 left for the next. The socket may take fewer bytes than offered, and SendFront moves
    // by what it took.
    const size_t Length = std::min(SendQueue.size() - SendFront, MaxSendPerCall);
    size_t Sent = 0;
    const hv::TcpIoResult Result =
        Socket->Send(reinterpret_cast<const uint8_t*>(SendQueue.data()) + SendFront, Length, Sent);
    if (Result == hv::TcpIoResult::Failed || Result == hv::TcpIoResult::Closed)
        return false;
    NetStats.BytesOut += Sent;
    NetStats.Readout.AddBytes(FZvkNetReadout::ERing::Out, static_cast<int64_t>(Sent), hv::MonotonicSeconds());
    SendFront += Sent;
    if (SendFront == SendQueue.size())
    {
        SendQueue.clear();
        SendFront = 0;
    }
    return true;
}

void FZvkLobbyClient::TickPings(double Now)
{
    const double Interval = Features.bRoster ? 5.0 : 15.0;
    // Rapid pings go out once a second but stop while four are unanswered; the regular interval
    // still applies then.
    const bool bDue = Now - LastPingAt >= Interval || (bRapidPing && Now - LastPingAt >= 1.0 && PendingPings.size() < 4);
    if (!bDue)
        return;
    hv::FZvkJson Ping = {{"type", "ping"}};
    if (Features.bRoster && RoundTripMs >= 0 && Now - LastRttReportAt >= Interval)
    {
        Ping["rtt"] = RoundTripMs;
        LastRttReportAt = Now;
    }
    // If the send closes the connection, PendingPings has been cleared. Adding this time
    // afterwards would pair the next session's first pong with the wrong ping.
    const uint64_t Before = Generation;
    SendJson(Ping);
    if (Generation != Before)
        return;
    LastPingAt = Now;
    PendingPings.push_back(Now);
}

void FZvkLobbyClient::HandlePong()
{
    if (PendingPings.empty())
        return;
    const double SentAt = PendingPings.front();
    // Bytes carry the start time of the tick that read them, so a pong's wait in the receive queue
    // is not counted as network time. If that time is older than the ping, the clock is read
    // instead, which avoids a negative round trip.
    const double AnsweredAt = LastHeardAt < SentAt ? hv::MonotonicSeconds() : LastHeardAt;
    PendingPings.erase(PendingPings.begin());
    const double Seconds = AnsweredAt - SentAt;
    // Rounds to the nearest millisecond, halves up: 0.0123 s gives 24.6 + 0.5 = 25.1, then 25, and
    // 25 / 2 = 12; 0.0126 s gives 26 and so 13. Clamping to 60000 ms comes before the cast, so a
    // huge value cannot overflow it.
    const double Halves = std::nearbyint(Seconds * 2000.0 + 0.5);
    RoundTripMs = Halves <= 1.0 ? 0 : Halves >= 120000.0 ? 60000 : static_cast<int32_t>(Halves) / 2;
    NetStats.RoundTrips.push_back(Seconds);
    NetStats.Readout.AddPing(Seconds, 0, AnsweredAt);
}

void FZvkLobbyClient::DropStaleStateLines()
{
    const int Dropped = ReceiveQueue.DropStateLines();
    DroppedStateLines += Dropped;
    NetStats.LateArrivals += Dropped;
    NetStats.Readout.AddLateEvents(Dropped, hv::MonotonicSeconds());
}

void FZvkLobbyClient::Tick()
{
    // Offline the tick is over before any time is asked.
    if (!Socket && !Resolve)
        return;
    const double Now = hv::MonotonicSeconds();
    const uint64_t Started = Generation;
    // Checked after each step that may run callbacks or queue lines. Going on after a close would
    // use a null Socket or work on another session with this tick's state.
    const auto Changed = [&] { return !Socket || Generation != Started; };
    if (!bWelcomed && Now - ConnectStartedAt > ConnectTimeout)
    {
        FailConnection("Lobby connection timed out");
        return;
    }
    if (Resolve)
    {
        if (!Resolve->IsDone())
            return;
        const std::string Address = Resolve->AddressText();
        Resolve.reset();
        if (Address.empty())
        {
            FailConnection("Server hostname could not be resolved");
            return;
        }
        OpenSocket(Address);
    }
    if (Changed())
        return;
    if (!bConnected)
    {
        const hv::TcpConnectState State = Socket->PollConnect();
        if (State == hv::TcpConnectState::Failed)
        {
            FailConnection("Server refused the connection");
            return;
        }
        if (State != hv::TcpConnectState::Connected)
            return;
        // Must be set before SendHello, because the send methods drop lines while it is false.
        bConnected = true;
        SendHello();
    }
    if (Changed())
        return;
    TickMapRatings(Now);
    if (Changed())
        return;
    if (bWelcomed)
    {
        TickPings(Now);
        if (Changed())
            return;
    }
    // Runs after the hello and ping steps, so lines they queue can leave in this same tick.
    if (!WriteQueued())
    {
        FailConnection("Lobby connection lost");
        return;
    }
    // A close is only noted here, so lines that arrived ahead of it, up to 64 of them, are still
    // handled before the connection is failed.
    bool bEnded = false;
    uint8_t Buffer[ReadSize];
    for (int Read = 0; Read < ReadsPerTick; ++Read)
    {
        size_t Received = 0;
        const hv::TcpIoResult Result = Socket->Receive(Buffer, sizeof(Buffer), Received);
        if (Result == hv::TcpIoResult::Closed || Result == hv::TcpIoResult::Failed)
        {
            bEnded = true;
            break;
        }
        if (Received == 0)
            break;
        LastHeardAt = Now;
        NetStats.BytesIn += Received;
        NetStats.Readout.AddBytes(FZvkNetReadout::ERing::In, static_cast<int64_t>(Received), Now);
        // State lines are dropped first to make room; the connection fails only if the new bytes
        // still do not fit.
        if (ReceiveQueue.Size() + Received > ZvkLobbyMaxQueueBytes)
            DropStaleStateLines();
        if (!ReceiveQueue.Append(Buffer, Received))
        {
            FailConnection("Lobby receive queue limit exceeded");
            return;
        }
    }
    if (ReceiveQueue.Size() > ZvkLobbyStateDropThreshold)
        DropStaleStateLines();
    for (int Line = 0; Line < LinesPerTick; ++Line)
    {
        std::string_view Text;
        const EZvkLineTake Take = ReceiveQueue.PeekLine(Text);
        if (Take == EZvkLineTake::TooLong)
        {
            FailConnection("Lobby message exceeds size limit");
            return;
        }
        if (Take == EZvkLineTake::None)
            break;
        // The handler may append to or clear the queue; it reads a copy.
        const std::string Copy(Text);
        const bool bValid = HandleLine(reinterpret_cast<const uint8_t*>(Copy.data()), Copy.size());
        // Comes before PopLine and the validity check: a handler that closed the connection has
        // cleared the queue, and a pop could then remove a line of a new session.
        if (Generation != Started)
            return;
        if (!bValid)
        {
            FailConnection("Invalid lobby protocol message");
            return;
        }
        ++NetStats.LinesHandled;
        ReceiveQueue.PopLine();
    }
    if (Changed())
        return;
    if (bEnded)
    {
        FailConnection("Lobby disconnected");
        return;
    }
    if (bWelcomed && !TickRecords(Now))
        return;
    if (!TickCourseDownload(Now) || !TickPackageDownload(Now) || !TickGhostExchange(Now))
        return;
    SendPresentChunks(Now);
    if (Changed())
        return;
    if (!Presentation.HoldsTransfer())
        SendDemoChunks(Now);
    if (Changed())
        return;
    if (bWelcomed)
    {
        TickRacerRequests();
        if (Changed())
            return;
        Votes->Tick(Now);
    }
    if (Changed())
        return;
    // Checked last, so bytes read in this tick have already renewed LastHeardAt.
    if (Now - LastHeardAt > SilenceTimeout)
    {
        FailConnection("Lobby stopped responding");
        return;
    }
}

// Pushes out pending run reports without waiting for a tick. Socket is tested after the reports
// are queued, because queueing may itself close the connection. It makes one write attempt and
// ignores the result, so a remainder may stay queued.
void FZvkLobbyClient::FlushPendingReports()
{
    FlushRunTop();
    SendRunTop(true);
    if (Socket && bConnected && SendFront < SendQueue.size())
        WriteQueued();
}
