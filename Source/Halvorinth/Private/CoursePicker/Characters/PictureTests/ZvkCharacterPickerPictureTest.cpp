#include "Game/CoursePicker/Public/ZvkCharacterPicker.h"
#include "Game/Desktop/Public/Tests/ZvkDesktopPicture.h"

#include <string_view>

// The picker with the portraits the art program draws into the source
// tree's content, 400 wide on black. The chosen cell's face is "Accent"
// #5a7aa2 inside a black ring; the other's #171a1f inside black at 0.7
// (over black: black). A figure without its model shows its portrait at 0.4.
namespace
{
class CharacterPickerPicture : public FZvkDesktopPicture
{
};
}

TEST_F(CharacterPickerPicture, TheChosenFaceIsAccentTheOtherDarkAndAMissingModelDimmed)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    FZvkCharacterPickerArgs Args;
    Args.SelectedCharacter = [] { return std::string("relay"); };
    Args.IsInstalled = [](std::string_view Id) { return Id == "relay"; };
    auto Picker = Place(SZvkCharacterPicker::Make(std::move(Args)), 0.0f, 0.0f, 400.0f, -1.0f);
    Draw("character_picker", 3);

    ASSERT_TRUE(Picker->HasPortrait("relay")) << "Content/UI/CharacterPortraits/circuit.png";
    ASSERT_TRUE(Picker->HasPortrait("android"));
    const hv::UiRect Relay = Where(Find(Picker, "CharacterFace_relay"));
    const hv::UiRect Android = Where(Find(Picker, "CharacterFace_android"));
    // Each face, 87 + 2 wide, stands in the middle of its half of the 400.
    EXPECT_NEAR(Relay.W, 89.0f, 0.5f);
    EXPECT_NEAR(Relay.X + Relay.W * 0.5f, 100.0f, 1.0f);
    EXPECT_NEAR(Android.X + Android.W * 0.5f, 303.0f, 1.0f);
    // Left of the centred name, under the portrait: the face's own fill.
    const int32_t NameY = static_cast<int32_t>(Relay.Y + 4 + 58 + 6 + 7);
    Expect(static_cast<int32_t>(Relay.X) + 3, NameY, {0x5a, 0x7a, 0xa2}, "the chosen face");
    Expect(static_cast<int32_t>(Android.X) + 3, NameY, {0x17, 0x1a, 0x1f}, "the other face");
    Expect(static_cast<int32_t>(Relay.X) - 1, NameY, {0, 0, 0}, "the black ring");
    int32_t White = 0;
    for (int32_t Y = NameY - 7; Y < NameY + 8; ++Y)
        for (int32_t X = static_cast<int32_t>(Relay.X); X < static_cast<int32_t>(Relay.X + Relay.W); ++X)
            White += Near(X, Y, {255, 255, 255}, 30.0);
    EXPECT_GT(White, 15) << "the chosen name in white";

    // The portraits' cyan visor and magenta lamps; the android's at 0.4 over #171a1f.
    const hv::UiRect RelayPicture = Where(Find(Picker, "CharacterPicture_relay"));
    const hv::UiRect AndroidPicture = Where(Find(Picker, "CharacterPicture_android"));
    EXPECT_FLOAT_EQ(RelayPicture.W, 87.0f);
    EXPECT_FLOAT_EQ(RelayPicture.H, 58.0f);
    auto Brightest = [this](const hv::UiRect& Area)
    {
        double Best = 0.0;
        for (int32_t Y = static_cast<int32_t>(Area.Y); Y < static_cast<int32_t>(Area.Y + Area.H); ++Y)
            for (int32_t X = static_cast<int32_t>(Area.X); X < static_cast<int32_t>(Area.X + Area.W); ++X)
                Best = std::max(Best, At(X, Y).R + At(X, Y).G + At(X, Y).B);
        return Best;
    };
    // The android's shell is #d8dee8 (sum 670); at 0.4 over #171a1f (sum 80) at most 80 + 0.4 x 590 = 316.
    EXPECT_GT(Brightest(RelayPicture), 500.0);
    EXPECT_LT(Brightest(AndroidPicture), 340.0);
    EXPECT_GT(Brightest(AndroidPicture), 200.0);
}
