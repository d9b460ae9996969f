/*
 * Drives the profile store against real JSON files in a folder of its own: a test saves or plants
 * files, loads them, and compares both the preferences in memory and what is left on disk.
 * Settings are split over preferences.json, loadout.json and appearance.json, and a save concerns
 * just the files whose content changes, which is why so many cases pick a field by the file it
 * lives in. Started() gives a store whose files are already written, and Reloaded() gives another
 * store reading the same folder, so persistence can be told from memory. Error texts are compared
 * in full, so rewording one in the store means changing it here as well.
 */
#include "Game/Profile/Public/Binds/ZvkActions.h"
#include "Platform/Public/Services/ZvkFileLock.h"
#include "ZvkProfileStoreFixture.h"

#include <cstdlib>
#include <sys/stat.h>

namespace
{
const char* const Changed = "The profile changed in another game instance. Reload the profile before saving; no data was overwritten.";
// Expected after a start in an empty folder. A start that finds a damaged preferences.json must
// give no such hint.
const char* const CgazNotice = "CGaz strafe helper is on. Turn it off in Settings > HUD & camera > Strafehelper";

// Valid, but it names few settings, so the rest has to come from defaults. Its player and course
// differ from the defaults "Runner" and "hv_vector", which shows whether the file was really read.
const std::string ValidPreferences = R"({"version": 1, "player": "Ada", "movement": "SLICK", "lastCourse": "hv_aperture"})";
}

// Loading and creating files are separate steps: Load() fills the store with defaults and leaves
// the folder without JSON files, and WriteMissingFiles() creates them afterwards.
TEST_F(FZvkProfileStoreTest, FirstStartWithAnEmptyFolder)
{
    Store.Load();
    EXPECT_TRUE(Store.IsLoaded());
    EXPECT_TRUE(Store.GetPreferences().SameSettings(FZvkPreferences::MakeDefault()));
    EXPECT_EQ(Store.GetLastError(), "");
    EXPECT_EQ(Store.TakeRestartHints(), CgazNotice);
    EXPECT_EQ(Store.TakeRestartHints(), "") << "handed over once";
    EXPECT_EQ(Store.TakeNotices(), "");
    EXPECT_TRUE(NamesWith(".json").empty()) << "nothing is written before the front end asks";

    Store.WriteMissingFiles();
    EXPECT_TRUE(Exists("preferences.json"));
    EXPECT_TRUE(Exists("loadout.json"));
    EXPECT_FALSE(Exists("appearance.json")) << "the appearance did not change";
    EXPECT_EQ(Store.GetLastError(), "");

    // Deleting the file makes an idle second call visible: if the store looked for missing files
    // again, loadout.json would come back.
    std::filesystem::remove(PathOf("loadout.json"));
    Store.WriteMissingFiles();
    EXPECT_FALSE(Exists("loadout.json")) << "a second call does nothing";
}

TEST_F(FZvkProfileStoreTest, DefaultsWrittenAndReadBackAreEqual)
{
    // No Load() comes first in this test, so saving into an empty folder must not depend on one.
    ASSERT_TRUE(Store.Save(FZvkPreferences::MakeDefault())) << Store.GetLastError();
    const FZvkLocalProfile Back = Reloaded();
    EXPECT_EQ(Back.GetLastError(), "");
    EXPECT_TRUE(Back.GetPreferences().SameSettings(FZvkPreferences::MakeDefault()));
    EXPECT_TRUE(Back.GetPreferences().UseKeyTable) << "a file this program wrote holds its key table";
    EXPECT_EQ(Back.GetLastCourse(), "hv_vector");
}

// Changes values of many shapes, among them floats, integers, key bindings, name and value lists,
// colours and nested palettes, so that a field forgotten by the writer or by the reader shows up
// as a difference after the reload.
TEST_F(FZvkProfileStoreTest, ChangedValuesWrittenAndReadBackAreEqual)
{
    FZvkLocalProfile& Profile = Started();
    FZvkPreferences Value = Profile.GetPreferences();
    Value.player = "Ada";
    Value.movement = "FLUX";
    Value.lastCourse = "hv_aperture";
    Value.sensitivity = 3.3f;
    Value.volume = 0.35f;
    Value.frameLimit = 240;
    Value.ActionKeys.Set("Jump", hv::FZvkKey("C"));
    Value.ActionKeys.Set("Hook", hv::FZvkKey("Q"));
    Value.aliases = {{"flip", "cg_thirdperson !"}};
    Value.vars = {{"note", "say hi"}};
    Value.gamma = 1.3f;
    Value.camera = 1;
    Value.classicActiveColor = {0x12, 0xab, 0x00, 90};
    Value.classicLines = 1023;
    Value.strafeHelperDesign = 0;
    Value.movementWeapons = "RLFJ";
    Value.weaponPosition.Overrides["rocket"] = {1.5, -2, 3};
    Value.suitColor = "0ff";
    Value.character = "android";
    // The active colours belong to the chosen character. With "android" set above, the save files
    // them into androidPalette, so "112233" comes back as its current fabric colour.
    Value.ActiveSurfaceColors = {"112233", "default", "abcdef"};
    Value.circuitPalette.Saved[0] = FZvkSurfaceColors{"010203", "default", "default"};
    Value.q3RocketSkin = "ember";
    ASSERT_TRUE(Profile.Save(Value)) << Profile.GetLastError();
    EXPECT_EQ(Profile.GetPreferences().ActionKeys.KeyOf("Jump").GetName(), "C");

    const FZvkLocalProfile Back = Reloaded();
    EXPECT_EQ(Back.GetLastError(), "");
    // The reference is what the store holds after the save, not Value, because saving itself fills
    // in the character's palette.
    EXPECT_TRUE(Back.GetPreferences().SameSettings(Profile.GetPreferences()));
    EXPECT_EQ(Back.GetPreferences().androidPalette.Current.fabric, "112233") << "saved into the android's palette";
    EXPECT_EQ(Back.GetLastCourse(), "hv_aperture");
}

// A German locale prints decimals with a comma. A number formatted through the process locale
// would become 0,75, which JSON cannot hold as one number.
TEST_F(FZvkProfileStoreTest, NumbersDoNotDependOnTheProcessLocale)
{
    FZvkTestLocale German("de_DE.UTF-8");
    if (!German.bActive)
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    FZvkPreferences Value = FZvkPreferences::MakeDefault();
    Value.musicVolume = 0.75f;
    ASSERT_TRUE(Store.Save(Value)) << Store.GetLastError();
    // The comma after the number is part of the match, so the float must be written in its short
    // form. 0.8f widened to a double would print as 0.800000011920929 and not be found.
    EXPECT_NE(Read("preferences.json").find("\"volume\": 0.8,"), std::string::npos);
    EXPECT_NE(Read("loadout.json").find("\"musicVolume\": 0.75,"), std::string::npos);
    EXPECT_EQ(Reloaded().GetPreferences().musicVolume, 0.75f);
}

// A save merges the known values into what the file already held instead of writing a fresh
// object. Unknown keys must therefore survive at the top level and inside keys, classicLines and
// weaponPosition; otherwise an older program would strip a newer one's data with its first save.
TEST_F(FZvkProfileStoreTest, UnknownKeysOfANewerFileSurviveASave)
{
    Write("preferences.json", ValidPreferences);
    // keyLayout 4 is above the 2 that the migration writes, so this file must be neither migrated
    // nor have its number lowered.
    Write("loadout.json", R"({"version": 5, "keyLayout": 4, "future": {"nested": [1, 2]}, "keys": {"Gun": "K", "Jetpack": "J"},
        "classicLines": {"Halo": true}, "weaponPosition": {"all": {"x": 1, "y": 2, "z": 3, "w": 4}, "tilt": 7}})");
    Store.Load();
    ASSERT_EQ(Store.GetLastError(), "");
    EXPECT_EQ(Store.GetPreferences().ActionKeys.KeyOf("Gun").GetName(), "K");
    FZvkPreferences Value = Store.GetPreferences();
    // showFPS is stored in loadout.json, so this edit forces the file to be rewritten. Without a
    // change it would stay untouched and the checks below would prove nothing.
    Value.showFPS = true;
    ASSERT_TRUE(Store.Save(Value)) << Store.GetLastError();

    const hv::FZvkJson Loadout = ReadJson("loadout.json");
    EXPECT_EQ(Loadout["version"], 5);
    EXPECT_EQ(Loadout["keyLayout"], 4);
    EXPECT_EQ(Loadout["future"], hv::FZvkJson::parse(R"({"nested": [1, 2]})"));
    EXPECT_EQ(Loadout["keys"]["Jetpack"], "J");
    EXPECT_EQ(Loadout["keys"]["Gun"], "K");
    EXPECT_EQ(Loadout["classicLines"]["Halo"], true);
    EXPECT_EQ(Loadout["weaponPosition"]["tilt"], 7);
    EXPECT_EQ(Loadout["weaponPosition"]["all"]["w"], 4);
    EXPECT_EQ(Loadout["showFPS"], true);
}

// A loadout with keyLayout 1 starts the migration inside Load(), which saves its result at once.
// The files are checked without any call to Save() in between.
TEST_F(FZvkProfileStoreTest, OldKeyLayoutIsMigratedAndBothFilesRewritten)
{
    Write("preferences.json", ValidPreferences);
    Write("loadout.json", R"({"version": 1, "keyLayout": 1})");
    Store.Load();
    EXPECT_EQ(Store.GetLastError(), "");
    const FZvkPreferences& Value = Store.GetPreferences();
    EXPECT_EQ(Value.ActionKeys.KeyOf("Restart").GetName(), "Z");
    EXPECT_EQ(Value.ActionKeys.KeyOf("Rocket").GetName(), "Two");
    EXPECT_EQ(Value.ActionKeys.KeyOf("Plasma").GetName(), "Three");
    EXPECT_EQ(Value.ActionKeys.KeyOf("Grenade").GetName(), "Four");
    // The plasma 8 of this notice is the key of the separate action "Q3Plasma", which the
    // process-wide test also expects on 8. The action "Plasma" moved to Three.
    EXPECT_EQ(Store.TakeNotices(), "New keys: Restart Z \u00B7 rocket 5 \u00B7 plasma 8. See Settings > Controls");
    EXPECT_EQ(Store.GetRestartHintsLeft(), 3);
    EXPECT_EQ(ReadJson("loadout.json")["keyLayout"], 2);
    EXPECT_EQ(ReadJson("loadout.json")["restartHints"], 3);
    EXPECT_EQ(ReadJson("preferences.json")["keys"]["Restart"], "Z");

    // The stored keyLayout is now 2, so this load takes the bindings and the hint count from the
    // files instead of setting them anew.
    FZvkLocalProfile Next = Reloaded();
    EXPECT_EQ(Next.TakeNotices(), "") << "the next load no longer migrates";
    EXPECT_EQ(Next.GetPreferences().ActionKeys.KeyOf("Restart").GetName(), "Z");
    EXPECT_EQ(Next.GetRestartHintsLeft(), 3);
}

TEST_F(FZvkProfileStoreTest, RestartHintsAndSeenNoticesFromLoadout)
{
    struct FCase
    {
        const char* Hints;
        const char* RestartKey;
        int32_t Expected;
    };
    // The count is cut to a whole number and held between 0 and 3: 2.9 gives 2, -5 gives 0, 250
    // gives 3. A string gives 0 even when it spells a number. In the last row the 3 is valid, but
    // Restart sits on Q instead of Z, so no hints are left.
    for (const FCase& Case : {FCase{"2.9", "Z", 2}, {"-5", "Z", 0}, {"250", "Z", 3}, {"\"3\"", "Z", 0}, {"3", "Q", 0}})
    {
        Write("preferences.json", std::string(R"({"version": 1, "keys": {"Forward": "W", "Back": "S", "Left": "A", "Right": "D",
            "Jump": "SpaceBar", "Crouch": "LeftControl", "Restart": ")") + Case.RestartKey + "\"}}");
        // keyLayout 2 keeps the migration out of the way, which would otherwise set the count to 3
        // by itself.
        Write("loadout.json", std::string(R"({"keyLayout": 2, "restartHints": )") + Case.Hints + "}");
        Store.Load();
        EXPECT_EQ(Store.GetRestartHintsLeft(), Case.Expected) << Case.Hints << " " << Case.RestartKey;
    }
    // The last row left a count of 0, so there is nothing to use up.
    EXPECT_FALSE(Store.ConsumeCountedHint());

    // The list opens with an id of 65 characters and closes with a number. Neither is kept, and
    // the long id takes up no place: the 64 ids that fit are notice0 to notice63, and notice64 is
    // the first one left out.
    std::string Ids = "\"" + std::string(65, 'n') + "\"";
    for (int Index = 0; Index < 100; ++Index)
        Ids += ", \"notice" + std::to_string(Index) + "\"";
    Write("loadout.json", R"({"keyLayout": 2, "restartHints": 2, "seenNotices": [)" + Ids + ", 7]}");
    Write("preferences.json", ValidPreferences);
    Store.Load();
    EXPECT_EQ(Store.GetSeenNotices().size(), 64u);
    EXPECT_TRUE(Store.GetSeenNotices().contains("notice0"));
    EXPECT_TRUE(Store.GetSeenNotices().contains("NOTICE63")) << "ids compare ignoring case";
    EXPECT_FALSE(Store.GetSeenNotices().contains("notice64"));
    // A successful call uses up one hint, so the stored 2 allows two calls and the third fails.
    EXPECT_TRUE(Store.ConsumeCountedHint());
    EXPECT_TRUE(Store.ConsumeCountedHint());
    EXPECT_FALSE(Store.ConsumeCountedHint());
}

// True means that the id was newly recorded. An id already known in other letter case, an empty id
// and one of 65 characters are refused.
TEST_F(FZvkProfileStoreTest, MarkNoticeSeenReachesLoadout)
{
    FZvkLocalProfile& Profile = Started();
    EXPECT_TRUE(Profile.MarkNoticeSeen("zeta"));
    EXPECT_TRUE(Profile.MarkNoticeSeen("Alpha"));
    EXPECT_FALSE(Profile.MarkNoticeSeen("ALPHA"));
    EXPECT_FALSE(Profile.MarkNoticeSeen(""));
    EXPECT_FALSE(Profile.MarkNoticeSeen(std::string(65, 'x')));
    // No Save() was called: marking a notice writes loadout.json by itself. The list is in sorted
    // order, not in the order of marking.
    EXPECT_EQ(ReadJson("loadout.json")["seenNotices"], hv::FZvkJson::parse(R"(["Alpha", "zeta"])"));
    EXPECT_EQ(Reloaded().GetSeenNotices().size(), 2u);
}

TEST_F(FZvkProfileStoreTest, OnlyTheFilesThatChangeAreWritten)
{
    FZvkLocalProfile& Profile = Started();
    const std::string Loadout = Read("loadout.json");
    FZvkPreferences Value = Profile.GetPreferences();
    Value.suitColor = "0f0";
    ASSERT_TRUE(Profile.Save(Value)) << Profile.GetLastError();
    ASSERT_TRUE(Exists("appearance.json"));
    EXPECT_EQ(ReadJson("appearance.json")["suitColor"], "0f0");
    EXPECT_EQ(ReadJson("appearance.json")["version"], 1);
    EXPECT_EQ(Read("loadout.json"), Loadout) << "a suit colour is no loadout value";

    // Removed behind the store's back: an unchanged file is not written again.
    std::filesystem::remove(PathOf("appearance.json"));
    std::filesystem::remove(PathOf("loadout.json"));
    // fov lives in preferences.json, so the save has no reason to look at the two removed files,
    // and their absence must not count as a conflict.
    Value.fov = 110;
    ASSERT_TRUE(Profile.Save(Value)) << Profile.GetLastError();
    EXPECT_FALSE(Exists("appearance.json"));
    EXPECT_FALSE(Exists("loadout.json"));
    EXPECT_EQ(ReadJson("preferences.json")["fov"], 110);
}

// Notice ids ignore letter case, but command text must not. A change check that folded case would
// take "say Hello" and "say hello" for equal and skip the write.
TEST_F(FZvkProfileStoreTest, ALetterCaseChangeIsAChange)
{
    Started();
    // A store read back from written files uses its key table, which the edits of keyTable below
    // rely on.
    FZvkLocalProfile Profile = Reloaded();
    ASSERT_TRUE(Profile.GetPreferences().UseKeyTable);
    FZvkPreferences Value = Profile.GetPreferences();
    Value.aliases = {{"greet", "say Hello"}};
    Value.keyTable.push_back({hv::FZvkKey("K"), "say Hi"});
    ASSERT_TRUE(Profile.Save(Value)) << Profile.GetLastError();

    // Taken from the store again, where the K bind just added is still the last entry of the
    // table. From here on nothing but the case of two commands differs.
    Value = Profile.GetPreferences();
    Value.aliases[0].Value = "say hello";
    Value.keyTable.back().Command = "say hi";
    ASSERT_TRUE(Profile.Save(Value)) << Profile.GetLastError();
    const hv::FZvkJson Loadout = ReadJson("loadout.json");
    EXPECT_EQ(Loadout["aliases"], hv::FZvkJson::parse(R"([["greet", "say hello"]])"));
    EXPECT_EQ(Loadout["keyTable"].back(), hv::FZvkJson::parse(R"(["K", "say hi"])"));

    const FZvkLocalProfile Back = Reloaded();
    EXPECT_EQ(Back.GetPreferences().aliases, (std::vector<FZvkNameValue>{{"greet", "say hello"}}));
    EXPECT_EQ(Back.GetPreferences().FindCommandBind(hv::FZvkKey("K"))->Command, "say hi");
}

TEST_F(FZvkProfileStoreTest, AnUnreadableAppearanceBlocksOnlyAppearanceChanges)
{
    Started();
    // One byte more than 64 KiB, which is refused for its size alone. The content is never judged,
    // so this is a failed read and not a damaged file.
    Write("appearance.json", std::string(65537, ' '));
    FZvkLocalProfile Profile = Reloaded();
    EXPECT_EQ(Profile.GetLastError(), "") << "read failures of appearance.json only show when a save needs the file";

    FZvkPreferences Value = Profile.GetPreferences();
    // showFPS goes to loadout.json, so this save passes; the suit colour after it needs
    // appearance.json and is refused. The large file has to stay as it is, since its content was
    // never taken in and replacing it would lose it.
    Value.showFPS = true;
    ASSERT_TRUE(Profile.Save(Value)) << Profile.GetLastError();
    Value.suitColor = "fff";
    EXPECT_FALSE(Profile.Save(Value));
    EXPECT_EQ(Profile.GetLastError(),
              "Cannot safely read " + PathOf("appearance.json") + " (file size is outside the supported limit).");
    EXPECT_EQ(Read("appearance.json").size(), 65537u);
}

TEST_F(FZvkProfileStoreTest, AnUnreadableLoadoutBlocksOnlyLoadoutChanges)
{
    Started();
    Write("loadout.json", std::string(65537, ' '));
    FZvkLocalProfile Profile = Reloaded();
    FZvkPreferences Value = Profile.GetPreferences();
    // fov needs preferences.json alone and can be saved. Aliases belong to loadout.json, and
    // writing them would put defaults in place of settings that could not be read.
    Value.fov = 120;
    ASSERT_TRUE(Profile.Save(Value)) << Profile.GetLastError();
    Value.aliases = {{"flip", "cg_thirdperson !"}};
    EXPECT_FALSE(Profile.Save(Value));
    EXPECT_EQ(Profile.GetLastError(), "Cannot safely read " + PathOf("loadout.json") + " (file size is outside the supported limit).");
    EXPECT_EQ(Read("loadout.json").size(), 65537u);
}

TEST_F(FZvkProfileStoreTest, AFileAnotherInstanceReplacedIsNotOverwritten)
{
    FZvkLocalProfile& Profile = Started();
    // Stands for the other instance: the file changes after this store last wrote it, so the state
    // the store remembers no longer matches the disk.
    Write("preferences.json", ValidPreferences);
    const std::string Loadout = Read("loadout.json");
    FZvkPreferences Value = Profile.GetPreferences();
    // The three edits belong to appearance.json, loadout.json and preferences.json in turn. Just
    // the last is in conflict, yet none may be written, or the disk would hold half of a save.
    Value.suitColor = "fff";
    Value.showFPS = true;
    Value.fov = 90;
    EXPECT_FALSE(Profile.Save(Value));
    EXPECT_EQ(Profile.GetLastError(), Changed);
    EXPECT_EQ(Read("preferences.json"), ValidPreferences);
    EXPECT_EQ(Read("loadout.json"), Loadout);
    EXPECT_FALSE(Exists("appearance.json"));
    EXPECT_TRUE(NamesWith(".tmp-").empty());
}

TEST_F(FZvkProfileStoreTest, ALaterFileThatCannotBePreparedStopsTheGroupBeforeAnyReplacement)
{
    FZvkLocalProfile& Profile = Started();
    const std::string Preferences = Read("preferences.json");
    const std::string Loadout = Read("loadout.json");
    // Holding the target's ".lock" file keeps the store from preparing loadout.json, even though
    // the holder is in the same process. preferences.json is free, so it would be replaced if the
    // store did not prepare the whole group first.
    hv::FZvkFileLock OtherInstance;
    ASSERT_TRUE(OtherInstance.TryAcquire(PathOf("loadout.json.lock")));
    FZvkPreferences Value = Profile.GetPreferences();
    Value.fov = 90;
    Value.showFPS = true;
    Value.suitColor = "fff";
    EXPECT_FALSE(Profile.Save(Value));
    EXPECT_EQ(Profile.GetLastError(), "The profile is being saved by another process, or " + Profile.GetProfileFolder() + " is not writable. Try again.");
    EXPECT_EQ(Read("preferences.json"), Preferences);
    EXPECT_EQ(Read("loadout.json"), Loadout);
    EXPECT_FALSE(Exists("appearance.json"));
    EXPECT_TRUE(NamesWith(".tmp-").empty());
    // A failed save leaves the memory alone too: fov is still 100, not the 90 that was asked for.
    EXPECT_EQ(Profile.GetPreferences().fov, 100.0f);

    // The same values go through once the lock is free, so the failed attempt left no lock or
    // outdated file state behind in the store.
    OtherInstance.Release();
    EXPECT_TRUE(Profile.Save(Value)) << Profile.GetLastError();
}

TEST_F(FZvkProfileStoreTest, DamagedPreferencesAreBackedUpAndReplacedByTheNextSave)
{
    // This is well-formed JSON. It counts as damaged because preferences.json is refused at
    // version 2, unlike loadout.json, where version 5 is accepted above.
    const std::string Damaged = R"({"version": 2, "player": "Old"})";
    Write("preferences.json", Damaged);
    Store.Load();
    const std::vector<std::string> Backups = NamesWith(".corrupt-");
    ASSERT_EQ(Backups.size(), 1u);
    EXPECT_TRUE(Backups[0].ends_with(".bak"));
    EXPECT_EQ(Read(Backups[0]), Damaged);
    EXPECT_EQ(Read("preferences.json"), Damaged) << "kept until new data is saved";
    EXPECT_EQ(Store.GetLastError(), PathOf("preferences.json") + " was malformed. The original is preserved at " + PathOf(Backups[0]) +
                                        "; it will only be replaced when you save new data.");
    // Nothing is salvaged from a refused file: the name is the default one and not "Old".
    EXPECT_EQ(Store.GetPreferences().player, "Runner");
    EXPECT_EQ(Store.TakeRestartHints(), "") << "not a fresh profile";

    // The preferences equal those already in memory, yet the file must be written, because what is
    // on disk is still the damaged text.
    ASSERT_TRUE(Store.Save(Store.GetPreferences())) << Store.GetLastError();
    EXPECT_EQ(ReadJson("preferences.json")["version"], 1);

    // One value out of range rejects the whole file, so sensitivity falls back to 2. The content
    // differs from the first damaged file and gets a second copy.
    Write("preferences.json", R"({"version": 1, "sensitivity": 50})");
    Store.Load();
    EXPECT_EQ(NamesWith(".corrupt-").size(), 2u) << "a value the checks refuse counts as damaged";
    EXPECT_EQ(Store.GetPreferences().sensitivity, 2.0f);
}

TEST_F(FZvkProfileStoreTest, DamagedLoadoutIsBackedUpAndTreatedAsAbsent)
{
    Write("preferences.json", ValidPreferences);
    // Valid JSON again, but the top level has to be an object.
    Write("loadout.json", "[1, 2]");
    Store.Load();
    EXPECT_EQ(NamesWith("loadout.json.corrupt-").size(), 1u);
    EXPECT_NE(Store.GetLastError().find("loadout.json was malformed."), std::string::npos) << Store.GetLastError();
    EXPECT_EQ(Store.GetPreferences().player, "Ada");
    // The migration's save replaces the damaged file during the load itself, so the copy has to be
    // made before it.
    EXPECT_EQ(ReadJson("loadout.json")["keyLayout"], 2) << "no key layout: migrated and saved during the load";
}

// Opened blocking, each of these FIFOs would hang the game for good.
TEST_F(FZvkProfileStoreTest, AFifoInPlaceOfAProfileFileIsRefusedNotWaitedOn)
{
    for (const char* Name : {"preferences.json", "loadout.json", "appearance.json", "loadout_times.json", "best_splits.json"})
    {
        ASSERT_EQ(mkfifo(PathOf(Name).c_str(), 0644), 0) << Name;
        // Coming back from this call is the main check. No copy may be attempted either, since
        // copying would mean reading from the FIFO.
        Store.Load();
        EXPECT_TRUE(NamesWith(".corrupt-").empty()) << Name;
        // Cleared so that the next name is tried with no other FIFO in the folder.
        std::filesystem::remove(PathOf(Name));
    }
    ASSERT_EQ(mkfifo(PathOf("preferences.json").c_str(), 0644), 0);
    Store.Load();
    EXPECT_EQ(Store.GetLastError(),
              "Could not read " + PathOf("preferences.json") + ". Check folder access and whether another application is using it.");
}

TEST_F(FZvkProfileStoreTest, ADamagedFileIsNamedOnceWithItsKeptCopyHoweverOftenItLoads)
{
    Write("preferences.json", "{not json");
    Store.Load();
    Store.Load();
    const std::vector<std::string> Backups = NamesWith("preferences.json.corrupt-");
    ASSERT_EQ(Backups.size(), 1u);
    const std::string Notice = PathOf("preferences.json") + " was malformed. The original is preserved at " + PathOf(Backups[0]) +
                               "; it will only be replaced when you save new data.";
    // Taking the notices empties the list, but the store still remembers that it has named this
    // damage: the load that follows adds nothing.
    EXPECT_EQ(Store.TakeDamagedFileNotices(), std::vector<std::string>{Notice});
    Store.Load();
    EXPECT_TRUE(Store.TakeDamagedFileNotices().empty());
}

TEST_F(FZvkProfileStoreTest, ALoadoutOfMistypedValuesIsKeptAsideBeforeTheNextSave)
{
    Write("preferences.json", ValidPreferences);
    // Each value has a type its setting cannot take, so the file yields nothing although it parses
    // as an object. Treated as merely incomplete, it would be overwritten without a copy.
    const std::string Mistyped = R"({"keys": 5, "camera": 7, "musicVolume": "loud", "showGhost": "yes"})";
    Write("loadout.json", Mistyped);
    Store.Load();
    const std::vector<std::string> Backups = NamesWith("loadout.json.corrupt-");
    ASSERT_EQ(Backups.size(), 1u);
    EXPECT_EQ(Read(Backups[0]), Mistyped);
    ASSERT_TRUE(Store.Save(Store.GetPreferences())) << Store.GetLastError();
    EXPECT_EQ(Read(Backups[0]), Mistyped);
    EXPECT_NE(Read("loadout.json"), Mistyped);
}

TEST_F(FZvkProfileStoreTest, TheProcessWideStore)
{
    // The store is made once per process, so it is checked in a process of
    // its own: other tests of this binary may have made it already. That
    // process sets the fixture up again, in a folder of its own, and its
    // exit skips the fixture's clearing: it removes that folder itself.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The checks are folded into one exit code because a failed expectation inside the child would
    // not reach the parent's result.
    EXPECT_EXIT(
        {
            FZvkLocalProfile& Wide = FZvkLocalProfile::Get();
            const bool bSame = &Wide == &FZvkLocalProfile::Get() && Wide.IsLoaded() &&
                               Wide.GetProfileFolder() == Store.GetProfileFolder() &&
                               FZvkLocalProfile::GetProfileDir() == Wide.GetProfileFolder() &&
                               ZvkProfileActionKey(Wide, "Restart") == "Z" && ZvkProfileActionKey(Wide, "Q3Plasma") == "8";
            std::filesystem::remove_all(Profile.Path);
            std::exit(bSame ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(FZvkProfileStoreTest, AKeyChangedInTheMapsReachesTheStoredKeyTable)
{
    Started();
    FZvkLocalProfile Profile = Reloaded();
    ASSERT_TRUE(Profile.GetPreferences().UseKeyTable);
    FZvkPreferences Value = Profile.GetPreferences();
    // A binding lives in the action map and in the key table. Here just the map is edited, so the
    // save has to carry the change over: C receives Jump's command and the old SpaceBar entry
    // goes.
    Value.ActionKeys.Set("Jump", hv::FZvkKey("C"));
    // "+moveup" is the command behind Jump, so K becomes a second key for it and must not be swept
    // away with SpaceBar.
    Value.keyTable.push_back({hv::FZvkKey("K"), "+moveup"});
    ASSERT_TRUE(Profile.Save(Value)) << Profile.GetLastError();

    const FZvkPreferences& Saved = Profile.GetPreferences();
    EXPECT_EQ(Saved.FindActionOfBind(hv::FZvkKey("C")), "Jump") << "the edited map key wins over the old bind";
    EXPECT_EQ(Saved.FindCommandBind(hv::FZvkKey("SpaceBar")), nullptr);
    EXPECT_EQ(Saved.FindActionOfBind(hv::FZvkKey("K")), "Jump") << "a second key added in the console stays";
    const FZvkLocalProfile Back = Reloaded();
    // Two keys now lead to Jump. The reload has to pick C as the action's own key, not K.
    EXPECT_EQ(Back.GetPreferences().ActionKeys.KeyOf("Jump").GetName(), "C");
    EXPECT_EQ(Back.GetPreferences().FindActionOfBind(hv::FZvkKey("K")), "Jump");
}
