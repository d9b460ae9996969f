/*
 * Checks how the switch gtk-enable-animations is read from settings.ini files and turned into the
 * answer that motion is to be reduced. The tests go from a single file to the choice between the
 * two GTK folders, then to a running engine, to a watch that keeps its answer between calls, and
 * to the lookup of the configuration folder. They write real files into test folders, and some
 * point environment variables elsewhere; the whole process shares those, so the old values have to
 * be put back.
 */
#include "Game/Desktop/Chrome/ZvkGtkAnimationSetting.h"
#include "Game/Desktop/Public/Tests/ZvkScopedConfigHome.h"
#include "Game/Desktop/Public/ZvkUiMotion.h"
#include "Platform/Public/World/ZvkEngineLoop.h"
#include "ZvkPawnTestFixture.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

TEST(GtkAnimationSetting, ReadsTheSwitchFromTheSettingsGroupOnly)
{
    const struct
    {
        const char* Case;
        // A std::string and not a plain literal, because the binary case holds zero bytes and
        // gives its length, 14, itself. The oversized case starts with a valid switch, so its
        // empty result shows that a file past the size limit is refused whole, not read in part.
        std::string Text;
        std::optional<bool> Expected;
    } Cases[] = {
        {"off", "[Settings]\ngtk-enable-animations=false\n", false},
        {"on", "[Settings]\ngtk-theme-name=Adwaita\ngtk-enable-animations=true\n", true},
        {"digits", "[Settings]\ngtk-enable-animations=0\n", false},
        {"spaces and CR LF", "  [Settings]\r\n  gtk-enable-animations = false \r\n", false},
        {"no final newline", "[Settings]\ngtk-enable-animations=false", false},
        {"the last line of the key wins", "[Settings]\ngtk-enable-animations=false\ngtk-enable-animations=true\n", true},
        {"a group met twice", "[Settings]\ngtk-enable-animations=true\n[Other]\n[Settings]\ngtk-enable-animations=false\n", false},
        {"another group", "[Other]\ngtk-enable-animations=false\n", std::nullopt},
        {"before any group", "gtk-enable-animations=false\n[Settings]\n", std::nullopt},
        {"commented out", "[Settings]\n# gtk-enable-animations=false\n", std::nullopt},
        {"a longer key", "[Settings]\ngtk-enable-animations-extra=false\n", std::nullopt},
        {"not a boolean", "[Settings]\ngtk-enable-animations=False\n", std::nullopt},
        {"no value", "[Settings]\ngtk-enable-animations\n", std::nullopt},
        {"empty", "", std::nullopt},
        {"binary bytes", std::string("\0\xff[Settings]\n\0", 14), std::nullopt},
        {"oversized", "[Settings]\ngtk-enable-animations=false\n#" + std::string(300 * 1024, 'x') + "\n", std::nullopt},
    };
    FZvkTestFolder Folder;
    for (const auto& Case : Cases)
    {
        // Each case overwrites the same file, which works because the reader keeps nothing between
        // calls.
        const std::string Path = Folder / "settings.ini";
        ZvkTestWriteFile(Path, Case.Text);
        EXPECT_EQ(ZvkReadGtkEnableAnimations(Path), Case.Expected) << Case.Case;
    }
    EXPECT_EQ(ZvkReadGtkEnableAnimations(Folder / "absent.ini"), std::nullopt);
    // Opening a folder as a stream may succeed on some platforms and fail only at the read; both
    // ways have to end in no value.
    std::filesystem::create_directories(Folder / "folder.ini");
    EXPECT_EQ(ZvkReadGtkEnableAnimations(Folder / "folder.ini"), std::nullopt) << "a folder is no file";
}

TEST(GtkAnimationSetting, TheSystemReducesMotionWhereGtkSwitchesAnimationsOff)
{
    const std::string Off = "[Settings]\ngtk-enable-animations=false\n";
    const std::string On = "[Settings]\ngtk-enable-animations=true\n";
    const std::string Silent = "[Settings]\ngtk-theme-name=Adwaita\n";
    const struct
    {
        const char* Case;
        // Without a value the file is not written at all, which differs from Silent, a file that
        // is there but lacks the key.
        std::optional<std::string> Gtk4, Gtk3;
        bool bReduces;
    } Cases[] = {
        {"no settings", std::nullopt, std::nullopt, false},
        {"gtk-3.0 off", std::nullopt, Off, true},
        {"gtk-4.0 off", Off, std::nullopt, true},
        {"gtk-4.0 on decides over gtk-3.0 off", On, Off, false},
        {"gtk-4.0 off decides over gtk-3.0 on", Off, On, true},
        {"gtk-4.0 silent leaves it to gtk-3.0", Silent, Off, true},
        {"both on", On, On, false},
    };
    for (const auto& Case : Cases)
    {
        // A new folder for each case, so that no settings file of the case before is left to
        // decide.
        FZvkTestFolder Config;
        if (Case.Gtk4)
            ZvkTestWriteFile(Config / "gtk-4.0/settings.ini", *Case.Gtk4);
        if (Case.Gtk3)
            ZvkTestWriteFile(Config / "gtk-3.0/settings.ini", *Case.Gtk3);
        EXPECT_EQ(ZvkGtkDisablesAnimations(Config.Path), Case.bReduces) << Case.Case;
        // The same files are now reached through the environment, so the lookup of the folder is
        // checked along with the reading.
        const FZvkScopedConfigHome Home(Config.Path);
        EXPECT_EQ(ZvkSystemReducesMotion(), Case.bReduces) << Case.Case << ", through XDG_CONFIG_HOME";
    }
    EXPECT_FALSE(ZvkGtkDisablesAnimations("")) << "no configuration folder";
}

// While one engine runs, the files are looked at once a tenth of a second
// at most: a change is seen on a frame a tenth of a second later. An engine
// started again, its frames counted anew, looks at once.
TEST_F(FZvkGameTest, WhileAnEngineRunsTheSystemsSettingIsFollowedWithinATenthOfASecond)
{
    const std::string Off = "[Settings]\ngtk-enable-animations=false\n";
    const std::string On = "[Settings]\ngtk-enable-animations=true\n";
    FZvkTestFolder Config;
    // Declared after Config and so destroyed before it: the environment stops pointing at the
    // folder before the folder's own object goes.
    const FZvkScopedConfigHome Home(Config.Path);
    const std::string Gtk3 = Config / "gtk-3.0/settings.ini";
    ZvkTestWriteFile(Gtk3, Off);
    hv::Engine Engine;
    // ASSERT_TRUE returns from the function it stands in, so the lambda must return void.
    const auto Start = [&Engine] {
        hv::EngineOptions Options;
        Options.StartupMapJson = ZvkStartupMapJson(ZvkFirstStepsMap);
        Options.GameModeClass = "/Script/Halvorinth.ZvkGameMode";
        Options.ViewportClientClass = "/Script/Halvorinth.ZvkGameViewportClient";
        std::string Error;
        ASSERT_TRUE(Engine.Start(Options, Error)) << Error;
    };
    Start();
    Engine.Tick(0.01f);
    EXPECT_TRUE(ZvkSystemReducesMotion()) << "a new engine looks at once";
    ZvkTestWriteFile(Gtk3, On);
    // Real time has to pass here, as the ticks only claim 0.01 seconds each; 150 ms leaves a
    // margin over the tenth of a second.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    Engine.Tick(0.01f);
    EXPECT_FALSE(ZvkSystemReducesMotion()) << "a frame a tenth of a second later";
    Engine.Tick(0.01f);
    Engine.Stop();

    ZvkTestWriteFile(Gtk3, Off);
    Start();
    // The last answer was false, so true without a single tick shows that the restarted engine did
    // not reuse it.
    EXPECT_TRUE(ZvkSystemReducesMotion()) << "started again";
    Engine.Stop();
}

TEST(GtkAnimationSetting, AWatchFollowsTheFilesAsTheyAppearChangeAndGo)
{
    FZvkTestFolder Config;
    FZvkTestFolder Other;
    const std::string Gtk3 = Config / "gtk-3.0/settings.ini";
    const std::string Gtk4 = Config / "gtk-4.0/settings.ini";
    // One watch serves the whole test, so each step depends on the state that the step before left
    // in it.
    FZvkGtkAnimationWatch Watch;
    EXPECT_FALSE(Watch.DisablesAnimations(Config.Path)) << "no settings yet";
    ZvkTestWriteFile(Gtk3, "[Settings]\ngtk-enable-animations=0\n");
    EXPECT_TRUE(Watch.DisablesAnimations(Config.Path)) << "a file that appears";
    // Of the same size: only the time of writing tells the change.
    ZvkTestWriteFile(Gtk3, "[Settings]\ngtk-enable-animations=1\n");
    // Two seconds on, so that the times differ even where the file system's clock is too coarse to
    // part two quick writes.
    std::filesystem::last_write_time(Gtk3, std::filesystem::last_write_time(Gtk3) + std::chrono::seconds(2));
    EXPECT_FALSE(Watch.DisablesAnimations(Config.Path)) << "a file rewritten";
    ZvkTestWriteFile(Gtk4, "[Settings]\ngtk-enable-animations=false\n");
    EXPECT_TRUE(Watch.DisablesAnimations(Config.Path)) << "the newer GTK's file decides";
    ZvkTestWriteFile(Other / "gtk-3.0/settings.ini", "[Settings]\ngtk-enable-animations=true\n");
    // The watch remembers one folder at a time, so a change of folder makes it read anew, here and
    // on the way back.
    EXPECT_FALSE(Watch.DisablesAnimations(Other.Path)) << "another folder";
    EXPECT_TRUE(Watch.DisablesAnimations(Config.Path)) << "back to the first folder";
    std::filesystem::remove(Gtk4);
    // With the gtk-4.0 file gone the gtk-3.0 one decides again, and it still says 1.
    EXPECT_FALSE(Watch.DisablesAnimations(Config.Path)) << "a file removed";
    EXPECT_FALSE(Watch.DisablesAnimations("")) << "no configuration folder";
}

TEST(GtkAnimationSetting, TheConfigurationFolderFollowsTheXdgRules)
{
    const struct
    {
        // A null pointer stands for a variable that is not set, which is kept apart from one set
        // to an empty string. An empty Expected means that no folder could be found.
        const char* ConfigHome;
        const char* Home;
        const char* Expected;
    } Cases[] = {
        {"/config/home", "/home/racer", "/config/home"},
        {nullptr, "/home/racer", "/home/racer/.config"},
        {"relative/config", "/home/racer", "/home/racer/.config"},
        {"", "/home/racer", "/home/racer/.config"},
        {nullptr, nullptr, ""},
        {nullptr, "relative", ""},
    };
    const auto Saved = [](const char* Name) -> std::optional<std::string> {
        // The value is copied at once, since a later setenv or unsetenv may invalidate the pointer
        // that getenv gave.
        const char* Value = std::getenv(Name);
        return Value ? std::optional<std::string>(Value) : std::nullopt;
    };
    const std::optional<std::string> ConfigBefore = Saved("XDG_CONFIG_HOME");
    const std::optional<std::string> HomeBefore = Saved("HOME");
    const auto Put = [](const char* Name, const char* Value) { Value ? setenv(Name, Value, 1) : unsetenv(Name); };
    for (const auto& Case : Cases)
    {
        Put("XDG_CONFIG_HOME", Case.ConfigHome);
        Put("HOME", Case.Home);
        EXPECT_EQ(ZvkUserConfigHome(), Case.Expected) << (Case.ConfigHome ? Case.ConfigHome : "(unset)");
    }
    // Reached after failed expectations too, as EXPECT_EQ does not leave the test. A variable that
    // was not set before is removed again, not left empty.
    Put("XDG_CONFIG_HOME", ConfigBefore ? ConfigBefore->c_str() : nullptr);
    Put("HOME", HomeBefore ? HomeBefore->c_str() : nullptr);
}
