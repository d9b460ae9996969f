#include "Game/Settings/Public/Tests/ZvkSettingsMenuPicture.h"
#include "Game/Settings/Public/ZvkSettingsWindow.h"
#include "Game/Settings/SuitPage/ZvkSuitPalette.h"

// The suit palette on a 1920 x 1080 screen, its custom area open, read back
// through OpenGL. A name colour's digit d shows as the byte d x 17 (fd0 is
// ff dd 00); the grid's red cell (f00) is plain, the amber one beside it
// (f80: ff 88 00) is crossed by dark hatch lines.
namespace
{
class SuitPalettePicture : public FZvkSettingsMenuPicture
{
protected:
    hv::UiRect RectOf(const std::string& Tag)
    {
        const std::shared_ptr<hv::Widget> Found = ZvkFindTagged(Palette, Tag);
        EXPECT_TRUE(Found) << Tag;
        return Found ? Found->GetLastGeometry().ScreenRect() : hv::UiRect{};
    }
    std::shared_ptr<hv::Widget> Palette;
};

FZvkRgb Bytes(const char* Code)
{
    auto Digit = [](char C) { return double((C <= '9' ? C - '0' : C - 'a' + 10) * 17); };
    return {Digit(Code[0]), Digit(Code[1]), Digit(Code[2])};
}
}

TEST_F(SuitPalettePicture, PresetsShowTheirOwnBytesAndOnlyTheGhostsCellsAreHatched)
{
    Menu->GetPending().PendingPreferences.suitColor = "123";
    Palette = ZvkBuildSuitPalette(*FZvkSettingsWindow::Of(*Menu));
    auto Width = hv::MakeWidget<hv::SizeBox>(Palette);
    Width->WidthOverride = 640.0f;
    auto Root = hv::MakeWidget<hv::VerticalBox>();
    Root->AddSlot(Width).Align(hv::HAlign::Left, hv::VAlign::Top).Pad({40.0f, 40.0f, 0.0f, 0.0f});
    App->AddLayer(Root, 90);
    Draw("settings_suit_palette", 3);

    const char* Codes[] = {"fff", "0bf", "59f", "a7f", "f3f", "f58", "f55", "fd0", "af3", "0f0", "0f7", "0fc"};
    for (int32_t At = 0; At < 12; ++At)
    {
        const hv::UiRect Rect = RectOf("SuitPreset_" + std::to_string(At));
        ASSERT_GT(Rect.W, 20.0f) << At;
        Expect(static_cast<int32_t>(Rect.X + Rect.W * 0.5f), static_cast<int32_t>(Rect.Y + Rect.H * 0.5f), Bytes(Codes[At]), Codes[At]);
    }

    const hv::UiRect Red = RectOf("SuitPaletteFace_0_0");
    const hv::UiRect Amber = RectOf("SuitPaletteFace_1_0");
    ASSERT_GE(Red.W, 16.0f);
    ASSERT_GE(Amber.H, 11.0f);
    auto Count = [this](const hv::UiRect& Rect, FZvkRgb Colour) {
        return CountOf(static_cast<int32_t>(Rect.X) + 1, static_cast<int32_t>(Rect.Y) + 1, static_cast<int32_t>(Rect.X + Rect.W) - 1,
                       static_cast<int32_t>(Rect.Y + Rect.H) - 1, Colour);
    };
    const int32_t Inner = (static_cast<int32_t>(Red.W) - 2) * (static_cast<int32_t>(Red.H) - 2);
    EXPECT_EQ(Count(Red, Bytes("f00")), Inner) << "the red cell is plain";
    const int32_t Plain = Count(Amber, Bytes("f80"));
    EXPECT_GT(Plain, Inner / 3) << "the amber shows between the lines";
    EXPECT_LT(Plain, Inner - 10) << "hatch lines cross the amber cell";
}
