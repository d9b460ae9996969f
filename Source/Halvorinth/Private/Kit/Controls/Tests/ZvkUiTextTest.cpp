/*
 * Tests the kit's text helpers: indexed names, palette colours, font shaping, modifier chips and
 * tooltips. Most build a widget, show it on a test screen and compare what was drawn with values
 * worked out by hand. Bound texts and lists are changed between frames to check that the widgets
 * follow them. The shaping test works without a screen and sets the command line itself.
 */
#include "Game/Kit/Public/Slots/ZvkUiImages.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Kit/Public/ZvkUiToolTip.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Style/Tests/ZvkKitTestScreen.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Ui/Text/ZvkHarfBuzzShaper.h"
#include "ZvkGameTestPaths.h"

#include <gtest/gtest.h>

TEST(IndexedName, NameUnderscoreIndex)
{
    EXPECT_EQ(ZvkMakeIndexedName("Row", 3), "Row_3");
    // The index is signed and is written as it is, with no clamping to zero.
    EXPECT_EQ(ZvkMakeIndexedName("Row", -1), "Row_-1");
}

TEST(KitText, StyledTextTakesTheFontSizeAndPaletteColour)
{
    FZvkKitScreen Screen(ZvkMakeText(std::string("Hello"), 13.0f, true, "Gold"));
    const hv::LinearColor Gold = Screen.TextColor("Hello");
    // "#ffd04a".
    EXPECT_EQ((std::vector<int32_t>{ZvkByteOf(Gold.R), ZvkByteOf(Gold.G), ZvkByteOf(Gold.B)}), (std::vector<int32_t>{0xff, 0xd0, 0x4a}));
    // An unknown colour name still draws the text, in magenta, so a misspelt name shows up on
    // screen.
    FZvkKitScreen Unknown(ZvkMakeText(std::string("Oops"), 13.0f, false, "NoSuchColour"));
    const hv::LinearColor Magenta = Unknown.TextColor("Oops");
    EXPECT_EQ((std::vector<int32_t>{ZvkByteOf(Magenta.R), ZvkByteOf(Magenta.G), ZvkByteOf(Magenta.B)}), (std::vector<int32_t>{255, 0, 255}));
}

// "first_steps" and "field" in the console read as typed: the console's,
// the code and the digit fonts keep every letter a glyph of its own (the
// console's VT323 would join "fi" by itself), while the interface font may
// join them.
TEST(KitText, MonospaceFontsShapeEveryLetterApart)
{
    // The arguments are shared by the whole process, so they are set before the style is built and
    // cleared at the end, where later tests would otherwise see them.
    hv::FZvkCommandLine::SetArguments({std::string("-ZvkProjectDir=") + ZVK_SOURCE_ROOT});
    FZvkFontFaceFiles Files;
    const FZvkUiStyle Style(Files, false);
    std::string Problem;
    const std::shared_ptr<hv::HarfBuzzShaper> Shaper = hv::HarfBuzzShaper::Create(Problem);
    ASSERT_TRUE(Shaper) << Problem;
    ZvkRegisterUiFonts(*Shaper, Style);
    std::vector<hv::ShapedGlyph> Glyphs;
    for (const FZvkFontInfo& Font : {Style.ConsoleFontAt(24.0f), Style.MonoFontAt(13.0f, false), Style.DigitFontAt(17.0f)})
    {
        const hv::UiFontSpec Asked = ZvkToWidgetFont(Font);
        EXPECT_FALSE(Asked.bLigatures) << Asked.Family;
        Shaper->ShapeLine("first_steps", Asked, Glyphs);
        // One glyph for each of the 11 characters; a joined "fi" would give 10 here and 4 for
        // "field".
        EXPECT_EQ(Glyphs.size(), 11u) << Asked.Family;
        Shaper->ShapeLine("field", Asked, Glyphs);
        EXPECT_EQ(Glyphs.size(), 5u) << Asked.Family;
    }
    // The counterpart to the loop: the interface font keeps ligatures on, so the flag is not
    // simply off for every font.
    EXPECT_TRUE(ZvkToWidgetFont(Style.InterfaceFontPt(ZvkPixelsToPoints(15.0f), false)).bLigatures);
    // The streamed message is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(Shaper->GetProblems().empty()) << Shaper->GetProblems().front();
    hv::FZvkCommandLine::SetArguments({});
}

TEST(ModifierChips, ShowTheActiveKeysInTheFixedOrder)
{
    // "hook" stands before "rl" here but is shown after it, and "zz" gets no chip, so neither the
    // caller's order nor an unknown key reaches the row.
    std::vector<std::string> Active{"hook", "zz", "rl"};
    FZvkKitScreen Screen(ZvkMakeModifierChips(hv::Attribute<std::vector<std::string>>::Bind([&] { return Active; }), 120.0f));
    std::vector<std::pair<std::string, float>> Shown;
    // A std::function, because the walk has to call itself by name. Icons that were not painted
    // are left out, but their children are still visited.
    std::function<void(const std::shared_ptr<hv::Widget>&)> Walk = [&](const std::shared_ptr<hv::Widget>& Each) {
        if (auto Icon = std::dynamic_pointer_cast<SZvkIcon>(Each); Icon && Icon->WasPainted())
            Shown.push_back({Icon->GetIconName(), Icon->GetLastGeometry().ScreenRect().X});
        Each->ForEachChild(Walk);
    };
    for (const auto& Root : Screen.Driver.GetApp().GetRoots())
        Walk(Root);
    ASSERT_EQ(Shown.size(), 2u);
    EXPECT_EQ(Shown[0].first, "m:rl");
    EXPECT_EQ(Shown[1].first, "m:hook");
    // Frame padding 1, then a left padding of 1 before each 16 px chip.
    EXPECT_FLOAT_EQ(Shown[0].second, 100.0f + 1.0f + 1.0f);
    // 100 + 1 + 1 + 16 + 1 = 119, one pixel after the end of the first chip at 118.
    EXPECT_FLOAT_EQ(Shown[1].second, 100.0f + 1.0f + 1.0f + 16.0f + 1.0f);
    const size_t Framed = Screen.Rects().size();
    // Shows that the row does draw rectangles while keys are active, which gives the empty check
    // below its meaning.
    EXPECT_GT(Framed, 0u);
    Active.clear();
    Screen.Driver.Frame();
    EXPECT_TRUE(Screen.Rects().empty()) << "hidden while nothing is active";
}

TEST(KitToolTip, AppearsAfterTheDelayInTheSkinnedFrame)
{
    auto Target = ZvkMakeText(std::string("Hover me"), 15.0f, false, "Ink");
    Target->Tag = "Target";
    Target->ToolTipText = std::string("Rocket launcher");
    FZvkKitScreen Screen(Target);
    ZvkUseSkinnedToolTips(Screen.Driver.GetApp());
    Screen.Driver.Hover("Target");
    // The two steps put the delay between 0.3 and 0.6 seconds: nothing is shown after the first,
    // the tip after the second.
    Screen.Driver.Advance(0.3);
    EXPECT_FALSE(Screen.Driver.IsShown("SkinnedToolTipText"));
    Screen.Driver.Advance(0.3);
    ASSERT_TRUE(Screen.Driver.IsShown("SkinnedToolTipText"));
    EXPECT_EQ(Screen.Driver.TextOf("SkinnedToolTipText"), "Rocket launcher");
    // The frame is the style's rounded brush, "#101318" with a "#07080b" outline.
    bool bFrame = false;
    // The blue bytes are enough to pick out the frame: 0x18 of the fill and 0x0b of the outline.
    for (const hv::DrawElement& Each : Screen.Driver.GetApp().GetDrawList().GetElements())
        bFrame = bFrame || (Each.Kind == hv::DrawKind::RoundedBox && ZvkByteOf(Each.Color.B) == 0x18 && ZvkByteOf(Each.Brush.OutlineColor.B) == 0x0b);
    EXPECT_TRUE(bFrame);
}

TEST(KitToolTip, FollowsABoundTextAndWrapsLongText)
{
    std::string Live = "first";
    auto Tip = ZvkMakeToolTip(hv::Attribute<std::string>::Bind([&] { return Live; }));
    FZvkKitScreen Screen(Tip);
    EXPECT_EQ(Screen.Driver.TextOf("SkinnedToolTipText"), "first");
    Live = "wordy";
    // Starts at 1 because Live already holds the first word, which makes twenty in all.
    for (int Word = 1; Word < 20; ++Word)
        Live += " wordy";
    Screen.Driver.Frame();
    Screen.Driver.Frame();
    EXPECT_FALSE(Tip->IsEmpty());
    // Twenty words of 35 px and their spaces wrap at 460 into two lines of 14 px.
    EXPECT_FLOAT_EQ(Screen.Driver.GeometryOf("SkinnedToolTipText").H, 28.0f);
    // No frame runs before the check, so IsEmpty must read the bound text itself and not what was
    // last laid out.
    Live.clear();
    EXPECT_TRUE(Tip->IsEmpty());
}
