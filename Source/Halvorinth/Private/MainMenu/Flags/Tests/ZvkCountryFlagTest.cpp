#include "Game/Desktop/Public/Tests/ZvkDesktopTestScreen.h"
#include "Game/MainMenu/Public/ZvkCountryFlag.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
std::shared_ptr<SZvkCountryFlag> Flag(std::string Code)
{
    SZvkCountryFlag::FArguments Arguments;
    Arguments.CountryCode = std::move(Code);
    return SZvkCountryFlag::Make(std::move(Arguments));
}

// A box the flag drew: its screen rectangle and display colour bytes.
struct FBox
{
    float X, Y, W, H;
    int32_t R, G, B;
    int32_t Layer;
};

class CountryFlagScreen : public FZvkDesktopWidgetTest
{
protected:
    // The boxes drawn inside the flag's stage, which draws nothing itself.
    std::vector<FBox> Boxes() const
    {
        std::vector<FBox> Out;
        for (const hv::DrawElement& Each : Driver.GetApp().GetDrawList().GetElements())
        {
            if (Each.Kind != hv::DrawKind::Box)
                continue;
            const hv::UiVec TopLeft = Each.Transform.Apply({Each.Rect.X, Each.Rect.Y});
            const hv::UiVec BottomRight = Each.Transform.Apply({Each.Rect.Right(), Each.Rect.Bottom()});
            const hv::LinearColor C = hv::MultiplyColor(Each.Color, Each.Brush.Tint);
            Out.push_back({TopLeft.X, TopLeft.Y, BottomRight.X - TopLeft.X, BottomRight.Y - TopLeft.Y, ZvkDesktopByte(C.R), ZvkDesktopByte(C.G),
                           ZvkDesktopByte(C.B), Each.Layer});
        }
        return Out;
    }
};

// The official colours of the flags, in sRGB bytes: the linear colours
// the flag is given come out as these (0.0030 is 0.0030 x 12.92 x 255 = 9.9).
constexpr int32_t GermanBlack[3] = {10, 10, 10};
constexpr int32_t GermanRed[3] = {0xDD, 0x00, 0x00};
constexpr int32_t GermanGold[3] = {0xFF, 0xCE, 0x00};
constexpr int32_t OldGloryRed[3] = {0xB2, 0x22, 0x34};
constexpr int32_t OldGloryBlue[3] = {0x3C, 0x3B, 0x6E};
constexpr int32_t White[3] = {255, 255, 255};

void ExpectColour(const FBox& Box, const int32_t (&Expected)[3], const std::string& What)
{
    EXPECT_NEAR(Box.R, Expected[0], 1) << What;
    EXPECT_NEAR(Box.G, Expected[1], 1) << What;
    EXPECT_NEAR(Box.B, Expected[2], 1) << What;
}
}

// Three bands of 32 x 20/3 at the flag's top left, however the code is
// written; a box larger than the flag keeps the design size.
TEST_F(CountryFlagScreen, GermanyIsThreeBandsInItsDesignSize)
{
    for (const char* Code : {"DE", "de", "De"})
    {
        ClearScreen();
        Place(Flag(Code), 100.0f, 50.0f, 100.0f, 60.0f);
        const std::vector<FBox> Drawn = Boxes();
        ASSERT_EQ(Drawn.size(), 3u) << Code;
        const int32_t(*Colours[3])[3] = {&GermanBlack, &GermanRed, &GermanGold};
        for (size_t Band = 0; Band < 3; ++Band)
        {
            const std::string What = std::string(Code) + " band " + std::to_string(Band);
            EXPECT_FLOAT_EQ(Drawn[Band].X, 100.0f) << What;
            EXPECT_NEAR(Drawn[Band].Y, 50.0f + 20.0f / 3.0f * Band, 1e-4) << What;
            EXPECT_FLOAT_EQ(Drawn[Band].W, 32.0f) << What;
            EXPECT_NEAR(Drawn[Band].H, 20.0f / 3.0f, 1e-4) << What;
            ExpectColour(Drawn[Band], *Colours[Band], What);
            EXPECT_EQ(Drawn[Band].Layer, Drawn[0].Layer) << What;
        }
    }
}

// 13 stripes, the canton one layer up, 50 stars two layers up in rows of 6
// and 5: row 0's first star at (0.9675, 0.6), row 1's at (2.0425, 1.74),
// row 8's last at (0.9675 + 5 x 2.15, 0.6 + 8 x 1.14) = (11.7175, 9.72).
TEST_F(CountryFlagScreen, TheUnitedStatesIsStripesCantonAndFiftyStars)
{
    Place(Flag("us"), 0.0f, 0.0f);
    const std::vector<FBox> Drawn = Boxes();
    ASSERT_EQ(Drawn.size(), 13u + 1u + 50u);
    const int32_t Base = Drawn[0].Layer;
    for (int32_t Stripe = 0; Stripe < 13; ++Stripe)
    {
        const FBox& Each = Drawn[Stripe];
        const std::string What = "stripe " + std::to_string(Stripe);
        EXPECT_EQ(Each.Layer, Base) << What;
        EXPECT_NEAR(Each.Y, 20.0f / 13.0f * Stripe, 1e-4) << What;
        EXPECT_NEAR(Each.H, 20.0f / 13.0f, 1e-4) << What;
        EXPECT_FLOAT_EQ(Each.W, 32.0f) << What;
        ExpectColour(Each, Stripe % 2 == 0 ? OldGloryRed : White, What);
    }
    const FBox& Canton = Drawn[13];
    EXPECT_EQ(Canton.Layer, Base + 1);
    EXPECT_FLOAT_EQ(Canton.W, 13.0f);
    EXPECT_NEAR(Canton.H, 7.0f * 20.0f / 13.0f, 1e-4);
    ExpectColour(Canton, OldGloryBlue, "canton");

    std::map<int32_t, int32_t> PerRow;
    for (size_t Index = 14; Index < Drawn.size(); ++Index)
    {
        const FBox& Star = Drawn[Index];
        EXPECT_EQ(Star.Layer, Base + 2);
        EXPECT_NEAR(Star.W, 0.7f, 1e-5);
        EXPECT_NEAR(Star.H, 0.7f, 1e-5);
        ExpectColour(Star, White, "star");
        EXPECT_LE(Star.X + Star.W, 13.0f) << "inside the canton";
        EXPECT_LE(Star.Y + Star.H, Canton.H) << "inside the canton";
        ++PerRow[static_cast<int32_t>(std::lround((Star.Y - 0.6f) / 1.14f))];
    }
    EXPECT_EQ(PerRow, (std::map<int32_t, int32_t>{{0, 6}, {1, 5}, {2, 6}, {3, 5}, {4, 6}, {5, 5}, {6, 6}, {7, 5}, {8, 6}}));
    EXPECT_NEAR(Drawn[14].X, 0.9675f, 1e-5);
    EXPECT_NEAR(Drawn[14].Y, 0.6f, 1e-5);
    EXPECT_NEAR(Drawn[20].X, 2.0425f, 1e-5);
    EXPECT_NEAR(Drawn[20].Y, 1.74f, 1e-5);
    EXPECT_NEAR(Drawn.back().X, 11.7175f, 1e-4);
    EXPECT_NEAR(Drawn.back().Y, 9.72f, 1e-4);
}

// Paint says which layer it ended on: the stars' two above for the US,
// its own for Germany and for a flag that draws nothing.
TEST_F(CountryFlagScreen, PaintEndsOnTheLayerItLastUsed)
{
    for (const auto& [Code, Top] : std::vector<std::pair<std::string, int32_t>>{{"US", 7}, {"DE", 5}, {"FR", 5}, {"", 5}})
    {
        auto Widget = Flag(Code);
        hv::DrawList Elements;
        hv::PaintContext Context{Driver.GetApp(), Elements, Driver.GetApp().GetShaper()};
        EXPECT_EQ(Widget->Paint(Context, hv::UiGeometry{{32.0f, 20.0f}, {}}, hv::UiRect{0.0f, 0.0f, 100.0f, 100.0f}, 5), Top) << Code;
    }
}

// Any other code, odd ones too, paints nothing and keeps the flag's size.
TEST_F(CountryFlagScreen, AnyOtherCodePaintsNothing)
{
    for (const std::string& Code : {std::string("FR"), std::string(), std::string("D"), std::string("DEU"), std::string(" DE"),
                                    std::string("U\x00S", 3), std::string("\xFF\xFE"), std::string(5000, 'Z')})
    {
        ClearScreen();
        auto Widget = Place(Flag(Code), 10.0f, 10.0f);
        EXPECT_TRUE(Boxes().empty()) << Code.substr(0, 8);
        EXPECT_EQ(Widget->GetDesiredSize(), (hv::UiVec{32.0f, 20.0f})) << Code.substr(0, 8);
    }
}

// The code is read at every paint: a getter that changes shows at once.
TEST_F(CountryFlagScreen, TheCodeIsReadAtEveryPaint)
{
    std::string Code = "DE";
    SZvkCountryFlag::FArguments Arguments;
    Arguments.CountryCode = hv::Attribute<std::string>::Bind([&] { return Code; });
    Place(SZvkCountryFlag::Make(std::move(Arguments)), 0.0f, 0.0f);
    EXPECT_EQ(Boxes().size(), 3u);
    Code = "US";
    Driver.Frame();
    EXPECT_EQ(Boxes().size(), 64u);
    Code = "";
    Driver.Frame();
    EXPECT_TRUE(Boxes().empty());
}

TEST(CountryNames, NamesAndLocationLabelsOfEachCode)
{
    struct Case
    {
        std::string Code;
        std::string Name;
        std::string Label;
    };
    const Case Cases[] = {
        {"DE", "Germany", "Germany \xC2\xB7 Frankfurt"},
        {"de", "Germany", "Germany \xC2\xB7 Frankfurt"},
        {"US", "United States", "United States \xC2\xB7 Chicago"},
        {"uS", "United States", "United States \xC2\xB7 Chicago"},
        {"FR", "FR", "FR"},
        {"fr", "fr", "fr"},
        {"", "\xE2\x80\x94", "Location not given"},
    };
    for (const Case& Each : Cases)
    {
        EXPECT_EQ(ZvkCountryName(Each.Code), Each.Name) << Each.Code;
        EXPECT_EQ(ZvkServerLocationLabel(Each.Code), Each.Label) << Each.Code;
    }
}
