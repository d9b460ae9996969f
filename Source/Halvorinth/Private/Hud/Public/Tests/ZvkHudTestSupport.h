#pragma once

#include "Game/Hud/Public/ZvkHudCanvas.h"
#include "Game/Hud/Public/ZvkHudFonts.h"
#include "Game/Hud/Public/ZvkHudStyleSlot.h"
#include "Platform/Public/World/ZvkCanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A triangle as the canvas was given it, alone or in a batch.
struct FZvkDrawnTriangle
{
    hv::Vector2 Points[3];
    hv::LinearColor Colors[3];
};

// Every triangle the HUD's layer holds, batches opened, in drawing order.
inline std::vector<FZvkDrawnTriangle> ZvkHudTriangles(const std::vector<hv::CanvasItem>& Items)
{
    std::vector<FZvkDrawnTriangle> Found;
    for (const hv::CanvasItem& Item : Items)
    {
        if (Item.Layer != -1)
            continue;
        if (Item.Type == hv::CanvasItem::Kind::Triangle)
            Found.push_back({{Item.Points[0], Item.Points[1], Item.Points[2]}, {Item.Color, Item.Color, Item.Color}});
        if (Item.Type == hv::CanvasItem::Kind::TriangleBatch)
            for (size_t First = 0; First + 2 < Item.Corners.size(); First += 3)
            {
                const hv::CanvasCorner* C = &Item.Corners[First];
                Found.push_back({{C[0].Position, C[1].Position, C[2].Position}, {C[0].Color, C[1].Color, C[2].Color}});
            }
    }
    return Found;
}

// A recording canvas without a measurer: every glyph byte is half the
// font size wide and the font size high, times the scale.
struct FZvkHudTestScene
{
    explicit FZvkHudTestScene(int32_t Width = 1920, int32_t Height = 1080)
        : Canvas(Width, Height), Fonts(FZvkHudFonts::MakeDefault(ZvkHudStyle()->GetXoloniumFamily())),
          Prefs(FZvkPreferences::MakeDefault()), Hud(&Canvas, Fonts, Prefs)
    {
    }

    std::vector<hv::CanvasItem> Items(hv::CanvasItem::Kind Kind) const
    {
        std::vector<hv::CanvasItem> Found;
        for (const hv::CanvasItem& Item : Canvas.GetItems())
            if (Item.Type == Kind)
                Found.push_back(Item);
        return Found;
    }

    std::vector<FZvkDrawnTriangle> Triangles() const { return ZvkHudTriangles(Canvas.GetItems()); }

    std::vector<hv::CanvasItem> Texts(const std::string& Text) const
    {
        std::vector<hv::CanvasItem> Found;
        for (const hv::CanvasItem& Item : Items(hv::CanvasItem::Kind::Text))
            if (Item.Text == Text)
                Found.push_back(Item);
        return Found;
    }

    // The characters drawn one by one from the first item at (X, Y) on.
    std::string TextRowAt(double Y) const
    {
        std::string Row;
        for (const hv::CanvasItem& Item : Items(hv::CanvasItem::Kind::Text))
            if (std::abs(Item.Y - Y) < 1e-6)
                Row += Item.Text;
        return Row;
    }

    hv::Canvas Canvas;
    FZvkHudFonts Fonts;
    FZvkPreferences Prefs;
    FZvkHudCanvas Hud;
};

// The display value of a packed sRGB colour: its bytes over 255.
inline hv::LinearColor ZvkHexDisplay(uint32_t Packed, float Alpha = 1.0f)
{
    return {((Packed >> 16) & 0xFF) / 255.0f, ((Packed >> 8) & 0xFF) / 255.0f, (Packed & 0xFF) / 255.0f, Alpha};
}

inline void ZvkExpectColour(const hv::LinearColor& Actual, const hv::LinearColor& Expected, const std::string& What)
{
    EXPECT_NEAR(Actual.R, Expected.R, 1e-4) << What;
    EXPECT_NEAR(Actual.G, Expected.G, 1e-4) << What;
    EXPECT_NEAR(Actual.B, Expected.B, 1e-4) << What;
    EXPECT_NEAR(Actual.A, Expected.A, 1e-4) << What;
}
