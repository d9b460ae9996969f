/*
 * Tries the TCP stream, the loopback listener, the wait for readable handles and the host lookup
 * against real sockets and the system's resolver. Connecting, accepting and receiving can report
 * that nothing has happened yet, so the tests repeat such calls until a deadline. Connect builds
 * the joined pair of streams that the data tests start from.
 */
#include "Platform/Net/ZvkHostLookup.h"
#include "Platform/Net/ZvkTcpSocket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace
{
using namespace std::chrono_literals;

// Polls a condition for at most two seconds.
template <typename Condition>
bool Eventually(Condition&& Check)
{
    // The check runs again about every millisecond until it holds, so it may have side effects but
    // must bear being repeated.
    const auto Deadline = std::chrono::steady_clock::now() + 2s;
    while (std::chrono::steady_clock::now() < Deadline)
    {
        if (Check())
        {
            return true;
        }
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

struct FConnectedPair
{
    hv::TcpLoopbackListener Listener;
    hv::TcpStream Client;
    std::unique_ptr<hv::TcpStream> Server;
};

// Fills the pair through a reference because the ASSERT macros need a function that returns void.
void Connect(FConnectedPair& Pair)
{
    std::string Error;
    ASSERT_TRUE(Pair.Listener.Listen(0, Error)) << Error;
    ASSERT_GT(Pair.Listener.Port(), 0);
    ASSERT_TRUE(Pair.Client.StartConnect("127.0.0.1", Pair.Listener.Port(), Error)) << Error;
    // Accept gives null until a client is waiting. The check stores each result, so the stream
    // that ends the wait is the one kept in Server.
    ASSERT_TRUE(Eventually([&] { return (Pair.Server = Pair.Listener.Accept()) != nullptr; }));
    ASSERT_TRUE(Eventually([&] { return Pair.Client.PollConnect() == hv::TcpConnectState::Connected; }));
}

TEST(TcpStream, BytesCrossTheLoopbackBothWaysAndAnEndOfStreamIsSeen)
{
    FConnectedPair Pair;
    Connect(Pair);
    const std::string Line = "{\"type\":\"hello\"}\n";
    size_t Sent = 0;
    ASSERT_EQ(Pair.Client.Send(reinterpret_cast<const uint8_t*>(Line.data()), Line.size(), Sent), hv::TcpIoResult::Done);
    EXPECT_EQ(Sent, Line.size());

    std::string Received;
    uint8_t Buffer[64];
    // TCP keeps the order of bytes but not the size of writes, so the 17 bytes may come in pieces
    // and are gathered until all are there.
    ASSERT_TRUE(Eventually([&] {
        size_t Got = 0;
        if (Pair.Server->Receive(Buffer, sizeof(Buffer), Got) == hv::TcpIoResult::Done)
        {
            Received.append(reinterpret_cast<const char*>(Buffer), Got);
        }
        return Received.size() >= Line.size();
    }));
    EXPECT_EQ(Received, Line);

    size_t Got = 0;
    // An open stream with nothing to read says WouldBlock, which must stay distinct from the
    // Closed expected once the server end is shut.
    EXPECT_EQ(Pair.Client.Receive(Buffer, sizeof(Buffer), Got), hv::TcpIoResult::WouldBlock);
    Pair.Server->Close();
    EXPECT_TRUE(Eventually([&] { return Pair.Client.Receive(Buffer, sizeof(Buffer), Got) == hv::TcpIoResult::Closed; }));
}

TEST(TcpStream, AConnectToAPortNobodyListensOnFails)
{
    // A port taken from a listener that is closed again has nobody behind it.
    int FreePort = 0;
    {
        hv::TcpLoopbackListener Listener;
        std::string Error;
        ASSERT_TRUE(Listener.Listen(0, Error)) << Error;
        FreePort = Listener.Port();
    }
    hv::TcpStream Client;
    std::string Error;
    // The refusal may come at once from StartConnect or later through PollConnect, and either one
    // passes.
    if (!Client.StartConnect("127.0.0.1", FreePort, Error))
    {
        SUCCEED() << "refused at once: " << Error;
        return;
    }
    EXPECT_TRUE(Eventually([&] { return Client.PollConnect() == hv::TcpConnectState::Failed; }));
}

TEST(TcpStream, BadAddressesAndPortsAreRefusedWithASentence)
{
    // Each case breaks one rule: text that is no address, ports 0 and 65536 just outside 1 to
    // 65535, and a first number above 255.
    const struct
    {
        const char* Address;
        int Port;
    } Cases[] = {{"not-an-address", 80}, {"127.0.0.1", 0}, {"127.0.0.1", 65536}, {"256.1.1.1", 80}};
    for (const auto& Case : Cases)
    {
        hv::TcpStream Client;
        std::string Error;
        EXPECT_FALSE(Client.StartConnect(Case.Address, Case.Port, Error)) << Case.Address << ":" << Case.Port;
        EXPECT_FALSE(Error.empty());
        EXPECT_EQ(Error.back(), '.');
    }
}

TEST(TcpLoopbackListener, ListensOnLoopbackOnlyAndRefusesBadPorts)
{
    hv::TcpLoopbackListener Listener;
    std::string Error;
    EXPECT_FALSE(Listener.Listen(70000, Error));
    EXPECT_EQ(Error, "A listening port must be from 0 to 65535.");
    ASSERT_TRUE(Listener.Listen(0, Error)) << Error;
    // With no client waiting, Accept returns null instead of blocking. The refused port before it
    // did not spoil the listener for a second Listen.
    EXPECT_EQ(Listener.Accept(), nullptr);
}

TEST(WaitReadable, FlagsOnlyTheHandlesWithBytesWaiting)
{
    FConnectedPair Pair;
    Connect(Pair);
    std::vector<bool> Readable;
    // A timeout of 0 looks once without waiting, and nothing has been sent yet.
    EXPECT_FALSE(hv::WaitReadable({Pair.Server->NativeHandle(), Pair.Client.NativeHandle()}, 0, Readable));
    const uint8_t Byte = 'x';
    size_t Sent = 0;
    Pair.Client.Send(&Byte, 1, Sent);
    ASSERT_TRUE(hv::WaitReadable({Pair.Server->NativeHandle(), Pair.Client.NativeHandle()}, 2000, Readable));
    // The flags follow the order of the handles passed in: the client sent the byte, so the
    // server's handle, at index 0, has it waiting.
    EXPECT_TRUE(Readable[0]);
    EXPECT_FALSE(Readable[1]);
}

TEST(HostLookup, ResolvesLocalNamesOffTheCallingThreadAndReportsFailureAsEmpty)
{
    const struct
    {
        const char* Host;
        const char* Expected;
    } Cases[] = {{"127.0.0.1", "127.0.0.1"}, {"localhost", "127.0.0.1"}, {"no-such-host.invalid", ""}};
    for (const auto& Case : Cases)
    {
        const auto Lookup = hv::StartHostLookup(Case.Host);
        const auto Deadline = std::chrono::steady_clock::now() + 10s;
        while (!Lookup->IsDone() && std::chrono::steady_clock::now() < Deadline)
        {
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_TRUE(Lookup->IsDone()) << Case.Host;
        EXPECT_EQ(Lookup->AddressText(), Case.Expected) << Case.Host;
    }
}

TEST(Ipv4AddressText, TellsDottedAddressesFromNames)
{
    EXPECT_TRUE(hv::IsIpv4AddressText("10.0.0.255"));
    EXPECT_FALSE(hv::IsIpv4AddressText("10.0.0.256"));
    EXPECT_FALSE(hv::IsIpv4AddressText("localhost"));
}
}
