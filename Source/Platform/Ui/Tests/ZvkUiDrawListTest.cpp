/*
 * Checks that a draw list painted twice shows nothing of its first frame. Each case sends two
 * frames through PaintFrame into one DrawList, then compares the single remaining element's kind,
 * text, font and brush with what the second frame asked for. The cases vary the text, its length
 * or one font property, or swap a text for a box and back.
 */
#include "Platform/Ui/Draw/ZvkDrawList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace hv;

namespace
{
// One element as a frame asks for it: a text, or a named box when Text is
// empty.
struct FPainted
{
    std::string Text;
    UiFontSpec Font;
    // Read only for a box; a text ignores it, just as a box ignores Font.
    std::string BrushName;
};

void PaintFrame(DrawList& Out, const std::vector<FPainted>& Frame)
{
    // Both frames share one list, so without this the second would append to the first: 2 + 1 = 3
    // elements instead of 1.
    Out.Clear();
    const UiGeometry Where{{100.0f, 20.0f}, {}};
    const UiRect Clip{0.0f, 0.0f, 1920.0f, 1080.0f};
    for (const FPainted& Each : Frame)
    {
        if (Each.Text.empty())
        {
            // This tint is not white, so a box brush left in a text's slot would fail the tint
            // check as well as the name check.
            UiBrush Brush = UiBrush::Color({0.2f, 0.4f, 0.6f, 1.0f});
            Brush.Name = Each.BrushName;
            Out.AddBox(0, Where, Clip, Brush, {1.0f, 1.0f, 1.0f, 1.0f});
        }
        else
        {
            Out.AddText(0, Where, Clip, {0.0f, 0.0f, 100.0f, 20.0f}, Each.Text, Each.Font, {1.0f, 1.0f, 1.0f, 1.0f});
        }
    }
}
}

// Slots are filled again frame after frame: each element holds what its
// own frame painted, whatever the same slot held the frame before, and a
// text never keeps a box's brush.
TEST(UiDrawList, ASlotPaintedAgainHoldsOnlyWhatItsFramePainted)
{
    struct Case
    {
        const char* Name;
        FPainted Before;
        FPainted After;
    };
    const UiFontSpec Regular{.Family = "Default", .Typeface = "Regular", .Size = 16.0f};
    for (const Case& Each : {
             Case{"same text and font", {"12:04", Regular, ""}, {"12:04", Regular, ""}},
             Case{"text of the same length", {"12:04", Regular, ""}, {"12:05", Regular, ""}},
             Case{"longer text", {"go", Regular, ""}, {"going on", Regular, ""}},
             Case{"shorter text", {"going on", Regular, ""}, {"go", Regular, ""}},
             Case{"another family", {"go", Regular, ""}, {"go", UiFontSpec{.Family = "Mono", .Typeface = "Regular", .Size = 16.0f}, ""}},
             Case{"another typeface", {"go", Regular, ""}, {"go", UiFontSpec{.Family = "Default", .Typeface = "Bold", .Size = 16.0f}, ""}},
             Case{"another size", {"go", Regular, ""}, {"go", UiFontSpec{.Family = "Default", .Typeface = "Regular", .Size = 18.0f}, ""}},
             Case{"ligatures off",
                  {"fi", Regular, ""},
                  {"fi", UiFontSpec{.Family = "Default", .Typeface = "Regular", .Size = 16.0f, .bLigatures = false}, ""}},
             Case{"text after a named box", {"", Regular, "Panel"}, {"go", Regular, ""}},
             Case{"named box after a text",
                  {"go", UiFontSpec{.Family = "Mono", .Typeface = "Bold", .Size = 12.0f}, ""},
                  {"", Regular, "Panel"}},
         })
    {
        DrawList Out;
        // The tail makes the first frame longer than the second, so the count below also shows
        // that a surplus element is not still listed.
        PaintFrame(Out, {Each.Before, {"tail", Regular, ""}});
        PaintFrame(Out, {Each.After});
        ASSERT_EQ(Out.GetElements().size(), 1u) << Each.Name;
        const DrawElement& Made = Out.GetElements()[0];
        if (Each.After.Text.empty())
        {
            EXPECT_EQ(Made.Kind, DrawKind::Box) << Each.Name;
            EXPECT_EQ(Made.Brush.Name, "Panel") << Each.Name;
            EXPECT_EQ(Made.Text, "") << Each.Name;
            // PaintFrame passes no font to AddBox, so the case's Regular is not expected here; the
            // Mono Bold 12 of the text before must have given way to a default font.
            EXPECT_EQ(Made.Font, UiFontSpec{}) << Each.Name;
            continue;
        }
        EXPECT_EQ(Made.Kind, DrawKind::Text) << Each.Name;
        EXPECT_EQ(Made.Text, Each.After.Text) << Each.Name;
        EXPECT_EQ(Made.Font, Each.After.Font) << Each.Name;
        EXPECT_EQ(Made.Brush.Name, "") << Each.Name;
        EXPECT_EQ(Made.Brush.Tint, (LinearColor{1.0f, 1.0f, 1.0f, 1.0f})) << Each.Name;
        EXPECT_EQ(Made.Brush.DrawAs, BrushDrawAs::Image) << Each.Name;
    }
}
