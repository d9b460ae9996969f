/*
 * Tests the host that decides whether a boot screen appears, in which mode, and what happens when
 * it ends. Each test builds a front end with its own profile folder and hooks that write their
 * calls into one list, so the order of chime, sign-in and settings can be checked. Time passes
 * only through the driver's frames. The mode comes from an override or from ui.json, which the
 * host also writes to, so several tests prepare that file first or read it afterwards.
 */
#include "Game/Desktop/Public/ZvkBootScreenHost.h"
#include "Platform/Public/Services/ZvkJson.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// A front end that is built, and what the boot screens asked of it.
struct FBootFrontEnd
{
    FZvkTestFolder Profile;
    hv::UiDriver Driver;
    std::vector<std::string> Calls;
    float Volume = 0.6f;
    // Host comes last because its initialiser uses Profile and its hooks point at Calls and
    // Volume. Members are built in order and destroyed in reverse, so those outlive the host.
    FZvkBootScreenHost Host{Profile.Path, Hooks()};

    FZvkBootHooks Hooks()
    {
        FZvkBootHooks Made;
        Made.BootInfo = [] { return FZvkBootInfo{7, "Ann", "00c0ffee", "Online"}; };
        // A built front end counts as ready, which lets a full screen end at 8 seconds instead of
        // waiting for the 12 second limit.
        Made.IsFrontEndBuilt = [] { return true; };
        Made.OpenSignIn = [this] { Calls.push_back("sign-in"); };
        Made.OpenStartupSettings = [this] { Calls.push_back("settings"); };
        Made.PlayStartupChime = [this](bool bFast) { Calls.push_back(bFast ? "chime fast" : "chime full"); };
        Made.GetVolume = [this] { return Volume; };
        Made.ApplyVolume = [this](float Value) { Volume = Value; };
        return Made;
    }
    void WriteUiJson(const std::string& Json) { ZvkTestWriteFile(Profile / "ui.json", Json); }
    // A file that cannot be parsed and one without the key both give false; the key is looked up
    // only after parsing has worked.
    bool StoredBootSeen() const
    {
        hv::FZvkJson Json;
        return hv::ZvkParseJson(ZvkTestReadFile(Profile / "ui.json"), Json) && Json.value("bootSeen", false);
    }
    void RunUntilFinished()
    {
        // The limit of 780 frames is 13 seconds at 60 frames a second, just past the longest a
        // boot screen runs, so a screen that never finishes fails the test instead of hanging it.
        for (int32_t Frame = 0; Frame < 60 * 13 && Host.GetScreen()->GetPhase() != EZvkBootPhase::Finished; ++Frame)
            Driver.Frame();
    }
};
}

TEST(BootScreenHost, AutoRunsFullOnceThenFastAndWritesThatItWasSeen)
{
    FBootFrontEnd FrontEnd;
    // The second setting has nothing to do with booting. It is there to show that writing bootSeen
    // keeps the rest of the file.
    FrontEnd.WriteUiJson(R"({"bootAnimation": "auto", "nameTone": "graphite"})");
    ASSERT_TRUE(FrontEnd.Host.Show(&FrontEnd.Driver.GetApp(), false, false, ""));
    EXPECT_EQ(FrontEnd.Host.GetScreen()->GetMode(), EZvkBootMode::Full);
    FrontEnd.RunUntilFinished();
    EXPECT_NEAR(FrontEnd.Host.GetScreen()->GetElapsed(), 8.0, 0.02) << "a built front end is ready, so a full screen ends at 8 s";
    EXPECT_EQ(FrontEnd.Calls, (std::vector<std::string>{"chime full", "sign-in"})) << "the chime came with the artwork, once";
    EXPECT_TRUE(FrontEnd.StoredBootSeen());
    EXPECT_NE(ZvkTestReadFile(FrontEnd.Profile / "ui.json").find("graphite"), std::string::npos);

    // The same host is used again, so the mode can only have changed through the bootSeen value it
    // stored after the first run.
    FrontEnd.Calls.clear();
    ASSERT_TRUE(FrontEnd.Host.Show(&FrontEnd.Driver.GetApp(), false, false, ""));
    EXPECT_EQ(FrontEnd.Host.GetScreen()->GetMode(), EZvkBootMode::Fast);
    FrontEnd.RunUntilFinished();
    EXPECT_NEAR(FrontEnd.Host.GetScreen()->GetElapsed(), 2.0, 0.02);
    EXPECT_EQ(FrontEnd.Calls, (std::vector<std::string>{"chime fast", "sign-in"})) << "a new boot screen plays the chime again";
}

TEST(BootScreenHost, ModeComesFromThePreviewOrTheSetting)
{
    // An override beats the setting, even "off", and both are read without regard to case. An
    // unknown override such as "sideways" gives the full screen and does not fall back to the
    // setting's "fast". Without an override, "off" shows nothing even though every case here is
    // forced.
    const struct
    {
        const char* Json;
        const char* Override;
        bool bShown;
        EZvkBootMode Mode;
    } Cases[] = {
        {R"({"bootAnimation": "off"})", "", false, EZvkBootMode::Off},
        {R"({"bootAnimation": "off"})", "full", true, EZvkBootMode::Full},
        {R"({"bootAnimation": "full"})", "FAST", true, EZvkBootMode::Fast},
        {R"({"bootAnimation": "full"})", "Fast", true, EZvkBootMode::Fast},
        {R"({"bootAnimation": "fast"})", "sideways", true, EZvkBootMode::Full},
        {R"({"bootAnimation": "auto", "bootSeen": true})", "", true, EZvkBootMode::Fast},
        {R"({"bootAnimation": "FAST"})", "", true, EZvkBootMode::Fast},
        {"", "", true, EZvkBootMode::Full},
    };
    for (const auto& Case : Cases)
    {
        FBootFrontEnd FrontEnd;
        // An empty Json stands for a first start: no ui.json is written at all.
        if (*Case.Json)
            FrontEnd.WriteUiJson(Case.Json);
        EXPECT_EQ(FrontEnd.Host.Show(&FrontEnd.Driver.GetApp(), true, false, Case.Override), Case.bShown) << Case.Json << " " << Case.Override;
        if (Case.bShown)
            EXPECT_EQ(FrontEnd.Host.GetScreen()->GetMode(), Case.Mode) << Case.Json << " " << Case.Override;
        else
            EXPECT_FALSE(FrontEnd.Host.GetScreen());
    }
}

TEST(BootScreenHost, OneAtATimeAndNotForUnattendedRuns)
{
    FBootFrontEnd FrontEnd;
    hv::UiApp& App = FrontEnd.Driver.GetApp();
    // Without an app there is nothing to show the screen in, and forcing does not help.
    EXPECT_FALSE(FrontEnd.Host.Show(nullptr, true, false, "full"));
    EXPECT_FALSE(FrontEnd.Host.Show(&App, false, true, "full")) << "an unattended run shows none unless forced";
    ASSERT_TRUE(FrontEnd.Host.Show(&App, true, true, "full"));
    // Keeping this pointer holds the first screen alive after the host has moved on, so it can
    // still be asked whether it was painted.
    const auto First = FrontEnd.Host.GetScreen();
    EXPECT_EQ(App.GetFocusedWidget(), First);
    // Five seconds is past the start of the artwork page at 4, so the chime has played by the time
    // Enter ends the screen.
    FrontEnd.Driver.Advance(5.0);
    EXPECT_FALSE(FrontEnd.Host.Show(&App, true, false, "fast")) << "refused while the first still runs, even forced";
    EXPECT_EQ(FrontEnd.Host.GetScreen(), First);

    FrontEnd.Driver.PressKey("Enter");
    EXPECT_TRUE(FrontEnd.Host.HasChimePlayed());
    ASSERT_TRUE(FrontEnd.Host.Show(&App, true, false, "fast"));
    EXPECT_NE(FrontEnd.Host.GetScreen(), First);
    EXPECT_FALSE(FrontEnd.Host.HasChimePlayed()) << "the new screen's chime is still to come";
    // The painted state belongs to a frame, so one has to run before the two screens are compared.
    FrontEnd.Driver.Frame();
    EXPECT_FALSE(First->WasPainted()) << "the finished one left the viewport";
    EXPECT_TRUE(FrontEnd.Host.GetScreen()->WasPainted());
}

TEST(BootScreenHost, AClickDuringTheSelfTestStillChimesAndSignsIn)
{
    FBootFrontEnd FrontEnd;
    ASSERT_TRUE(FrontEnd.Host.Show(&FrontEnd.Driver.GetApp(), true, false, "full"));
    FrontEnd.Driver.Advance(1.0);
    FrontEnd.Driver.ClickAt({100.0f, 100.0f});
    // The artwork page, which normally brings the chime, is never reached. The chime is made up
    // for at the end, hence after the sign-in and not before it.
    EXPECT_EQ(FrontEnd.Calls, (std::vector<std::string>{"sign-in", "chime full"}));
    // Another second must add no call, neither a second chime nor a second sign-in.
    FrontEnd.Driver.Advance(1.0);
    EXPECT_EQ(FrontEnd.Calls.size(), 2u);
}

TEST(BootScreenHost, MuteKeyTurnsTheVolumeOffAndBack)
{
    FBootFrontEnd FrontEnd;
    ASSERT_TRUE(FrontEnd.Host.Show(&FrontEnd.Driver.GetApp(), true, false, "full"));
    FrontEnd.Driver.Frame();
    FrontEnd.Driver.PressKey("M");
    EXPECT_FLOAT_EQ(FrontEnd.Volume, 0.0f);
    // The first press stored 0.6 before setting 0, and the second puts it back. Neither press ends
    // the screen, unlike other keys.
    FrontEnd.Driver.PressKey("M");
    EXPECT_FLOAT_EQ(FrontEnd.Volume, 0.6f) << "the volume before the first press comes back";
    EXPECT_EQ(FrontEnd.Host.GetScreen()->GetPhase(), EZvkBootPhase::Post);

    // Starting at zero, the first press already means turning the sound on.
    FBootFrontEnd Silent;
    Silent.Volume = 0.0f;
    ASSERT_TRUE(Silent.Host.Show(&Silent.Driver.GetApp(), true, false, "full"));
    Silent.Driver.Frame();
    Silent.Driver.PressKey("M");
    EXPECT_FLOAT_EQ(Silent.Volume, 0.8f) << "nothing remembered: the default volume";
}

TEST(BootScreenHost, F2SignsInBeforeOpeningTheSettings)
{
    FBootFrontEnd FrontEnd;
    ASSERT_TRUE(FrontEnd.Host.Show(&FrontEnd.Driver.GetApp(), true, false, "full"));
    FrontEnd.Driver.Frame();
    FrontEnd.Driver.PressKey("F2");
    // The settings open on top of a desktop that has to be signed in first, so they come last,
    // after the late chime.
    EXPECT_EQ(FrontEnd.Calls, (std::vector<std::string>{"sign-in", "chime full", "settings"}));
}

TEST(BootScreenHost, ADamagedUiJsonIsLeftAloneAndTheDesktopStillOpens)
{
    FBootFrontEnd FrontEnd;
    // The text breaks off before its closing brace. Its "fast" must not be used, since the file as
    // a whole cannot be read.
    const std::string Broken = R"({"bootAnimation": "fast", )";
    FrontEnd.WriteUiJson(Broken);
    ASSERT_TRUE(FrontEnd.Host.Show(&FrontEnd.Driver.GetApp(), false, false, ""));
    EXPECT_EQ(FrontEnd.Host.GetScreen()->GetMode(), EZvkBootMode::Full) << "nothing readable: the first-start default";
    FrontEnd.Driver.PressKey("Enter");
    EXPECT_EQ(FrontEnd.Calls, (std::vector<std::string>{"sign-in", "chime full"}));
    // Ending the screen tries to store bootSeen. With a file it cannot parse the host reports an
    // error and leaves every byte in place, so a player can still repair it.
    EXPECT_FALSE(FrontEnd.Host.GetSaveError().empty());
    EXPECT_EQ(ZvkTestReadFile(FrontEnd.Profile / "ui.json"), Broken);
}

TEST(BootScreenHost, TheLiveHostIsTheNewestOneStillAlive)
{
    const FZvkBootScreenHost* Before = FZvkBootScreenHost::GetLive();
    {
        // Held by pointer so that it can be destroyed before the younger Third, which plain scopes
        // would not allow.
        auto First = std::make_unique<FBootFrontEnd>();
        EXPECT_EQ(FZvkBootScreenHost::GetLive(), &First->Host);
        {
            FBootFrontEnd Second;
            EXPECT_EQ(FZvkBootScreenHost::GetLive(), &Second.Host);
        }
        // First is still alive here, yet the answer is null: when the newest host goes, the place
        // is not handed back to an older one.
        EXPECT_EQ(FZvkBootScreenHost::GetLive(), nullptr) << "a host gone is never handed out";
        auto Third = std::make_unique<FBootFrontEnd>();
        // First is no longer the live host, so its end must not clear the entry that now belongs
        // to Third.
        First.reset();
        EXPECT_EQ(FZvkBootScreenHost::GetLive(), &Third->Host) << "an older host going leaves the newest";
    }
    EXPECT_EQ(FZvkBootScreenHost::GetLive(), nullptr);
    (void)Before;
}
