/*
 * Tests private messages from typed chat command to stored conversation, mostly against a scripted
 * lobby server. FPmSession builds a connected client with messages attached, and its helpers play
 * the server's side: each queues a message with Say and then pumps the session so that it arrives.
 * Sending stays closed until Confirm answers a policy sync, so most tests call it first. Parsing
 * and block file tests need no server and pass a null client.
 */
#include "Game/Online/Public/ZvkPrivateMessages.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "ZvkLobbyScriptedSession.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Ann and Anna differ only in the last group, and Ann's name is a prefix of Anna's, which the name
// matching test relies on.
const std::string Ann = "AAAA-0000-1111-2222";
const std::string Anna = "AAAA-0000-1111-3333";
const std::string Bob = "BBBB-0000-1111-2222";

// A scripted server offering private messages, with the policy confirmed.
struct FPmSession : FZvkScriptedLobbySession
{
    FZvkTestFolder Profile;
    std::shared_ptr<FZvkPrivateMessages> Pm;
    std::vector<std::string> Notices;
    std::vector<std::string> Received;

    // The welcome offers the features under test. Tick sees a new own id and sends the first
    // policy sync, but nothing here answers it: a test that wants to send must call Confirm.
    FPmSession() : FZvkScriptedLobbySession(ZvkTestWelcome(hv::FZvkJson::array({"private_messages", "network_roster", "activity"})))
    {
        Pm = FZvkPrivateMessages::Create(&Client(), Profile.Path);
        Pm->OnNotice.push_back([this](const std::string& Text) { Notices.push_back(Text); });
        Pm->OnMessageReceived.push_back([this](const std::string& From) { Received.push_back(From); });
        Pm->Tick(hv::MonotonicSeconds());
        Pump();
    }
    // Counts only while a sync is in flight, so it has to follow whatever triggered that sync.
    void Confirm()
    {
        Say({{"type", "pm_blocks_result"}, {"ok", true}});
        Pump();
    }
    // An epoch other than the last one drops the policy confirmation, so a test must call Confirm
    // again before it sends.
    void Roster(const hv::FZvkJson& Players, const std::string& Epoch = "e1")
    {
        Say({{"type", "network_roster"}, {"epoch", Epoch}, {"rooms", hv::FZvkJson::array({{{"name", "Harbour"}, {"players", Players}}})}});
        Pump();
    }
    // An echo is the player's own message coming back, so the other party stands under "to"
    // instead of "from".
    void Incoming(const std::string& From, const std::string& Id, const std::string& Text, bool bEcho = false)
    {
        hv::FZvkJson Message = {{"type", "pm"}, {"id", Id}, {"text", Text}, {"echo", bEcho}};
        Message[bEcho ? "to" : "from"] = {{"fingerprint", From}, {"name", "Ann"}};
        Say(Message);
        Pump();
    }
};

TEST(PrivateMessages, FingerprintsAreFourGroupsOfUpperCaseHex)
{
    for (const char* Good : {"AAAA-0000-1111-2222", "0123-4567-89AB-CDEF"})
        EXPECT_TRUE(ZvkIsFingerprint(Good)) << Good;
    // In order: lower case, one character short, a digit where a dash belongs, a trailing space, a
    // letter beyond F, and nothing at all.
    for (const char* Bad : {"aaaa-0000-1111-2222", "AAAA-0000-1111-222", "AAAA00000-1111-2222", "AAAA-0000-1111-2222 ",
                            "GAAA-0000-1111-2222", ""})
        EXPECT_FALSE(ZvkIsFingerprint(Bad)) << Bad;
}

TEST(PrivateMessages, ChatCommandsAreReadBeforeAnythingIsSent)
{
    FZvkTestFolder Profile;
    const auto Pm = FZvkPrivateMessages::Create(nullptr, Profile.Path);
    // With a null client even a well-formed command fails, but only inside Send. The last case
    // therefore shows, by its different error, that the upper-case command and quoted name were
    // parsed.
    const struct
    {
        const char* Line;
        const char* Error;
    } Cases[] = {
        {"/r", "Use /msg name message, /w name message, or /r message."},
        {"/r hello", "Nobody to reply to yet."},
        {"/tell Ann hi", "Not a private-message command."},
        {"/msg \"Ann Lee hi", "Close the quoted player name."},
        {"/msg \"\" hi", "Close the quoted player name."},
        {"/w Ann", "Message is empty."},
        {"/MSG \"Ann Lee\" hi", "Private messages unavailable or policy sync pending."},
    };
    for (const auto& Case : Cases)
    {
        std::string Error;
        EXPECT_FALSE(Pm->HandleChatCommand(Case.Line, Error)) << Case.Line;
        EXPECT_EQ(Error, Case.Error) << Case.Line;
    }
}

TEST(PrivateMessages, SendsOnlyOnceThePolicyIsConfirmedAndFollowsDelivery)
{
    FPmSession S;
    ASSERT_TRUE(S.bReady);
    ASSERT_EQ(S.Heard("pm_block_sync").size(), 1u);
    EXPECT_EQ(S.Heard("pm_block_sync")[0], (hv::FZvkJson{{"type", "pm_block_sync"}, {"accept", "all"}, {"fingerprints", hv::FZvkJson::array()}}));
    std::string Error;
    EXPECT_FALSE(S.Pm->Send(Ann, "hi", Error));
    EXPECT_EQ(Error, "Private messages unavailable or policy sync pending.");
    S.Confirm();
    // Covers each text rule: empty, blank once trimmed, starting with a slash, and one character
    // over the limit of 240.
    for (const std::string& Bad : std::vector<std::string>{"", "   ", "/kick Ann", std::string(241, 'x')})
    {
        EXPECT_FALSE(S.Pm->Send(Ann, Bad, Error));
        EXPECT_EQ(Error, "Use 1\xE2\x80\x93" "240 characters, without a slash command.");
    }
    ASSERT_TRUE(S.Pm->Send(Ann, "  hello there ", Error)) << Error;
    S.Pump();
    const std::vector<hv::FZvkJson> Sent = S.Heard("pm");
    ASSERT_EQ(Sent.size(), 1u);
    const std::string Id = Sent[0]["id"];
    EXPECT_EQ(Id.size(), 32u);
    EXPECT_EQ(Id.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_EQ(Sent[0]["to"], Ann);
    EXPECT_EQ(Sent[0]["text"], "hello there");
    const FZvkPmConversation& Conversation = S.Pm->Conversations.at(Ann);
    ASSERT_EQ(Conversation.Lines.size(), 1u);
    EXPECT_EQ(Conversation.Lines[0].Status, "Sending\xE2\x80\xA6");

    S.Say({{"type", "pm_result"}, {"id", Id}, {"ok", true}, {"to", {{"fingerprint", Ann}, {"name", "Ann"}}}});
    S.Pump();
    EXPECT_EQ(S.Pm->Conversations.at(Ann).Lines[0].Status, "Accepted for delivery");

    // The conversation was opened by fingerprint, so the notice names the player that way. The
    // 50-character code appears whole in the line's status but is cut to 40 in the notice.
    ASSERT_TRUE(S.Pm->Send(Ann, "second", Error)) << Error;
    S.Pump();
    const std::string Code(50, 'c');
    S.Say({{"type", "pm_result"}, {"id", S.Heard("pm")[1]["id"]}, {"ok", false}, {"code", Code}});
    S.Pump();
    EXPECT_EQ(S.Pm->Conversations.at(Ann).Lines[1].Status, Code + " \xE2\x80\x94 retry sends a new message ID");
    EXPECT_EQ(S.Notices, std::vector<std::string>{"Message to " + Ann + " not delivered (" + std::string(40, 'c') + "). Try again"});
}

TEST(PrivateMessages, ResolvesNamesByExactMatchFirstAndSendsUnknownNamesAsTyped)
{
    FPmSession S;
    ASSERT_TRUE(S.bReady);
    S.Confirm();
    S.Roster(hv::FZvkJson::array({{{"fingerprint", Ann}, {"name", "Ann"}, {"pm", true}},
                              {{"fingerprint", Anna}, {"name", "Anna"}, {"pm", true}},
                              {{"fingerprint", Bob}, {"name", "^1ANN"}, {"pm", true}},
                              {{"fingerprint", "not-a-fingerprint"}, {"name", "Zed"}}}));
    ASSERT_EQ(S.Pm->Roster.size(), 3u) << "an entry without a fingerprint is skipped";
    std::string Error;
    EXPECT_FALSE(S.Pm->Send(Ann, "hi", Error)) << "a new network epoch asks for the policy again";
    S.Confirm();
    EXPECT_EQ(S.Pm->Roster[0].Room, "Harbour");
    // Both names reduce to "ann", giving two exact matches. Anna matches only as a prefix and is
    // not considered once exact matches exist.
    EXPECT_FALSE(S.Pm->Send("ann", "hi", Error)) << "Ann and ^1ANN tie once codes and case are set aside";
    EXPECT_EQ(Error, "Ambiguous name; use the full name or fingerprint.");
    ASSERT_TRUE(S.Pm->Send("Anna", "hi", Error)) << Error;
    S.Pump();
    EXPECT_EQ(S.Heard("pm").back()["to"], Anna);

    // No roster name starts with this one, so it goes out as a name and no conversation can be
    // opened until the result brings a fingerprint.
    ASSERT_TRUE(S.Pm->Send("Stranger", "are you there", Error)) << Error;
    S.Pump();
    const hv::FZvkJson Unresolved = S.Heard("pm").back();
    EXPECT_EQ(Unresolved["to"], (hv::FZvkJson{{"name", "Stranger"}}));
    EXPECT_EQ(S.Pm->Conversations.count("CCCC-0000-1111-2222"), 0u);
    S.Say({{"type", "pm_result"}, {"id", Unresolved["id"]}, {"ok", true}, {"to", {{"fingerprint", "CCCC-0000-1111-2222"}, {"name", "Stranger"}}}});
    S.Pump();
    const FZvkPmConversation& Found = S.Pm->Conversations.at("CCCC-0000-1111-2222");
    ASSERT_EQ(Found.Lines.size(), 1u) << "the line shows once the server names the player";
    EXPECT_EQ(Found.Lines[0].Text, "are you there");
    EXPECT_EQ(Found.Lines[0].Status, "Accepted for delivery");

    S.Roster(hv::FZvkJson::array(), "e2");
    // One sync from the session's first tick, one for e1 and one for e2.
    EXPECT_EQ(S.Heard("pm_block_sync").size(), 3u) << "each new epoch syncs the policy again";
}

TEST(PrivateMessages, DropsOversizedBlockedAndRepeatedMessages)
{
    FPmSession S;
    ASSERT_TRUE(S.bReady);
    S.Confirm();
    std::string Error;
    // Blocking drops the policy confirmation, but receiving does not depend on it, so no second
    // Confirm is needed.
    ASSERT_TRUE(S.Pm->SetBlocked(Bob, true, Error)) << Error;
    S.Incoming(Ann, "1", std::string(241, 'x'));
    S.Incoming(Bob, "2", "from a blocked player");
    S.Incoming(Ann, "3", "hello");
    // Repeats are recognised by sender and id together; the different text does not matter.
    S.Incoming(Ann, "3", "hello again with the same id");
    S.Incoming(Ann, "4", "my own words", true);
    ASSERT_EQ(S.Pm->Conversations.count(Bob), 0u);
    const FZvkPmConversation& Conversation = S.Pm->Conversations.at(Ann);
    ASSERT_EQ(Conversation.Lines.size(), 2u);
    EXPECT_EQ(Conversation.Lines[0].Text, "hello");
    EXPECT_FALSE(Conversation.Lines[0].bOutgoing);
    EXPECT_EQ(Conversation.Lines[1].Sender, "You");
    EXPECT_TRUE(Conversation.Lines[1].bOutgoing);
    EXPECT_EQ(Conversation.Unread, 1) << "an echo raises nothing";
    EXPECT_EQ(S.Received, std::vector<std::string>{Ann});
    EXPECT_EQ(S.Pm->ReplyTarget, Ann);
    EXPECT_EQ(hv::FZvkJson::parse(ZvkTestReadFile(S.Profile / "blocked.json"))["fingerprints"], hv::FZvkJson::array({Bob}));
}

TEST(PrivateMessages, AtMost64PendingAndAnUnansweredMessageTimesOut)
{
    FPmSession S;
    ASSERT_TRUE(S.bReady);
    S.Confirm();
    std::string Error;
    for (int Index = 0; Index < 64; ++Index)
        ASSERT_TRUE(S.Pm->Send(Ann, "m" + std::to_string(Index), Error)) << Index << ": " << Error;
    EXPECT_FALSE(S.Pm->Send(Ann, "one too many", Error));
    EXPECT_EQ(Error, "Too many pending messages; wait for responses.");
    // Pending messages expire after more than 60 seconds, so 61 is enough to clear all 64 without
    // waiting.
    S.Pm->Tick(hv::MonotonicSeconds() + 61.0);
    EXPECT_EQ(S.Pm->GetPendingCount(), 0u);
    EXPECT_EQ(S.Pm->Conversations.at(Ann).Lines[0].Status, "No response; retry sends a new message ID");
}

TEST(PrivateMessages, BlockedJsonKeepsOnlyValidFingerprintsAndADamagedOneClosesMessages)
{
    FZvkTestFolder Profile;
    // The lower-case entry is invalid and takes no place in the limit. The valid ones run from
    // 0000 to 012B, so the 256 kept end at 00FF and 0100 is the first left out.
    hv::FZvkJson Many = hv::FZvkJson::array({"aaaa-0000-1111-2222"});
    for (int Index = 0; Index < 300; ++Index)
    {
        // Nineteen characters and the terminator fill the buffer exactly.
        char Text[20];
        std::snprintf(Text, sizeof Text, "AAAA-0000-%04X-2222", Index);
        Many.push_back(Text);
    }
    ZvkTestWriteFile(Profile / "blocked.json", hv::FZvkJson{{"accept", "ROOM"}, {"fingerprints", Many}, {"theme", "kept"}}.dump());
    const auto Pm = FZvkPrivateMessages::Create(nullptr, Profile.Path);
    EXPECT_EQ(Pm->AcceptPolicy, "room");
    EXPECT_EQ(Pm->Blocked.size(), 256u);
    EXPECT_FALSE(Pm->IsBlocked("AAAA-0000-0100-2222")) << "the 257th valid one is past the limit";
    std::string Error;
    // Saving works without a lobby; only the sync to a server is left out.
    ASSERT_TRUE(Pm->SetAcceptPolicy("none", Error)) << Error;
    const hv::FZvkJson Written = hv::FZvkJson::parse(ZvkTestReadFile(Profile / "blocked.json"));
    EXPECT_EQ(Written["accept"], "none");
    EXPECT_EQ(Written["theme"], "kept") << "other members survive";

    FZvkTestFolder Damaged;
    ZvkTestWriteFile(Damaged / "blocked.json", "{\"accept\": \"all\", ");
    const auto Closed = FZvkPrivateMessages::Create(nullptr, Damaged.Path);
    EXPECT_EQ(Closed->AcceptPolicy, "none");
    EXPECT_FALSE(Closed->bPolicyLoaded);
    EXPECT_FALSE(Closed->SetBlocked(Ann, true, Error));
    EXPECT_EQ(Error, "Block policy unreadable; existing file preserved.");
    // The refused change must leave the damaged file byte for byte as it was.
    EXPECT_EQ(ZvkTestReadFile(Damaged / "blocked.json"), "{\"accept\": \"all\", ");
}
}
