// The preview beside the settings pages in the running game: which pages
// have one and where it stands, and what the weapon preview is asked to
// draw after each edit of the Camera page.
#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/Figures/Public/ZvkSuitPreview.h"
#include "Game/MainMenu/Public/Slots/ZvkMainMenuHost.h"
#include "Game/Settings/Public/Tests/ZvkSettingsGameFixture.h"
#include "Game/Settings/Public/ZvkSettingsWindow.h"
#include "Game/Settings/WeaponPage/ZvkWeaponPositionPreview.h"
#include "Platform/Ui/Controls/ZvkComboBox.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"

namespace
{
class FZvkSettingsPreviewTest : public FZvkSettingsGameTest
{
protected:
    // A failed ASSERT_TRUE returns from this helper only, so the calling test carries on and needs
    // its own check before it uses the page.
    void OpenPage(const std::string& Id)
    {
        Type("frontendpage " + Id);
        ASSERT_TRUE(Menu());
    }
    // Looks the widget up on each call, so a test that changes page never holds the preview of the
    // page before. The result is null when the tag is absent or belongs to another widget type.
    std::shared_ptr<SZvkWeaponPositionPreview> Preview() const
    {
        return std::dynamic_pointer_cast<SZvkWeaponPositionPreview>(Find("WeaponPositionPreviewImage"));
    }
    // Picks a combo entry without opening the menu: the row is found inside MenuContent by its
    // tag, such as "WeaponPositionScope_3" for option 3, and its click handler is run directly.
    // The single 16 ms frame afterwards lets the window take up the choice before the test reads
    // it.
    void Choose(const std::string& Combo, int32_t Option)
    {
        const auto Box = std::dynamic_pointer_cast<hv::ComboButton>(Find(Combo));
        ASSERT_TRUE(Box && Box->MenuContent) << Combo;
        const std::string Tag = Combo + "_" + std::to_string(Option);
        const auto Row = std::dynamic_pointer_cast<hv::Button>(ZvkFirstWidget(Box->MenuContent, [&](const hv::Widget& Each) { return Each.Tag == Tag; }));
        ASSERT_TRUE(Row) << Tag;
        Row->OnClicked.Execute();
        Game->Step(1, 0.016f);
    }
    // The weapon name the combo shows.
    std::string ChoiceShown() const
    {
        const auto Box = Find("WeaponPreviewChoice");
        const auto Text = Box ? ZvkFirstWidgetOf<hv::TextBlock>(Box) : nullptr;
        // The placeholder makes a missing combo fail the text comparison with a readable message
        // instead of a null dereference.
        return Text ? Text->Text.Get() : "<no combo text>";
    }
    // A button pressed between frames.
    void Click(const std::string& Tag)
    {
        const auto Button = std::dynamic_pointer_cast<hv::Button>(Find(Tag));
        ASSERT_TRUE(Button) << Tag;
        // No frame is stepped here, so several clicks in a row must add up by themselves.
        Button->OnClicked.Execute();
    }
    bool ChoiceEnabled() const
    {
        // The combo sits in a box that is enabled only under All weapons.
        const auto Box = Find("WeaponPreviewChoiceRow");
        // The combo must also be found inside the row, so a row that lost its combo counts as not
        // enabled.
        return Box && Box->IsEnabled() && ZvkFirstWidget(Box, [](const hv::Widget& Each) { return Each.Tag == "WeaponPreviewChoice"; });
    }
};
}

TEST_F(FZvkSettingsPreviewTest, OnlyTheCameraPageOfThisSetShowsAPreviewAndAWideDesktopPutsItBeside)
{
    for (const char* Id : {"audio", "controls", "quick", "sounds"})
    {
        OpenPage(Id);
        EXPECT_FALSE(Find("SettingsPreviewGroup")) << Id;
    }
    OpenPage("camera");
    ASSERT_TRUE(Find("SettingsPreviewGroup"));
    ASSERT_TRUE(Find("SettingsSide")) << "a 1920 wide desktop has room beside the page";
    const auto Picture = std::dynamic_pointer_cast<hv::SizeBox>(Find("WeaponPositionPreview"));
    ASSERT_TRUE(Picture);
    EXPECT_FLOAT_EQ(Picture->WidthOverride.Get(), 354.0f);
    // The picture keeps 16:9: 354 x 9 / 16 = 199.125.
    EXPECT_FLOAT_EQ(Picture->HeightOverride.Get(), 199.125f);
    EXPECT_NEAR(Preview()->ViewAspect.Get(), 1920.0f / 1080.0f, 1e-5f);

    const auto Manager = Menu()->GetHost().lock()->GetWindowManager();
    ASSERT_TRUE(Manager);
    // The new size is followed by a visit to the audio page, so the camera page is built again
    // with the narrower desktop in force. The aspect must follow too: 1600 / 1000 = 1.6.
    Manager->SetDesktopSize({1600.0, 1000.0});
    OpenPage("audio");
    OpenPage("camera");
    EXPECT_TRUE(Find("SettingsPreviewGroup"));
    EXPECT_FALSE(Find("SettingsSide")) << "under 1660 wide the preview stands above the page";
    EXPECT_NEAR(Preview()->ViewAspect.Get(), 1.6f, 1e-5f);
}

TEST_F(FZvkSettingsPreviewTest, ThePreviewShowsTheChosenWeaponOrThePreviewChoiceAtTheAllWeaponsPosition)
{
    OpenPage("camera");
    ASSERT_TRUE(Preview());
    // All weapons, nothing chosen yet: the rocket launcher.
    EXPECT_EQ(Preview()->WeaponSlot.Get(), 2);
    EXPECT_EQ(ChoiceShown(), "Rocket launcher");
    EXPECT_TRUE(ChoiceEnabled());

    // The rocket launcher of its own at x = 6, every weapon at z = -3.
    SetValue("WeaponPositionAxis2", -3.0);
    // Option 0 of this combo is All weapons, so the weapons start at 1 and option 3 is slot 2, as
    // option 5 further down is slot 4.
    Choose("WeaponPositionScope", 3);
    Check("WeaponPositionOverrideRow", true, "WeaponPositionOverride");
    SetValue("WeaponPositionAxis0", 6.0);
    EXPECT_EQ(Preview()->WeaponSlot.Get(), 2);
    EXPECT_FALSE(ChoiceEnabled());
    FZvkPreferences Asked = Preview()->Preferences.Get();
    ASSERT_EQ(Asked.weaponPosition.Overrides.count("rocket"), 1u);
    // The weapon's own position starts from the all-weapons one: z = -3 was set before the
    // override was turned on, and only x was edited after it, which gives (6, 0, -3).
    EXPECT_EQ(Asked.weaponPosition.Overrides.at("rocket"), (FZvkWeaponOffset{6.0, 0.0, -3.0}));

    // The grenade launcher chosen: its slot, and the combo shows it while it cannot be changed.
    Choose("WeaponPositionScope", 5);
    EXPECT_EQ(Preview()->WeaponSlot.Get(), 4);
    EXPECT_EQ(ChoiceShown(), "Grenade launcher");
    EXPECT_FALSE(ChoiceEnabled());

    // Back to All weapons: the rocket launcher again, at the all-weapons position.
    Choose("WeaponPositionScope", 0);
    EXPECT_EQ(Preview()->WeaponSlot.Get(), 2);
    EXPECT_TRUE(ChoiceEnabled());
    Asked = Preview()->Preferences.Get();
    // The preview gets a copy of the preferences with the overrides taken out. With them left in,
    // the rocket launcher would be drawn at its own (6, 0, -3) and not at the (0, 0, -3) being
    // edited.
    EXPECT_TRUE(Asked.weaponPosition.Overrides.empty());
    EXPECT_EQ(Asked.weaponPosition.All, (FZvkWeaponOffset{0.0, 0.0, -3.0}));
    EXPECT_EQ(Pending().weaponPosition.Overrides.count("rocket"), 1u) << "the pending copy keeps the weapon's own";

    // Choosing what to preview is no settings edit.
    Press("DiscardPreferences");
    ASSERT_FALSE(Menu()->IsSettingsDirty());
    // This combo has no All weapons entry, so its option number is the slot itself: 3 is slot 3.
    Choose("WeaponPreviewChoice", 3);
    EXPECT_EQ(Preview()->WeaponSlot.Get(), 3);
    EXPECT_EQ(ChoiceShown(), "Plasma gun");
    EXPECT_FALSE(Menu()->IsSettingsDirty());
    // Kept across page builds.
    OpenPage("audio");
    OpenPage("camera");
    EXPECT_EQ(Preview()->WeaponSlot.Get(), 3);
}

TEST_F(FZvkSettingsPreviewTest, TheModelViewerShowsThePendingCharacterInItsLightAndTurnsBy15Degrees)
{
    OpenPage("character");
    ASSERT_TRUE(Find("SettingsPreviewGroup"));
    const auto Suit = std::dynamic_pointer_cast<SZvkSuitPreview>(Find("SuitPreview"));
    ASSERT_TRUE(Suit);
    const auto Box = std::dynamic_pointer_cast<hv::SizeBox>(Find("CharacterPreview"));
    ASSERT_TRUE(Box);
    EXPECT_FLOAT_EQ(Box->WidthOverride.Get(), 354.0f);
    EXPECT_FLOAT_EQ(Box->HeightOverride.Get(), 526.0f);

    struct FCase
    {
        const char* Pending;
        const char* Id;
        const char* Name;
    };
    // The lookup ignores case, and an unknown character falls back to relay. The id and the
    // displayed name differ here: relay is shown as Circuit.
    const FCase Cases[] = {{"android", "android", "Android"}, {"RELAY", "relay", "Circuit"}, {"nobody", "relay", "Circuit"}};
    for (const FCase& Case : Cases)
    {
        Pending().character = Case.Pending;
        Game->Step(1, 0.016f);
        EXPECT_EQ(Suit->Character.Get(), Case.Id) << Case.Pending;
        EXPECT_EQ(TextOf("CharacterName"), Case.Name) << Case.Pending;
    }

    // Sky, 0bf: bytes (0, 187, 255), 187 / 255 through the sRGB curve is 0.4969.
    Pending().suitColor = "0bf";
    // The attribute is bound to the pending preferences, so reading it shows the edit at once,
    // without a frame in between. The palette and timing band checks below rely on the same.
    const hv::LinearColor Light = Suit->GlowColor.Get();
    EXPECT_NEAR(Light.R, 0.0f, 1e-4f);
    EXPECT_NEAR(Light.G, 0.4969f, 1e-3f);
    EXPECT_NEAR(Light.B, 1.0f, 1e-4f);
    Pending().CurrentPalette().Current.fabric = "ff2200";
    EXPECT_EQ(Suit->Colors.Get().fabric, "ff2200");
    Pending().pilotTimingBand = true;
    EXPECT_TRUE(Suit->ShowTimingBand.Get());

    // Starting from a known yaw makes the sums exact: 13 x 15 = 195, which wraps to 195 - 360 =
    // -165. Two steps back give -195, which wraps to 165, so the wrap is tested in both
    // directions.
    Suit->SetYaw(0.0f);
    for (int32_t Press = 0; Press < 13; ++Press)
        Click("PreviewTurnRight");
    EXPECT_FLOAT_EQ(Suit->GetYaw(), -165.0f);
    Click("PreviewTurnLeft");
    Click("PreviewTurnLeft");
    EXPECT_FLOAT_EQ(Suit->GetYaw(), 165.0f);
}

TEST_F(FZvkSettingsPreviewTest, TheGraphicsAndStartupPreviewsReadThePendingGammaAndUiJson)
{
    OpenPage("graphics");
    ASSERT_TRUE(Find("SettingsPreviewGroup"));
    const auto Readout = Find("GraphicsPreviewReadout");
    ASSERT_TRUE(Readout);
    // Collects the texts of the readout depth first, in child order, so the expected list also
    // fixes the order on screen. Walk is a std::function because it has to call itself.
    auto Parts = [&Readout] {
        std::vector<std::string> Texts;
        std::function<void(const std::shared_ptr<hv::Widget>&)> Walk = [&](const std::shared_ptr<hv::Widget>& At) {
            if (const auto* Text = dynamic_cast<const hv::TextBlock*>(At.get()))
                Texts.push_back(Text->Text.Get());
            At->ForEachChild(Walk);
        };
        Walk(Readout);
        return Texts;
    };
    // Both values are set after the page was built, so the readout and the veil pass only if they
    // read the preferences live.
    Pending().gamma = 2.0f;
    Pending().fullbright = true;
    EXPECT_EQ(Parts(), (std::vector<std::string>{"Gamma", "2.00", "\xC2\xB7", "Fullbright", "on"}));
    const auto Veil = std::dynamic_pointer_cast<hv::Border>(Find("GraphicsPreviewVeil"));
    ASSERT_TRUE(Veil);
    // 0.35 + 0.12 of white.
    EXPECT_NEAR(Veil->BackgroundTint.Get().A, 0.47f, 1e-5f);

    OpenPage("startup");
    ASSERT_TRUE(Find("StartupPreview"));
    EXPECT_EQ(TextOf("StartupPreviewMode"), "Full") << "auto before the first boot screen";
    EXPECT_EQ(TextOf("StartupPreviewText"), "Full the first time, then Fast");
    EXPECT_EQ(Find("StartupPreviewNone")->GetVisibility(), hv::Visibility::Collapsed);
    {
        // The inner scope closes the stream, which flushes the file to disk before the texts below
        // are read. The page is not opened again, so the preview has to pick up the new ui.json by
        // itself.
        std::ofstream Ui(Profile("ui.json"));
        Ui << R"({"bootAnimation": "off"})";
    }
    EXPECT_EQ(TextOf("StartupPreviewMode"), "Off");
    EXPECT_EQ(TextOf("StartupPreviewText"), "Straight to the desktop");
    EXPECT_EQ(Find("StartupPreviewNone")->GetVisibility(), hv::Visibility::HitTestInvisible);
}

TEST_F(FZvkSettingsPreviewTest, TheSuitPaletteOnTheCharacterPageLightsTheModelViewer)
{
    OpenPage("character");
    ASSERT_TRUE(Find("SuitLightRow"));
    const auto Suit = std::dynamic_pointer_cast<SZvkSuitPreview>(Find("SuitPreview"));
    ASSERT_TRUE(Suit);
    // Green, 0f0, the tenth preset: the figure is lit (0, 1, 0) and the choice waits for Apply.
    Press("SuitPreset_9");
    EXPECT_EQ(Pending().suitColor, "0f0");
    EXPECT_TRUE(Menu()->IsSettingsDirty());
    // The viewer is looked up again after the press, so the check is on the widget the page holds
    // now, even if the press rebuilt it.
    const auto Viewer = std::dynamic_pointer_cast<SZvkSuitPreview>(Find("SuitPreview"));
    ASSERT_TRUE(Viewer);
    const hv::LinearColor Light = Viewer->GlowColor.Get();
    EXPECT_NEAR(Light.R, 0.0f, 1e-4f);
    EXPECT_NEAR(Light.G, 1.0f, 1e-4f);
    EXPECT_NEAR(Light.B, 0.0f, 1e-4f);
    // Discard: back to the saved "auto", the colour of the name.
    Press("DiscardPreferences");
    EXPECT_EQ(Pending().suitColor, "auto");
    const auto Back = std::dynamic_pointer_cast<SZvkSuitPreview>(Find("SuitPreview"));
    ASSERT_TRUE(Back);
    // The colour that comes from the name is not spelled out here. The test asks only that the
    // pure green of the discarded choice is gone.
    EXPECT_FALSE(Back->GlowColor.Get().R == 0.0f && Back->GlowColor.Get().G == 1.0f && Back->GlowColor.Get().B == 0.0f);
}
