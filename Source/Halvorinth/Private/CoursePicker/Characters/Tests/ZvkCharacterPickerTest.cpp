// The portrait grid: what it marks, what a click or a key reports, and how
// it shows figures whose model or portrait is missing.
#include "Game/CoursePicker/Public/ZvkCharacterPicker.h"

#include "Game/Desktop/Public/Tests/ZvkDesktopTestScreen.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Render/ZvkImageFiles.h"
#include "Platform/Ui/Controls/ZvkImageWidget.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "ZvkTestSupport.h"

namespace
{
const std::string NotInstalled = "Not installed in this build";

// The picker's callbacks capture this fixture, so a test steers the picker through these members.
// Selected is asked for again whenever a cell needs its mark, while bAndroidInstalled is read
// during Build alone: changing it later has an effect only on the next picker made.
class FZvkCharacterPickerTest : public FZvkDesktopWidgetTest
{
protected:
    // Build reads the portrait files while the picker is being made, so a test that wants pictures
    // must call WritePortrait before this.
    std::shared_ptr<SZvkCharacterPicker> MakePicker(int32_t Columns = 8)
    {
        FZvkCharacterPickerArgs Args;
        Args.Columns = Columns;
        Args.SelectedCharacter = [this] { return Selected; };
        Args.OnCharacterSelected = [this](const std::string& Id)
        {
            Picked.push_back(Id);
            // Writing the choice back plays the owner's part. The picker stores no selection, so
            // without this line the mark would stay on the old cell after a click.
            Selected = Id;
        };
        Args.ContentDir = Folder.Path;
        Args.IsInstalled = [this](std::string_view Id) { return Id == "relay" || bAndroidInstalled; };
        auto Picker = SZvkCharacterPicker::Make(std::move(Args));
        Place(Picker, 100.0f, 100.0f, 600.0f, -1.0f);
        return Picker;
    }
    // Makes a 4 x 4 opaque picture of one colour: 16 pixels of four bytes, 64 bytes in all. A
    // failed ASSERT here returns from this helper and not from the calling test, which runs on
    // with the failure recorded.
    void WritePortrait(const std::string& Name, uint8_t Red)
    {
        hv::Image Picture;
        Picture.Width = 4;
        Picture.Height = 4;
        for (int32_t Each = 0; Each < 16; ++Each)
            Picture.Rgba.insert(Picture.Rgba.end(), {Red, 0, 0, 255});
        std::string Error;
        ZvkTestWriteFile(Folder / ("UI/CharacterPortraits/" + Name), "");
        ASSERT_TRUE(hv::WritePngFile(Folder / ("UI/CharacterPortraits/" + Name), Picture, Error)) << Error;
    }
    // A tag that is absent or belongs to another widget type gives a default colour, so the
    // caller's comparison decides instead of a null pointer being followed.
    hv::LinearColor NameColour(const std::string& Id) const
    {
        const auto Name = std::dynamic_pointer_cast<hv::TextBlock>(Driver.Find("CharacterName_" + Id));
        return Name ? Name->ColorAndOpacity.Get() : hv::LinearColor{};
    }
    hv::LinearColor FaceTint(const std::string& Id) const
    {
        const auto Face = std::dynamic_pointer_cast<hv::Border>(Driver.Find("CharacterFace_" + Id));
        return Face ? Face->BackgroundTint.Get() : hv::LinearColor{};
    }

    FZvkTestFolder Folder;
    std::string Selected = "relay";
    std::vector<std::string> Picked;
    bool bAndroidInstalled = true;
};

// Widgets are handed display values: compare with the linear colour's.
bool Same(const hv::LinearColor& Seen, const hv::LinearColor& Linear)
{
    const hv::LinearColor B = ZvkUiDisplayColor(Linear);
    // Exact equality of floats works because both sides come from the same linear numbers through
    // the same conversion. A tint in the picker that changes in its last digit must be changed in
    // these tests too.
    return Seen.R == B.R && Seen.G == B.G && Seen.B == B.B && Seen.A == B.A;
}
}

// The relay id is matched without regard to case and mapped to another name; any other id just
// gets ".png" added.
TEST(CharacterPortraits, TheRelayFigureReadsCircuitPng)
{
    EXPECT_EQ(ZvkCharacterPortraitFile("relay"), "circuit.png");
    EXPECT_EQ(ZvkCharacterPortraitFile("RELAY"), "circuit.png");
    EXPECT_EQ(ZvkCharacterPortraitFile("android"), "android.png");
}

TEST_F(FZvkCharacterPickerTest, PortraitsShareARowOrStackSixApartByTheColumnCount)
{
    MakePicker(8);
    const hv::UiRect First = Driver.GeometryOf("CharacterPortrait_0");
    const hv::UiRect Second = Driver.GeometryOf("CharacterPortrait_1");
    // 600 wide in two halves of 300; the second keeps 6 of its half as the gap.
    EXPECT_FLOAT_EQ(First.Y, Second.Y);
    EXPECT_FLOAT_EQ(First.W, 300.0f);
    EXPECT_FLOAT_EQ(Second.X, First.X + 300.0f + 6.0f);
    EXPECT_FLOAT_EQ(Second.W, 294.0f);

    // Build raises 0 and -3 to one column, since its row arithmetic takes the index modulo the
    // count and a zero would divide by zero.
    for (int32_t Columns : {1, 0, -3})
    {
        // The next picker uses the same tags, so the earlier one has to leave before positions are
        // looked up by tag.
        ClearScreen();
        MakePicker(Columns);
        const hv::UiRect Top = Driver.GeometryOf("CharacterPortrait_0");
        const hv::UiRect Below = Driver.GeometryOf("CharacterPortrait_1");
        EXPECT_FLOAT_EQ(Below.X, Top.X) << Columns;
        EXPECT_FLOAT_EQ(Below.Y, Top.Y + Top.H + 6.0f) << Columns;
        EXPECT_FLOAT_EQ(Top.W, 600.0f) << Columns;
    }
}

// Follows one choice through the whole loop: a click or key reaches HandleCharacterClicked, the
// callback changes Selected, and the cells read Selected back for their colours. Nothing here
// tells the picker directly that the selection changed.
TEST_F(FZvkCharacterPickerTest, AClickOnAnotherFigureReportsItAndTheMarkFollowsTheOwner)
{
    auto Picker = MakePicker();
    const hv::LinearColor Accent = FZvkUiStyle::GetColor("Accent");
    const hv::LinearColor Dark{0.0086f, 0.0103f, 0.0137f, 1.0f};
    EXPECT_TRUE(Same(FaceTint("relay"), Accent));
    EXPECT_TRUE(Same(FaceTint("android"), Dark));
    EXPECT_TRUE(Same(NameColour("relay"), {1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(Same(NameColour("android"), FZvkUiStyle::GetColor("Ink")));

    // The chosen one again: nothing to tell.
    EXPECT_TRUE(Driver.Click("Character_relay"));
    EXPECT_TRUE(Picked.empty());
    EXPECT_TRUE(Driver.Click("Character_android"));
    EXPECT_EQ(Picked, (std::vector<std::string>{"android"}));
    Driver.Frame();
    EXPECT_TRUE(Same(FaceTint("android"), Accent));
    EXPECT_TRUE(Same(FaceTint("relay"), Dark));

    // The owner's value in capitals still marks its cell.
    Selected = "RELAY";
    Driver.Frame();
    EXPECT_TRUE(Same(FaceTint("relay"), Accent));
    EXPECT_TRUE(Same(NameColour("relay"), {1.0f, 1.0f, 1.0f, 1.0f}));

    // The keyboard: a focused portrait picks on Enter and on space.
    Picked.clear();
    Driver.GetApp().SetKeyboardFocus(Driver.Find("Character_android"));
    EXPECT_TRUE(Driver.PressKey("Enter"));
    // The Enter press has just made android the selected figure, so relay is a change again and
    // gets reported. Had relay still been selected, space would have added nothing to Picked.
    Driver.GetApp().SetKeyboardFocus(Driver.Find("Character_relay"));
    EXPECT_TRUE(Driver.PressKey("SpaceBar"));
    EXPECT_EQ(Picked, (std::vector<std::string>{"android", "relay"}));
}

TEST_F(FZvkCharacterPickerTest, TheHandlerTakesOnlyExactInstalledIds)
{
    bAndroidInstalled = false;
    auto Picker = MakePicker();
    struct FCase
    {
        const char* Id;
        bool bTaken;
    };
    // Unknown texts read as the relay figure elsewhere; here they are refused.
    const FCase Cases[] = {{"relay", true}, {"Relay", true}, {"android", false}, {"nobody", false}, {"", false}};
    // "Relay" resolves to "relay", equal but for case, and is taken. "nobody" resolves to the
    // first figure, whose id differs from the text given, so it is refused. "android" names a
    // figure exactly but has no model here.
    for (const FCase& Case : Cases)
        EXPECT_EQ(Picker->HandleCharacterClicked(Case.Id), Case.bTaken) << Case.Id;
    EXPECT_TRUE(Picked.empty()) << "relay was already chosen";
    // The flag must change before the second picker is made, because the set of installed ids is
    // filled once per picker.
    bAndroidInstalled = true;
    ClearScreen();
    Selected = "android";
    auto Again = MakePicker();
    EXPECT_TRUE(Again->HandleCharacterClicked("RELAY"));
    EXPECT_EQ(Picked, (std::vector<std::string>{"relay"})) << "reported as the roster spells it";
}

TEST_F(FZvkCharacterPickerTest, AMissingModelDimsTheCellAndRefusesClicks)
{
    WritePortrait("circuit.png", 200);
    WritePortrait("android.png", 90);
    bAndroidInstalled = false;
    auto Picker = MakePicker();
    EXPECT_FALSE(Driver.Find("Character_android")->IsEnabled());
    EXPECT_TRUE(Driver.Find("Character_relay")->IsEnabled());
    EXPECT_EQ(Driver.Find("Character_android")->ToolTipText.Get(), NotInstalled);
    EXPECT_EQ(Driver.Find("Character_relay")->ToolTipText.Get(), "");
    EXPECT_TRUE(Same(NameColour("android"), FZvkUiStyle::GetColor("ButtonTextDisabled")));
    const auto Picture = std::dynamic_pointer_cast<hv::ImageWidget>(Driver.Find("CharacterPicture_android"));
    ASSERT_TRUE(Picture);
    // Only the alpha drops for a missing model; the portrait itself is still loaded and drawn.
    EXPECT_FLOAT_EQ(Picture->ColorAndOpacity.Get().A, 0.4f);
    // Two barriers stand behind the empty list: the button is disabled, and the handler refuses an
    // id that is not installed.
    Driver.Click("Character_android");
    EXPECT_TRUE(Picked.empty());
}

TEST_F(FZvkCharacterPickerTest, PortraitsComeFromTheirFilesAndABadFileGivesThePlaceholder)
{
    WritePortrait("circuit.png", 200);
    // Not a picture at all.
    ZvkTestWriteFile(Folder / "UI/CharacterPortraits/android.png", "this is no png");
    // A file under the relay figure's own id is not its portrait.
    WritePortrait("relay.png", 10);
    auto Picker = MakePicker();
    EXPECT_TRUE(Picker->HasPortrait("relay"));
    EXPECT_FALSE(Picker->HasPortrait("android"));
    const auto Relay = std::dynamic_pointer_cast<hv::ImageWidget>(Driver.Find("CharacterPicture_relay"));
    const auto Android = std::dynamic_pointer_cast<hv::ImageWidget>(Driver.Find("CharacterPicture_android"));
    ASSERT_TRUE(Relay && Android);
    EXPECT_NE(Relay->Brush.Get().Name.find("circuit.png"), std::string::npos);
    // The brush carries a nominal 150 x 100 whatever the file holds, here 4 x 4 pixels. The box
    // around the picture then sets the 87 x 58 seen on screen, the same 3 to 2 shape.
    EXPECT_FLOAT_EQ(Relay->Brush.Get().ImageSize.X, 150.0f);
    EXPECT_FLOAT_EQ(Relay->Brush.Get().ImageSize.Y, 100.0f);
    // The placeholder: the white brush tinted #273845's linear value.
    EXPECT_FALSE(Android->Brush.Get().Image);
    EXPECT_TRUE(Same(Android->ColorAndOpacity.Get(), {0.02f, 0.04f, 0.06f, 1.0f}));
    // Both in their 87 x 58 box.
    EXPECT_FLOAT_EQ(Driver.GeometryOf("CharacterPicture_relay").W, 87.0f);
    EXPECT_FLOAT_EQ(Driver.GeometryOf("CharacterPicture_android").H, 58.0f);
}
