// Coloured names with the podium badge in front, drawn through OpenGL with
// the game's own emoji catalogue (the content scripts/setup makes). The
// expected pixels are worked out from the medal palettes and shapes in the
// badge's 28 x 30 units, placed at the name's top-left corner.
#include "Game/Desktop/Public/Tests/ZvkDesktopPictureStage.h"
#include "Game/Kit/Public/ZvkColoredName.h"
#include "Game/Profile/Public/ZvkEmojiCatalog.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <algorithm>
#include <climits>

namespace
{
const std::string ThumbsUp = "\xF0\x9F\x91\x8D";

struct FRgb
{
    int32_t R, G, B;
};

class PodiumNamePicture : public FZvkDesktopStagePicture
{
protected:
    void SetUp() override
    {
        Catalog = FZvkEmojiCatalog::LoadFile(std::string(ZVK_SOURCE_ROOT) + "/Content/UI/Emoji/catalog.tsv");
        if (!Catalog.FindByShortcode("thumbsup"))
            GTEST_SKIP() << "the game's emoji catalogue (Content/UI/Emoji) is missing or lacks the thumbs up: scripts/setup makes it";
        Open(320, 240);
        if (IsSkipped())
            return;
        ClearColour = {0.0f, 0.0f, 0.0f, 1.0f};
        Stage = hv::MakeWidget<hv::Overlay>();
        App->AddLayer(Stage);
    }

    void Place(std::string Name, int32_t Podium, float X, float Y)
    {
        FZvkColoredNameArgs Look;
        Look.Name = std::move(Name);
        Look.NameFont = ZvkUiWidgetFont(32.0f, true);
        Look.PodiumPlace = Podium;
        Look.EmojiCatalog = &Catalog;
        Look.ShadowColorAndOpacity = {0.0f, 0.0f, 0.0f, 0.0f};
        Stage->AddSlot(SZvkColoredName::Make(std::move(Look))).Align(hv::HAlign::Left, hv::VAlign::Top).Pad({X, Y, 0.0f, 0.0f});
    }

    FRgb Pixel(int32_t X, int32_t Y) const
    {
        const FZvkStageRgb Seen = At(X, Y);
        return {int32_t(Seen.R), int32_t(Seen.G), int32_t(Seen.B)};
    }

    // Pixels of Area passing Test, and the box around them.
    template <class FTest>
    int32_t Count(hv::UiRect Area, FTest Test, hv::UiRect* OutBox = nullptr) const
    {
        int32_t Found = 0, Left = INT_MAX, Top = INT_MAX, Right = -1, Bottom = -1;
        for (int32_t Y = int32_t(Area.Y); Y < int32_t(Area.Bottom()); ++Y)
            for (int32_t X = int32_t(Area.X); X < int32_t(Area.Right()); ++X)
                if (Test(Pixel(X, Y)))
                {
                    ++Found;
                    Left = std::min(Left, X), Top = std::min(Top, Y), Right = std::max(Right, X), Bottom = std::max(Bottom, Y);
                }
        if (OutBox && Found > 0)
            *OutBox = {float(Left), float(Top), float(Right - Left + 1), float(Bottom - Top + 1)};
        return Found;
    }

    std::shared_ptr<hv::Overlay> Stage;
    FZvkEmojiCatalog Catalog;
};

bool Close(FRgb Got, FRgb Want, int32_t Slack)
{
    return std::abs(Got.R - Want.R) <= Slack && std::abs(Got.G - Want.G) <= Slack && std::abs(Got.B - Want.B) <= Slack;
}

std::string Show(FRgb C)
{
    return "(" + std::to_string(C.R) + ", " + std::to_string(C.G) + ", " + std::to_string(C.B) + ")";
}
}

TEST_F(PodiumNamePicture, TheBadgesShowTheirMedalColoursAndTheNameItsCodeColourAndEmoji)
{
    const int32_t Left = 40;
    const int32_t Tops[] = {20, 90, 160};
    Place("^1Ann" + ThumbsUp, 1, float(Left), float(Tops[0]));
    Place("Bo", 2, float(Left), float(Tops[1]));
    Place("Cy", 3, float(Left), float(Tops[2]));
    Draw("podium_names");

    struct FMedal
    {
        int32_t Place;
        FRgb Mid;
    } const Medals[] = {{1, {0xF1, 0xB8, 0x3D}}, {2, {0xA4, 0xBE, 0xCF}}, {3, {0xBF, 0x77, 0x41}}};
    const FRgb Black{0, 0, 0};
    for (const FMedal& Medal : Medals)
    {
        SCOPED_TRACE("place " + std::to_string(Medal.Place));
        const int32_t X0 = Left, Y0 = Tops[Medal.Place - 1];
        // The flat ring between the octagons: x 6 to 8 and 20 to 22 at y 13.5.
        for (const int32_t X : {6, 7, 20, 21})
            EXPECT_PRED3(Close, Pixel(X0 + X, Y0 + 13), Medal.Mid, 2) << "ring at " << X << " is " << Show(Pixel(X0 + X, Y0 + 13));
        // The crown's middle point (10,6) (14,0) (18,6) is the winner's only.
        // Its apex is light #FFEEA6, its foot light to mid a fifth of the
        // way in linear light, (252, 229, 152) in sRGB; y 1.5 lies a quarter
        // of the way down from the apex, y 3.5 0.42 of it (there the outer
        // octagon lies under it).
        if (Medal.Place == 1)
        {
            EXPECT_PRED3(Close, Pixel(X0 + 14, Y0 + 1), (FRgb{254, 236, 163}), 5) << Show(Pixel(X0 + 14, Y0 + 1));
            EXPECT_PRED3(Close, Pixel(X0 + 14, Y0 + 3), (FRgb{253, 232, 158}), 5) << Show(Pixel(X0 + 14, Y0 + 3));
        }
        else
            EXPECT_PRED3(Close, Pixel(X0 + 14, Y0 + 1), Black, 0) << Show(Pixel(X0 + 14, Y0 + 1));
        // The wings (1,9) (7,11) (8,20) (3,17): only second place's.
        const FRgb Wing = Pixel(X0 + 2, Y0 + 13);
        if (Medal.Place == 2)
            EXPECT_GT(Wing.R + Wing.G + Wing.B, 150) << Show(Wing);
        else
            EXPECT_PRED3(Close, Wing, Black, 0) << Show(Wing);
        // Nothing is drawn right of the badge's 28 units before the 8 of padding.
        EXPECT_EQ(Count({float(X0 + 28), float(Y0), 8.0f, 30.0f}, [](FRgb C) { return C.R + C.G + C.B > 0; }), 0);
    }
    // The winner's numeral, lines of #FF655B down x 14 over the dark disc.
    const FRgb One = Pixel(Left + 14, Tops[0] + 14);
    EXPECT_GT(One.R, 180) << Show(One);
    EXPECT_GT(One.R - One.G, 60) << Show(One);

    // ^1 is #FF0000; the name starts 36 px in, after the badge and its padding.
    hv::UiRect Red;
    const hv::UiRect NameRow{float(Left), float(Tops[0]), 260.0f, 50.0f};
    ASSERT_GT(Count(
                  NameRow,
                  [](FRgb C) {
                      return Close(C, {255, 0, 0}, 8);
                  },
                  &Red),
              60);
    EXPECT_GE(Red.X, float(Left + 36));
    // The thumbs up is a 32 x 32 picture (the name font's pixel size), yellow
    // for the most part, after the letters and on their line.
    hv::UiRect Yellow;
    const int32_t Yellows = Count(
        {Red.Right(), float(Tops[0]), 120.0f, 50.0f}, [](FRgb C) { return C.R > 170 && C.G > 120 && C.B + 80 < C.G; }, &Yellow);
    EXPECT_GT(Yellows, 200);
    EXPECT_LE(Yellow.W, 32.0f);
    EXPECT_LE(Yellow.H, 32.0f);
    EXPECT_GE(Yellow.W, 20.0f);
    EXPECT_LT(Yellow.Y, Red.Bottom());
    EXPECT_GT(Yellow.Bottom(), Red.Y);
}
