// The update notice over the game's update check, asking a stand-in update
// channel on this machine.
#include "Game/Desktop/Public/Tests/ZvkWidgetLabel.h"
#include "Game/Desktop/Public/ZvkUpdateLayer.h"
#include "Game/Online/Public/ZvkUpdateNotices.h"
#include "Platform/Net/Tests/ZvkHttpsStandIn.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/Services/ZvkJson.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <chrono>
#include <thread>

namespace
{
std::string Base64(const std::string& Bytes)
{
    // Base64 gives 4 characters for each started group of 3 bytes, and EVP_EncodeBlock also writes
    // a closing NUL, hence the extra one. Ten bytes need 16 + 1.
    std::string Out(4 * ((Bytes.size() + 2) / 3) + 1, '\0');
    const int Length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(Out.data()), reinterpret_cast<const unsigned char*>(Bytes.data()),
                                       static_cast<int>(Bytes.size()));
    // The returned length leaves out the NUL, so this cuts it from the string.
    Out.resize(static_cast<size_t>(Length));
    return Out;
}

// The release document travels as text inside another document: the inner JSON is dumped, encoded
// as Base64 and put under "payload". The check must unwrap both layers to reach the version and
// the sequence.
std::string Release(const std::string& Version, int64_t Sequence)
{
    const hv::FZvkJson Inner{{"product", "halvorinth"}, {"platform", "win-x64"}, {"version", Version}, {"sequence", Sequence}};
    return hv::FZvkJson{{"payload", Base64(Inner.dump())}}.dump();
}

// Swaps the process-wide command line for one test and puts it back on leaving the scope, also
// when an ASSERT returns early.
struct FCommandLine
{
    // A member initializer runs before the constructor's body, so this holds the old arguments,
    // not the new ones.
    std::vector<std::string> Saved = hv::FZvkCommandLine::Arguments();
    explicit FCommandLine(std::vector<std::string> Arguments) { hv::FZvkCommandLine::SetArguments(std::move(Arguments)); }
    ~FCommandLine() { hv::FZvkCommandLine::SetArguments(Saved); }
};
}

TEST(UpdateChannelNotice, TheNoticeShowsForANewerReleaseOnlyAndAnAnswerThatIsNoneIsRefused)
{
    FZvkTestFolder Root;
    // The running copy: 1.2.0 as sequence 100, without a launcher.
    ZvkTestWriteFile(Root / "release.signed.json", Release("1.2.0", 100));
    // The channel's handler captures this by reference, so assigning it between cases changes the
    // next answer without a new server. It is declared before the channel and therefore outlives
    // it.
    std::string Served;
    FZvkHttpsStandIn Channel(
        Root / "unused.pem",
        [&](const std::string& Path, const std::string&) {
            return Path == "/channels/beta/win-x64.json" ? FZvkHttpsStandIn::FReply{200, Served, {}, -1, false}
                                                         : FZvkHttpsStandIn::FReply{404, "", {}, -1, false};
        },
        20.0, false);
    FCommandLine Line({"-ZvkUpdateHintUrl=" + Channel.BaseUrl() + "channels/beta/win-x64.json"});

    const struct
    {
        const char* Why;
        std::string Answer;
        bool bShown;
        // Empty when the answer is a well-formed release, whether or not that release is newer.
        // The "newer name" case shows that the sequence decides: 1.3.0 at 100 is no update for a
        // copy at 100. The damaged case cuts the envelope after 30 characters, inside its payload,
        // so it no longer parses.
        const char* Error;
    } Cases[] = {
        {"a newer release", Release("1.3.0", 101), true, ""},
        {"the same release", Release("1.2.0", 100), false, ""},
        {"an older release", Release("1.1.0", 99), false, ""},
        {"a newer name at no later place", Release("1.3.0", 100), false, ""},
        {"an answer that is no release", "{\"signature\": \"1.9.0\"}", false,
         "The update channel's answer was refused (not a release envelope); the check tries again later."},
        {"a damaged release", Release("1.3.0", 101).substr(0, 30), false,
         "The update channel's answer was refused (not a release envelope); the check tries again later."},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Why);
        Served = Case.Answer;
        FZvkUpdateCheckSettings Settings;
        Settings.SearchRoot = Root.Path;
        Settings.UpdateSite = "halvorinth.example";
        // A new check for each case, so the last case's answer or error can't end the wait below.
        // It is declared before the driver, whose layer points at it, and so is destroyed after
        // it.
        const std::unique_ptr<IZvkUpdateSource> Check = ZvkMakeUpdateNoticeSource(Settings);
        hv::UiDriver Driver;
        SZvkUpdateLayer::FArguments Arguments;
        Arguments.Source = Check.get();
        Driver.AddLayer(SZvkUpdateLayer::Make(std::move(Arguments)), 60);
        // The layer's own frames ask the channel and take its answer.
        const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Either a known release state or an error ends the wait. If neither comes within ten
        // seconds the loop gives up and the expectations below report it, so a silent channel
        // can't hang the test.
        while (Check->GetReleaseState() == IZvkUpdateSource::ReleaseUnknown && Check->GetCheckError().empty() &&
               std::chrono::steady_clock::now() < Deadline)
        {
            Driver.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // The last pass may only just have taken the answer; one more frame lets the widgets show
        // it.
        Driver.Frame();
        EXPECT_EQ(Check->GetCheckError(), Case.Error);
        EXPECT_EQ(Driver.IsShown("UpdateNotice"), Case.bShown);
        if (!Case.bShown)
            continue;
        EXPECT_EQ(Driver.TextOf("UpdateNoticeTitle"), "Halvorinth 1.3.0 is out");
        EXPECT_EQ(Driver.TextOf("UpdateNoticeLine"), "You have 1.2.0") << "a release without chunks to fetch names no size";
        EXPECT_EQ(Driver.TextOf("UpdateNoticeHint"), "This copy doesn't update itself. Get the new Halvorinth at halvorinth.example.");
        EXPECT_EQ(ZvkLabelOf(Driver, "UpdateNoticeLater"), "OK");
        EXPECT_FALSE(Driver.IsShown("UpdateNoticeRestart")) << "no launcher to restart into";
        ASSERT_TRUE(Driver.Click("UpdateNoticeLater"));
        EXPECT_FALSE(Driver.IsShown("UpdateNotice")) << "dismissed";
        // Dismissing stores the version that was dismissed, not a plain yes or no, so a later
        // release can bring the notice back.
        EXPECT_EQ(Check->GetDismissedVersion(), "1.3.0");
    }
}
