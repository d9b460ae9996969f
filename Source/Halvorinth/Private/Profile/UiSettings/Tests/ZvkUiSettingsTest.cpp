/*
 * Pins down how UI settings are read from JSON and how FZvkUiSettings keeps them in ui.json. The
 * first tests parse text and compare the resulting data, including what happens to refused values.
 * The store tests work in a temporary folder: they take a copy from Current(), change it, save it
 * and compare both the file and the store. Two stores on one folder act as two running games,
 * where a save must write only what its own copy changed.
 */
#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"
#include "ZvkTestSupport.h"

#include "Platform/Public/Services/ZvkFileLock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace
{
FZvkUiSettingsData Read(const char* Text)
{
    hv::FZvkJson Json;
    // Invalid JSON in a case fails the test with its text instead of passing as a set of defaults.
    EXPECT_TRUE(hv::ZvkParseJson(Text, Json)) << Text;
    return ZvkUiSettingsFromJson(Json);
}
}

TEST(UiSettings, InterfaceFontAndNameToneKeepOnlyAcceptedValues)
{
    // An accepted font keeps its spelling, so "CLASSIC" stays in capitals, while an unknown name
    // or a number gives the default. A tone may have up to 32 characters: the case with 33 falls
    // back to "night" and the one with 32 is kept. A root that is not an object reads as all
    // defaults.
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
    // Each event tries another rule: a preset in the wrong case, a fractional volume, volumes
    // outside the range, a file name with a path, an extension in capitals, a name that yields no
    // entry and an entry that is not an object.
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
    // Only restore, pm and leave remain, under the keys 8, 0 and 5; "nothing" and the plain string
    // for click leave no entry.
    ASSERT_EQ(Sounds.Events.size(), 3u);
    const FZvkUiSoundEventSetting& Open = Sounds.Events.at(8);
    // Preset names are stored in lower case.
    EXPECT_EQ(Open.Preset, "shutter");
    // Volumes are rounded, 42.6 to 43, and held between 0 and 100, so 300 becomes 100 and -5
    // becomes 0.
    EXPECT_EQ(Open.Volume, 43);
    EXPECT_EQ(Open.File, "a.wav");
    const FZvkUiSoundEventSetting& Pm = Sounds.Events.at(0);
    EXPECT_EQ(Pm.Preset, "") << "a preset pm does not offer is dropped";
    EXPECT_EQ(Pm.Volume, 100);
    // A name that leads out of its folder is dropped, but the event keeps its volume.
    EXPECT_EQ(Pm.File, "");
    const FZvkUiSoundEventSetting& Leave = Sounds.Events.at(5);
    EXPECT_EQ(Leave.Preset, "custom");
    EXPECT_EQ(Leave.Volume, 0);
    EXPECT_EQ(Leave.File, "bye.WAV");
}

TEST(UiSettings, SwitchesTakeOnlyBooleansAndMuteHasThreeStates)
{
    const struct
    {
        const char* Json;
        bool bAnimate, bReduce, bTimestamps, bFovAdjust;
        // -1 means that the file gives no usable choice; 0 and 1 are the switch off and on. Unlike
        // the other switches, this one also takes the numbers 0 and 1.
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
std::string Joined(const std::vector<std::string>& Texts)
{
    std::string Out;
    // The separator goes in only once something has been written, so "a" and "b" give "a|b" and an
    // empty list gives an empty text.
    for (const std::string& Text : Texts)
        Out += (Out.empty() ? "" : "|") + Text;
    return Out;
}

// One key of the file, a value it accepts, one it refuses, and the field it
// fills shown as text.
struct FKeyCase
{
    const char* Key;
    const char* Good;
    const char* Bad;
    const char* GoodShown;
    // A function rather than a fixed text, so that the same reading can be applied to the defaults
    // for comparison.
    std::function<std::string(const FZvkUiSettingsData&)> Shown;
};

std::string Flag(bool bValue) { return bValue ? "true" : "false"; }

const std::vector<FKeyCase>& KeyCases()
{
    // A Good value has to differ from its field's default, or its round would pass even if the key
    // were ignored: animateWindows starts as true, so its Good is false. A Bad value must be valid
    // JSON, since Read expects the text to parse. The mute switch needs a text as its Bad, because
    // it takes 0 and 1.
    static const std::vector<FKeyCase> Cases = {
        {"recentEmoji", R"(["x", "y"])", R"("x")", "x|y", [](const FZvkUiSettingsData& D) { return Joined(D.RecentEmoji); }},
        {"animateWindows", "false", R"("false")", "false", [](const FZvkUiSettingsData& D) { return Flag(D.bAnimateWindows); }},
        {"reduceMotion", "true", "1", "true", [](const FZvkUiSettingsData& D) { return Flag(D.bReduceMotion); }},
        {"nameTone", R"("ember")", R"("")", "ember", [](const FZvkUiSettingsData& D) { return D.NameTone; }},
        {"wallpaper", "2", "2.5", "2", [](const FZvkUiSettingsData& D) { return std::to_string(D.Wallpaper); }},
        {"scoreboardHold", "false", "null", "false", [](const FZvkUiSettingsData& D) { return Flag(D.bScoreboardHold); }},
        {"scoreboardFitAll", "true", R"("yes")", "true", [](const FZvkUiSettingsData& D) { return Flag(D.bScoreboardFitAll); }},
        {"sessionQuickExpanded", "true", "[true]", "true", [](const FZvkUiSettingsData& D) { return Flag(D.bSessionQuickExpanded); }},
        {"sounds", R"({"on": false})", "[false]", "false", [](const FZvkUiSettingsData& D) { return Flag(D.Sounds.bOn); }},
        {"consoleTimestamps", "true", "{}", "true", [](const FZvkUiSettingsData& D) { return Flag(D.bConsoleTimestamps); }},
        {"fovAspectAdjust", "false", "0.0", "false", [](const FZvkUiSettingsData& D) { return Flag(D.bFovAspectAdjust); }},
        {"muteWhenUnfocused", "true", R"("on")", "1", [](const FZvkUiSettingsData& D) { return std::to_string(D.MuteWhenUnfocused); }},
        {"interfaceFont", R"("classic")", R"("comic")", "classic", [](const FZvkUiSettingsData& D) { return D.InterfaceFont; }},
    };
    return Cases;
}
}

TEST(UiSettings, EachKeyIsReadOnItsOwnAndARefusedValueKeepsOnlyThatDefault)
{
    const FZvkUiSettingsData Defaults;
    // Every key refused but one: that one is read, the others keep their
    // defaults. The last round refuses them all.
    for (size_t Taken = 0; Taken <= KeyCases().size(); ++Taken)
    {
        // With thirteen keys there are fourteen rounds; in the last, Taken is 13 and matches no
        // index.
        std::string Text = "{";
        for (size_t Index = 0; Index < KeyCases().size(); ++Index)
            Text += std::string(Index ? ", " : "") + "\"" + KeyCases()[Index].Key + "\": " +
                    (Index == Taken ? KeyCases()[Index].Good : KeyCases()[Index].Bad);
        Text += "}";
        const FZvkUiSettingsData Data = Read(Text.c_str());
        for (size_t Index = 0; Index < KeyCases().size(); ++Index)
        {
            const FKeyCase& Case = KeyCases()[Index];
            // Comparing the other fields with a fresh FZvkUiSettingsData shows that one refused
            // value does not disturb its neighbours.
            EXPECT_EQ(Case.Shown(Data), Index == Taken ? std::string(Case.GoodShown) : Case.Shown(Defaults)) << Case.Key << " in " << Text;
        }
    }
}

TEST(UiSettings, WallpaperAndRecentEmojiFollowTheirRules)
{
    // The upper bound applies before the fraction is dropped: 2.9 is above 2 and gives the default
    // 0, while 1.9 becomes 1. Text and booleans are not taken as numbers.
    const struct
    {
        const char* Json;
        int32_t Wallpaper;
    } Wallpapers[] = {
        {R"({"wallpaper": 2.9})", 0}, {R"({"wallpaper": 1.9})", 1}, {R"({"wallpaper": -0.5})", 0},
        {R"({"wallpaper": 2})", 2},   {R"({"wallpaper": 3})", 0},   {R"({"wallpaper": "1"})", 0},
        {R"({"wallpaper": true})", 0}, {R"({"wallpaper": 1e300})", 0},
    };
    for (const auto& Case : Wallpapers)
        EXPECT_EQ(Read(Case.Json).Wallpaper, Case.Wallpaper) << Case.Json;

    // One letter over the longest accepted entry, and exactly at it.
    const std::string Long(129, 'e'), Longest(128, 'f');
    // Four bytes, one character.
    const std::string Smile = "\xF0\x9F\x99\x82";
    // The list stops at eight entries, drops a repeat that differs only in case, and passes over
    // empty or overlong ones. An entry that is not a string empties the whole list if it is met
    // before the eighth is taken; after eight, the 7 in the ninth place does no harm.
    const struct
    {
        std::string Json;
        std::string Recent;
    } Emoji[] = {
        {R"({"recentEmoji": ["a","b","c","d","e","f","g","h","i","j"]})", "a|b|c|d|e|f|g|h"},
        {R"({"recentEmoji": ["q","Q","r"]})", "q|r"},
        {R"({"recentEmoji": ["a",")" + Long + R"(","b",""]})", "a|b"},
        {R"({"recentEmoji": [")" + Longest + R"("]})", Longest},
        {R"({"recentEmoji": ["a",{"b":1},"c"]})", ""},
        {R"({"recentEmoji": ["a","b","c","d","e","f","g","h",7]})", "a|b|c|d|e|f|g|h"},
        {R"({"recentEmoji": [")" + Smile + Smile + R"(", ")" + Smile + R"("]})", Smile + Smile + "|" + Smile},
    };
    for (const auto& Case : Emoji)
        EXPECT_EQ(Joined(Read(Case.Json.c_str()).RecentEmoji), Case.Recent) << Case.Json;
}

namespace
{
// Files compare without regard to the order of their keys.
nlohmann::json Unordered(const char* Json)
{
    // nlohmann::json sorts the keys of its objects, so two texts with the same members compare
    // equal in any order.
    return nlohmann::json::parse(Json);
}

// GoogleTest builds a new fixture for each test, so no test sees the ui.json of another.
class UiSettingsStore : public testing::Test
{
protected:
    nlohmann::json File() const
    {
        hv::FZvkJson Object;
        EXPECT_TRUE(hv::ZvkParseJson(ZvkTestReadFile(Folder / "ui.json"), Object));
        // The first parse proves that the program's own parser accepts what was saved; dumping and
        // parsing again gives the type that Unordered returns.
        return nlohmann::json::parse(Object.dump());
    }
    void WriteFile(const std::string& Text) const { ZvkTestWriteFile(Folder / "ui.json", Text); }

    FZvkTestFolder Folder;
};
}

TEST_F(UiSettingsStore, SaveWritesOnlyTheChangedKeysAndKeepsTheRest)
{
    // consoleHeight and someFutureKey are not changed through the settings data, so they show
    // whether a save keeps members it was not asked to change.
    WriteFile(R"({"consoleHeight": 0.5, "nameTone": "graphite", "someFutureKey": [1, 2]})");
    FZvkUiSettings Store(Folder.Path);
    FZvkUiSettingsData Data = Store.Current();
    EXPECT_EQ(Data.NameTone, "graphite");
    Data.bConsoleTimestamps = true;
    Data.MuteWhenUnfocused = 1;
    std::string Error;
    ASSERT_TRUE(Store.Save(Data, Error)) << Error;
    // The first save adds the version, and the mute switch is written as a boolean although the
    // data holds 1.
    EXPECT_EQ(File(), Unordered(R"({"consoleHeight": 0.5, "nameTone": "graphite", "someFutureKey": [1, 2],
                                          "consoleTimestamps": true, "muteWhenUnfocused": true, "version": 1})"));
    EXPECT_TRUE(Store.Current().bConsoleTimestamps);

    // Going back to -1 must remove the key, since a boolean in the file has no third state.
    Data.MuteWhenUnfocused = -1;
    Data.bAnimateWindows = false;
    ASSERT_TRUE(Store.Save(Data, Error)) << Error;
    EXPECT_EQ(File(), Unordered(R"({"consoleHeight": 0.5, "nameTone": "graphite", "someFutureKey": [1, 2],
                                          "consoleTimestamps": true, "animateWindows": false, "version": 1})"))
        << "an unset mute switch leaves the file";
}

TEST_F(UiSettingsStore, TwoGameInstancesKeepEachOthersChanges)
{
    FZvkUiSettings First(Folder.Path), Second(Folder.Path);
    // Both copies are taken before either save, so B still has bReduceMotion as false when Second
    // saves. Writing whole copies would undo First's change; comparing B with what Second had read
    // leaves that key alone.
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

TEST_F(UiSettingsStore, TheMotionChoicesAreTheCurrentOnesThroughReadsSavesAndReplaces)
{
    WriteFile(R"({"animateWindows": false})");
    FZvkUiSettings Store(Folder.Path), Other(Folder.Path);
    // MotionChoices must follow each way the store's data can change: the first read, Load and
    // Replace.
    const auto Expect = [&](bool bAnimate, bool bReduce, const char* When)
    {
        const FZvkUiMotionChoices Choices = Store.MotionChoices();
        EXPECT_EQ(Choices.bAnimateWindows, bAnimate) << When;
        EXPECT_EQ(Choices.bReduceMotion, bReduce) << When;
    };
    Expect(false, false, "the first read, from the file");
    FZvkUiSettingsData Theirs = Other.Current();
    Theirs.bReduceMotion = true;
    std::string Error;
    ASSERT_TRUE(Other.Save(Theirs, Error)) << Error;
    Expect(false, false, "another instance's save waits for this one's next read");
    ASSERT_TRUE(Store.Load());
    Expect(false, true, "read again");
    // This copy comes after Load, so it carries the other instance's bReduceMotion into Replace.
    FZvkUiSettingsData Mine = Store.Current();
    Mine.bAnimateWindows = true;
    Store.Replace(Mine);
    Expect(true, true, "replaced after the settings window saved");
}

TEST_F(UiSettingsStore, SoundsAreRewrittenUnderTheirCurrentKeysOnlyWhenTheyChange)
{
    // "toast" is read as event 6, whose current key in the file is "pb", so the spelling shows
    // whether the sounds were rewritten.
    WriteFile(R"({"version": 3, "sounds": {"on": true, "volumeCurve": "soft", "events": {"toast": {"preset": "triad"}}}})");
    FZvkUiSettings Store(Folder.Path);
    FZvkUiSettingsData Data = Store.Current();
    ASSERT_EQ(Data.Sounds.Events.at(6).Preset, "triad");
    // An entry equal to the event's default is no change.
    Data.Sounds.Events[10] = FZvkUiSoundEventSetting{"tick", 80, ""};
    // Gives the save something to write, so that the untouched sounds are a decision about that
    // key and not the result of a skipped save.
    Data.bReduceMotion = true;
    std::string Error;
    ASSERT_TRUE(Store.Save(Data, Error)) << Error;
    EXPECT_EQ(File()["sounds"], Unordered(R"({"on": true, "volumeCurve": "soft", "events": {"toast": {"preset": "triad"}}})"));
    EXPECT_EQ(File()["version"], 3) << "a later format's version stands";

    // A single changed member rewrites the sounds object: "toast" becomes "pb" with its volume
    // filled in, the default click entry is now written too, and the unknown volumeCurve stays.
    Data.Sounds.bDuck = false;
    ASSERT_TRUE(Store.Save(Data, Error)) << Error;
    EXPECT_EQ(File()["sounds"], Unordered(R"({"on": true, "duck": false, "startup": true, "volumeCurve": "soft",
        "events": {"pb": {"preset": "triad", "volume": 80}, "click": {"preset": "tick", "volume": 80}}})"));
}

TEST_F(UiSettingsStore, ADamagedFileIsKeptAsideAndReplacedByTheNextSave)
{
    // One text is cut off in the middle; the other two are valid JSON but not objects, and count
    // as damaged all the same.
    for (const char* Damaged : {"{\"consoleTimestamps\": tru", "[1, 2]", "\"text\""})
    {
        SCOPED_TRACE(Damaged);
        // A folder for each round, because the count of kept copies below would otherwise include
        // those of earlier rounds.
        FZvkTestFolder Own;
        ZvkTestWriteFile(Own / "ui.json", Damaged);
        FZvkUiSettings Store(Own.Path);
        // A marker text, to show that a successful Load does not write to Error.
        std::string Error = "untouched";
        EXPECT_TRUE(Store.Load(&Error)) << "a damaged file reads as the defaults";
        EXPECT_EQ(Error, "untouched");
        FZvkUiSettingsData Data = Store.Current();
        EXPECT_FALSE(Data.bConsoleTimestamps);
        Data.bConsoleTimestamps = true;
        ASSERT_TRUE(Store.Save(Data, Error)) << Error;
        EXPECT_TRUE(Store.Current().bConsoleTimestamps);

        hv::FZvkJson Written;
        ASSERT_TRUE(hv::ZvkParseJson(ZvkTestReadFile(Own / "ui.json"), Written));
        EXPECT_EQ(nlohmann::json::parse(Written.dump()), Unordered(R"({"version": 1, "consoleTimestamps": true})"));
        std::vector<std::string> Kept;
        for (const auto& Entry : std::filesystem::directory_iterator(Own.Path))
        {
            const std::string Name = Entry.path().filename().string();
            // The part between the prefix and ".bak" is left open, so the copy is found by both
            // ends of its name.
            if (Name.rfind("ui.json.corrupt-", 0) == 0 && Name.size() > 4 && Name.substr(Name.size() - 4) == ".bak")
                Kept.push_back(Entry.path().string());
        }
        ASSERT_EQ(Kept.size(), 1u);
        EXPECT_EQ(ZvkTestReadFile(Kept[0]), Damaged) << "the damaged bytes, as they were";

        // The notice has to name the kept copy, and taking it clears it.
        const std::string Notice = Store.TakeNotice();
        EXPECT_NE(Notice.find(Kept[0]), std::string::npos) << Notice;
        EXPECT_EQ(Store.TakeNotice(), "") << "said once";
        Data.bReduceMotion = true;
        ASSERT_TRUE(Store.Save(Data, Error)) << Error;
        EXPECT_EQ(Store.TakeNotice(), "") << "a file in good order leaves nothing to tell";
    }
}

TEST_F(UiSettingsStore, TheSizeLimitKeepsAFileFromBeingReadOrOutgrowingIt)
{
    // A string member fills the file to the size given.
    const auto FileOf = [](size_t Size) {
        // Head and Tail count toward Size, so the padding brings the file to exactly that many
        // bytes.
        const std::string Head = R"({"interfaceFont": "classic", "pad": ")", Tail = "\"}";
        return Head + std::string(Size - Head.size() - Tail.size(), 'p') + Tail;
    };
    // One byte over the limit. Unlike a damaged file, this one makes Load fail and is not set
    // aside.
    WriteFile(FileOf(65537));
    FZvkUiSettings Store(Folder.Path);
    std::string Error;
    EXPECT_FALSE(Store.Load(&Error));
    EXPECT_EQ(Error, "Cannot safely read " + (Folder / "ui.json") + " (file size is outside the supported limit).");
    FZvkUiSettingsData Data = Store.Current();
    EXPECT_EQ(Data.InterfaceFont, "xolonium") << "the defaults stand";
    Data.bReduceMotion = true;
    // The save reads the file before writing, so it fails with the same message and the large file
    // stays as it was.
    EXPECT_FALSE(Store.Save(Data, Error));
    EXPECT_EQ(Error, "Cannot safely read " + (Folder / "ui.json") + " (file size is outside the supported limit).");
    EXPECT_EQ(ZvkTestReadFile(Folder / "ui.json"), FileOf(65537));

    // Read at the limit; a change that would carry it past is refused.
    WriteFile(FileOf(65536));
    ASSERT_TRUE(Store.Load(&Error)) << Error;
    Data = Store.Current();
    EXPECT_EQ(Data.InterfaceFont, "classic");
    // The file is already full at 65536 bytes, so any added member would take it past the limit.
    Data.NameTone = "graphite";
    EXPECT_FALSE(Store.Save(Data, Error));
    EXPECT_EQ(Error, "The profile storage limit was reached. Existing history is retained; this change was not saved.");
    // After a refused save the store still shows the value it had before, not the one in Data.
    EXPECT_EQ(Store.Current().NameTone, "night");
    EXPECT_EQ(ZvkTestReadFile(Folder / "ui.json"), FileOf(65536));
}

TEST_F(UiSettingsStore, AFileHeldByAnotherWriterFailsTheSaveAndChangesNothing)
{
    WriteFile(R"({"reduceMotion": true})");
    FZvkUiSettings Store(Folder.Path);
    FZvkUiSettingsData Data = Store.Current();
    Data.bScoreboardHold = false;
    // A save needs the lock on ui.json.lock, so holding it here acts as another writer at work.
    hv::FZvkFileLock Other;
    ASSERT_TRUE(Other.TryAcquire(Folder / "ui.json.lock"));
    std::string Error;
    EXPECT_FALSE(Store.Save(Data, Error));
    EXPECT_EQ(Error, "The profile is being saved by another process, or " + Folder.Path + " is not writable. Try again.");
    EXPECT_TRUE(Store.Current().bScoreboardHold);
    EXPECT_EQ(ZvkTestReadFile(Folder / "ui.json"), R"({"reduceMotion": true})");

    Other.Release();
    // The same Data can be saved again: the failed attempt did not count its change as written.
    ASSERT_TRUE(Store.Save(Data, Error)) << Error;
    EXPECT_EQ(File(), Unordered(R"({"reduceMotion": true, "scoreboardHold": false, "version": 1})"));
}

TEST_F(UiSettingsStore, OnlyValuesTheReaderWouldTakeAreWritten)
{
    WriteFile(R"({"wallpaper": 1, "interfaceFont": "classic", "windowPositions": {"Win.Chat": {"x": 1, "y": 2}},
                  "bootAnimation": "fast", "autoSignIn": true})");
    FZvkUiSettings Store(Folder.Path);
    FZvkUiSettingsData Data = Store.Current();
    // Too long by eight characters. The writer shortens it to 32, since the reader would refuse a
    // longer tone outright.
    Data.NameTone = std::string(40, 'n');
    // The reader accepts neither this number nor the font below, so the file's own values have to
    // stay.
    Data.Wallpaper = 3;
    Data.InterfaceFont = "comic";
    // Eleven entries: without the empty and the overlong one nine are left, and the limit of eight
    // drops "i".
    Data.RecentEmoji = {"", "a", std::string(129, 'l'), "b", "c", "d", "e", "f", "g", "h", "i"};
    Data.bScoreboardFitAll = true;
    std::string Error;
    ASSERT_TRUE(Store.Save(Data, Error)) << Error;
    EXPECT_EQ(File(), Unordered((R"({"wallpaper": 1, "interfaceFont": "classic", "windowPositions": {"Win.Chat": {"x": 1, "y": 2}},
                                     "bootAnimation": "fast", "autoSignIn": true, "version": 1, "nameTone": ")" +
                                 std::string(32, 'n') + R"(", "recentEmoji": ["a", "b", "c", "d", "e", "f", "g", "h"],
                                     "scoreboardFitAll": true})")
                                    .c_str()))
        << "refused values leave the file's own, and keys of other writers stay";
    // Current() must return what a new read of the file would give, not the values passed to Save.
    const FZvkUiSettingsData Now = Store.Current();
    EXPECT_EQ(Now.NameTone, std::string(32, 'n')) << "the value is what was written";
    EXPECT_EQ(Now.Wallpaper, 1);
    EXPECT_EQ(Now.InterfaceFont, "classic");
    EXPECT_EQ(Now.RecentEmoji.size(), 8u);
}

TEST_F(UiSettingsStore, SavesOfTwoInstancesMergeKeyByKey)
{
    WriteFile(R"({"recentEmoji": ["a"], "wallpaper": 1})");
    FZvkUiSettings First(Folder.Path), Second(Folder.Path);
    // Each copy changes its own two fields and still holds old values for the other's, which the
    // second save must not write back.
    FZvkUiSettingsData A = First.Current(), B = Second.Current();
    A.bScoreboardHold = false;
    A.RecentEmoji = {"z", "a"};
    B.InterfaceFont = "classic";
    B.Wallpaper = 2;
    std::string Error;
    ASSERT_TRUE(First.Save(A, Error)) << Error;
    ASSERT_TRUE(Second.Save(B, Error)) << Error;
    EXPECT_EQ(File(), Unordered(R"({"recentEmoji": ["z", "a"], "wallpaper": 2, "scoreboardHold": false,
                                          "interfaceFont": "classic", "version": 1})"));
    // Second takes over First's changes as part of its own save, without a Load.
    const FZvkUiSettingsData Seen = Second.Current();
    EXPECT_FALSE(Seen.bScoreboardHold);
    EXPECT_EQ(Seen.RecentEmoji, (std::vector<std::string>{"z", "a"}));

    // The first instance never saw the wallpaper change: leaving its own
    // wallpaper alone keeps the other's.
    A.bSessionQuickExpanded = true;
    ASSERT_TRUE(First.Save(A, Error)) << Error;
    EXPECT_EQ(File()["wallpaper"], 2);
    EXPECT_EQ(File()["interfaceFont"], "classic");
}

TEST_F(UiSettingsStore, AWriterOutsideTheStoreIsTakenForItsOwnFolderOnly)
{
    FZvkUiSettings Store(Folder.Path);
    // Makes sure that the store has its values before the file changes behind it.
    EXPECT_FALSE(Store.Current().bConsoleTimestamps);
    WriteFile(R"({"consoleTimestamps": true})");
    // A change reported for another folder must not make the store read its file again.
    Store.TakeFileChanges(Folder.Path + "/elsewhere");
    EXPECT_FALSE(Store.Current().bConsoleTimestamps);
    // The extra "/./" means that folders are compared as paths, not as plain text.
    Store.TakeFileChanges(Folder.Path + "/./");
    EXPECT_TRUE(Store.Current().bConsoleTimestamps) << "the same folder, however it is written";
}
