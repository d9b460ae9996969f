#include "ZvkLobbyScriptedSession.h"

#include <gtest/gtest.h>

#include <functional>

TEST(LobbyAdmin, CommandsGoOutAsTheirLinesOrNotAtAll)
{
    // The welcome lists only the admin feature. The refusals in the table come from their
    // arguments, except the last, which lacks what presenting needs.
    FZvkScriptedLobbySession Session(ZvkTestWelcome(hv::FZvkJson::array({"admin"})));
    ASSERT_TRUE(Session.bReady);
    FZvkLobbyClient& Client = Session.Client();
    // Line is compared as exact text, so the order of the keys and the absence of spaces are part
    // of what is checked.
    struct FCase
    {
        const char* Name;
        std::function<bool()> Send;
        std::string Line; // empty: nothing is sent
    };
    // The password keeps its outer blanks while names are trimmed, and a control character inside
    // a name becomes a space. Lengths and minutes are tried at or just past their limits: 257
    // characters, and 0, 180 and 181 minutes.
    const std::vector<FCase> Cases = {
        {"login", [&] { return Client.AdminLogin(" pass word "); }, R"({"type":"admin","command":"login","password":" pass word "})"},
        {"login of 257 characters", [&] { return Client.AdminLogin(std::string(257, 'p')); }, ""},
        {"login without a password", [&] { return Client.AdminLogin(""); }, ""},
        {"logout", [&] { return Client.AdminLogout(); }, R"({"type":"admin","command":"logout"})"},
        {"kick", [&] { return Client.AdminKick("  Bad\x01One "); }, R"({"type":"admin","command":"kick","name":"Bad One"})"},
        {"kick of only blanks", [&] { return Client.AdminKick(" \x01\x7f "); }, ""},
        {"ban", [&] { return Client.AdminBan("Bad", true); }, R"({"type":"admin","command":"ban","name":"Bad"})"},
        {"unban", [&] { return Client.AdminBan("Bad", false); }, R"({"type":"admin","command":"unban","name":"Bad"})"},
        {"hide", [&] { return Client.AdminHide("Bad", true); }, R"({"type":"admin","command":"hide","name":"Bad"})"},
        {"unhide", [&] { return Client.AdminHide("Bad", false); }, R"({"type":"admin","command":"unhide","name":"Bad"})"},
        {"release", [&] { return Client.AdminRelease("Bad"); }, R"({"type":"admin","command":"release","name":"Bad"})"},
        {"claim", [&] { return Client.AdminClaim("Old", "New", false); }, R"({"type":"admin","command":"claim","name":"Old","player":"New"})"},
        {"claim all", [&] { return Client.AdminClaim("Old", "New", true); },
         R"({"type":"admin","command":"claim","name":"Old","player":"New","records":"all"})"},
        {"claim without a player", [&] { return Client.AdminClaim("Old", " ", true); }, ""},
        {"map", [&] { return Client.AdminMap("hv_first_steps"); }, R"({"type":"admin","command":"map","course":"hv_first_steps"})"},
        {"time 0", [&] { return Client.AdminTime(0); }, ""},
        {"time 181", [&] { return Client.AdminTime(181); }, ""},
        {"time 180", [&] { return Client.AdminTime(180); }, R"({"type":"admin","command":"time","minutes":180})"},
        {"cancel vote", [&] { return Client.AdminCancelVote(); }, R"({"type":"admin","command":"cancelvote"})"},
        {"stop a presentation without presenting", [&] { return Client.AdminStopPresentation(std::string(32, 'a')); }, ""},
    };
    for (const FCase& Case : Cases)
    {
        // Emptied for each case, so the comparison below sees this command's line alone.
        Session.Peer.Received.clear();
        // The counter runs on through all the cases, so only its growth is compared; a refused
        // command must not count as sent.
        const int32_t Before = Client.AdminCommandsSent;
        EXPECT_EQ(Case.Send(), !Case.Line.empty()) << Case.Name;
        Session.Pump();
        // The newline ends a message on the connection and is not part of the JSON in the table.
        EXPECT_EQ(Session.Peer.Received, Case.Line.empty() ? std::string() : Case.Line + "\n") << Case.Name;
        EXPECT_EQ(Client.AdminCommandsSent - Before, Case.Line.empty() ? 0 : 1) << Case.Name;
    }
}

TEST(LobbyAdmin, NothingGoesOutWithoutTheFeatures)
{
    // The session becomes ready with an empty feature list, so the refusals below come from the
    // missing features and not from a missing welcome.
    FZvkScriptedLobbySession Session(ZvkTestWelcome(hv::FZvkJson::array()));
    ASSERT_TRUE(Session.bReady);
    FZvkLobbyClient& Client = Session.Client();
    EXPECT_FALSE(Client.AdminLogin("pass"));
    EXPECT_FALSE(Client.AdminTime(30));
    EXPECT_FALSE(Client.OffersMapRatings());
    // This call returns nothing, so its refusal can only be seen in what the peer heard.
    Client.RefreshMapRating("hv_first_steps", false);
    EXPECT_FALSE(Client.SetMapRating("hv_first_steps", 4));
    Session.Pump();
    EXPECT_TRUE(Session.Heard("admin").empty());
    EXPECT_TRUE(Session.Heard("map_ratings_get").empty());
}

TEST(LobbyAdmin, RatingsAreAskedForAndSetOnlyWithAnActiveIdentity)
{
    FZvkScriptedLobbySession Session(ZvkTestWelcome(hv::FZvkJson::array({"map_ratings"})));
    ASSERT_TRUE(Session.bReady);
    FZvkLobbyClient& Client = Session.Client();
    ASSERT_TRUE(Client.OffersMapRatings());
    Client.RefreshMapRating("hv_first_steps", false);
    Session.Pump();
    const auto Gets = Session.Heard("map_ratings_get");
    ASSERT_EQ(Gets.size(), 1u);
    // The call for a single course wraps its id in a list, so the message has the same form as one
    // for several courses.
    EXPECT_EQ(Gets[0]["courses"], hv::FZvkJson::array({"hv_first_steps"}));
    // Only the length of the request id is checked, not its content.
    EXPECT_EQ(Gets[0]["request_id"].get<std::string>().size(), 32u) << Gets[0].dump();
    // Asking for ratings needs the feature alone, while setting one also needs an active identity,
    // which this session does not have.
    EXPECT_FALSE(Client.SetMapRating("hv_first_steps", 4)) << "the identity is not active";
    Session.Pump();
    EXPECT_TRUE(Session.Heard("map_rating_set").empty());
}

TEST(LobbyAdmin, TheStandInLogsInOnlyWithItsPassword)
{
    FZvkStandInOptions Options;
    Options.Features = {"admin"};
    Options.AdminPassword = "correct horse";
    FZvkStandInServer Server(Options);
    std::string Error;
    ASSERT_TRUE(Server.Listen(Error)) << Error;
    FZvkRecordingClient Recorder;
    FZvkLobbyClient& Client = Recorder.Client;
    std::vector<std::string> Notices;
    // Set before connecting, so that no notice is missed. The prefix keeps each outcome beside its
    // text, and the list keeps the order of arrival.
    Client.OnServerNotice = [&](bool bOk, const std::string& Text) { Notices.push_back((bOk ? "ok: " : "no: ") + Text); };
    Recorder.Connect(Server.Port());
    const auto Step = [&] { Server.Step(1); };
    ASSERT_TRUE(ZvkTickUntil(Client, Step, [&] { return Client.bWelcomed; }));
    // True means only that the command went out; the wrong password is reported later, by a
    // notice.
    ASSERT_TRUE(Client.AdminLogin("wrong"));
    ASSERT_TRUE(ZvkTickUntil(Client, Step, [&] { return Notices.size() == 1; }));
    EXPECT_EQ(Notices[0], "no: Wrong password");
    EXPECT_FALSE(Client.bAdminLoggedIn);
    ASSERT_TRUE(Client.AdminLogin("correct horse"));
    // Sent without waiting for the answer to the login. The server takes the lines in order, so
    // the login already holds when it reaches the kick.
    ASSERT_TRUE(Client.AdminKick("Someone"));
    // The count includes the notice for the wrong password, so the two new answers are at 1 and 2.
    ASSERT_TRUE(ZvkTickUntil(Client, Step, [&] { return Notices.size() == 3; }));
    EXPECT_EQ(Notices[1], "ok: Logged in");
    EXPECT_EQ(Notices[2], "ok: Done: kick");
    EXPECT_TRUE(Client.bAdminLoggedIn);
}
