/*
 * Sends single protocol lines to a lobby client and checks which callback or state each one
 * reaches, or that it fails the connection. A session is welcomed with a chosen set of features,
 * starts its transfers and then writes down what happens in a trace. ExpectLine builds a new
 * session for each line, so nothing carries over from one to the next. The last test speaks to the
 * client through a bare peer instead, because its lines must arrive before the welcome.
 */
#include "Game/Lobby/Public/ZvkLobbyVotes.h"
#include "ZvkLobbyScriptedSession.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Names both the demo being uploaded and the listed show, so a demo_error with this id concerns
// the upload that is under way.
const std::string DemoId = "0123456789abcdef0123456789abcdef";
const std::string Digest(64, 'a');
// The one sentence for a line that is not allowed; the tests tell a refused line from an ignored
// one by it.
const char* const Refusal = "Invalid lobby protocol message";

// The type is written last and replaces one already in the body.
hv::FZvkJson Typed(const char* Type, hv::FZvkJson Body = hv::FZvkJson::object())
{
    Body["type"] = Type;
    return Body;
}

// The size of 100 matters later: a map_done that claims another size does not match it.
hv::FZvkJson ListedCourse(const std::string& Id)
{
    return hv::FZvkJson{{"id", Id}, {"size", 100}, {"map_hash", 1}, {"sha256", Digest}};
}

hv::FZvkJson ListedPackage()
{
    return hv::FZvkJson{{"id", "hv_packaged"},  {"format", "halvorinth-map-package-1"},
                    {"size", 300},          {"files", 2},
                    {"manifest_size", 100}, {"map_hash", 1},
                    {"map_size", 100},      {"sha256", Digest},
                    {"map_sha256", Digest}};
}

hv::FZvkJson ListedShow()
{
    return hv::FZvkJson{{"id", DemoId},    {"host", std::string(32, 'f')}, {"name", "Host"}, {"board", ZvkTestBoardJson()}, {"seconds", 9.75},
                    {"duration", 12.5}};
}

// A ghost stored on the room's course, announced as the type says.
hv::FZvkJson GhostIn(const char* Type)
{
    // Built by the shared helper, then given the type asked for, so the same valid body can also
    // go out under a differently spelled type.
    hv::FZvkJson Made = ZvkTestGhostJson(ZvkCountingBytes(64), "r1");
    Made["type"] = Type;
    return Made;
}

// Both lists are there whatever the features are. A session without "maps" or "packages" therefore
// differs from one with them by the feature alone, not by having nothing listed.
hv::FZvkJson Welcome(const std::vector<std::string>& Features)
{
    hv::FZvkJson Made = ZvkTestWelcome(Features);
    Made["maps"] = hv::FZvkJson::array({ListedCourse("hv_listed")});
    Made["packages"] = hv::FZvkJson::array({ListedPackage()});
    return Made;
}

// The features a welcome offers, and whether the client proved its
// identity before it.
struct FOffer
{
    std::vector<std::string> Features;
    // Kept apart from the "identity" feature, since the tables need either one without the other:
    // demos with a proof but no such feature, and shows with the feature but no proof.
    bool bIdentity = false;
};

// Welcomed with an offer and with every transfer the offer allows under
// way (a course and a package download, a demo upload, a ratings request),
// so that each handler has something to act on; then traces what reaches
// the handlers' callbacks and the state they change.
struct FDispatchSession : FZvkScriptedLobbySession
{
    // Where the package download is to be written. It belongs to the session, so it is still there
    // when the destructor ends that download.
    FZvkTestFolder Maps;
    std::string RatingsRequest;
    std::vector<std::string> Trace;

    explicit FDispatchSession(const FOffer& Offer) : FZvkScriptedLobbySession(Welcome(Offer.Features), Offer.bIdentity)
    {
        // The base class has already tried to join. If it failed there is nothing to start, and
        // ExpectLine stops on bReady.
        if (!bReady)
            return;
        FZvkLobbyClient& Lobby = Client();
        // These requests come before the callbacks are attached, so anything they report at once,
        // such as a missing feature, stays out of the trace.
        Lobby.RequestCourse("hv_listed");
        Lobby.RequestPackage("hv_packaged", Maps.Path);
        Lobby.StartDemoUpload(DemoId, ZvkTestBoard(), 3.52, ZvkCountingBytes(20000), "", false);
        Lobby.RefreshMapRating("hv_first_steps", false);
        // A request is in flight only when ratings are offered, and without this check each other
        // session would wait for a line that is not coming. The client makes up the id, so it has
        // to be read from the line it sent.
        if (Lobby.MapRatings.IsRequestInFlight() && PumpUntil([this] { return !Heard("map_ratings_get").empty(); }))
            RatingsRequest = Heard("map_ratings_get")[0]["request_id"].get<std::string>();
        // Added to a list, where the callbacks below are single slots. The type is noted as the
        // line spelled it, so a change of case on the way would show.
        Lobby.OnFeatureMessage.push_back([this](const hv::FZvkJson& Message) { Note("forwarded " + Message["type"].get<std::string>()); });
        Lobby.OnPersonalState = [this](const hv::FZvkJson&) { Note("personal state"); };
        Lobby.OnFinish = [this](const FZvkFinishInfo& Finish) { Note("finish of " + Finish.Player); };
        Lobby.OnLiveHide = [this](bool bOn) { Note(bOn ? "live hide on" : "live hide off"); };
        Lobby.OnSegmentedRecordsChanged = [this] { Note("segmented records"); };
        Lobby.OnGhostsChanged = [this] { Note("ghosts"); };
        Lobby.MergeServerCourses = [this](const std::vector<FZvkCourseDescriptor>&) { Note("courses"); };
        Lobby.OnCourseDownloadFailed = [this](const std::string&, const std::string& Reason) { Note("course failed: " + Reason); };
        Lobby.OnPackageDownloadFailed = [this](const std::string&, const std::string& Reason) { Note("package failed: " + Reason); };
        Lobby.OnDemoUploadEnded = [this](const std::string&, bool, const std::string& Reason) { Note("demo ended: " + Reason); };
    }
    // Transfers still under way end through the callbacks, while the trace
    // is there.
    ~FDispatchSession() { Client().Disconnect(); }
    void Note(const std::string& What) { Trace.push_back(What); }
    // Says the line, then adds to the trace what it changed that no callback
    // reports. A request id of "asked" answers the session's ratings request.
    void SayAndTrace(hv::FZvkJson Line)
    {
        // The tables are written before a session exists and cannot know the real id, so they say
        // "asked" instead. Where no ratings were requested the id becomes empty.
        if (Line.contains("request_id") && Line["request_id"] == "asked")
            Line["request_id"] = RatingsRequest;
        Say(Line);
        Pump();
        // These values are read after the pump, so their notes follow those of the callbacks. They
        // start out empty or zero, so a value found here came from the line. A second call would
        // note the same state again, which is why a session is used for one line.
        const FZvkLobbyClient& Lobby = Client();
        if (Lobby.Votes->TimeLimit != 0)
            Note("time limit");
        if (!Lobby.Players.empty())
            Note("roster");
        if (!Lobby.Presentation.Shows.empty())
            Note("shows");
        // Asks about the same course that the constructor requested ratings for.
        if (Lobby.MapRatings.FindRating("hv_first_steps").State == EZvkRatingState::Failed)
            Note("ratings failed");
        // No table expects this note, so a line wrongly shown as chat makes the comparison fail.
        if (!Recorder.ChatLines.empty())
            Note("chat");
    }
};

using FTrace = std::vector<std::string>;

// Says the line on a session with the offer: refused it fails the
// connection with the protocol sentence, kept it leaves the trace.
void ExpectLine(const char* Why, const FOffer& Offer, const hv::FZvkJson& Line, bool bRefused, const FTrace& Expected)
{
    // The table loops all fail at the same place in this function; this adds the case and its
    // offer to the message.
    SCOPED_TRACE(std::string(Why) + " with " + hv::FZvkJson(Offer.Features).dump() + (Offer.bIdentity ? " and a proven identity" : ""));
    FDispatchSession Session(Offer);
    ASSERT_TRUE(Session.bReady);
    Session.SayAndTrace(Line);
    // Both lists are exact: a refusal is reported once, and an ignored line reports nothing.
    EXPECT_EQ(Session.Recorder.Errors, bRefused ? std::vector<std::string>{Refusal} : std::vector<std::string>{});
    EXPECT_EQ(Session.Client().IsConnected(), !bRefused);
    // Compared while the session is still there. Its destructor disconnects, which ends open
    // transfers and would add their notes.
    EXPECT_EQ(Session.Trace, Expected);
}

TEST(LobbyDispatch, EachTypeOfAFeatureIsHandedOnOnlyWhenTheServerOffersTheFeature)
{
    const FOffer None;
    const std::vector<std::string> Rankings = {"records_db", "records_rankings"};
    // Each line is said twice, without its feature and with it. Some bodies are incomplete,
    // because a reported failure also shows that the handler ran: a map_done of size 1 for a
    // course listed at 100 gives the size sentence, and a ratings result with only an id gives
    // "ratings failed".
    const struct
    {
        const char* Why;
        hv::FZvkJson Line;
        // Often a neighbouring feature rather than nothing, so that "records_db" alone is shown
        // not to open rankings, nor "network_roster" private messages.
        FOffer Without;
        FOffer With;
        // True where the missing feature makes the line a protocol error, as for live_hide and
        // roster. False where the line is dropped and the connection stays, as for pm and clock.
        bool bRefusedWithout;
        // Empty for a racer's state even with the roster feature: r1 is in no roster yet and the
        // line adds no player, so those rows differ only by the refusal.
        FTrace Handled;
    } Cases[] = {
        {"segmented records",
         Typed("segmented_records", {{"request_id", ""}, {"rows", hv::FZvkJson::array()}}),
         None,
         {{"segmented_runs"}},
         true,
         {"segmented records"}},
        {"live hide", Typed("live_hide", {{"on", true}}), None, {{"live_hide"}}, true, {"live hide on"}},
        {"a ratings result", Typed("map_ratings_result", {{"request_id", "asked"}}), None, {{"map_ratings"}}, false, {"ratings failed"}},
        {"a ratings error", Typed("map_ratings_error", {{"request_id", "asked"}}), None, {{"map_ratings"}}, false, {"ratings failed"}},
        // Rankings come from the records database: they need both features.
        {"rankings", Typed("rankings_result"), {{"records_db"}}, {Rankings}, false, {"forwarded rankings_result"}},
        {"rankings without the database",
         Typed("rankings_result"),
         {{"records_rankings"}},
         {Rankings},
         false,
         {"forwarded rankings_result"}},
        {"a profile", Typed("profile_result"), {{"records_db"}}, {Rankings}, false, {"forwarded profile_result"}},
        {"a rankings error", Typed("rankings_error"), {{"records_db"}}, {Rankings}, false, {"forwarded rankings_error"}},
        {"unchanged rankings", Typed("rankings_not_modified"), {{"records_db"}}, {Rankings}, false, {"forwarded rankings_not_modified"}},
        {"a records query", Typed("db_recent"), {{"records_rankings"}}, {{"records_db"}}, false, {"forwarded db_recent"}},
        {"the network roster", Typed("network_roster"), {{"records_db"}}, {{"network_roster"}}, false, {"forwarded network_roster"}},
        {"a private message", Typed("pm"), {{"network_roster"}}, {{"private_messages"}}, false, {"forwarded pm"}},
        {"a private message reply", Typed("pm_result"), None, {{"private_messages"}}, false, {"forwarded pm_result"}},
        {"the personal state", Typed("personal_state"), None, {{"personal_sync"}}, false, {"personal state"}},
        {"the clock", Typed("clock", {{"time_limit", 20}}), None, {{"callvote"}}, false, {"time limit"}},
        {"a roster",
         Typed("roster", {{"players", hv::FZvkJson::array({{{"id", "r1"}, {"name", "Racer"}}})}}),
         None,
         {{"roster"}},
         true,
         {"roster"}},
        {"a racer's state",
         Typed("state", {{"id", "r1"}, {"p", {0, 0, 0}}, {"v", {0, 0, 0}}, {"a", {0, 0}}}),
         None,
         {{"roster"}},
         true,
         {}},
        {"racers' states", Typed("states", {{"s", hv::FZvkJson::array()}}), None, {{"roster"}}, true, {}},
        {"a finish",
         Typed("finish", {{"player", "Fast"}, {"course", "hv_first_steps"}, {"mode", "cpm"}, {"seconds", 12.5}}),
         None,
         {{"roster"}},
         false,
         {"finish of Fast"}},
        {"a course list", Typed("maps", {{"maps", hv::FZvkJson::array({ListedCourse("hv_other")})}}), None, {{"maps"}}, false, {"courses"}},
        {"a course piece",
         Typed("map_chunk", {{"course", "hv_listed"}}),
         None,
         {{"maps"}},
         false,
         {"course failed: the server sent a piece this game cannot read"}},
        {"a course's end",
         Typed("map_done", {{"course", "hv_listed"}, {"size", 1}}),
         None,
         {{"maps"}},
         false,
         {"course failed: the download does not match what the server described: its size does not match"}},
        {"a course refusal",
         Typed("map_error", {{"course", "hv_listed"}, {"message", "busy"}}),
         None,
         {{"maps"}},
         false,
         {"course failed: busy"}},
        {"a package refusal",
         Typed("pkg_error", {{"course", "hv_packaged"}, {"message", "busy"}}),
         None,
         {{"packages"}},
         false,
         {"package failed: busy"}},
        {"shows without a proven identity",
         Typed("present_list", {{"shows", hv::FZvkJson::array({ListedShow()})}}),
         {{"identity", "presenting"}},
         {{"identity", "presenting"}, true},
         false,
         {"shows"}},
        {"shows of a server that offers none",
         Typed("present_list", {{"shows", hv::FZvkJson::array({ListedShow()})}}),
         {{"identity"}, true},
         {{"identity", "presenting"}, true},
         false,
         {"shows"}},
        {"a demo refusal without a proven identity",
         Typed("demo_error", {{"id", DemoId}, {"reason", "full"}}),
         {{"demos"}, true},
         {{"identity", "demos"}, true},
         false,
         {"demo ended: full"}},
        {"a demo refusal of a server that keeps none",
         Typed("demo_error", {{"id", DemoId}, {"reason", "full"}}),
         {{"identity"}, true},
         {{"identity", "demos"}, true},
         false,
         {"demo ended: full"}},
        {"a ghost", GhostIn("ghost_available"), None, {{"ghosts"}}, false, {"ghosts"}},
    };
    for (const auto& Case : Cases)
    {
        // Nothing may reach the trace without the feature, whether the line is refused or dropped.
        ExpectLine(Case.Why, Case.Without, Case.Line, Case.bRefusedWithout, {});
        ExpectLine(Case.Why, Case.With, Case.Line, false, Case.Handled);
    }
}

TEST(LobbyDispatch, WholeTypesMatchInAnyCaseAndPrefixesOnlyWhereTheirCaseIsFree)
{
    // Offers the features behind the types below, so a line that leaves no trace was dropped for
    // its spelling and not for a missing feature.
    const FOffer Everything{{"roster", "maps", "packages", "ghosts", "identity", "presenting", "demos", "records_db", "private_messages",
                             "network_roster", "callvote"},
                            true};
    // Whole types match in any case, as do the db_ and pm_ prefixes; pkg_ and ghost_ match only in
    // lower case. A type that matches nothing is ignored and the connection stays, so a server may
    // send types this client does not know.
    const struct
    {
        const char* Why;
        hv::FZvkJson Line;
        FTrace Handled;
    } Cases[] = {
        {"a whole type in capitals", Typed("MAP_Error", {{"course", "hv_listed"}, {"message", "busy"}}), {"course failed: busy"}},
        {"the records prefix in capitals", Typed("DB_Recent"), {"forwarded DB_Recent"}},
        {"the private message prefix in capitals", Typed("PM_Result"), {"forwarded PM_Result"}},
        {"the package prefix in capitals", Typed("PKG_error", {{"course", "hv_packaged"}, {"message", "busy"}}), {}},
        {"the ghost prefix in capitals", GhostIn("Ghost_available"), {}},
        {"a prefix without its underscore", Typed("pmx"), {}},
        {"a prefix alone", Typed("db"), {}},
        {"a whole type with more after it", Typed("network_roster_v2"), {}},
        {"a type nobody knows", Typed("something_new", {{"x", {{"y", {1}}}}}), {}},
    };
    for (const auto& Case : Cases)
        ExpectLine(Case.Why, Everything, Case.Line, false, Case.Handled);
}

TEST(LobbyDispatch, TypesThatWaitForTheWelcomeFailTheConnectionBeforeIt)
{
    // Most rows are refused only for coming too early, since several of these types pass or are
    // ignored after the welcome. The plain error line is the exception: its own message is
    // reported.
    const struct
    {
        hv::FZvkJson Line;
        std::vector<std::string> Errors;
    } Cases[] = {
        {Typed("chat", {{"player", "a"}, {"text", "b"}}), {Refusal}},
        {Typed("pong"), {Refusal}},
        {Typed("admin", {{"ok", true}}), {Refusal}},
        {Typed("records_changed"), {Refusal}},
        {Typed("roster", {{"players", hv::FZvkJson::array()}}), {Refusal}},
        {Typed("segmented_records", {{"request_id", ""}, {"rows", hv::FZvkJson::array()}}), {Refusal}},
        {Typed("db_recent"), {Refusal}},
        {Typed("pm"), {Refusal}},
        {Typed("pkg_error"), {Refusal}},
        {Typed("present_list"), {Refusal}},
        {Typed("demo_error"), {Refusal}},
        {Typed("ghost_available"), {Refusal}},
        {Typed("something_new"), {Refusal}},
        // Live hide may come before the welcome, but the welcome offers it.
        {Typed("live_hide", {{"on", true}}), {Refusal}},
        // A course change may too, and refuses itself.
        {Typed("course", {{"course", "hv_first_steps"}, {"mode", "cpm"}}), {Refusal}},
        {Typed("error", {{"message", "Busy"}}), {"Busy"}},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Line.dump());
        // A bare peer, because the scripted session is welcomed before a test can say anything.
        FZvkScriptedPeer Peer;
        ASSERT_TRUE(Peer.IsListening());
        FZvkRecordingClient Recorder;
        Recorder.Connect(Peer.Port());
        const auto Step = [&] { Peer.Step(); };
        // Waits for the hello, so the line arrives while the client is waiting for its welcome.
        ASSERT_TRUE(ZvkTickUntil(Recorder.Client, Step, [&] { return Peer.HeardLineWith("\"type\":\"hello\""); }));
        Peer.Say(Case.Line.dump() + "\n");
        // Sent right behind the line, so a client that wrongly let the line pass would go on to be
        // welcomed. It offers live_hide, so that row fails for its timing and not for a missing
        // feature.
        Peer.Say(Welcome({"live_hide"}).dump() + "\n");
        // Lets both lines be taken in, so an error that comes late is still counted below.
        ZvkTickUntilSettled(Recorder.Client, Peer);
        EXPECT_EQ(Recorder.Errors, Case.Errors);
        // After "Busy" the welcome is still accepted; after a refusal the connection has failed
        // and the welcome behind it must have no effect. Each row lists one error, so front() has
        // something to read.
        EXPECT_EQ(Recorder.Client.bWelcomed, Case.Errors.front() != Refusal);
    }
}
}
