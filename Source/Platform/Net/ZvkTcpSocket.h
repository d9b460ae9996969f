#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hv
{
enum class TcpConnectState : uint8_t
{
    Pending,
    Connected,
    Failed,
};

enum class TcpIoResult : uint8_t
{
    Done,
    WouldBlock,
    // The peer closed its side (a read of end of stream).
    Closed,
    Failed,
};

// Why the last StartConnect failed, for callers that word each cause apart.
enum class TcpStartFailure : uint8_t
{
    None,
    BadAddress,
    NoSocket,
    Refused,
};

// One non-blocking IPv4 TCP stream; closed when destroyed.
class TcpStream
{
public:
    TcpStream() = default;
    explicit TcpStream(int AcceptedHandle) : Handle(AcceptedHandle) {}
    ~TcpStream();
    TcpStream(const TcpStream&) = delete;
    TcpStream& operator=(const TcpStream&) = delete;

    // Starts a connect to a dotted IPv4 address with Nagle off. False with a
    // sentence when no socket could be made or the connect failed at once.
    bool StartConnect(const std::string& Ipv4Address, int Port, std::string& OutError);
    TcpStartFailure LastStartFailure() const { return StartFailure; }
    // Never waits: pending until the connect has finished.
    TcpConnectState PollConnect();
    // Sends or receives what the socket takes now; OutBytes counts it.
    TcpIoResult Send(const uint8_t* Bytes, size_t Size, size_t& OutBytes);
    TcpIoResult Receive(uint8_t* Buffer, size_t Capacity, size_t& OutBytes);
    void Close();
    bool IsOpen() const { return Handle >= 0; }
    int NativeHandle() const { return Handle; }

private:
    int Handle = -1;
    TcpStartFailure StartFailure = TcpStartFailure::None;
};

// A non-blocking listener that accepts on 127.0.0.1 only, so that a
// stand-in peer is never reachable from another machine.
class TcpLoopbackListener
{
public:
    TcpLoopbackListener() = default;
    ~TcpLoopbackListener();
    TcpLoopbackListener(const TcpLoopbackListener&) = delete;
    TcpLoopbackListener& operator=(const TcpLoopbackListener&) = delete;

    // Port 0 lets the system choose one; Port() tells which.
    bool Listen(int RequestedPort, std::string& OutError);
    int Port() const { return BoundPort; }
    // Null when no connection waits.
    std::unique_ptr<TcpStream> Accept();
    int NativeHandle() const { return Handle; }

private:
    int Handle = -1;
    int BoundPort = 0;
};

// Waits at most TimeoutMs for any of the handles to become readable; the
// readable ones are flagged in OutReadable (same order). False on timeout.
bool WaitReadable(const std::vector<int>& Handles, int TimeoutMs, std::vector<bool>& OutReadable);

// Whether the text is a dotted IPv4 address.
bool IsIpv4AddressText(const std::string& Text);
}
