// The Event sounds page's handlers over a ui.json store of the test's own:
// what each change stores, what a failed save keeps, which custom files are
// offered, and what a preview sends through the mixer.
#include "Game/Pawn/Public/Tests/ZvkWavTestFiles.h"
#include "Game/Pawn/Public/ZvkCustomWav.h"
#include "Game/Pawn/Public/ZvkUiSounds.h"
#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"
#include "Game/Settings/SoundsPage/ZvkSoundsPage.h"
#include "Platform/Audio/Tests/ZvkAudioTestSupport.h"
#include "Platform/Audio/ZvkMixingAudioDevice.h"
#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Public/World/ZvkWorld.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

namespace
{
namespace fs = std::filesystem;

// Catalog indices. The tests read the results back under the ui.json keys "pm" and "connect", so a
// reordered catalog would break them.
constexpr uint8_t Pm = 0;
constexpr uint8_t Connect = 3;

// Runs the page's model on a store in a test folder. Its hooks note each call and play into a real
// mixer, so a test can check both what lands in ui.json and what is heard.
class FZvkSoundsPageTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string Error;
        ASSERT_TRUE(hv::ClassRegistry::Get().ProcessRecords(Error)) << Error;
        // Has to come before ZvkGetCustomSoundsDir is asked below, so that the custom sounds
        // folder lies inside the test folder.
        hv::FZvkCommandLine::SetArguments({"-ZvkProfileDir=" + Profile.Path});
        ZvkClearCustomWavCache();
        Universe.SetAudioDevice(&Device);
        Universe.BeginPlay();
        Store = std::make_unique<FZvkUiSettings>(Profile.Path);
        Store->Load();
        FZvkSoundsPageModel::FHooks Hooks;
        // Reads the member at each call, so a test can mute halfway through by setting Master to
        // 0.
        Hooks.MasterVolume = [this] { return Master; };
        Hooks.Play = [this](uint8_t Event, const FZvkUiSoundSettings& Sounds, float Volume) {
            Played.push_back(Event);
            FZvkUiSoundRequest Request;
            Request.bPreview = true;
            Request.MasterVolume = Volume;
            ZvkPlayUiSound(&Universe, Event, Sounds, Request);
        };
        // Only notes the folder and reports success; no file manager is started.
        Hooks.OpenFolder = [this](const std::string& Folder, std::string&) {
            Opened.push_back(Folder);
            return true;
        };
        Model = std::make_unique<FZvkSoundsPageModel>(*Store, ZvkGetCustomSoundsDir(), std::move(Hooks));
    }
    void TearDown() override
    {
        // These are shared by the whole process, unlike the fixture's members, so anything left in
        // them would reach the next test.
        FZvkUiSounds::Get().StopCustomSounds();
        ZvkClearCustomWavCache();
        hv::AssetRegistry::Get().Reset();
        hv::FZvkCommandLine::SetArguments({});
    }

    // A preset sound of constant samples at 8 kHz.
    static void AddPreset(uint8_t Event, const std::string& Preset, int16_t Level)
    {
        auto Wave = hv::NewSharedObject<hv::SoundWave>(nullptr, "Preset");
        std::string Error;
        // 800 samples at 8000 per second last a tenth of a second. With one constant level, the
        // expected peak is simply that level times the volume.
        ASSERT_TRUE(Wave->SetPcm({8000, 1, std::vector<int16_t>(800, Level)}, Error)) << Error;
        hv::AssetRegistry::Get().AddInMemory(ZvkUiSoundAssetPath(ZvkGetUiSoundCatalog()[Event], Preset, false), Wave);
    }
    void WriteCustom(const std::string& Name, const FZvkWavFields& Fields) const
    {
        const std::vector<uint8_t> Bytes = ZvkMakeWav(Fields);
        ZvkTestWriteFile(Profile / ("Sounds/Custom/" + Name), std::string(Bytes.begin(), Bytes.end()));
    }
    // The loudest sample of the next quarter second, by which the tenth of a
    // second a test sound lasts has played out.
    int32_t Peak()
    {
        Device.Update(0.0);
        // 12000 samples at the device's 48000 per second are 0.25 s. Rendering moves the mixer on,
        // so a later call does not hear the same stretch again.
        const std::vector<int16_t> Audio = ZvkTestRender(Device, 12000);
        int32_t Loudest = 0;
        for (const int16_t Sample : Audio)
            Loudest = std::max(Loudest, std::abs(static_cast<int32_t>(Sample)));
        return Loudest;
    }
    // The stored entry of one event; an empty object when there is none.
    hv::FZvkJson StoredEvent(const char* Key) const
    {
        // With exceptions off, text that does not parse gives a value that is no object, so a
        // missing or broken file ends in the empty object. Each level is checked before it is
        // indexed, because [] on a const value must not be given a missing key.
        const hv::FZvkJson Ui = hv::FZvkJson::parse(ZvkTestReadFile(Profile / "ui.json"), nullptr, false);
        if (!Ui.is_object() || !Ui.contains("sounds") || !Ui["sounds"].is_object() || !Ui["sounds"].contains("events"))
            return hv::FZvkJson::object();
        const hv::FZvkJson& Events = Ui["sounds"]["events"];
        return Events.is_object() && Events.contains(Key) && Events[Key].is_object() ? Events[Key] : hv::FZvkJson::object();
    }

    FZvkTestFolder Profile;
    hv::MixingAudioDevice Device{48000};
    // Declared after Device, so the world is destroyed before the device it was given a pointer
    // to.
    hv::World Universe;
    std::unique_ptr<FZvkUiSettings> Store;
    // Built on *Store, and declared after it so that it is destroyed first.
    std::unique_ptr<FZvkSoundsPageModel> Model;
    float Master = 1.0f;
    std::vector<uint8_t> Played;
    std::vector<std::string> Opened;
};
}

TEST(FZvkSoundsPageRulesTest, SliderValuesStoreStepsOfFivePercent)
{
    // The nearest step wins: 0.52 / 0.05 is 10.4, so step 10 and 50 %; 0.53 / 0.05 is 10.6, so
    // step 11 and 55 %. Values outside 0 to 1 end at 0 or 100.
    const struct
    {
        double Value;
        int32_t Volume;
    } Cases[] = {{0.0, 0}, {0.52, 50}, {0.53, 55}, {0.8, 80}, {1.0, 100}, {1.4, 100}, {-0.2, 0}, {0.024, 0}, {0.026, 5}};
    for (const auto& Case : Cases)
        EXPECT_EQ(ZvkSoundVolumeOfSlider(Case.Value), Case.Volume) << Case.Value;
}

TEST(FZvkSoundsPageRulesTest, ChoicesMapToPresetsThenNoneThenCustom)
{
    const FZvkUiSoundEvent& Pm = ZvkGetUiSoundCatalog()[0];
    ASSERT_EQ(Pm.Presets.size(), 3u);
    // With three presets, None is index 3 and Custom is 4. Presets match without case, and an
    // unknown one such as "gone" comes out as index 0, the bell.
    const struct
    {
        const char* Preset;
        int32_t Index;
    } Cases[] = {{"bell", 0}, {"PAGER", 1}, {"marimba", 2}, {"none", 3}, {"custom", 4}, {"gone", 0}};
    for (const auto& Case : Cases)
        EXPECT_EQ(ZvkSoundChoiceIndex(Pm, {Case.Preset, 80, ""}), Case.Index) << Case.Preset;
    EXPECT_EQ(ZvkSoundPresetOfChoice(Pm, 1), "pager");
    EXPECT_EQ(ZvkSoundPresetOfChoice(Pm, 3), "none");
    EXPECT_EQ(ZvkSoundPresetOfChoice(Pm, 4), "custom");
    // An event never touched: its default at 80 %; connect is silent.
    FZvkUiSoundSettings Fresh;
    EXPECT_EQ(ZvkEffectiveSoundSetting(Fresh, 0).Preset, "bell");
    EXPECT_EQ(ZvkEffectiveSoundSetting(Fresh, 0).Volume, 80);
    EXPECT_EQ(ZvkEffectiveSoundSetting(Fresh, 3).Preset, "none");
}

TEST(FZvkSoundsPageRulesTest, OnlyValidWavFilesDirectlyInTheFolderAreListedSortedWithoutCase)
{
    FZvkTestFolder Folder;
    // The last three names must be left out: two dots in a row, another extension, and a control
    // character.
    for (const char* Name : {"b.wav", "A.wav", "c.WAV", "two..dots.wav", "tune.mp3", "x\x01.wav"})
        ZvkTestWriteFile(Folder / Name, "RIFF");
    // A folder with a .wav name and a file one level down must not be listed either.
    fs::create_directories(Folder / "folder.wav");
    ZvkTestWriteFile(Folder / "sub/deep.wav", "RIFF");
    EXPECT_EQ(ZvkListCustomSoundFiles(Folder.Path), (std::vector<std::string>{"A.wav", "b.wav", "c.WAV"}));
    EXPECT_TRUE(ZvkListCustomSoundFiles(Folder / "missing").empty());
}

TEST_F(FZvkSoundsPageTest, APresetPreviewsThroughTheMixerAtItsVolumeAndNonePlaysNothing)
{
    AddPreset(Pm, "pager", 1000);
    // Choosing a preset stores it and previews it in one step, so the wave has to be registered
    // beforehand.
    Model->SelectSoundChoice(Pm, 1);
    EXPECT_EQ(StoredEvent("pm").value("preset", ""), "pager");
    EXPECT_EQ(StoredEvent("pm").value("volume", 0), 80);
    ASSERT_EQ(Played, std::vector<uint8_t>{Pm});
    // 80 % is full loudness: 1000 x 80 x 0.0125.
    EXPECT_NEAR(Peak(), 1000, 2);

    // Moving the volume stores it without playing; the preview is a call of its own. The peak is
    // then 1000 x 40 x 0.0125 = 500.
    Model->SetSoundVolume(Pm, 0.4);
    EXPECT_EQ(StoredEvent("pm").value("volume", 0), 40);
    Model->PreviewSoundEvent(Pm);
    EXPECT_NEAR(Peak(), 500, 2) << "40 % is half of full loudness";

    Model->SelectSoundChoice(Pm, 3);
    EXPECT_EQ(StoredEvent("pm").value("preset", ""), "none");
    EXPECT_EQ(StoredEvent("pm").value("volume", 0), 40) << "the volume is kept";
    // One play came from choosing the pager and one from the preview at 40 %.
    EXPECT_EQ(Played.size(), 2u) << "choosing None plays nothing";
    Model->PreviewSoundEvent(Pm);
    EXPECT_EQ(Model->GetMessage(), "This event is set to None.");
    EXPECT_EQ(Peak(), 0);

    Master = 0.0f;
    Model->SelectSoundChoice(Pm, 0);
    EXPECT_EQ(Model->GetMessage(), "Muted in the tray. Unmute to preview.");
    EXPECT_EQ(Peak(), 0);
}

TEST_F(FZvkSoundsPageTest, ACustomFilePlaysItsOwnSamplesAndAFileThatIsNoWavIsReportedAndStaysStored)
{
    Model->SelectSoundChoice(Connect, 4);
    EXPECT_EQ(StoredEvent("connect").value("preset", ""), "custom");
    EXPECT_TRUE(Played.empty()) << "no file yet: nothing to play";
    EXPECT_EQ(Model->FileLineText(Connect), "No file yet \xC2\xB7 default plays");

    FZvkWavFields Fields;
    Fields.SampleCount = 800;
    Fields.FirstSample = 2000;
    WriteCustom("door.wav", Fields);
    Model->PickCustomSoundFile(Connect, "door.wav");
    EXPECT_EQ(StoredEvent("connect").value("file", ""), "door.wav");
    EXPECT_EQ(Model->GetMessage(), "");
    ASSERT_EQ(Played, std::vector<uint8_t>{Connect});
    EXPECT_EQ(Model->FileLineText(Connect), "door.wav");
    // A custom file at 80 % plays at four fifths: 2000 x 0.8.
    EXPECT_NEAR(Peak(), 1600, 2);

    // Text in a .wav name: stored, refused by the loader, the default plays.
    ZvkTestWriteFile(Profile / "Sounds/Custom/fake.wav", "this is not audio");
    Model->PickCustomSoundFile(Connect, "fake.wav");
    EXPECT_EQ(StoredEvent("connect").value("file", ""), "fake.wav");
    EXPECT_TRUE(Model->GetMessage().starts_with("fake.wav: ")) << Model->GetMessage();
    EXPECT_TRUE(Model->GetMessage().ends_with(". The default sound plays.")) << Model->GetMessage();
    // Still only the play of door.wav: a file the loader refuses is reported and not sent to the
    // Play hook.
    EXPECT_EQ(Played.size(), 1u);

    // A hostile name never reaches ui.json.
    for (const std::string& Hostile : std::vector<std::string>{"../../identity.json", "a/b.wav", std::string(130, 'a') + ".wav", "x:y.wav"})
    {
        // Path separators, a length of 134 characters and a colon: each name is refused, and the
        // earlier choice stays stored.
        Model->PickCustomSoundFile(Connect, Hostile);
        EXPECT_EQ(StoredEvent("connect").value("file", ""), "fake.wav") << Hostile;
    }

    // The setting still names the file; the line checks the disk again and says that it is gone.
    fs::remove(Profile / "Sounds/Custom/fake.wav");
    EXPECT_EQ(Model->FileLineText(Connect), "fake.wav not found \xC2\xB7 default plays");
}

TEST_F(FZvkSoundsPageTest, AFailedSaveKeepsTheSettingsAndResetPutsEverythingBack)
{
    Model->SetSwitch(0, false);
    Model->SelectSoundChoice(Pm, 2);
    ASSERT_FALSE(Store->Current().Sounds.bOn);

    // A folder where ui.json would go: nothing can be written.
    const FZvkUiSoundSettings Before = Store->Current().Sounds;
    // The file has to go first, or no folder of the same name can be made.
    fs::remove(Profile / "ui.json");
    fs::create_directories(Profile / "ui.json");
    Model->SelectSoundChoice(Pm, 0);
    EXPECT_TRUE(Model->GetMessage().starts_with("Not saved: ") || Model->GetMessage() == "ui.json could not be saved.") << Model->GetMessage();
    // The bell was chosen while nothing could be written, so the marimba from the last good save
    // still holds.
    EXPECT_EQ(Model->SettingOf(Pm).Preset, "marimba");
    Model->ResetSoundSettings();
    EXPECT_NE(Model->GetMessage(), "All sounds are back to their defaults.");
    EXPECT_FALSE(Store->Current().Sounds.bOn);

    fs::remove_all(Profile / "ui.json");
    FZvkUiSettingsData Startup = Store->Current();
    // The page has no switch for the chime, so it is turned off through the store to see that the
    // reset covers it as well.
    Startup.Sounds.bStartup = false;
    std::string Error;
    ASSERT_TRUE(Store->Save(Startup, Error)) << Error;
    Model->ResetSoundSettings();
    EXPECT_EQ(Model->GetMessage(), "All sounds are back to their defaults.");
    const FZvkUiSoundSettings After = Store->Current().Sounds;
    EXPECT_TRUE(After.bOn);
    EXPECT_TRUE(After.bDuck);
    EXPECT_TRUE(After.bStartup) << "the Startup page's chime comes back too";
    // A reset leaves no entry per event; without an entry, an event takes its default.
    EXPECT_TRUE(After.Events.empty());
}

TEST_F(FZvkSoundsPageTest, OpenSoundsFolderMakesTheFolder)
{
    // The hook creates nothing, so a folder found here was made by the model.
    Model->OpenCustomSoundsFolder();
    EXPECT_TRUE(fs::is_directory(Profile / "Sounds/Custom"));
    ASSERT_EQ(Opened.size(), 1u);
    EXPECT_EQ(fs::path(Opened[0]), fs::path(ZvkGetCustomSoundsDir()));
}
