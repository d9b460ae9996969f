// The settings' still HUD sample beyond the readouts: the held gun's
// outline, its ammo readout and the strafe helper, each where the
// preferences ask for it. The sample canvas is 480 x 270: a 1080-row
// screen at a quarter, so the HUD unit u is 0.25.
#include "Game/Hud/Public/Tests/ZvkHudTestSupport.h"
#include "Game/Hud/Public/ZvkHudSample.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Draws the sample once in the constructor and keeps a copy of the canvas items, so the queries
// below only read a finished picture. A test compares two preference sets by building two of
// these.
struct FSample
{
    hv::Canvas Canvas{480, 270};
    std::vector<hv::CanvasItem> Items;

    // The style name aside, just two things vary between samples: the preferences and whether the
    // build has the catalogue guns. The other readings keep their defaults, which is where the 24
    // of 30 rounds in the ammo test come from.
    FSample(const FZvkPreferences& Prefs, bool bCatalogueGuns)
    {
        FZvkHudSampleReadings Readings;
        Readings.bCatalogueGuns = bCatalogueGuns;
        const FZvkHudFonts Fonts = FZvkHudFonts::MakeDefault(ZvkHudStyle()->GetXoloniumFamily());
        ZvkDrawHudSample(Canvas, Fonts, Prefs, nullptr, Readings);
        Items = Canvas.GetItems();
    }
    // Every text in drawing order, run together: a tabular number is drawn
    // a digit at a time.
    std::string AllText() const
    {
        // Joining lets a test search for "24/30AR" although its digits, the magazine size and the
        // gun's name are separate items. The match therefore also depends on their drawing order.
        std::string Joined;
        for (const hv::CanvasItem& Item : Items)
            if (Item.Type == hv::CanvasItem::Kind::Text)
                Joined += Item.Text;
        return Joined;
    }
    // Lines swept by the triangle batches, as drawn.
    std::vector<hv::CanvasSweptLine> Lines() const
    {
        std::vector<hv::CanvasSweptLine> Found;
        for (const hv::CanvasItem& Item : Items)
            if (Item.Type == hv::CanvasItem::Kind::TriangleBatch)
                Found.insert(Found.end(), Item.SweptLines.begin(), Item.SweptLines.end());
        return Found;
    }
    // The direction counts: a line swept from its end to its start does not match. Each coordinate
    // may be off by just under 0.01 pixel, which absorbs rounding in the scaled geometry.
    bool HasLine(double X0, double Y0, double X1, double Y1) const
    {
        for (const hv::CanvasSweptLine& Line : Lines())
            if (std::fabs(Line.From.X - X0) < 0.01 && std::fabs(Line.From.Y - Y0) < 0.01 && std::fabs(Line.To.X - X1) < 0.01 &&
                std::fabs(Line.To.Y - Y1) < 0.01)
                return true;
        return false;
    }
    // Gives the first match in drawing order, or null. The height is not compared. The pointer
    // leads into Items, so it is good only while this sample lives.
    const hv::CanvasItem* RectAt(double X, double Y, double W) const
    {
        for (const hv::CanvasItem& Item : Items)
            if (Item.Type == hv::CanvasItem::Kind::Rect && std::fabs(Item.X - X) < 0.01 && std::fabs(Item.Y - Y) < 0.01 && std::fabs(Item.W - W) < 0.01)
                return &Item;
        return nullptr;
    }
};

// The common starting point, with the strafe helper off (design 0) so that its triangle batches do
// not mix with the gun's. Tests copy it and change what they need.
FZvkPreferences Plain()
{
    FZvkPreferences Prefs = FZvkPreferences::MakeDefault();
    Prefs.strafeHelperDesign = 0;
    Prefs.gun = "rifle_auto";
    Prefs.showGun = true;
    return Prefs;
}
}

TEST(HudSample, TheHeldGunsOutlineStandsInTheLowerRight)
{
    const FSample Sample(Plain(), false);
    // The body from the bottom edge up to the sight and back down, the
    // grip, then the accent, in the canvas's pixels.
    const double Lines[][4] = {
        {380.16, 270.0, 337.44, 219.24}, {337.44, 219.24, 341.76, 215.19}, {341.76, 215.19, 357.6, 221.94}, {357.6, 221.94, 434.4, 270.0},
        {353.28, 226.8, 354.24, 237.6},  {354.24, 237.6, 360.96, 234.9},   {341.76, 220.05, 404.16, 270.0},
    };
    for (const auto& Line : Lines)
        EXPECT_TRUE(Sample.HasLine(Line[0], Line[1], Line[2], Line[3])) << Line[0] << "," << Line[1] << " to " << Line[2] << "," << Line[3];
    FZvkPreferences NoGun = Plain();
    NoGun.gun = "none";
    // Lines drawn by other parts of the HUD appear in both samples and cancel out, leaving a
    // difference of exactly the seven listed lines.
    EXPECT_EQ(Sample.Lines().size(), FSample(NoGun, false).Lines().size() + std::size(Lines)) << "the outline is these lines and no more";
}

TEST(HudSample, TheGunAndItsAmmoShowOnlyWhereThePreferencesAndTheBuildHaveThem)
{
    struct FCase
    {
        const char* Gun;
        bool bShowGun;
        bool bCatalogueGuns;
        bool bOutline;
        bool bAmmo;
    };
    // The outline needs a gun and showGun but not the catalogue; the ammo needs a gun and the
    // catalogue but not showGun. Rows two and three show each without the other. "NONE" must
    // behave like "none".
    const FCase Cases[] = {
        {"rifle_auto", true, true, true, true},  {"rifle_auto", false, true, false, true}, {"rifle_auto", true, false, true, false},
        {"none", true, true, false, false},      {"NONE", true, true, false, false},       {"rifle_auto", false, false, false, false},
    };
    for (const FCase& Case : Cases)
    {
        FZvkPreferences Prefs = Plain();
        Prefs.gun = Case.Gun;
        Prefs.showGun = Case.bShowGun;
        const FSample Sample(Prefs, Case.bCatalogueGuns);
        const std::string What = std::string(Case.Gun) + (Case.bShowGun ? " shown" : " hidden") + (Case.bCatalogueGuns ? " catalogue" : " quake");
        // The first body line stands for the whole outline here; the test above checks the rest.
        EXPECT_EQ(Sample.HasLine(380.16, 270.0, 337.44, 219.24), Case.bOutline) << What;
        EXPECT_EQ(Sample.AllText().find("24/30AR") != std::string::npos, Case.bAmmo) << What << ": " << Sample.AllText();
        // The magazine bar: 132 u long at (48 u, 270 - 68 u), four fifths lit.
        EXPECT_EQ(Sample.RectAt(12.0, 253.0, 33.0) != nullptr, Case.bAmmo) << What;
        // The lit part starts at the same corner as the full bar, so only the width tells them
        // apart: 132 u is 33 pixels, and 24 of 30 rounds light 33 x 0.8 = 26.4.
        EXPECT_EQ(Sample.RectAt(12.0, 253.0, 26.4) != nullptr, Case.bAmmo) << What;
    }
}

TEST(HudSample, TheStrafeHelperIsDrawnForEveryDesignButOff)
{
    FZvkPreferences Prefs = Plain();
    Prefs.showGun = false;
    const size_t Without = FSample(Prefs, false).Items.size();
    for (int32_t Design : {1, 6})
    {
        Prefs.strafeHelperDesign = Design;
        const FSample Sample(Prefs, false);
        // This has to stop the test on failure, since the next checks call back() on Items, which
        // needs at least one item.
        ASSERT_GT(Sample.Items.size(), Without) << Design;
        EXPECT_EQ(Sample.Items.back().Type, hv::CanvasItem::Kind::TriangleBatch) << Design;
        EXPECT_FALSE(Sample.Items.back().Corners.empty()) << Design;
    }
}

TEST(HudSample, TheHelperSeesThroughTheFieldOfViewOfTheCameraInUse)
{
    FZvkPreferences Third = Plain();
    Third.showGun = false;
    Third.strafeHelperDesign = 6;
    Third.camera = 1;
    Third.thirdPersonFov = 70.0f;
    Third.fov = 120.0f;
    // Copied from Third, so both keep thirdPersonFov at 70 and differ only in the camera and in
    // fov. Equal pictures then mean that camera 1 reads thirdPersonFov and camera 0 reads fov.
    FZvkPreferences First = Third;
    First.camera = 0;
    First.fov = 70.0f;
    FZvkPreferences Wide = First;
    Wide.fov = 120.0f;

    // Relies on the helper being the last item drawn. Any other last item gives an empty list,
    // which the check on Chase catches before two empty lists could pass as equal.
    const auto HelperOf = [](const FZvkPreferences& Prefs) {
        const FSample Sample(Prefs, false);
        std::vector<hv::Vector2> Corners;
        if (!Sample.Items.empty() && Sample.Items.back().Type == hv::CanvasItem::Kind::TriangleBatch)
            for (const hv::CanvasCorner& Corner : Sample.Items.back().Corners)
                Corners.push_back(Corner.Position);
        return Corners;
    };
    const std::vector<hv::Vector2> Chase = HelperOf(Third);
    ASSERT_FALSE(Chase.empty());
    const std::vector<hv::Vector2> Own = HelperOf(First);
    const std::vector<hv::Vector2> Wider = HelperOf(Wide);
    ASSERT_EQ(Chase.size(), Own.size());
    bool bSame = true;
    for (size_t I = 0; I < Chase.size(); ++I)
        bSame = bSame && Chase[I].X == Own[I].X && Chase[I].Y == Own[I].Y;
    EXPECT_TRUE(bSame) << "the chase camera's 70 degrees, not the first-person 120";
    // A different number of corners already counts as a change and skips the loop, so Wider is
    // never indexed beyond its end.
    bool bDiffers = Wider.size() != Own.size();
    for (size_t I = 0; !bDiffers && I < Own.size(); ++I)
        bDiffers = Wider[I].X != Own[I].X;
    EXPECT_TRUE(bDiffers) << "a wider view moves the helper's lines";
}
