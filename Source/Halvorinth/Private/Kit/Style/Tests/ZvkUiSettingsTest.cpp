/*
 * Checks the interface settings in two stages: how JSON becomes a settings struct, and how a store
 * saves such a struct back to ui.json. Parsing judges values one by one, so a bad value falls back
 * to its default while its neighbours are kept. The store compares the data it is given with what
 * it last held and writes the differences into the current file, which lets unknown keys and the
 * changes of other writers survive. It refuses to save over a file it cannot parse.
 */
#include "Game/Kit/Public/ZvkUiSettings.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Goes through text, as a file would, so the cases can hold values of the wrong type. The EXPECT
// catches a typing error in a case, which would otherwise pass as defaults.
FZvkUiSettingsData Read(const char* Text)
{
    hv::FZvkJson Json;
    EXPECT_TRUE(hv::ZvkParseJson(Text, Json)) << Text;
    return ZvkUiSettingsFromJson(Json);
}
}

// The font must be a known name, in any case, and keeps its spelling. The tone is checked by type
// and length alone: 32 characters are kept, while 33 and the empty text fall back to "night". A
// root that is an array gives plain defaults.
TEST(UiSettings, InterfaceFontAndNameToneKeepOnlyAcceptedValues)
{
    const struct
    {
        const char* Json;
        const char* Font;
        const char* Tone;
    } Cases[] = {
        {R"({})", "xolonium", "night"},
        {R"({"interfaceFont": "CLASSIC", "nameTone": "graphite"})", "CLASSIC", "graphite"},
        {R"({"interfaceFont": "serif", "nameTone": ""})", "xolonium", "night"},
        {R"({"interfaceFont": 3, "nameTone": "abcdefghijabcdefghijabcdefghijabc"})", "xolonium", "night"},
        {R"({"nameTone": "abcdefghijabcdefghijabcdefghijab"})", "xolonium", "abcdefghijabcdefghijabcdefghijab"},
        {R"([1, 2])", "xolonium", "night"},
    };
    for (const auto& Case : Cases)
    {
        const FZvkUiSettingsData Data = Read(Case.Json);
        EXPECT_EQ(Data.InterfaceFont, Case.Font) << Case.Json;
        EXPECT_EQ(Data.NameTone, Case.Tone) << Case.Json;
    }
}

TEST(UiSettings, SoundEventsAreCheckedAgainstTheCatalogue)
{
    // Three of the five events survive: "nothing" is not an event name, and the "click" entry is
    // text instead of an object.
    const FZvkUiSettingsData Data = Read(R"({"sounds": {"on": false, "duck": "yes", "startup": false, "events": {
        "restore": {"preset": "Shutter", "volume": 42.6, "file": "a.wav"},
        "pm": {"preset": "siren", "volume": 300, "file": "../x.wav"},
        "leave": {"preset": "custom", "volume": -5, "file": "bye.WAV"},
        "nothing": {"preset": "none"},
        "click": "tick"}}})");
    const FZvkUiSoundSettings& Sounds = Data.Sounds;
    EXPECT_FALSE(Sounds.bOn);
    EXPECT_TRUE(Sounds.bDuck) << "a value of the wrong type keeps the default";
    EXPECT_FALSE(Sounds.bStartup);
    ASSERT_EQ(Sounds.Events.size(), 3u);
    // Events are stored by number, not by their key in the file: restore is 8, pm is 0 and leave
    // is 5. The preset is lowered to "shutter" and the volume rounded, 42.6 to 43.
    const FZvkUiSoundEventSetting& Open = Sounds.Events.at(8);
    EXPECT_EQ(Open.Preset, "shutter");
    EXPECT_EQ(Open.Volume, 43);
    EXPECT_EQ(Open.File, "a.wav");
    const FZvkUiSoundEventSetting& Pm = Sounds.Events.at(0);
    EXPECT_EQ(Pm.Preset, "") << "a preset pm does not offer is dropped";
    // Volumes are clamped to 0 to 100, so 300 becomes 100 here and -5 becomes 0 below. The file
    // name with a path in it is dropped, but the entry itself stays.
    EXPECT_EQ(Pm.Volume, 100);
    EXPECT_EQ(Pm.File, "");
    const FZvkUiSoundEventSetting& Leave = Sounds.Events.at(5);
    EXPECT_EQ(Leave.Preset, "custom");
    EXPECT_EQ(Leave.Volume, 0);
    EXPECT_EQ(Leave.File, "bye.WAV");
}

// Mute is -1 when unset, 0 for off and 1 for on. It alone also takes the numbers 0 and 1; for the
// other switches a number, a text or null leaves the default.
TEST(UiSettings, SwitchesTakeOnlyBooleansAndMuteHasThreeStates)
{
    const struct
    {
        const char* Json;
        bool bAnimate, bReduce, bTimestamps, bFovAdjust;
        int32_t Mute;
    } Cases[] = {
        {R"({})", true, false, false, true, -1},
        {R"({"animateWindows": false, "reduceMotion": true, "consoleTimestamps": true, "fovAspectAdjust": false,
             "muteWhenUnfocused": true})",
         false, true, true, false, 1},
        {R"({"animateWindows": 0, "reduceMotion": "true", "consoleTimestamps": 1, "fovAspectAdjust": null,
             "muteWhenUnfocused": false})",
         true, false, false, true, 0},
        // Files of earlier builds stored the mute switch as 0 or 1.
        {R"({"muteWhenUnfocused": 1})", true, false, false, true, 1},
        {R"({"muteWhenUnfocused": 0})", true, false, false, true, 0},
        {R"({"muteWhenUnfocused": 7})", true, false, false, true, -1},
        {R"({"muteWhenUnfocused": "yes"})", true, false, false, true, -1},
    };
    for (const auto& Case : Cases)
    {
        const FZvkUiSettingsData Data = Read(Case.Json);
        EXPECT_EQ(Data.bAnimateWindows, Case.bAnimate) << Case.Json;
        EXPECT_EQ(Data.bReduceMotion, Case.bReduce) << Case.Json;
        EXPECT_EQ(Data.bConsoleTimestamps, Case.bTimestamps) << Case.Json;
        EXPECT_EQ(Data.bFovAspectAdjust, Case.bFovAdjust) << Case.Json;
        EXPECT_EQ(Data.MuteWhenUnfocused, Case.Mute) << Case.Json;
    }
}

namespace
{
// Files compare without regard to the order of their keys.
nlohmann::json Unordered(const char* Json)
{
    return nlohmann::json::parse(Json);
}

// Gives each test its own folder, since gtest makes a new fixture object per test. WriteFile and
// File go past the store, so the tests see what is really on disk.
class UiSettingsStore : public testing::Test
{
protected:
    nlohmann::json File() const
    {
        hv::FZvkJson Object;
        EXPECT_TRUE(hv::ZvkParseJson(ZvkTestReadFile(Folder / "ui.json"), Object));
        // The trip through text gives the same JSON type as Unordered returns, so the two can be
        // compared with the order of keys left out.
        return nlohmann::json::parse(Object.dump());
    }
    void WriteFile(const std::string& Text) const { ZvkTestWriteFile(Folder / "ui.json", Text); }

    FZvkTestFolder Folder;
};
}

TEST_F(UiSettingsStore, SaveWritesOnlyTheChangedKeysAndKeepsTheRest)
{
    WriteFile(R"({"consoleHeight": 0.5, "nameTone": "graphite", "someFutureKey": [1, 2]})");
    FZvkUiSettings Store(Folder.Path);
    FZvkUiSettingsData Data = Store.Current();
    EXPECT_EQ(Data.NameTone, "graphite");
    Data.bConsoleTimestamps = true;
    Data.MuteWhenUnfocused = 1;
    std::string Error;
    ASSERT_TRUE(Store.Save(Data, Error)) << Error;
    // The default switches are not written, the version is added, and a mute value of 1 goes to
    // the file as true rather than as a number.
    EXPECT_EQ(File(), Unordered(R"({"consoleHeight": 0.5, "nameTone": "graphite", "someFutureKey": [1, 2],
                                          "consoleTimestamps": true, "muteWhenUnfocused": true, "version": 1})"));
    EXPECT_TRUE(Store.Current().bConsoleTimestamps);

    // Back to unset: the key has to be removed, because true or false would both be a choice. The
    // timestamps set by the first save stay.
    Data.MuteWhenUnfocused = -1;
    Data.bAnimateWindows = false;
    ASSERT_TRUE(Store.Save(Data, Error)) << Error;
    EXPECT_EQ(File(), Unordered(R"({"consoleHeight": 0.5, "nameTone": "graphite", "someFutureKey": [1, 2],
                                          "consoleTimestamps": true, "animateWindows": false, "version": 1})"))
        << "an unset mute switch leaves the file";
}

TEST_F(UiSettingsStore, TwoGameInstancesKeepEachOthersChanges)
{
    // Both stores load before either saves, so B still holds the old reduceMotion. That value
    // equals what Second loaded, so it is no change and does not undo the save of First.
    FZvkUiSettings First(Folder.Path), Second(Folder.Path);
    FZvkUiSettingsData A = First.Current();
    FZvkUiSettingsData B = Second.Current();
    A.bReduceMotion = true;
    B.bFovAspectAdjust = false;
    std::string Error;
    ASSERT_TRUE(First.Save(A, Error)) << Error;
    ASSERT_TRUE(Second.Save(B, Error)) << Error;
    EXPECT_EQ(File(), Unordered(R"({"reduceMotion": true, "fovAspectAdjust": false, "version": 1})"))
        << "an empty folder's first save: the version and the changed keys only";
    EXPECT_TRUE(Second.Current().bReduceMotion) << "a save takes what the other instance wrote";
    EXPECT_TRUE(First.Current().bFovAspectAdjust) << "the other instance's change waits for this one's next save";
}

TEST_F(UiSettingsStore, SoundsAreRewrittenUnderTheirCurrentKeysOnlyWhenTheyChange)
{
    WriteFile(R"({"version": 3, "sounds": {"on": true, "volumeCurve": "soft", "events": {"toast": {"preset": "triad"}}}})");
    FZvkUiSettings Store(Folder.Path);
    FZvkUiSettingsData Data = Store.Current();
    // The file's "toast" key is read as event 6, which the rewrite below stores as "pb".
    ASSERT_EQ(Data.Sounds.Events.at(6).Preset, "triad");
    // An entry equal to the event's default is no change.
    Data.Sounds.Events[10] = FZvkUiSoundEventSetting{"tick", 80, ""};
    Data.bReduceMotion = true;
    std::string Error;
    ASSERT_TRUE(Store.Save(Data, Error)) << Error;
    // Only reduceMotion changed, so the sounds block keeps its old key and gains no missing
    // fields.
    EXPECT_EQ(File()["sounds"], Unordered(R"({"on": true, "volumeCurve": "soft", "events": {"toast": {"preset": "triad"}}})"));
    EXPECT_EQ(File()["version"], 3) << "a later format's version stands";

    Data.Sounds.bDuck = false;
    ASSERT_TRUE(Store.Save(Data, Error)) << Error;
    // One changed switch rewrites the known part of the block: "toast" becomes "pb" with its
    // volume of 80 spelled out, startup appears, and the click entry held in memory is written
    // too. The unknown volumeCurve is carried over.
    EXPECT_EQ(File()["sounds"], Unordered(R"({"on": true, "duck": false, "startup": true, "volumeCurve": "soft",
        "events": {"pb": {"preset": "triad", "volume": 80}, "click": {"preset": "tick", "volume": 80}}})"));
}

TEST_F(UiSettingsStore, ADamagedFileIsNeverReplacedAndTheValueStays)
{
    WriteFile("{\"consoleTimestamps\": tru");
    FZvkUiSettings Store(Folder.Path);
    FZvkUiSettingsData Data = Store.Current();
    EXPECT_FALSE(Data.bConsoleTimestamps);
    Data.bConsoleTimestamps = true;
    std::string Error;
    EXPECT_FALSE(Store.Save(Data, Error));
    EXPECT_FALSE(Error.empty());
    // The store takes new values after a successful write, so a refused save leaves memory and
    // file as they were.
    EXPECT_FALSE(Store.Current().bConsoleTimestamps);
    EXPECT_EQ(ZvkTestReadFile(Folder / "ui.json"), "{\"consoleTimestamps\": tru");
}

TEST_F(UiSettingsStore, AWriterOutsideTheStoreIsTakenForItsOwnFolderOnly)
{
    FZvkUiSettings Store(Folder.Path);
    EXPECT_FALSE(Store.Current().bConsoleTimestamps);
    WriteFile(R"({"consoleTimestamps": true})");
    // Another folder's change must not make this store read its own file, even though that file
    // has changed by now.
    Store.TakeFileChanges(Folder.Path + "/elsewhere");
    EXPECT_FALSE(Store.Current().bConsoleTimestamps);
    Store.TakeFileChanges(Folder.Path + "/./");
    EXPECT_TRUE(Store.Current().bConsoleTimestamps) << "the same folder, however it is written";
}
