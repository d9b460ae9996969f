#include "Game/Desktop/Public/Tests/ZvkDesktopPictureStage.h"
#include "Game/MainMenu/Public/ZvkCountryFlag.h"
#include "Platform/Ui/Panels/ZvkScaleBox.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <gtest/gtest.h>

// Both flags ten times their design size, read back through OpenGL. The
// expected colours are the flags' official sRGB colours, which the linear
// colours they are painted with encode to; the places follow from the
// design units times ten: the German bands end at rows 66.7 and 133.3, a
// US stripe is 15.38 rows high, the canton 130 x 107.7 and each star 7 x 7
// pixels.
namespace
{
constexpr FZvkStageRgb Black{10, 10, 10};
constexpr FZvkStageRgb Red{0xDD, 0x00, 0x00};
constexpr FZvkStageRgb Gold{0xFF, 0xCE, 0x00};
constexpr FZvkStageRgb GloryRed{0xB2, 0x22, 0x34};
constexpr FZvkStageRgb GloryBlue{0x3C, 0x3B, 0x6E};
constexpr FZvkStageRgb White{255, 255, 255};
constexpr FZvkStageRgb Backdrop{0, 0, 0};

constexpr float Scale = 10.0f;
constexpr int32_t GermanX = 20;
constexpr int32_t UsX = 360;
constexpr int32_t Top = 20;

class CountryFlagPicture : public FZvkDesktopStagePicture
{
protected:
    void SetUp() override
    {
        ClearColour = {0.0f, 0.0f, 0.0f, 1.0f};
        Open(720, 240);
        if (IsSkipped() || HasFatalFailure())
            return;
        Stage = hv::MakeWidget<hv::Overlay>();
        App->AddLayer(Stage);
    }

    void PlaceFlag(const std::string& Code, int32_t X)
    {
        SZvkCountryFlag::FArguments Arguments;
        Arguments.CountryCode = Code;
        auto Scaler = hv::MakeWidget<hv::DpiScaler>(SZvkCountryFlag::Make(std::move(Arguments)));
        Scaler->DpiScale = Scale;
        Stage->AddSlot(Scaler).Align(hv::HAlign::Left, hv::VAlign::Top).Pad({float(X), float(Top), 0.0f, 0.0f});
    }

    std::shared_ptr<hv::Overlay> Stage;
};
}

TEST_F(CountryFlagPicture, GermanyShowsItsThreeBands)
{
    PlaceFlag("de", GermanX);
    Draw("country_flag_de");
    Expect(GermanX + 160, Top + 30, Black, "black band");
    Expect(GermanX + 5, Top + 62, Black, "black band's last rows");
    Expect(GermanX + 160, Top + 71, Red, "red band's first rows");
    Expect(GermanX + 300, Top + 100, Red, "red band");
    Expect(GermanX + 160, Top + 138, Gold, "gold band's first rows");
    Expect(GermanX + 316, Top + 195, Gold, "gold band's corner");
    Expect(GermanX + 160, Top + 203, Backdrop, "nothing under the flag");
    Expect(GermanX + 323, Top + 100, Backdrop, "nothing right of the flag");
}

TEST_F(CountryFlagPicture, TheUnitedStatesShowsStripesCantonAndFiftyStars)
{
    PlaceFlag("US", UsX);
    Draw("country_flag_us");
    Expect(UsX + 250, Top + 7, GloryRed, "stripe 0");
    Expect(UsX + 250, Top + 23, White, "stripe 1");
    Expect(UsX + 140, Top + 100, GloryRed, "stripe 6, beside the canton");
    Expect(UsX + 60, Top + 112, White, "stripe 7, under the canton");
    Expect(UsX + 250, Top + 192, GloryRed, "stripe 12");
    Expect(UsX + 5, Top + 3, GloryBlue, "the canton's corner");
    Expect(UsX + 24, Top + 9, GloryBlue, "between row 0's first two stars");
    Expect(UsX + 60, Top + 105, GloryBlue, "the canton's last rows");
    Expect(UsX + 13, Top + 9, White, "row 0's first star");
    Expect(UsX + 23, Top + 20, White, "row 1's first star");
    Expect(UsX + 120, Top + 100, White, "row 8's last star");
    // Fifty stars of 7 x 7 pixel centres each, and nothing else white in
    // the canton.
    EXPECT_EQ(CountOf(UsX, Top, UsX + 130, Top + 108, White), 50 * 49);
}

TEST_F(CountryFlagPicture, AnUnknownCodeLeavesItsPlaceEmpty)
{
    PlaceFlag("FR", GermanX);
    PlaceFlag("", UsX);
    Draw("country_flag_unknown");
    EXPECT_EQ(CountOf(0, 0, Width, Height, Backdrop), Width * Height);
}
