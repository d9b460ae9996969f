// The suit finish picker driven headless by clicks and typed colours over a
// host of the test's own that stores what the picker reports, as the
// Character page does.
#include "Game/Chat/SuitFinish/ZvkSuitFinishPicker.h"
#include "Game/Profile/Public/ZvkPreferences.h"
#include "Platform/Ui/Controls/ZvkButton.h"
#include "Platform/Ui/Controls/ZvkEditableText.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <gtest/gtest.h>

namespace
{
// Each test builds a stage that hosts one real picker in a headless driver, acts on it by widget
// tag or by direct call, then checks what came back. The picker reads colours and mask through
// bound attributes and answers through callbacks, which log every report and write the colours
// into Prefs, so the next read sees them. Reports therefore holds the history and Prefs the
// present state. The callbacks and bindings capture the stage's address, so a stage has to stay
// where it was built. Mask bits 1, 2 and 4 stand for fabric, armor and visor, in region order 0,
// 1, 2.
struct FFinishStage
{
    hv::UiDriver Driver;
    FZvkPreferences Prefs = FZvkPreferences::MakeDefault();
    int32_t Mask = 3;
    std::vector<FZvkSurfaceColors> Reports;
    int32_t PresetWrites = 0;
    std::shared_ptr<SZvkSuitFinishPicker> Picker;

    explicit FFinishStage(int32_t InMask, const FZvkSurfaceColors& Start = {}, bool bPresets = true) : Mask(InMask)
    {
        // Character and mask are set together: 7 gives the android, any other mask the relay.
        // Tests that need another pairing overwrite either one afterwards.
        Prefs.character = Mask == 7 ? "android" : "relay";
        Prefs.ActiveSurfaceColors = Start;
        FZvkSuitFinishPickerArgs Args;
        Args.Colors = hv::Attribute<FZvkSurfaceColors>::Bind([this] { return Prefs.ActiveSurfaceColors; });
        Args.SurfaceMask = hv::Attribute<int32_t>::Bind([this] { return Mask; });
        // A null pointer here is how a host goes without presets; colours still work, since they
        // come through the attribute.
        Args.Preferences = bPresets ? &Prefs : nullptr;
        Args.OnColorsChanged = [this](const FZvkSurfaceColors& Colors) {
            Reports.push_back(Colors);
            // Storing the report closes the loop: without it the bound attribute would go on
            // returning the old colours, and a repeated colour would look like a new change.
            Prefs.ActiveSurfaceColors = Colors;
        };
        Args.OnPresetsChanged = [this] { ++PresetWrites; };
        Picker = SZvkSuitFinishPicker::Make(std::move(Args));
        auto Place = hv::MakeWidget<hv::VerticalBox>();
        Place->AddSlot(Picker).AutoSize().Align(hv::HAlign::Left, hv::VAlign::Top).Pad({20.0f, 20.0f, 0.0f, 0.0f});
        Driver.AddLayer(Place);
        Driver.Frame();
    }
    void Click(const std::string& Tag)
    {
        // A fatal assertion leaves only this helper, not the calling test, so the tag is printed
        // to show which click failed.
        ASSERT_TRUE(Driver.Click(Tag)) << Tag;
        Driver.Frame();
    }
    // A colour typed into the editor's hex field, as the player replaces it.
    void TypeHex(const std::string& Text)
    {
        ASSERT_TRUE(Driver.Click("NameColorHex"));
        // Selects the old text so that BackSpace empties the field; otherwise the new digits would
        // join those already there.
        Driver.PressKey("A", hv::ModifierKeys{false, true, false});
        Driver.PressKey("BackSpace");
        // Text arriving key by key can pass through shorter valid colours: "#1A2B3C" begins with
        // "#1A2", itself a three-digit colour. Callers therefore check the last report or the
        // stored colours, not the number of reports.
        Driver.Type(Text);
        Driver.Frame();
    }
    // The whole text at once, as a paste would: one change.
    void SetHex(const std::string& Text)
    {
        const auto Field = std::dynamic_pointer_cast<hv::EditableText>(Driver.Find("NameColorHex"));
        ASSERT_TRUE(Field);
        Field->SetText(Text);
        // Runs the change handler by hand with the text the field now holds, which lets callers
        // count the reports of a single edit.
        Field->OnTextChanged.Execute(Text);
        Driver.Frame();
    }
    // A button's label: the first text inside it.
    std::string Label(const std::string& Tag) const
    {
        // A std::function because the lambda calls itself for each child. It captures itself by
        // reference, which holds only while Label runs.
        std::function<std::string(const std::shared_ptr<hv::Widget>&)> TextIn = [&TextIn](const std::shared_ptr<hv::Widget>& At) -> std::string {
            if (const auto Block = std::dynamic_pointer_cast<hv::TextBlock>(At))
                return Block->Text.Get();
            std::string Found;
            At->ForEachChild([&](const std::shared_ptr<hv::Widget>& Child) {
                // The walk goes on over the remaining children, so this check keeps the first text
                // found from being overwritten.
                if (Found.empty())
                    Found = TextIn(Child);
            });
            return Found;
        };
        const auto Found = Driver.Find(Tag);
        // A missing widget yields a visible marker, so a failed comparison names the tag instead
        // of showing an empty label.
        return Found ? TextIn(Found) : "<no " + Tag + ">";
    }
    bool Enabled(const std::string& Tag) const
    {
        const auto Found = Driver.Find(Tag);
        // A missing widget counts as disabled, so a false result alone does not show that the
        // button exists.
        return Found && Found->IsEnabled();
    }
};

FZvkSurfaceColors Colors(const char* Fabric, const char* Armor, const char* Visor) { return {Fabric, Armor, Visor}; }
}

TEST(SuitFinishPicker, TheRelaysGlowButtonEditsTheArmorFromTheMaterialsGlow)
{
    FFinishStage Stage(3);
    EXPECT_FALSE(Stage.Picker->IsCustom()) << "all default is the original finish";
    EXPECT_FALSE(Stage.Driver.IsShown("SurfaceEditor"));

    Stage.Click("SurfaceFinish_1");
    EXPECT_TRUE(Stage.Picker->IsCustom());
    EXPECT_TRUE(Stage.Reports.empty()) << "choosing Change Color reports nothing";
    ASSERT_TRUE(Stage.Driver.IsShown("SurfaceEditor"));
    EXPECT_EQ(Stage.Label("SurfaceRegion_0"), "Suit");
    EXPECT_EQ(Stage.Label("SurfaceRegion_1"), "Glow");
    EXPECT_TRUE(Stage.Driver.IsShown("SurfaceRegion_1"));
    EXPECT_FALSE(Stage.Driver.IsShown("SurfaceRegion_2")) << "the relay has no visor to colour";
    EXPECT_EQ(Stage.Picker->GetRegion(), 0);

    Stage.Click("SurfaceRegion_1");
    EXPECT_EQ(Stage.Picker->GetRegion(), 1);
    ASSERT_TRUE(Stage.Picker->GetEditor());
    // Worked for green: 1.055 * 0.8^(1/2.4) - 0.055 is about 0.906, and times 255 gives 231.
    EXPECT_EQ(Stage.Picker->GetEditor()->Model().Color(), (FZvkColor8{80, 231, 255, 255})) << "linear (0.08, 0.8, 1.0) in sRGB bytes";

    Stage.TypeHex("#1A2B3C");
    ASSERT_FALSE(Stage.Reports.empty());
    EXPECT_EQ(Stage.Reports.back(), Colors("default", "1a2b3c", "default"));
    EXPECT_EQ(Stage.Reports.back().armor, "1a2b3c") << "stored lower case";
    // The same colour again, written differently, is no change.
    const size_t Count = Stage.Reports.size();
    // Lacks the "#" and uses capitals, yet names the stored 1a2b3c, so the count must stand still.
    Stage.SetHex("1A2B3C");
    EXPECT_EQ(Stage.Reports.size(), Count);
    // Three digits are each doubled, so this becomes aabbcc, a real change and exactly one report.
    Stage.SetHex("#ABC");
    ASSERT_EQ(Stage.Reports.size(), Count + 1);
    EXPECT_EQ(Stage.Reports.back(), Colors("default", "aabbcc", "default"));
}

TEST(SuitFinishPicker, TheAndroidsGlowIsItsVisorAndItsJointsTheArmor)
{
    FFinishStage Stage(7, Colors("102030", "default", "default"));
    EXPECT_TRUE(Stage.Picker->IsCustom()) << "a set colour opens on Change Color";
    EXPECT_TRUE(Stage.Driver.IsShown("SurfaceEditor"));
    EXPECT_EQ(Stage.Label("SurfaceRegion_1"), "Joints");
    EXPECT_EQ(Stage.Label("SurfaceRegion_2"), "Glow");
    EXPECT_EQ(Stage.Picker->GetEditor()->Model().Color(), (FZvkColor8{0x10, 0x20, 0x30, 255})) << "the suit starts at its own colour";

    Stage.Click("SurfaceRegion_2");
    EXPECT_EQ(Stage.Picker->GetEditor()->Model().Color(), (FZvkColor8{160, 69, 255, 255})) << "linear (0.35, 0.06, 1.0)";
    Stage.TypeHex("ff0000");
    EXPECT_EQ(Stage.Prefs.ActiveSurfaceColors, Colors("102030", "default", "ff0000"));

    Stage.Click("SurfaceRegion_1");
    Stage.TypeHex("00ff00");
    // All three regions are compared, to show that editing one leaves the colours set in the
    // others alone.
    EXPECT_EQ(Stage.Prefs.ActiveSurfaceColors, Colors("102030", "00ff00", "ff0000"));
}

TEST(SuitFinishPicker, OriginalPutsEverySurfaceBackAndSaysSoEvenWhenTheyAre)
{
    FFinishStage Stage(7, Colors("102030", "405060", "708090"));
    Stage.Click("SurfaceFinish_0");
    ASSERT_EQ(Stage.Reports.size(), 1u);
    EXPECT_EQ(Stage.Reports[0], FZvkSurfaceColors{});
    EXPECT_FALSE(Stage.Picker->IsCustom());
    EXPECT_FALSE(Stage.Driver.IsShown("SurfaceEditor"));

    Stage.Click("SurfaceFinish_0");
    EXPECT_EQ(Stage.Reports.size(), 2u) << "reported again though nothing was set";
}

TEST(SuitFinishPicker, PresetsAreSavedReplacedAndLoadedPerCharacter)
{
    FFinishStage Stage(7, Colors("111111", "222222", "333333"));
    EXPECT_EQ(Stage.Label("FinishSave"), "Save preset");
    EXPECT_FALSE(Stage.Enabled("FinishLoad")) << "slot 1 is empty";
    // Called directly because the disabled button offers no way in by click; the method itself has
    // to cope with an empty slot.
    Stage.Picker->LoadPreset();
    EXPECT_TRUE(Stage.Reports.empty()) << "loading an empty slot does nothing";

    Stage.Click("FinishSave");
    EXPECT_EQ(Stage.PresetWrites, 1);
    ASSERT_TRUE(Stage.Prefs.androidPalette.Saved[0]);
    EXPECT_EQ(*Stage.Prefs.androidPalette.Saved[0], Colors("111111", "222222", "333333"));
    EXPECT_FALSE(Stage.Prefs.circuitPalette.Saved[0]) << "the relay's presets are left alone";
    EXPECT_EQ(Stage.Label("FinishSave"), "Replace preset");
    EXPECT_TRUE(Stage.Enabled("FinishLoad"));

    // Replacing the slot, then loading it back over other colours.
    Stage.Prefs.ActiveSurfaceColors = Colors("aaaaaa", "default", "default");
    Stage.Click("FinishSave");
    EXPECT_EQ(*Stage.Prefs.androidPalette.Saved[0], Colors("aaaaaa", "default", "default"));
    // Clears the colours first, so the load that follows has something to restore.
    Stage.Click("SurfaceFinish_0");
    ASSERT_FALSE(Stage.Picker->IsCustom());
    Stage.Click("FinishLoad");
    EXPECT_EQ(Stage.Reports.back(), Colors("aaaaaa", "default", "default"));
    EXPECT_TRUE(Stage.Picker->IsCustom()) << "the loaded colours are custom";

    // Slot 3 is another slot.
    Stage.Click("FinishSlot_2");
    EXPECT_EQ(Stage.Picker->GetPresetSlot(), 2);
    EXPECT_EQ(Stage.Label("FinishSave"), "Save preset");
    EXPECT_FALSE(Stage.Enabled("FinishLoad"));
}

TEST(SuitFinishPicker, AnyCharacterButTheAndroidKeepsItsPresetsInTheRelayPalette)
{
    for (const char* Id : {"relay", "RELAY", "someone-else"})
    {
        FFinishStage Stage(3, Colors("123123", "default", "default"));
        // Replaces the id the constructor derived from the mask with the spelling under test;
        // letter case must not matter, and an unknown id falls to circuitPalette.
        Stage.Prefs.character = Id;
        Stage.Click("FinishSave");
        EXPECT_TRUE(Stage.Prefs.circuitPalette.Saved[0]) << Id;
        EXPECT_FALSE(Stage.Prefs.androidPalette.Saved[0]) << Id;
    }
    for (const char* Id : {"android", "Android"})
    {
        FFinishStage Stage(7, Colors("123123", "default", "default"));
        Stage.Prefs.character = Id;
        Stage.Click("FinishSave");
        EXPECT_TRUE(Stage.Prefs.androidPalette.Saved[0]) << Id;
        EXPECT_FALSE(Stage.Prefs.circuitPalette.Saved[0]) << Id;
    }
}

TEST(SuitFinishPicker, WithoutPreferencesThereAreNoPresets)
{
    FFinishStage Stage(3, {}, false);
    EXPECT_FALSE(Stage.Driver.Find("FinishSave"));
    EXPECT_FALSE(Stage.Driver.Find("FinishLoad"));
    // With no buttons to click, the methods are called directly: both must do nothing when
    // Preferences is null.
    Stage.Picker->SavePreset();
    Stage.Picker->LoadPreset();
    EXPECT_EQ(Stage.PresetWrites, 0);
    EXPECT_TRUE(Stage.Reports.empty());
}

TEST(SuitFinishPicker, SwitchingCharacterStartsAgainAtSlotOneAndItsFirstRegion)
{
    FFinishStage Stage(7, Colors("default", "default", "445566"));
    Stage.Click("SurfaceRegion_2");
    Stage.Click("FinishSlot_3");
    ASSERT_EQ(Stage.Picker->GetRegion(), 2);
    ASSERT_EQ(Stage.Picker->GetPresetSlot(), 3);

    // The host switches to a character with neither fabric nor visor.
    Stage.Mask = 2;
    Stage.Prefs.ActiveSurfaceColors = {};
    Stage.Driver.Frame();
    Stage.Driver.Frame();
    EXPECT_EQ(Stage.Picker->GetPresetSlot(), 0);
    EXPECT_EQ(Stage.Picker->GetRegion(), 1);
    EXPECT_FALSE(Stage.Picker->IsCustom()) << "its colours are all default";
    EXPECT_TRUE(Stage.Reports.empty()) << "a switch reports nothing";
}
