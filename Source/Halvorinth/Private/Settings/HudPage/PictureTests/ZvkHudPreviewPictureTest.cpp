/*
 * Checks that the HUD preview in the settings menu shows what the race HUD would draw, by
 * comparing two drawings made from one pending set of preferences. The fixture opens the page and
 * hands back the preview; it also draws the race's panels on a separate canvas. The test walks the
 * canvas's items and the app's draw list side by side, so both must hold the same things in the
 * same order. Last it reads a few screen pixels, which catches a preview that is listed correctly
 * but not seen.
 */
#include "Game/Hud/Public/ZvkCgazLines.h"
#include "Game/Hud/Public/ZvkHelperClassic.h"
#include "Game/Hud/Public/ZvkHudCanvas.h"
#include "Game/Hud/Public/ZvkHudHelperPainter.h"
#include "Game/Hud/Public/ZvkHudSample.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Settings/HudPage/ZvkHudPreview.h"
#include "Game/Settings/Public/Tests/ZvkSettingsMenuPicture.h"
#include "Platform/Public/World/ZvkAssets.h"

#include <cmath>

// The live HUD sample on the Race HUD page of a 1920 x 1080 screen, read
// back through OpenGL, against the race HUD's own panels drawn for the
// same preferences on a canvas of the preview's size.
namespace
{
class HudPreviewPicture : public FZvkSettingsMenuPicture
{
protected:
    // Returns null, with the failure recorded, when no widget bears the tag or it is of another
    // type, so the caller has to check before use. The arrow given here appears only from the next
    // draw on.
    std::shared_ptr<SZvkHudPreview> OpenPreview()
    {
        Menu->SetPage(EZvkMenuPage::HudSpeedo);
        Draw("settings_hud_preview_first", 2);
        auto Preview = std::dynamic_pointer_cast<SZvkHudPreview>(ZvkFindTagged(Menu, "HudPreview"));
        EXPECT_TRUE(Preview);
        if (Preview)
            Preview->SetArrow(Arrow);
        return Preview;
    }
    // The race HUD's panels, drawn as the race draws them.
    hv::Canvas RaceDrawing(const FZvkPreferences& Prefs, int32_t W, int32_t H) const
    {
        hv::Canvas Target(W, H);
        // Measured in the font the preview's texts are drawn in.
        Target.SetTextMeasurer(std::make_shared<FZvkWidgetTextMeasurer>(App->GetShaper()));
        const FZvkHudFonts Fonts = FZvkHudFonts::MakeDefault(FZvkUiStyle::GetXoloniumFamily());
        FZvkHudFrame Frame;
        Frame.RunState = 1;
        Frame.RunSeconds = 18.426f;
        Frame.Speed = 1284.0f;
        Frame.StyleName.clear();
        Frame.StartSpeed = 412.4f;
        for (float Speed : ZvkHudSampleJumpSpeeds)
            Frame.JumpSpeeds.push_back(Speed);
        FZvkHudCanvas Panels(&Target, Fonts, Prefs);
        Panels.DrawRunTimer(Frame, false);
        Panels.DrawSpeedometer(Frame);
        Panels.DrawCrosshair();
        FZvkKeyFades Fades{};
        Panels.DrawMovementKeys(0b1001u, 0.0f, Fades, Arrow);
        // The held gun's outline through its points, in fractions of the
        // screen; this build's arsenal is Quake III's alone, so no ammo.
        const hv::LinearColor Body{0.74f, 0.82f, 0.92f, 0.95f};
        const double Outline[][2] = {{0.792, 1.0}, {0.703, 0.812}, {0.712, 0.797}, {0.745, 0.822}, {0.905, 1.0}};
        // Five points make four segments, hence the bound of 4 with I + 1 reaching the last point.
        // At 480 x 270 the first runs from (380.16, 270) on the bottom edge to (337.44, 219.24).
        for (int32_t I = 0; I < 4; ++I)
            Panels.DrawHudLine(Outline[I][0] * W, Outline[I][1] * H, Outline[I + 1][0] * W, Outline[I + 1][1] * H, Body, 2.0);
        Panels.DrawHudLine(0.736 * W, 0.84 * H, 0.738 * W, 0.88 * H, Body, 1.5);
        Panels.DrawHudLine(0.738 * W, 0.88 * H, 0.752 * W, 0.87 * H, Body, 1.5);
        Panels.DrawHudLine(0.712 * W, 0.815 * H, 0.842 * W, H, {1.0f, 0.2f, 0.6f, 1.0f}, 2.0);
        // The CGaz helper of a racer at the sample's speed, about the crosshair.
        const FZvkHelperInput Input = ZvkMakeHelperSampleState(ZvkHelperStyleCgaz, 1284.0f);
        FZvkHelperView View;
        View.Width = W;
        View.Height = H;
        View.OriginX = Panels.GetCrosshairCenter().X;
        View.OriginY = Panels.GetCrosshairCenter().Y;
        View.ViewYaw = Input.ViewYaw;
        View.ViewPitch = Input.ViewPitch;
        View.FieldOfView = Prefs.fov;
        FZvkHudTriangleBatch Helper;
        // The painter fills the batch while the lines are drawn, so the batch goes to the canvas
        // only afterwards; handed over earlier it would be empty.
        FZvkHudHelperPainter Painter(Helper);
        ZvkDrawCgazLines(Input, View, Painter);
        Panels.DrawTriangleBatch(Helper);
        return Target;
    }

    std::shared_ptr<hv::Texture> Arrow = hv::Texture2D::CreateTransient(32, 32);
};
}

TEST_F(HudPreviewPicture, ThePreviewDrawsWhatTheRaceHudDraws)
{
    // A reference to the pending copy: the page reads these edits unsaved, and RaceDrawing is
    // later given the same object.
    FZvkPreferences& P = Menu->GetPending().PendingPreferences;
    P.speedometerLayout = 2;
    P.speedometerSize = 140;
    P.speedometerColour = 1;
    P.startSpeed = true;
    P.jumpSpeeds = true;
    P.timerSize = 80;
    P.crosshairStyle = 0;
    P.crosshairSize = 250.0f;
    P.movementKeys = true;
    P.gun = "rifle_auto";
    P.showGun = true;
    P.strafeHelperDesign = ZvkHelperStyleCgaz;
    P.camera = 0;
    P.fov = 110.0f;
    const std::shared_ptr<SZvkHudPreview> Preview = OpenPreview();
    ASSERT_TRUE(Preview);
    Draw("settings_hud_preview", 2);
    ASSERT_TRUE(Preview->WasPainted());

    const hv::UiGeometry& Where = Preview->GetLastGeometry();
    // Rounded, since a float size a hair under 480 would be cut to 479 by the cast alone.
    const int32_t W = static_cast<int32_t>(std::lround(Where.Size.X));
    const int32_t H = static_cast<int32_t>(std::lround(Where.Size.Y));
    ASSERT_EQ(W, 480);
    ASSERT_EQ(H, 270);
    const hv::Canvas Race = RaceDrawing(P, W, H);
    // Without a floor on the count, an empty race drawing would pass the loop below unchecked.
    ASSERT_GT(Race.GetItems().size(), 20u);

    // The preview's elements follow its backdrop in paint order.
    const std::span<const hv::DrawElement> All = App->GetDrawList().GetElements();
    size_t Cursor = 0;
    // The backdrop is told from other boxes by the preview's own transform and an exact match of
    // its red and blue. The bounds test comes first so that All[Cursor] is not read past the end.
    while (Cursor < All.size() && !(All[Cursor].Kind == hv::DrawKind::Box && All[Cursor].Transform == Where.ToScreen &&
                                    All[Cursor].Color.B == ZvkHudPreviewBackdrop.B && All[Cursor].Color.R == ZvkHudPreviewBackdrop.R))
        ++Cursor;
    ASSERT_LT(Cursor, All.size()) << "no backdrop";
    ++Cursor;
    // Hands out the elements one by one and null once they run out, which the ASSERT after each
    // call turns into a failure. One missing or extra element shifts every later comparison.
    const auto Next = [&]() -> const hv::DrawElement* { return Cursor < All.size() ? &All[Cursor++] : nullptr; };

    int32_t Index = 0;
    for (const hv::CanvasItem& Item : Race.GetItems())
    {
        const std::string What = "item " + std::to_string(Index++);
        switch (Item.Type)
        {
        case hv::CanvasItem::Kind::Text:
        {
            // An outlined text is five elements: four shifted copies for the outline, then the
            // text itself. Only the last is compared for place and colour; the copies have to
            // agree in words and font size.
            const int32_t Copies = Item.OutlineSize > 0.0 ? 5 : 1;
            for (int32_t Copy = 0; Copy < Copies; ++Copy)
            {
                const hv::DrawElement* Element = Next();
                ASSERT_TRUE(Element) << What;
                ASSERT_EQ(Element->Kind, hv::DrawKind::Text) << What;
                EXPECT_EQ(Element->Text, Item.Text) << What;
                EXPECT_NEAR(Element->Font.Size, Item.FontSize * Item.Scale, 1e-3) << What;
                if (Copy == Copies - 1)
                {
                    EXPECT_NEAR(Element->Rect.X, Item.X, 1e-3) << What;
                    EXPECT_NEAR(Element->Rect.Y, Item.Y, 1e-3) << What;
                    EXPECT_NEAR(Element->Color.G, Item.Color.G, 1e-4) << What;
                }
            }
            break;
        }
        case hv::CanvasItem::Kind::Rect:
        {
            const hv::DrawElement* Element = Next();
            ASSERT_TRUE(Element) << What;
            ASSERT_EQ(Element->Kind, hv::DrawKind::Box) << What;
            // A box carries its place in its transform, unlike a text, whose Rect holds local
            // coordinates. Both corners are therefore taken to the screen before they are
            // compared, while the width stays in local units.
            const hv::UiVec Corner = Element->Transform.Apply({0.0f, 0.0f});
            const hv::UiVec Expected = Where.ToScreen.Apply({static_cast<float>(Item.X), static_cast<float>(Item.Y)});
            EXPECT_NEAR(Corner.X, Expected.X, 1e-3) << What;
            EXPECT_NEAR(Corner.Y, Expected.Y, 1e-3) << What;
            EXPECT_NEAR(Element->Rect.W, Item.W, 1e-3) << What;
            break;
        }
        case hv::CanvasItem::Kind::TriangleBatch:
        {
            const hv::DrawElement* Element = Next();
            ASSERT_TRUE(Element) << What;
            ASSERT_EQ(Element->Kind, hv::DrawKind::Vertices) << What;
            ASSERT_EQ(Element->Shape->Vertices.size(), Item.Corners.size()) << What;
            for (size_t I = 0; I < Item.Corners.size(); ++I)
            {
                EXPECT_NEAR(Element->Shape->Vertices[I].Position.X, Item.Corners[I].Position.X, 1e-3) << What;
                EXPECT_NEAR(Element->Shape->Vertices[I].Position.Y, Item.Corners[I].Position.Y, 1e-3) << What;
            }
            break;
        }
        case hv::CanvasItem::Kind::Texture:
        {
            const hv::DrawElement* Element = Next();
            ASSERT_TRUE(Element) << What;
            ASSERT_EQ(Element->Kind, hv::DrawKind::Vertices) << What;
            EXPECT_EQ(Element->Brush.Image, Item.Image) << What;
            float Cx = 0.0f;
            float Cy = 0.0f;
            for (const hv::UiVertex& Vertex : Element->Shape->Vertices)
            {
                // A quarter of each of four corners adds up to the quad's centre, which stays put
                // however the arrow is turned. A tile at (20, 10) of 10 x 4 gives (25, 12) at any
                // angle.
                Cx += Vertex.Position.X / 4.0f;
                Cy += Vertex.Position.Y / 4.0f;
            }
            EXPECT_NEAR(Cx, Item.X + Item.W / 2.0, 1e-3) << What;
            EXPECT_NEAR(Cy, Item.Y + Item.H / 2.0, 1e-3) << What;
            break;
        }
        default:
            ADD_FAILURE() << What << " of a kind the sample does not draw";
        }
    }

    // Pixels, through the page's scale: the backdrop near the top left
    // corner, clear of every panel, and the crosshair's arms (3.75 long,
    // 2.5 thick at 250 %) bright over it at the centre, with the backdrop
    // again off its arms and clear of the arrows, 12 pixels out diagonally.
    const auto Pixel = [&](float X, float Y) {
        // X and Y are local to the preview. The result is the sum of three channels, so 450 is an
        // average of 150 and 60 an average of 20.
        const hv::UiVec Screen = Where.ToScreen.Apply({X, Y});
        const FZvkStageRgb Seen = At(static_cast<int32_t>(Screen.X), static_cast<int32_t>(Screen.Y));
        return Seen.R + Seen.G + Seen.B;
    };
    EXPECT_LT(Pixel(6.0f, 6.0f), 60.0) << "backdrop";
    EXPECT_GT(Pixel(240.0f, 135.0f), 450.0) << "crosshair";
    EXPECT_LT(Pixel(252.0f, 147.0f), 60.0) << "beside the crosshair";
    // Halfway along the gun's accent line, linear (1, 0.2, 0.6): pink.
    {
        // The line runs from (0.712, 0.815) to (0.842, 1), so its middle is (0.777, 0.9075), or
        // about (373, 245) in the preview.
        const hv::UiVec Screen = Where.ToScreen.Apply({0.777f * 480.0f, 0.9075f * 270.0f});
        const FZvkStageRgb Seen = At(static_cast<int32_t>(Screen.X), static_cast<int32_t>(Screen.Y));
        EXPECT_GT(Seen.R, 150) << "the gun's accent";
        // Red well above green sets the accent apart from the gun's pale blue outline, where green
        // is the stronger of the two.
        EXPECT_GT(Seen.R, Seen.G + 50) << "the gun's accent";
    }
}
