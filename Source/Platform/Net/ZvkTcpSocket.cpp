/*
 * Wraps non-blocking IPv4 sockets so that a caller can drive connections in rounds without
 * stalling in a read, write or connect. An outgoing stream goes through StartConnect, then
 * PollConnect until it leaves Pending, then Send and Receive; one from Accept is already
 * connected. "Not now" is reported apart from failure, and WaitReadable is the place to sleep
 * between rounds. Stream and listener each own one descriptor, where -1 means none.
 */
#include "Platform/Net/ZvkTcpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace hv
{
namespace
{
bool MakeNonBlocking(int Handle)
{
    const int Flags = fcntl(Handle, F_GETFL, 0);
    return Flags >= 0 && fcntl(Handle, F_SETFL, Flags | O_NONBLOCK) == 0;
}

// A signal that cuts a call short moved no data, so EINTR also just means try again later.
bool IsWouldBlock(int Error) { return Error == EAGAIN || Error == EWOULDBLOCK || Error == EINTR; }

// The reset to -1 makes a second close harmless; the old number may by then belong to another open
// file.
void CloseHandle(int& Handle)
{
    if (Handle >= 0)
    {
        close(Handle);
        Handle = -1;
    }
}
}

bool IsIpv4AddressText(const std::string& Text)
{
    in_addr Address{};
    return inet_pton(AF_INET, Text.c_str(), &Address) == 1;
}

TcpStream::~TcpStream() { Close(); }

void TcpStream::Close() { CloseHandle(Handle); }

bool TcpStream::StartConnect(const std::string& Ipv4Address, int Port, std::string& OutError)
{
    // A stream can be used again: the old connection goes first, so even a bad address leaves the
    // stream closed.
    Close();
    StartFailure = TcpStartFailure::None;
    sockaddr_in Address{};
    Address.sin_family = AF_INET;
    Address.sin_port = htons(static_cast<uint16_t>(Port));
    // Port is checked itself because the cast above wraps: 65537 would become port 1.
    if (Port < 1 || Port > 65535 || inet_pton(AF_INET, Ipv4Address.c_str(), &Address.sin_addr) != 1)
    {
        StartFailure = TcpStartFailure::BadAddress;
        OutError = "The address " + Ipv4Address + " is not an IPv4 address with a port from 1 to 65535.";
        return false;
    }
    Handle = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (Handle < 0 || !MakeNonBlocking(Handle))
    {
        Close();
        StartFailure = TcpStartFailure::NoSocket;
        OutError = "Could not create a network socket.";
        return false;
    }
    const int On = 1;
    setsockopt(Handle, IPPROTO_TCP, TCP_NODELAY, &On, sizeof(On));
    if (connect(Handle, reinterpret_cast<const sockaddr*>(&Address), sizeof(Address)) == 0)
    {
        return true;
    }
    // An interrupted connect carries on in the background, so it counts as started and PollConnect
    // learns its outcome.
    if (errno == EINPROGRESS || errno == EALREADY || IsWouldBlock(errno))
    {
        return true;
    }
    Close();
    StartFailure = TcpStartFailure::Refused;
    OutError = "Could not connect to " + Ipv4Address + ":" + std::to_string(Port) + ".";
    return false;
}

TcpConnectState TcpStream::PollConnect()
{
    if (Handle < 0)
    {
        return TcpConnectState::Failed;
    }
    pollfd Entry{Handle, POLLOUT, 0};
    // The zero timeout only looks. A poll cut short by a signal also reads as Pending, and the
    // next call asks again.
    if (poll(&Entry, 1, 0) <= 0)
    {
        return TcpConnectState::Pending;
    }
    // A refused connect wakes poll too, so SO_ERROR has to tell how it ended.
    int Error = 0;
    socklen_t Length = sizeof(Error);
    if (getsockopt(Handle, SOL_SOCKET, SO_ERROR, &Error, &Length) != 0 || Error != 0)
    {
        return TcpConnectState::Failed;
    }
    return (Entry.revents & POLLOUT) != 0 ? TcpConnectState::Connected : TcpConnectState::Failed;
}

TcpIoResult TcpStream::Send(const uint8_t* Bytes, size_t Size, size_t& OutBytes)
{
    OutBytes = 0;
    if (Handle < 0)
    {
        return TcpIoResult::Failed;
    }
    // Without MSG_NOSIGNAL, sending to a peer that has gone would raise SIGPIPE, which ends the
    // process by default. Done may cover only part: of 1000 bytes OutBytes may say 300, and the
    // caller sends the rest.
    const ssize_t Sent = send(Handle, Bytes, Size, MSG_NOSIGNAL);
    if (Sent >= 0)
    {
        OutBytes = static_cast<size_t>(Sent);
        return TcpIoResult::Done;
    }
    return IsWouldBlock(errno) ? TcpIoResult::WouldBlock : TcpIoResult::Failed;
}

TcpIoResult TcpStream::Receive(uint8_t* Buffer, size_t Capacity, size_t& OutBytes)
{
    OutBytes = 0;
    if (Handle < 0)
    {
        return TcpIoResult::Failed;
    }
    const ssize_t Received = recv(Handle, Buffer, Capacity, 0);
    if (Received > 0)
    {
        OutBytes = static_cast<size_t>(Received);
        return TcpIoResult::Done;
    }
    if (Received == 0)
    {
        // recv also gives 0 when asked for 0 bytes, so only a buffer with room can tell that the
        // peer closed.
        return Capacity == 0 ? TcpIoResult::Done : TcpIoResult::Closed;
    }
    return IsWouldBlock(errno) ? TcpIoResult::WouldBlock : TcpIoResult::Failed;
}

TcpLoopbackListener::~TcpLoopbackListener() { CloseHandle(Handle); }

bool TcpLoopbackListener::Listen(int RequestedPort, std::string& OutError)
{
    CloseHandle(Handle);
    if (RequestedPort < 0 || RequestedPort > 65535)
    {
        OutError = "A listening port must be from 0 to 65535.";
        return false;
    }
    Handle = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int On = 1;
    sockaddr_in Address{};
    Address.sin_family = AF_INET;
    Address.sin_port = htons(static_cast<uint16_t>(RequestedPort));
    Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // SO_REUSEADDR must be set before bind: it lets a restarted listener take a port whose old
    // connections still linger.
    if (Handle < 0 || setsockopt(Handle, SOL_SOCKET, SO_REUSEADDR, &On, sizeof(On)) != 0 ||
        bind(Handle, reinterpret_cast<const sockaddr*>(&Address), sizeof(Address)) != 0 || listen(Handle, 256) != 0 ||
        !MakeNonBlocking(Handle))
    {
        CloseHandle(Handle);
        OutError = "Could not listen on 127.0.0.1:" + std::to_string(RequestedPort) + ".";
        return false;
    }
    // After a request for port 0 only the socket knows the chosen port, so it is read back into
    // Address.
    socklen_t Length = sizeof(Address);
    getsockname(Handle, reinterpret_cast<sockaddr*>(&Address), &Length);
    BoundPort = ntohs(Address.sin_port);
    return true;
}

std::unique_ptr<TcpStream> TcpLoopbackListener::Accept()
{
    if (Handle < 0)
    {
        return nullptr;
    }
    // On Linux an accepted socket does not inherit the listener's non-blocking mode, so it is
    // asked for here.
    const int Accepted = accept4(Handle, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (Accepted < 0)
    {
        return nullptr;
    }
    const int On = 1;
    setsockopt(Accepted, IPPROTO_TCP, TCP_NODELAY, &On, sizeof(On));
    return std::make_unique<TcpStream>(Accepted);
}

bool WaitReadable(const std::vector<int>& Handles, int TimeoutMs, std::vector<bool>& OutReadable)
{
    std::vector<pollfd> Entries;
    Entries.reserve(Handles.size());
    for (const int Handle : Handles)
    {
        // poll skips a negative handle, so a closed socket may stay in the list and keeps its
        // place, flagged false.
        Entries.push_back(pollfd{Handle, POLLIN, 0});
    }
    OutReadable.assign(Handles.size(), false);
    if (poll(Entries.data(), Entries.size(), TimeoutMs) <= 0)
    {
        return false;
    }
    for (size_t Index = 0; Index < Entries.size(); ++Index)
    {
        // Hang-ups and errors count as readable because the next read returns at once and reports
        // them.
        OutReadable[Index] = (Entries[Index].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
    }
    return true;
}
}
