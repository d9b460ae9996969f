#include "Game/Hud/Public/Tests/ZvkHudTestSupport.h"

namespace
{
// A stand-in font whose "1" is One and every other digit Other wide, in
// fortieths of the pixel size.
class FDigitWidths : public hv::CanvasTextMeasurer
{
public:
    FDigitWidths(double InOne, double InOther) : One(InOne), Other(InOther) {}
    bool Measure(const std::string& Text, const std::string&, double PixelSize, double& OutWidth, double& OutHeight) const override
    {
        OutWidth = 0.0;
        for (char C : Text)
            OutWidth += C == '1' ? One : Other;
        OutWidth *= PixelSize / 40.0;
        OutHeight = PixelSize;
        return true;
    }

private:
    double One;
    double Other;
};
}

// The digits' widths are kept from frame to frame: a frame must still get
// the widths of its own measurer, font size and scale. "10" drawn at x 100
// centres the narrow "1" in the widest digit's cell and sets "0" a cell on.
TEST(ZvkHudDigitCells, FollowTheMeasurerTheFontAndTheScale)
{
    hv::Canvas Canvas(1920, 1080);
    const FZvkHudFonts Fonts = FZvkHudFonts::MakeDefault(ZvkHudStyle()->GetXoloniumFamily());
    const FZvkPreferences Prefs = FZvkPreferences::MakeDefault();
    const std::shared_ptr<hv::Font> Font = std::make_shared<hv::Font>();
    Font->SetPath("/Game/Fonts/F_Digits.F_Digits");
    struct FCase
    {
        const char* What;
        double One;
        double Other;
        float Size;
        double Scale;
    } Cases[] = {
        {"first measurer", 10, 20, 40.0f, 1.0},
        {"the same again", 10, 20, 40.0f, 1.0},
        {"another measurer", 4, 30, 40.0f, 1.0},
        {"a bigger font", 4, 30, 80.0f, 1.0},
        {"another scale", 4, 30, 80.0f, 0.5},
        {"the first widths, a new measurer", 10, 20, 80.0f, 0.5},
    };
    for (const FCase& Case : Cases)
    {
        Canvas.Clear();
        // A measurer of its own every frame, as a renderer made anew would
        // give: the one before may leave its place to it.
        Canvas.SetTextMeasurer(std::make_shared<FDigitWidths>(Case.One, Case.Other));
        Font->Size = Case.Size;
        FZvkHudCanvas Hud(&Canvas, Fonts, Prefs);
        Hud.DrawTabularText(Font, "10", 100.0, 50.0, {1, 1, 1, 1}, Case.Scale, false);
        const double Pixel = Case.Size * Case.Scale / 40.0;
        const double Cell = std::max(Case.One, Case.Other) * Pixel;
        ASSERT_EQ(Canvas.GetItems().size(), 2u) << Case.What;
        EXPECT_DOUBLE_EQ(Canvas.GetItems()[0].X, 100.0 + (Cell - Case.One * Pixel) / 2.0) << Case.What;
        EXPECT_DOUBLE_EQ(Canvas.GetItems()[1].X, 100.0 + Cell + (Cell - Case.Other * Pixel) / 2.0) << Case.What;
        EXPECT_DOUBLE_EQ(Hud.MeasureTabularText(Font, "10", Case.Scale), 2.0 * Cell) << Case.What;
        // The stand-in is the pixel size high.
        EXPECT_DOUBLE_EQ(Hud.DigitHeight(Font), Case.Size) << Case.What;
    }
}
