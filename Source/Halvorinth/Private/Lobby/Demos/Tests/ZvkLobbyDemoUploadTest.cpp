#include "Game/Lobby/Demos/ZvkLobbyDemoUpload.h"
#include "ZvkLobbyScriptedSession.h"

#include <gtest/gtest.h>

namespace
{
// 32 lower-case hex digits, the one form of id that StartDemoUpload accepts.
const std::string DemoId = "0123456789abcdef0123456789abcdef";

// Welcomed with an active identity on a peer that keeps demos, recording
// how uploads end.
struct FDemoSession : FZvkScriptedLobbySession
{
    std::vector<std::string> Ended;

    FDemoSession() : FZvkScriptedLobbySession(ZvkTestWelcome(hv::FZvkJson::array({"identity", "demos"})), true)
    {
        // The handler keeps a pointer to this session, so a session must stay where it was
        // constructed.
        Client().OnDemoUploadEnded = [this](const std::string& Id, bool bOk, const std::string& Reason) {
            Ended.push_back(Id + (bOk ? " ok" : " failed") + (Reason.empty() ? "" : ": " + Reason));
        };
    }
    // The empty digest leaves the client to compute its own, which the tests then compare with
    // Digest.
    bool Start(const std::vector<uint8_t>& Archive) { return Client().StartDemoUpload(DemoId, ZvkTestBoard(), 3.52, Archive, "", false); }
    std::string Digest(const std::vector<uint8_t>& Archive) const { return ZvkTestOpenSslSha256(Archive.data(), Archive.size()); }
};
}

TEST(LobbyDemoUpload, TheStandInKeepsAnArchiveSentInPieces)
{
    FZvkStandInOptions Options;
    Options.Features = {"identity", "demos"};
    FZvkStandInServer Server(Options);
    std::string Error;
    ASSERT_TRUE(Server.Listen(Error)) << Error;
    FZvkRecordingClient Recorder;
    FZvkLobbyClient& Client = Recorder.Client;
    FZvkIdentityKeyPair Keys;
    ASSERT_TRUE(ZvkDeriveKeyPair(std::vector<uint8_t>(32, 5), Keys));
    // Set before connecting, as the identity has to be active for an upload to start.
    Client.SetIdentityKeys(Keys);
    std::vector<std::string> Ended;
    Client.OnDemoUploadEnded = [&](const std::string& Id, bool bOk, const std::string& Reason) { Ended.push_back(Id + (bOk ? " ok" : " failed: " + Reason)); };
    Recorder.Connect(Server.Port());
    const auto Step = [&] { Server.Step(1); };
    ASSERT_TRUE(ZvkTickUntil(Client, Step, [&] { return Client.bWelcomed; }));
    ASSERT_TRUE(Client.bIdentityActive);
    const std::vector<uint8_t> Archive = ZvkCountingBytes(20000);
    ASSERT_TRUE(Client.StartDemoUpload(DemoId, {"hv_first_steps", "LEGACY", 5, 6, ""}, 3.52, Archive, "", false));
    ASSERT_TRUE(ZvkTickUntil(Client, Step, [&] { return !Ended.empty(); }));
    EXPECT_EQ(Ended, std::vector<std::string>{DemoId + " ok"});
    EXPECT_EQ(Server.DemoArchive[DemoId], Archive);
    // The same archive again: the server already has it and asks for no bytes.
    ASSERT_TRUE(Client.StartDemoUpload(DemoId, {"hv_first_steps", "LEGACY", 5, 6, ""}, 3.52, Archive, "", false));
    // The first upload can be followed at once because the client clears its record before it
    // reports the end. With no bytes asked for, the second ok can only come from a receipt marked
    // duplicate, which the client accepts while it has seen no demo_ready.
    ASSERT_TRUE(ZvkTickUntil(Client, Step, [&] { return Ended.size() == 2; }));
    EXPECT_EQ(Ended[1], DemoId + " ok");
}

TEST(LobbyDemoUpload, PiecesAreEightKilobytesAtTheirOffsetsThenDone)
{
    FDemoSession Session;
    ASSERT_TRUE(Session.bReady);
    ASSERT_TRUE(Session.Client().bIdentityActive);
    const std::vector<uint8_t> Archive = ZvkCountingBytes(20000);
    ASSERT_TRUE(Session.Start(Archive));
    // The first upload has had no answer yet, but its id alone is enough to block another.
    EXPECT_FALSE(Session.Start(Archive)) << "one upload at a time";
    Session.Say({{"type", "demo_ready"}, {"id", DemoId}, {"offset", 0}});
    // Pieces go out at least 0.05 seconds apart and demo_done keeps the same distance, so three
    // pieces and the end take 0.15 seconds or more and one pump would not see them all. The result
    // isn't checked here; the count of demo_done below does that.
    ZvkTickUntil(Session.Client(), [&] { Session.Peer.Step(); }, [&] { return Session.Peer.HeardLineWith("demo_done"); });
    Session.Pump();
    const auto Puts = Session.Heard("demo_put");
    ASSERT_EQ(Puts.size(), 1u);
    EXPECT_EQ(Puts[0]["sha256"], Session.Digest(Archive));
    EXPECT_EQ(Puts[0]["size"], 20000);
    const auto Chunks = Session.Heard("demo_chunk");
    ASSERT_EQ(Chunks.size(), 3u);
    // 20000 bytes are two full pieces of 8192 and a last one of 20000 - 16384 = 3616.
    const size_t Offsets[] = {0, 8192, 16384};
    const size_t Sizes[] = {8192, 8192, 3616};
    for (size_t Index = 0; Index < 3; ++Index)
    {
        EXPECT_EQ(Chunks[Index]["offset"], Offsets[Index]);
        EXPECT_EQ(Chunks[Index]["data"], ZvkTestOpenSslBase64(Archive.data() + Offsets[Index], Sizes[Index]));
    }
    ASSERT_EQ(Session.Heard("demo_done").size(), 1u);
    // The receipt carries the digest in upper case to show that the client compares it without
    // regard to case.
    std::string Upper = Session.Digest(Archive);
    for (char& Letter : Upper)
        Letter = static_cast<char>(std::toupper(static_cast<unsigned char>(Letter)));
    Session.Say({{"type", "demo_saved"}, {"id", DemoId}, {"sha256", Upper}, {"size", 20000}, {"duplicate", false}});
    Session.Pump();
    EXPECT_EQ(Session.Ended, std::vector<std::string>{DemoId + " ok"});
}

TEST(LobbyDemoUpload, HostileAnswersEndTheUploadWithTheirSentence)
{
    const std::vector<uint8_t> Archive = ZvkCountingBytes(100);
    struct FCase
    {
        const char* Name;
        // Sends a valid demo_ready before Answer, which changes what the client may accept
        // afterwards.
        bool bReadyFirst;
        hv::FZvkJson Answer;
        std::string Ended;
        // A failed upload is cancelled at the server as well, while an accepted receipt needs no
        // further message.
        bool bCancelSent;
    };
    const std::string Digest = ZvkTestOpenSslSha256(Archive.data(), Archive.size());
    // The same duplicate receipt appears twice: before demo_ready it means the server had the
    // archive already, after it the server has asked for the bytes and contradicts itself. In the
    // last case the literal is split because \x02b would be read as one hex escape; the expected
    // text shows the control character turned into a space.
    const std::vector<FCase> Cases = {
        {"a second ready", true, {{"type", "demo_ready"}, {"id", DemoId}, {"offset", 0}}, DemoId + " failed: Invalid archive acknowledgement", true},
        {"a ready at an offset", false, {{"type", "demo_ready"}, {"id", DemoId}, {"offset", 64}}, DemoId + " failed: Invalid archive acknowledgement", true},
        {"a ready at a negative offset", false, {{"type", "demo_ready"}, {"id", DemoId}, {"offset", -1}}, DemoId + " failed: Invalid archive acknowledgement", true},
        {"a duplicate before ready", false,
         {{"type", "demo_saved"}, {"id", DemoId}, {"sha256", Digest}, {"size", 100}, {"duplicate", true}}, DemoId + " ok", false},
        {"a duplicate after ready", true,
         {{"type", "demo_saved"}, {"id", DemoId}, {"sha256", Digest}, {"size", 100}, {"duplicate", true}}, DemoId + " failed: Invalid archive receipt", true},
        {"a receipt one byte off", false,
         {{"type", "demo_saved"}, {"id", DemoId}, {"sha256", Digest}, {"size", 101}, {"duplicate", true}}, DemoId + " failed: Invalid archive receipt", true},
        {"a server error", false, {{"type", "demo_error"}, {"id", DemoId}, {"reason", "too\x02" "big"}}, DemoId + " failed: too big", true},
    };
    for (const FCase& Case : Cases)
    {
        FDemoSession Session;
        ASSERT_TRUE(Session.bReady) << Case.Name;
        ASSERT_TRUE(Session.Start(Archive)) << Case.Name;
        // An error for another id comes first in each case and must be ignored; otherwise the
        // upload would end with the reason "another".
        Session.Say({{"type", "demo_error"}, {"id", "ffffffffffffffffffffffffffffffff"}, {"reason", "another"}});
        if (Case.bReadyFirst)
            Session.Say({{"type", "demo_ready"}, {"id", DemoId}, {"offset", 0}});
        Session.Say(Case.Answer);
        Session.Pump();
        EXPECT_EQ(Session.Ended, std::vector<std::string>{Case.Ended}) << Case.Name;
        EXPECT_EQ(Session.Heard("demo_cancel").size(), Case.bCancelSent ? 1u : 0u) << Case.Name;
        // An empty id is what allows the next upload to start.
        EXPECT_TRUE(Session.Client().DemoUpload.Id.empty()) << Case.Name;
    }
}

TEST(LobbyDemoUpload, UploadsOutsideTheLimitsAreNotStarted)
{
    FDemoSession Session;
    ASSERT_TRUE(Session.bReady);
    const std::vector<uint8_t> Archive = ZvkCountingBytes(100);
    FZvkLobbyClient& Client = Session.Client();
    // Each call breaks one rule and keeps the rest valid: here the id has 32 hex digits but some
    // in upper case, and the next has the right length but holds path characters.
    EXPECT_FALSE(Client.StartDemoUpload("0123456789ABCDEF0123456789abcdef", ZvkTestBoard(), 3.52, Archive, "", false));
    EXPECT_FALSE(Client.StartDemoUpload("../../0123456789abcdef0123456789", ZvkTestBoard(), 3.52, Archive, "", false));
    // One byte below the least size of 32.
    EXPECT_FALSE(Client.StartDemoUpload(DemoId, ZvkTestBoard(), 3.52, ZvkCountingBytes(31), "", false));
    EXPECT_FALSE(Client.StartDemoUpload(DemoId, ZvkTestBoard(), 86400.5, Archive, "", false));
    EXPECT_FALSE(Client.StartDemoUpload(DemoId, ZvkTestBoard(), -1.0, Archive, "", false));
    // The right length for a digest, but upper case is refused when the caller supplies it.
    EXPECT_FALSE(Client.StartDemoUpload(DemoId, ZvkTestBoard(), 3.52, Archive, std::string(64, 'A'), false));
    EXPECT_FALSE(Client.StartDemoUpload(DemoId, {"", "CPM", 5, 6, ""}, 3.52, Archive, "", false));
    EXPECT_FALSE(Client.StartDemoUpload(DemoId, ZvkTestBoard(), 3.52, Archive, "", true)) << "no segmented_runs offered";
    Session.Pump();
    EXPECT_TRUE(Session.Heard("demo_put").empty());
    // That this succeeds shows the refused calls left no upload behind.
    ASSERT_TRUE(Session.Start(Archive));
    // The time is passed in, so the timeout is reached without waiting: 46 seconds after the start
    // is past the limit of 45. The peer never answered, so this also shows that the limit applies
    // before demo_ready.
    Client.SendDemoChunks(hv::MonotonicSeconds() + 46.0);
    Session.Pump();
    EXPECT_EQ(Session.Ended, std::vector<std::string>{DemoId + " failed: Archive upload timed out"});
    EXPECT_EQ(Session.Heard("demo_cancel").size(), 1u);
}
