/*
 * Carries one request line and one reply line over TCP in stages: host lookup, connect, send,
 * receive. The constructor starts the lookup or the connect, and the owner then calls Pump until
 * it returns true. Each Pump goes as far as the socket allows and picks up at the unfinished stage
 * next time. Fail and TakeReplyLine are the two ways to finish; both close the socket, and
 * IsComplete then turns later pumps into no-ops.
 */
#include "Game/Online/Services/ZvkLineRequest.h"

#include "Game/Lobby/Public/ZvkLobbyLineCheck.h"
#include "Platform/Net/ZvkHostLookup.h"
#include "Platform/Net/ZvkTcpSocket.h"
#include "Platform/Public/Services/ZvkClock.h"

#include <algorithm>
#include <cmath>

namespace
{
// Sixteen reads of 4096 bytes cap one pump at 65,536 bytes, so a reply of 524,288 bytes takes at
// least eight pumps.
constexpr int ReadsPerPump = 16;
constexpr size_t ReadSize = 4096;
}

FZvkLineRequest::FZvkLineRequest(std::string InHost, int32_t InPort, const std::optional<std::string>& RequestText,
                                 const FZvkLineRequestOwner& InOwner, FClock InClock)
    : Host(std::move(InHost)), Port(InPort), Owner(InOwner), Clock(std::move(InClock))
{
    if (!Clock)
        Clock = [] { return hv::MonotonicSeconds(); };
    StartTime = Clock();
    if (RequestText)
        RequestBytes.assign(RequestText->begin(), RequestText->end());
    // A numeric address skips the lookup, so Connect may already have set Error before the first
    // Pump.
    if (hv::IsIpv4AddressText(Host))
        Connect(Host);
    else
        ResolveState = hv::StartHostLookup(Host);
}

FZvkLineRequest::~FZvkLineRequest() { Close(); }

void FZvkLineRequest::Fail(const char* Sentence)
{
    // The first error wins; a later failure must not replace the sentence that explains the cause.
    if (Error.empty())
        Error = Sentence;
    Close();
}

void FZvkLineRequest::Close()
{
    // A lookup still running finishes into its own record, which nobody reads.
    ResolveState.reset();
    if (Socket)
        Socket->Close();
    Socket.reset();
}

void FZvkLineRequest::Connect(const std::string& AddressText)
{
    // The text a lookup returned arrives here unchecked, so it is tested again.
    if (!hv::IsIpv4AddressText(AddressText))
        return Fail("Unknown host");
    Socket = std::make_unique<hv::TcpStream>();
    std::string Ignored;
    if (!Socket->StartConnect(AddressText, Port, Ignored))
    {
        const hv::TcpStartFailure Why = Socket->LastStartFailure();
        if (Why == hv::TcpStartFailure::NoSocket)
            Fail("Could not open a connection");
        else if (Why == hv::TcpStartFailure::BadAddress)
            Fail("Unknown host");
        else
            Fail("Connection refused");
    }
}

bool FZvkLineRequest::PumpResolve()
{
    if (!ResolveState)
        return true;
    if (!ResolveState->IsDone())
        return false;
    const std::string Address = ResolveState->AddressText();
    ResolveState.reset();
    if (Address.empty())
    {
        Fail("Unknown host");
        return false;
    }
    Connect(Address);
    // Connect returns nothing; an empty Error is the sign that it started.
    return Error.empty();
}

bool FZvkLineRequest::PumpConnect()
{
    if (!Socket)
    {
        Fail("No connection");
        return false;
    }
    if (bConnected)
        return true;
    switch (Socket->PollConnect())
    {
    case hv::TcpConnectState::Failed:
        Fail("Connection refused");
        return false;
    case hv::TcpConnectState::Pending:
        return false;
    case hv::TcpConnectState::Connected:
        bConnected = true;
        return true;
    }
    return false;
}

bool FZvkLineRequest::PumpSend()
{
    // With nothing to send SentTime stays 0, and TakeReplyLine measures the ping from StartTime
    // instead.
    if (RequestBytes.empty())
        return true;
    size_t Sent = 0;
    const hv::TcpIoResult Result = Socket->Send(RequestBytes.data(), RequestBytes.size(), Sent);
    if (Result != hv::TcpIoResult::Done && Result != hv::TcpIoResult::WouldBlock)
    {
        Fail("Connection lost");
        return false;
    }
    // A send may be partial: if 60 of 100 bytes went out, the other 40 stay for the next pump.
    RequestBytes.erase(RequestBytes.begin(), RequestBytes.begin() + static_cast<std::ptrdiff_t>(Sent));
    if (RequestBytes.empty())
        SentTime = Clock();
    return true;
}

bool FZvkLineRequest::PumpReceive(bool& bOutEnded)
{
    uint8_t Buffer[ReadSize];
    for (int Read = 0; Read < ReadsPerPump; ++Read)
    {
        size_t Received = 0;
        const hv::TcpIoResult Result = Socket->Receive(Buffer, sizeof(Buffer), Received);
        if (Result == hv::TcpIoResult::Closed || Result == hv::TcpIoResult::Failed)
        {
            // The end of the stream is not an error yet, because the bytes already read may hold a
            // whole line.
            bOutEnded = true;
            break;
        }
        if (Result == hv::TcpIoResult::WouldBlock || Received == 0)
            break;
        if (FirstByteTime == 0.0)
            FirstByteTime = Clock();
        ReplyBytes.insert(ReplyBytes.end(), Buffer, Buffer + Received);
        // The extra byte is the line feed: with a limit of 131,072, a buffer of 131,073 bytes
        // passes and 131,074 fails.
        if (ReplyBytes.size() > Owner.ReplyLineLimit + 1)
        {
            Fail("Reply too large");
            return false;
        }
    }
    return true;
}

void FZvkLineRequest::TakeReplyLine()
{
    const auto LineFeed = std::find(ReplyBytes.begin(), ReplyBytes.end(), uint8_t('\n'));
    const size_t Length = static_cast<size_t>(LineFeed - ReplyBytes.begin());
    if (Length > Owner.ReplyLineLimit || !ZvkIsValidUtf8(ReplyBytes.data(), Length))
        return Fail("Malformed reply");
    ReplyLine.assign(ReplyBytes.begin(), LineFeed);
    bReplyTaken = true;
    // Sent at 2.0 and first answered at 2.0456 gives 45.6 ms, which rounds to 46.
    const double From = SentTime > 0.0 ? SentTime : StartTime;
    const double Milliseconds = (FirstByteTime - From) * 1000.0;
    Ping = Milliseconds < 0.0 ? 0 : static_cast<int32_t>(std::floor(Milliseconds + 0.5));
    Close();
}

bool FZvkLineRequest::Pump(double Now)
{
    if (IsComplete())
        return true;
    // The limit covers the whole exchange from construction on, so Now must come from the same
    // clock as StartTime.
    if (Now - StartTime > Owner.TimeoutSeconds)
    {
        Fail("No response");
        return true;
    }
    // False means either still running or failed; IsComplete tells the two apart for the caller.
    if (ResolveState && !PumpResolve())
        return IsComplete();
    if (!PumpConnect())
        return IsComplete();
    if (!PumpSend())
        return true;
    bool bEnded = false;
    if (!PumpReceive(bEnded))
        return true;
    // Looked for before bEnded, so a server that replies and closes at once still counts as
    // answered.
    if (std::find(ReplyBytes.begin(), ReplyBytes.end(), uint8_t('\n')) != ReplyBytes.end())
    {
        TakeReplyLine();
        return true;
    }
    if (bEnded)
    {
        Fail("Closed without a reply");
        return true;
    }
    return false;
}
