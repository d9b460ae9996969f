/*
 * Checks which addresses a player identity keeps for each server id, and when a join at a new
 * address is held back. The store lives in a test folder and is read back as JSON, so both the
 * answers and the saved form are checked. Time comes from a fake clock where the ten-minute window
 * matters. The address rules are checked on plain text, without a store.
 */
#include "Game/Lobby/Client/ZvkPlayerIdentity.h"
#include "Game/Lobby/Public/ZvkLobbyMessages.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

namespace
{
const std::string ServerId = "0123456789abcdef0123456789abcdef";

// An id that is not in the store gives an empty list; the lookups are made only after both keys
// are known to exist.
std::vector<std::string> AddressesOf(const FZvkPlayerIdentity& Identity, const std::string& Id)
{
    const hv::FZvkJson Document = Identity.ReadKnownServers();
    std::vector<std::string> Addresses;
    if (Document.contains("servers") && Document["servers"].contains(Id))
        for (const auto& Address : Document["servers"][Id]["addresses"])
            Addresses.push_back(Address.get<std::string>());
    return Addresses;
}

TEST(KnownServers, AMovedServerIsTrustedOnlyWhenJoinedAgainWithinTenMinutes)
{
    hv::FakeClock Clock;
    // Installed before the identity is made, so the window below moves only through Advance.
    hv::ScopedClockSource UseClock(Clock);
    FZvkTestFolder Folder;
    FZvkPlayerIdentity Identity(Folder.Path);
    std::string First;
    // A server id seen for the first time has nothing to differ from and is accepted.
    EXPECT_TRUE(Identity.CheckKnownServer(ServerId, "203.0.113.5:27961", First));
    Identity.RememberServer(ServerId, "203.0.113.5:27961");
    EXPECT_EQ(AddressesOf(Identity, ServerId), std::vector<std::string>{"203.0.113.5:27961"});
    EXPECT_TRUE(Identity.ReadKnownServers()["servers"][ServerId]["first"].is_string());

    std::string Message;
    // This refusal opens the window for this one address; the sentence tells the player to join
    // again.
    EXPECT_FALSE(ZvkCheckKnownServerAddress(Identity, ServerId, "198.51.100.7:27961", Message));
    EXPECT_EQ(Message, "Identity not sent: this server moved address. Join again within 10 min to trust it");
    // 599 seconds is just inside the 600 of the window, so the second join is accepted.
    Clock.Advance(599.0);
    EXPECT_TRUE(Identity.CheckKnownServer(ServerId, "198.51.100.7:27961", First));

    // Another new address is refused on its own account, whatever was accepted before it. First
    // then holds the address the server was known by.
    EXPECT_FALSE(Identity.CheckKnownServer(ServerId, "198.51.100.8:27961", First));
    EXPECT_EQ(First, "203.0.113.5:27961");
    // At 601 seconds the window has closed, so the same address is refused as if it were new.
    Clock.Advance(601.0);
    EXPECT_FALSE(Identity.CheckKnownServer(ServerId, "198.51.100.8:27961", First));
    // Local addresses on either side never warn.
    EXPECT_TRUE(Identity.CheckKnownServer(ServerId, "192.168.1.4:27961", First));
}

TEST(KnownServers, KeepsEightAddressesAndRewritesTheOlderSingleAddressForm)
{
    FZvkTestFolder Folder;
    // The older form has one "address" text where the current one has an "addresses" list.
    ZvkTestWriteFile(Folder / "known_servers.json",
                     R"({"version":1,"servers":{")" + ServerId + R"(":{"address":"203.0.113.1:1","first":"2026-01-01T00:00:00.000Z"}}})");
    FZvkPlayerIdentity Identity(Folder.Path);
    std::string First;
    // The single address of the older form counts as known, so a different one is refused even
    // before anything is rewritten.
    EXPECT_FALSE(Identity.CheckKnownServer(ServerId, "203.0.113.2:1", First));
    EXPECT_EQ(First, "203.0.113.1:1");
    // The file's address and these eight make nine. The oldest, ending in .1, falls out and .2 to
    // .9 stay in the order they were added.
    for (int Index = 2; Index <= 9; ++Index)
        Identity.RememberServer(ServerId, "203.0.113." + std::to_string(Index) + ":1");
    const std::vector<std::string> Addresses = AddressesOf(Identity, ServerId);
    ASSERT_EQ(Addresses.size(), 8u);
    EXPECT_EQ(Addresses.front(), "203.0.113.2:1");
    EXPECT_EQ(Addresses.back(), "203.0.113.9:1");
    const hv::FZvkJson Entry = Identity.ReadKnownServers()["servers"][ServerId];
    // Rewriting drops the old field but must carry over the time the server was first seen.
    EXPECT_FALSE(Entry.contains("address"));
    EXPECT_EQ(Entry["first"], "2026-01-01T00:00:00.000Z");
    // Text that is not an address is ignored and pushes no real address out.
    Identity.RememberServer(ServerId, "not an address");
    EXPECT_EQ(AddressesOf(Identity, ServerId).size(), 8u);
}

TEST(KnownServers, AddressFormsAndLocalRanges)
{
    // Several rows sit at the edge of a range: 100.64 and 172.16 are local, while 100.128 and
    // 172.32 are just past the end. A leading zero, port 0, port 65536 and a missing port are
    // invalid, and an invalid address is not local either.
    const struct
    {
        const char* Text;
        bool bValid;
        bool bLocal;
    } Cases[] = {
        {"127.0.0.1:27961", true, true}, {"10.1.2.3:1", true, true},        {"100.64.0.1:5", true, true},
        {"100.128.0.1:5", true, false},  {"169.254.9.9:80", true, true},    {"172.16.0.1:80", true, true},
        {"172.32.0.1:80", true, false},  {"192.168.0.1:80", true, true},    {"8.8.8.8:53", true, false},
        {"0.0.0.0:1", true, false},      {"01.2.3.4:5", false, false},      {"1.2.3.4:0", false, false},
        {"1.2.3.4:65536", false, false}, {"1.2.3.256:80", false, false},    {"1.2.3.4", false, false},
        {"1.2.3.4:80x", false, false},   {"255.255.255.255:65535", true, false},
    };
    for (const auto& Case : Cases)
    {
        EXPECT_EQ(ZvkIsValidServerAddress(Case.Text), Case.bValid) << Case.Text;
        EXPECT_EQ(ZvkIsLocalServerAddress(Case.Text), Case.bLocal) << Case.Text;
    }
}
}
