/*
 * Tests the update check: reading a release envelope, choosing the address, comparing the channel
 * with the installed release, timing the retries and handing over to a launcher. Payload, With and
 * Envelope build the input, a JSON release encoded as base64 inside an outer object. Some tests
 * pass a status and body straight to ApplyCheckResult, with InstalledOverride as the running
 * release; one goes through CheckIfDue and Pump to a local server. The command line is shared by
 * the whole process, so tests set it through FCommandLine, which puts the old arguments back.
 */
#include "Game/Online/Public/ZvkOnlineAllowed.h"
#include "Game/Online/Updates/ZvkReleaseEnvelope.h"
#include "Game/Online/Updates/ZvkUpdateState.h"
#include "Platform/Net/Tests/ZvkHttpsStandIn.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/Services/ZvkJson.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <chrono>
#include <thread>

namespace
{
std::string Base64(const std::string& Bytes)
{
    // Base64 makes 4 characters from each 3 bytes or remainder, and EVP_EncodeBlock adds a zero
    // byte, hence the extra 1. For 4 bytes that is 4 * 2 + 1 = 9.
    std::string Out(4 * ((Bytes.size() + 2) / 3) + 1, '\0');
    const int Length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(Out.data()),
                                       reinterpret_cast<const unsigned char*>(Bytes.data()), static_cast<int>(Bytes.size()));
    // The returned length leaves out the zero byte, so this cuts it off.
    Out.resize(static_cast<size_t>(Length));
    return Out;
}

// The platform is written WIN-x64 while the tests ask for win-x64, so each accepted case also
// shows that letter case doesn't matter there.
hv::FZvkJson Payload(const std::string& Version = "1.4.0", int64_t Sequence = 2026120101)
{
    return hv::FZvkJson{{"product", "Halvorinth"}, {"platform", "WIN-x64"}, {"version", Version}, {"sequence", Sequence}};
}

// Starts from a valid payload, so the changed field is the one thing the parser can object to.
hv::FZvkJson With(const char* Key, const char* Value)
{
    hv::FZvkJson Made = Payload();
    Made[Key] = Value;
    return Made;
}

std::string Envelope(const hv::FZvkJson& Inner) { return hv::FZvkJson{{"payload", Base64(Inner.dump())}}.dump(); }

// Restores the command line when a test is done with it.
struct FCommandLine
{
    // Members are initialised before the constructor's body runs, so this holds the old arguments
    // by the time SetArguments replaces them.
    std::vector<std::string> Saved = hv::FZvkCommandLine::Arguments();
    explicit FCommandLine(std::vector<std::string> Arguments) { hv::FZvkCommandLine::SetArguments(std::move(Arguments)); }
    ~FCommandLine() { hv::FZvkCommandLine::SetArguments(Saved); }
};

TEST(UpdateCheck, ReadsTheReleaseEnvelopeByItsRules)
{
    // Two files that share hashes. 4,259,840 is the largest size kept and one more is skipped. B
    // comes first with size 0 and later with 7, so a skipped entry must not block a good one for
    // the same hash.
    hv::FZvkJson Chunked = Payload();
    const std::string A(64, 'a'), B(64, 'b'), C(64, 'c');
    Chunked["files"] = hv::FZvkJson::array(
        {{{"chunks", hv::FZvkJson::array({{{"hash", A}, {"downloadSize", 100}}, {{"hash", std::string(64, 'A')}, {"downloadSize", 5}},
                                      {{"hash", B}, {"downloadSize", 0}}, {{"hash", C}, {"downloadSize", 4259841}}})}},
         {{"chunks", hv::FZvkJson::array({{{"hash", A}, {"downloadSize", 4259840}}, {{"hash", B}, {"downloadSize", 7}}})}}});
    hv::FZvkJson NotText = Payload();
    // A number in place of text, to show that the type is checked and not just the characters.
    NotText["version"] = 3;
    // Several rows sit on either side of a limit: a version of 40 characters passes and one of 41
    // fails. The text of 1,048,577 spaces isn't JSON either, so its error "size" shows that the
    // length is judged first.
    const struct
    {
        const char* Why;
        std::string Text;
        // An empty text means the envelope must be accepted; otherwise this is the exact error
        // expected.
        const char* Error;
    } Cases[] = {
        {"a release", Envelope(Payload()), ""},
        {"a trailing zero byte", Envelope(Payload()) + std::string(1, '\0'), ""},
        {"one byte", "{", "size"},
        {"past 1 MiB", std::string(1048577, ' '), "size"},
        {"an array", "[1,2]", "not a release envelope"},
        {"no payload", hv::FZvkJson{{"signature", "x"}}.dump(), "not a release envelope"},
        {"payload not base64", hv::FZvkJson{{"payload", "%%%"}}.dump(), "payload"},
        {"payload a number", hv::FZvkJson{{"payload", 5}}.dump(), "payload"},
        {"payload a JSON array", hv::FZvkJson{{"payload", Base64("[1,2,3]")}}.dump(), "payload is not JSON"},
        {"another product", Envelope(With("product", "other")), "product"},
        {"another platform", Envelope(With("platform", "linux-x64")), "platform"},
        {"version of 41 characters", Envelope(Payload(std::string(41, '1'))), "version"},
        {"version of 40 characters", Envelope(Payload(std::string(40, '1'))), ""},
        {"version with a space", Envelope(Payload("1.4 beta")), "version"},
        {"version a number", Envelope(NotText), "version"},
        {"sequence 0", Envelope(Payload("1.4.0", 0)), "sequence"},
        {"chunks", Envelope(Chunked), ""},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Why);
        FZvkRelease Release;
        std::string Error;
        const bool bRead = ZvkParseReleaseEnvelope(Case.Text, "win-x64", Release, Error);
        EXPECT_EQ(bRead, std::string(Case.Error).empty());
        EXPECT_EQ(Error, Case.Error);
        // The flag must agree with the return value, since a release can be looked at later
        // without it.
        EXPECT_EQ(Release.bLoaded, bRead);
    }
    FZvkRelease Release;
    std::string Error;
    ASSERT_TRUE(ZvkParseReleaseEnvelope(Envelope(Chunked), "win-x64", Release, Error));
    EXPECT_EQ(Release.Version, "1.4.0");
    EXPECT_EQ(Release.Sequence, 2026120101);
    // The upper-case hash and the sizes 0 and 4,259,841 are skipped; a hash
    // seen twice keeps its later size.
    EXPECT_EQ(Release.Chunks, (std::map<std::string, int64_t>{{A, 4259840}, {B, 7}}));
}

TEST(UpdateCheck, DeeplyNestedEnvelopesAndPayloadsAreRefused)
{
    // Nested far deeper than any release needs, with keys after the nesting.
    const std::string Deep = std::string(65000, '[') + std::string(65000, ']');
    const std::string Inner = Payload().dump();
    // Cuts the payload's closing brace and adds two more members before closing it again. The text
    // stays well formed and keeps its valid release fields, so the depth is what must get it
    // refused.
    const std::string DeepPayload = Inner.substr(0, Inner.size() - 1) + R"(,"deep":)" + Deep + R"(,"after":{"a":1}})";
    const struct
    {
        std::string Why;
        std::string Text;
        const char* Error;
    } Cases[] = {
        {"a deep envelope", R"({"deep":)" + Deep + R"(,"payload":")" + Base64(Inner) + R"("})", "not a release envelope"},
        {"a deep payload", hv::FZvkJson{{"payload", Base64(DeepPayload)}}.dump(), "payload is not JSON"},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Why);
        // The 130,000 brackets grow to about 173,000 characters in base64. If that passed the size
        // limit, the case would test the limit and not the nesting.
        ASSERT_LT(Case.Text.size(), static_cast<size_t>(ZvkLargestReleaseEnvelope));
        FZvkRelease Release;
        std::string Error;
        EXPECT_FALSE(ZvkParseReleaseEnvelope(Case.Text, "win-x64", Release, Error));
        EXPECT_EQ(Error, Case.Error);
        EXPECT_FALSE(Release.bLoaded);
    }
}

TEST(UpdateCheck, TheHintUrlIsOnlyEverPlainHttpToThisMachineWithAPort)
{
    // The last two rows test the length limit. The part before the letters has 22 characters, so
    // 278 more make 300, which is used, and 279 make 301, which is not.
    const struct
    {
        std::string Hint;
        bool bUsed;
    } Cases[] = {
        {"http://127.0.0.1:8080/channels/beta/win-x64.json", true},
        {"http://localhost:9/x", true},
        {"http://127.0.0.1/x", false},
        {"http://127.0.0.1:8080/x?y=1", false},
        {"https://127.0.0.1:8080/x", false},
        {"http://updates.example:80/x", false},
        {"http://127.0.0.1:8080/" + std::string(278, 'a'), true},
        {"http://127.0.0.1:8080/" + std::string(279, 'a'), false},
    };
    for (const auto& Case : Cases)
    {
        FCommandLine Line({"-ZvkUpdateHintUrl=" + Case.Hint});
        // A refused hint must give no address at all; it doesn't fall back to the regular channel.
        // The length is printed because the two long hints differ in nothing else.
        EXPECT_EQ(ZvkUpdateCheckUrl(false, "updates.example"), Case.bUsed ? Case.Hint : "") << Case.Hint.size();
    }
    {
        // Without a hint the address is built from the host over https, and the first argument,
        // true for an unattended run, turns the check off.
        FCommandLine Line({});
        EXPECT_EQ(ZvkUpdateCheckUrl(false, "updates.example"), "https://updates.example/channels/beta/win-x64.json");
        EXPECT_EQ(ZvkUpdateCheckUrl(true, "updates.example"), "") << "unattended";
    }
    // A profile folder on the command line is enough to turn the check off, even in an attended
    // run.
    FCommandLine Profile({"-ZvkProfileDir=/tmp/p"});
    EXPECT_EQ(ZvkUpdateCheckUrl(false, "updates.example"), "");
}

TEST(UpdateCheck, ComparesTheChannelWithTheRunningRelease)
{
    // Equal version names, letter case aside, count as up to date even when the sequences differ,
    // as 5 and 9 do in the first row. Otherwise the channel's sequence must be strictly greater: 9
    // against 9 or 10 is not ahead, 9 against 8 is.
    const struct
    {
        const char* Installed;
        int64_t InstalledSequence;
        const char* Channel;
        int64_t ChannelSequence;
        uint8_t Status;
    } Cases[] = {
        {"1.4.0-RC", 5, "1.4.0-rc", 9, FZvkUpdateState::StatusUpToDate},
        {"1.3.0", 9, "1.4.0", 9, FZvkUpdateState::StatusChannelNotAhead},
        {"1.3.0", 10, "1.4.0", 9, FZvkUpdateState::StatusChannelNotAhead},
        {"1.3.0", 8, "1.4.0", 9, FZvkUpdateState::StatusUpdateAvailable},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Channel);
        FZvkUpdateState State;
        State.Clock = [] { return 50.0; };
        State.InstalledOverride = {Case.Installed, Case.InstalledSequence, {}, true};
        const std::string Body = Envelope(Payload(Case.Channel, Case.ChannelSequence));
        State.ApplyCheckResult(200, {Body.begin(), Body.end()});
        EXPECT_EQ(State.Status, Case.Status);
        EXPECT_EQ(State.ShouldShowNotice(), Case.Status == FZvkUpdateState::StatusUpdateAvailable);
        // The clock stands at 50, so the next check is due 1,800 seconds later, whichever way the
        // comparison went.
        EXPECT_EQ(State.NextCheckTime, 1850.0);
    }
}

TEST(UpdateCheck, FailuresRetryAfterTwoMinutesUntilTheSixthInARow)
{
    FZvkUpdateState State;
    double Now = 0.0;
    // Captured by reference, so the loop below can move the time forward.
    State.Clock = [&] { return Now; };
    State.InstalledOverride = {"1.3.0", 1, {}, true};
    const std::string Good = Envelope(Payload("1.4.0", 2));
    // A good answer comes first, so that the failures have a known release to leave alone.
    State.ApplyCheckResult(200, {Good.begin(), Good.end()});
    ASSERT_EQ(State.Status, FZvkUpdateState::StatusUpdateAvailable);
    // Five failures in a row each wait 120 seconds; from the sixth on the wait is 1,800, the same
    // as after a good answer.
    const double Expected[] = {120, 120, 120, 120, 120, 1800, 1800};
    for (const double Delay : Expected)
    {
        Now += 1.0;
        // The short rounds fail by status 503, the long ones by a 200 whose body holds no payload.
        // Both kinds must count towards the same run of failures. In the first round Now is 1, so
        // the next check is due at 121.
        State.ApplyCheckResult(Delay == 120 ? 503 : 200, {'{', '}'});
        EXPECT_EQ(State.NextCheckTime, Now + Delay) << State.Failures;
        EXPECT_EQ(State.Status, FZvkUpdateState::StatusUpdateAvailable) << "a failure leaves what was known";
    }
    State.ApplyCheckResult(200, {Good.begin(), Good.end()});
    EXPECT_EQ(State.Failures, 0);
}

TEST(UpdateCheck, AsksTheChannelOverHttpAndCountsTheBytesOfTheNewRelease)
{
    FZvkTestFolder Folder;
    const std::string A(64, 'a'), B(64, 'b'), C(64, 'c');
    hv::FZvkJson Installed = Payload("1.3.0", 10);
    Installed["files"] = hv::FZvkJson::array({{{"chunks", hv::FZvkJson::array({{{"hash", A}, {"downloadSize", 1000}}})}}});
    // The installed release is read from this file under SearchRoot rather than from
    // InstalledOverride, so its chunk list takes part in the download size.
    ZvkTestWriteFile(Folder / "release.signed.json", Envelope(Installed));
    // Chunk A is already installed and B and C are new, so the download is 300 + 45 = 345 bytes.
    hv::FZvkJson Offered = Payload("1.4.0", 11);
    Offered["files"] = hv::FZvkJson::array({{{"chunks", hv::FZvkJson::array({{{"hash", A}, {"downloadSize", 1000}},
                                                                     {{"hash", B}, {"downloadSize", 300}},
                                                                     {{"hash", C}, {"downloadSize", 45}}})}}});
    // The server's handler holds this string by reference, so changing it later changes what the
    // second check receives.
    std::string Served = Envelope(Offered);
    FZvkHttpsStandIn Channel(
        Folder / "unused.pem",
        [&](const std::string& Path, const std::string&) {
            return Path == "/channels/beta/win-x64.json" ? FZvkHttpsStandIn::FReply{200, Served, {}, -1, false}
                                                         : FZvkHttpsStandIn::FReply{404, "", {}, -1, false};
        },
        15.0, false);
    // The hint sends the check to the local server. It passes the hint's rules because it is plain
    // http to this machine with a port.
    FCommandLine Line({"-ZvkUpdateHintUrl=" + Channel.BaseUrl() + "channels/beta/win-x64.json"});
    FZvkUpdateState State;
    State.SearchRoot = Folder.Path;
    // A failed ASSERT in here leaves only the lambda, and the rest of the test still runs.
    const auto Check = [&] {
        // A time in the past makes the check due at once. The second call needs this too, as the
        // first answer has moved the next check into the future.
        State.NextCheckTime = -1.0;
        State.CheckIfDue(true);
        ASSERT_TRUE(State.bInFlight);
        const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The answer is taken in by Pump on this thread, so the loop has to keep calling it. The
        // deadline turns a lost answer into a failed test instead of a hang.
        while (State.bInFlight && std::chrono::steady_clock::now() < Deadline)
        {
            State.Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(State.bInFlight);
    };
    Check();
    EXPECT_EQ(State.ChecksStarted, 1);
    EXPECT_EQ(State.Status, FZvkUpdateState::StatusUpdateAvailable);
    EXPECT_EQ(State.ChannelRelease.Version, "1.4.0");
    EXPECT_EQ(State.GetInstalledVersion(), "1.3.0");
    EXPECT_EQ(State.GetDownloadBytes(), 345) << "the two chunks the installed release lacks";
    EXPECT_TRUE(State.ShouldShowNotice());
    State.DismissVersion();
    EXPECT_FALSE(State.ShouldShowNotice());
    ASSERT_EQ(Channel.Heads().size(), 1u);
    EXPECT_NE(Channel.Heads()[0].find("User-Agent: Halvorinth\r\n"), std::string::npos);

    // The middle of the text lies inside the base64 payload, where # is not a valid character. The
    // outer JSON still parses, so the payload is what gets refused.
    Served[Served.size() / 2] = '#';
    Check();
    EXPECT_EQ(State.Failures, 1) << "a damaged envelope is refused";
    EXPECT_EQ(State.ChannelRelease.Version, "1.4.0");
}

TEST(UpdateCheck, AnUpToDateCheckLiftsTheOfflineOnlyStart)
{
    // The first flag keeps online use off at the start; the second lets an up-to-date answer turn
    // it on.
    FCommandLine Line({"-ZvkOfflineOnly", "-ZvkOnlineAfterCheck"});
    // Set by hand because the flag is global and an earlier test may have left it on.
    GZvkOnlineAllowed = false;
    EXPECT_FALSE(ZvkIsOnlineUseAllowed());
    FZvkUpdateState State;
    State.InstalledOverride = {"1.4.0", 3, {}, true};
    const std::string Body = Envelope(Payload("1.4.0", 3));
    State.ApplyCheckResult(200, {Body.begin(), Body.end()});
    EXPECT_EQ(State.Status, FZvkUpdateState::StatusUpToDate);
    EXPECT_TRUE(GZvkOnlineAllowed.load());
    EXPECT_TRUE(ZvkIsOnlineUseAllowed());
    // The flag outlives this test, so it goes back to false for those that follow.
    GZvkOnlineAllowed = false;
}

TEST(UpdateCheck, HandsOverToTheLauncherOrSaysHowToUpdate)
{
    FZvkTestFolder Folder;
    const std::string Installation = Folder / "Halvorinth";
    // Three outcomes: a release folder with a launcher, one without, and a folder whose name has
    // upper-case hex, which isn't recognised as an installation and gets the site's address
    // instead.
    const struct
    {
        const char* Why;
        const char* Release;
        bool bLauncher;
        const char* Text;
    } Cases[] = {
        {"a launcher", "20261201-0123456789ab", true, ""},
        {"no launcher", "20261201-0123456789ab-01234567", false, "Close the game and open Halvorinth again to update."},
        {"upper-case hex", "20261201-0123456789AB", false,
         "This copy doesn't update itself. Get the new Halvorinth at halvorinth.example."},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Why);
        // Clears the previous round, or the first row's launcher would still be there for the
        // second.
        std::filesystem::remove_all(Installation);
        const std::string Root = Installation + "/game/versions/" + Case.Release;
        std::filesystem::create_directories(Root);
        ZvkTestWriteFile(Installation + "/game/installation.json", "{}");
        if (Case.bLauncher)
            ZvkTestWriteFile(Installation + "/Halvorinth.exe", "");
        FZvkUpdateState State;
        // The release name must be found with a trailing slash as well; the state after the loop
        // has none.
        State.SearchRoot = Root + "/";
        State.UpdateSite = "halvorinth.example";
        std::vector<std::string> Started;
        // Records the call and starts nothing. Arguments.at(0) throws if the list is empty, so a
        // missing argument can't go unnoticed.
        State.StartProgram = [&](const std::string& Program, const std::vector<std::string>& Arguments,
                                 const std::string& WorkingFolder) {
            Started = {Program, Arguments.at(0), WorkingFolder};
            return true;
        };
        // Filled beforehand, so the launcher row shows that the text is cleared and not just left
        // alone.
        std::string Text = "left over";
        EXPECT_EQ(State.GetRestartText(Text), Case.bLauncher);
        EXPECT_EQ(Text, Case.Text);
        std::string Error;
        EXPECT_EQ(State.RestartForUpdate(Error), Case.bLauncher);
        EXPECT_EQ(Error, Case.Text);
        if (Case.bLauncher)
            EXPECT_EQ(Started, (std::vector<std::string>{Installation + "/Halvorinth.exe", "--update-now", Installation}));
        else
            EXPECT_TRUE(Started.empty()) << "nothing is started without a launcher";
    }
    FZvkUpdateState Failing;
    // The last round left a folder with upper-case hex. Renaming it to lower case makes it a
    // recognised release, so that this state gets as far as starting the launcher.
    Failing.SearchRoot = Installation + "/game/versions/20261201-0123456789AB";
    std::filesystem::rename(Failing.SearchRoot, Installation + "/game/versions/20261201-0123456789ab");
    Failing.SearchRoot = Installation + "/game/versions/20261201-0123456789ab";
    ZvkTestWriteFile(Installation + "/Halvorinth.exe", "");
    // Plays a launcher that doesn't start, which has a message of its own.
    Failing.StartProgram = [](const std::string&, const std::vector<std::string>&, const std::string&) { return false; };
    std::string Error;
    EXPECT_FALSE(Failing.RestartForUpdate(Error));
    EXPECT_EQ(Error, "Halvorinth couldn't be restarted. Close the game and open Halvorinth again to update.");
}

TEST(UpdateCheck, AServerRefusalNamesAnUpdateOnlyInItsOwnWords)
{
    // The exact words count, alone or followed by a full stop. Another letter case or an
    // exclamation mark makes it some other message.
    EXPECT_TRUE(ZvkIsUpdateRequiredMessage("Update required. Get 1.4.0."));
    EXPECT_TRUE(ZvkIsUpdateRequiredMessage("Update required"));
    EXPECT_FALSE(ZvkIsUpdateRequiredMessage("update required."));
    EXPECT_FALSE(ZvkIsUpdateRequiredMessage("Update required!"));
}
}
