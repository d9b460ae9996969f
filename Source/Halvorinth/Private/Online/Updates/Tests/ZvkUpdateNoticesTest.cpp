// The update check as the update notices read it.
#include "Game/Online/Public/ZvkUpdateNotices.h"
#include "Game/Online/Updates/ZvkUpdateState.h"
#include "Platform/Public/Services/ZvkJson.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

namespace
{
std::string Base64(const std::string& Bytes)
{
    // One character more than the encoded text, for the zero byte that EVP_EncodeBlock writes; the
    // resize drops it.
    std::string Out(4 * ((Bytes.size() + 2) / 3) + 1, '\0');
    const int Length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(Out.data()), reinterpret_cast<const unsigned char*>(Bytes.data()),
                                       static_cast<int>(Bytes.size()));
    Out.resize(static_cast<size_t>(Length));
    return Out;
}

// Builds a channel answer as the bytes ApplyCheckResult takes: the release as JSON, in base64,
// inside the payload field. Another product name gives an answer that must be refused.
std::vector<uint8_t> Answer(const std::string& Version, int64_t Sequence, const char* Product = "halvorinth")
{
    const hv::FZvkJson Inner{{"product", Product}, {"platform", "win-x64"}, {"version", Version}, {"sequence", Sequence}};
    const std::string Text = hv::FZvkJson{{"payload", Base64(Inner.dump())}}.dump();
    return {Text.begin(), Text.end()};
}
}

TEST(UpdateNotices, TheReleaseStateFollowsTheChannelAgainstTheRunningRelease)
{
    // The running release is 1.2.0 with sequence 10, and the state tells how it stands to the
    // channel: against sequence 20 it is the older one. A channel with a lower sequence, or with
    // another name at the same sequence, gives ReleaseOther.
    const struct
    {
        const char* Why;
        const char* Channel;
        int64_t Sequence;
        uint8_t State;
    } Cases[] = {
        {"a newer release", "1.3.0", 20, IZvkUpdateSource::ReleaseOlder},
        {"the same release", "1.2.0", 10, IZvkUpdateSource::ReleaseLatest},
        {"an older release", "1.1.0", 9, IZvkUpdateSource::ReleaseOther},
        {"another name, not later", "1.2.0-hotfix", 10, IZvkUpdateSource::ReleaseOther},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Why);
        FZvkUpdateState State;
        State.Clock = [] { return 5.0; };
        State.InstalledOverride = {"1.2.0", 10, {}, true};
        // Made before any answer arrives, to show that the source reads the state afresh at each
        // call. State is declared first and so outlives the source.
        const std::unique_ptr<IZvkUpdateSource> Notices = ZvkMakeUpdateNoticeSource(State);
        EXPECT_EQ(Notices->GetReleaseState(), IZvkUpdateSource::ReleaseUnknown) << "nothing is known before an answer";
        State.ApplyCheckResult(200, Answer(Case.Channel, Case.Sequence));
        EXPECT_EQ(Notices->GetReleaseState(), Case.State);
        EXPECT_EQ(Notices->GetLatestVersion(), Case.Channel);
        EXPECT_EQ(Notices->GetInstalledVersion(), "1.2.0");
        EXPECT_EQ(Notices->GetCheckError(), "");
    }
}

TEST(UpdateNotices, DismissingAndTheServersRefusalReachTheCheck)
{
    FZvkUpdateState State;
    State.Clock = [] { return 5.0; };
    State.InstalledOverride = {"1.2.0", 10, {}, true};
    const std::unique_ptr<IZvkUpdateSource> Notices = ZvkMakeUpdateNoticeSource(State);
    State.ApplyCheckResult(200, Answer("1.3.0", 20));
    // Checked first, because the notice's absence after the dismissal proves something only if it
    // was shown before.
    ASSERT_TRUE(State.ShouldShowNotice());
    Notices->DismissNotice();
    EXPECT_EQ(Notices->GetDismissedVersion(), "1.3.0");
    EXPECT_FALSE(State.ShouldShowNotice());

    EXPECT_FALSE(Notices->IsUpdateRequired());
    // Set directly in place of a server's refusal. The source must both see the flag and be able
    // to clear it in the state.
    State.bUpdateRequired = true;
    EXPECT_TRUE(Notices->IsUpdateRequired());
    Notices->ClearUpdateRequired();
    EXPECT_FALSE(State.bUpdateRequired);

    // InstalledOverride has an empty chunk list, so the size is unknown. -1 keeps that apart from
    // 0, which would mean nothing to download.
    EXPECT_EQ(Notices->GetDownloadSize(), -1) << "a running release without its chunk list cannot say";
    EXPECT_FALSE(Notices->QuitForUpdate()) << "the menu's own quit closes the game";
}

// An answer the check cannot take leaves what was known and says why.
TEST(UpdateNotices, AnAnswerThatIsNoReleaseIsRefusedWithASentence)
{
    // Valid JSON whose payload isn't base64, so the refusal names the payload.
    const std::string Text = "{\"payload\": \"%%%\"}";
    // A refused body is reported with the field at fault, a status other than 200 with its number,
    // and status 0 as no connection. The 503 row carries a valid release, so the status must be
    // judged before the body.
    const struct
    {
        const char* Why;
        int32_t Status;
        std::vector<uint8_t> Body;
        const char* Sentence;
    } Cases[] = {
        {"not a release",
         200,
         {Text.begin(), Text.end()},
         "The update channel's answer was refused (payload); the check tries again later."},
        {"another product", 200, Answer("9.0", 99, "other"),
         "The update channel's answer was refused (product); the check tries again later."},
        {"a version with a space", 200, Answer("9 0", 99),
         "The update channel's answer was refused (version); the check tries again later."},
        {"a server error", 503, Answer("9.0", 99), "The update channel answered HTTP 503; the check tries again later."},
        {"no answer", 0, {}, "The update channel could not be reached; the check tries again later."},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Why);
        FZvkUpdateState State;
        State.Clock = [] { return 5.0; };
        State.InstalledOverride = {"1.2.0", 10, {}, true};
        const std::unique_ptr<IZvkUpdateSource> Notices = ZvkMakeUpdateNoticeSource(State);
        // Gives the state a known release, 1.3.0, which the bad answer after it must not replace.
        State.ApplyCheckResult(200, Answer("1.3.0", 20));
        State.ApplyCheckResult(Case.Status, Case.Body);
        EXPECT_EQ(Notices->GetCheckError(), Case.Sentence);
        EXPECT_EQ(Notices->GetLatestVersion(), "1.3.0") << "the last good answer stands";
        EXPECT_EQ(Notices->GetReleaseState(), IZvkUpdateSource::ReleaseOlder);
        // A later release with a higher sequence, so this answer is accepted and ends the error.
        State.ApplyCheckResult(200, Answer("1.3.1", 21));
        EXPECT_EQ(Notices->GetCheckError(), "") << "a good answer clears the sentence";
    }
}

TEST(UpdateNotices, TheProjectVersionComesFromTheGameConfiguration)
{
    FZvkTestFolder Config;
    EXPECT_EQ(ZvkReadProjectVersion(Config.Path), "") << "no Game.ini";
    // The key appears twice, and 9.9 under [Game] comes first, so a reader that ignored sections
    // would return the wrong one.
    ZvkTestWriteFile(Config / "Game.ini",
                     "[Game]\nProjectVersion=9.9\n[/Script/EngineSettings.GeneralProjectSettings]\nProjectName=Halvorinth\n"
                     "ProjectVersion=1.4.2\n");
    EXPECT_EQ(ZvkReadProjectVersion(Config.Path), "1.4.2") << "only the project settings' key counts";
    ZvkTestWriteFile(Config / "Game.ini", "[/Script/EngineSettings.GeneralProjectSettings]\nthis line is no key\n");
    EXPECT_EQ(ZvkReadProjectVersion(Config.Path), "") << "a malformed file names no version";

    // A copy of its own runs as that version.
    ZvkTestWriteFile(Config / "Game.ini", "[/Script/EngineSettings.GeneralProjectSettings]\nProjectVersion=1.4.2\n");
    // The folder holds Game.ini but no release file, so the installed version can come only from
    // ProjectVersion. This form of ZvkMakeUpdateNoticeSource takes settings instead of an existing
    // state.
    FZvkUpdateCheckSettings Settings;
    Settings.ProjectVersion = ZvkReadProjectVersion(Config.Path);
    Settings.SearchRoot = Config.Path;
    EXPECT_EQ(ZvkMakeUpdateNoticeSource(Settings)->GetInstalledVersion(), "1.4.2");
}
