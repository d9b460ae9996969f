/*
 * Builds the style set from the chosen faces and checks its palette, gradients, name tones, widget
 * styles and skin brushes through the lookups by key. Widget and row styles hold brush keys
 * instead of brushes, so a second lookup through Brush turns a key into a colour or a texture. The
 * fixture tests make sets of their own, and textures must be in the asset registry before the set
 * that should find them looks for them. The last two tests use the process-wide set and settings,
 * including what callers get after shutdown.
 */
#include "Game/Kit/Public/Tests/ZvkUiKitTestFaces.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"

#include <gtest/gtest.h>

namespace
{
// Expected colours are given to four decimals, so the channels get a tolerance of 2e-4. Alpha does
// not go through the sRGB curve and is held to 1e-6. What names the entry, since calls from a loop
// would otherwise look alike in a failure.
void ExpectColorNear(const hv::LinearColor& Actual, const hv::LinearColor& Expected, const std::string& What)
{
    EXPECT_NEAR(Actual.R, Expected.R, 2e-4) << What;
    EXPECT_NEAR(Actual.G, Expected.G, 2e-4) << What;
    EXPECT_NEAR(Actual.B, Expected.B, 2e-4) << What;
    EXPECT_NEAR(Actual.A, Expected.A, 1e-6) << What;
}

size_t CountWithPrefix(const std::vector<std::string>& Keys, const std::string& Prefix)
{
    size_t Count = 0;
    for (const std::string& Key : Keys)
        Count += Key.starts_with(Prefix) ? 1 : 0;
    return Count;
}

class UiStyle : public testing::Test
{
protected:
    // Some tests put textures into the process-wide registry. Without this reset a T_Grain left
    // behind would add a brush and break the key counts of a later test.
    void TearDown() override { hv::AssetRegistry::Get().Reset(); }

    FZvkChosenFaces Faces = FZvkChosenFaces::All();
};
}

TEST_F(UiStyle, PaletteNamesResolveBarePrefixedAndInAnyCase)
{
    const FZvkUiStyle Style(Faces, true);
    // "#e8ecf2" worked by hand through the sRGB curve.
    const hv::LinearColor Ink{0.8070f, 0.8388f, 0.8879f, 1.0f};
    for (const char* Name : {"Ink", "ink", "HV.Color.Ink", "hv.color.INK"})
        ExpectColorNear(Style.Color(Name), Ink, Name);
    ExpectColorNear(Style.Color("WindowShadow"), {0.0f, 0.0f, 0.0f, 0.6f}, "WindowShadow");
    ExpectColorNear(Style.Color("FocusDots"), {1.0f, 1.0f, 1.0f, 1.0f}, "FocusDots");
    // A name has to match as a whole: a longer word, a bare prefix and an empty name all miss.
    // Metal is a gradient and not a palette colour, so it misses as well. A miss shows as magenta
    // instead of failing.
    for (const char* Unknown : {"Inkk", "HV.Color.", "", "Metal"})
        EXPECT_EQ(Style.Color(Unknown), FZvkUiStyle::Magenta) << Unknown;
}

TEST_F(UiStyle, RegistersEveryKeyFamilyInItsOrder)
{
    const FZvkUiStyle Style(Faces, true);
    const std::vector<std::string>& Keys = Style.Keys();
    // The 78 colours are two halves of 39, at indices 0 to 38 and 39 to 77. The order is part of
    // the check, so a colour added in the middle moves the indices below.
    EXPECT_EQ(CountWithPrefix(Keys, "HV.Color."), 78u);
    ASSERT_GE(Keys.size(), 78u);
    EXPECT_EQ(Keys[0], "HV.Color.Ink");
    EXPECT_EQ(Keys[38], "HV.Color.RowStripe") << "the left columns end the first half";
    EXPECT_EQ(Keys[39], "HV.Color.RowHover") << "then the right columns";
    EXPECT_EQ(Keys[77], "HV.Color.SettingLight");
    EXPECT_EQ(CountWithPrefix(Keys, "HV.Font."), 26u);
    // 15 fixed brushes, four per tone and the checker; no grain texture here.
    EXPECT_EQ(CountWithPrefix(Keys, "HV.Brush.") + CountWithPrefix(Keys, "HV.ToolTip"), 15u + 8u + 1u);
    EXPECT_EQ(Style.Brush("HV.Brush.Grain"), nullptr);
    EXPECT_EQ(CountWithPrefix(Keys, "HV.Text."), 12u);
    // Counts instead of searching, so a key registered twice fails as well as a missing one.
    for (const char* Widget : {"HV.Button", "HV.Button.MenuItem", "HV.Field", "HV.Check", "HV.Combo", "HV.Slider", "HV.ScrollBar", "HV.Row",
                               "HV.Row.Name.night", "HV.Row.Name.graphite", "HV.List", "HV.Header"})
        EXPECT_EQ(std::count(Keys.begin(), Keys.end(), Widget), 1) << Widget;
    // The families add up to the whole, 152 keys, so a key outside them would be noticed. A new
    // key needs both its family's count and this sum changed.
    EXPECT_EQ(Keys.size(), 78u + 26u + 24u + 12u + 12u);
}

TEST_F(UiStyle, GradientsKeepTheirStopsAndSourceText)
{
    const FZvkUiStyle Style(Faces, true);
    // Gradient names ignore case too. The source text is kept beside the parsed stops, and its 30%
    // becomes position 0.3.
    const FZvkNamedGradient* Metal = Style.Gradient("metal");
    ASSERT_NE(Metal, nullptr);
    EXPECT_EQ(Metal->SourceText, "#464c58 0,#383d48 30%,#2d313b 100%");
    ASSERT_EQ(Metal->Stops.size(), 3u);
    EXPECT_NEAR(Metal->Stops[1].Position, 0.3f, 1e-6);
    EXPECT_EQ(Style.Gradient("Nope"), nullptr);
    // "#555c69": 0x55 = 85 -> 0.0908, 0x5c = 92 -> 0.1070, 0x69 = 105 -> 0.1413.
    const FZvkUiBrush* MetalButton = Style.Brush("HV.Brush.MetalButton");
    ASSERT_NE(MetalButton, nullptr);
    // Where a plain brush is asked for, the gradient is represented by one flat colour, that of
    // its second stop.
    EXPECT_EQ(MetalButton->Kind, EZvkBrushKind::Solid);
    ExpectColorNear(MetalButton->Color, {0.0908f, 0.1070f, 0.1413f, 1.0f}, "second stop of MetalButton");
    // Two stops are the least that make a ramp, so a gradient that is absent or whose text did not
    // parse is left out of the count and the total falls short of 21.
    size_t Parsed = 0;
    for (const char* Name : {"Metal", "MetalButton", "MetalButtonDown", "CaptionOnGloss", "CaptionOnBase", "CaptionOffGloss", "CaptionOffBase",
                             "ButtonDefault", "CloseHover", "GroupLabel", "Tab", "TabOn", "TabPane", "Card", "SegmentOn", "SliderFill", "Taskbar",
                             "TaskDown", "StartBanner", "KeyCap", "Lcd"})
        if (const FZvkNamedGradient* Found = Style.Gradient(Name); Found && Found->Stops.size() >= 2)
            ++Parsed;
    EXPECT_EQ(Parsed, 21u);
}

TEST_F(UiStyle, NameTonesAndTheirRowStyles)
{
    const FZvkUiStyle Style(Faces, true);
    ASSERT_EQ(Style.NameTones().size(), 2u);
    const FZvkNameTone& Night = Style.NameTones()[0];
    const FZvkNameTone& Graphite = Style.NameTones()[1];
    EXPECT_EQ(Night.Id, "night");
    EXPECT_EQ(Graphite.Label, "Graphite (classic)");
    EXPECT_EQ(Night.Base, Style.Color("NameSurface"));
    EXPECT_EQ(Night.Muted, Style.Color("NameMuted"));
    EXPECT_EQ(Graphite.Stripe, Graphite.Selection);
    // Compares addresses, because NameToneFor returns a reference into the list and not a copy.
    // Case is ignored, and an unknown or empty id gives the first tone, night.
    EXPECT_EQ(&Style.NameToneFor("GRAPHITE"), &Graphite);
    EXPECT_EQ(&Style.NameToneFor("dawn"), &Night);
    EXPECT_EQ(&Style.NameToneFor(""), &Night);

    const FZvkTableRowStyle* Row = Style.RowStyle("HV.Row.Name.graphite");
    ASSERT_NE(Row, nullptr);
    // Even rows let the base show through and odd rows carry the stripe. A hovered even row
    // borrows that same stripe brush.
    EXPECT_EQ(Row->EvenRowBackground, "HV.Brush.Transparent");
    EXPECT_EQ(Row->OddRowBackground, "HV.Brush.Name.graphite.Stripe");
    EXPECT_EQ(Row->EvenRowHovered, "HV.Brush.Name.graphite.Stripe");
    EXPECT_EQ(Row->ActiveBrush, "HV.Brush.Name.graphite.Selection");
    EXPECT_EQ(Row->SelectedTextColor, Style.Color("NameInk"));
    EXPECT_EQ(Row->SelectorFocused, "HV.Brush.None") << "the rest stays as HV.Row has it";
    // Follows the key stored in the row style back to a brush, which proves that the tone's
    // brushes were registered under the names the row uses.
    const FZvkUiBrush* Stripe = Style.Brush(Row->OddRowBackground);
    ASSERT_NE(Stripe, nullptr);
    EXPECT_EQ(Stripe->Color, Graphite.Stripe);
}

TEST_F(UiStyle, WidgetStylesCarryTheirChanges)
{
    const FZvkUiStyle Style(Faces, true);
    const FZvkButtonStyle* Button = Style.ButtonStyle("HV.Button");
    const FZvkButtonStyle* MenuItem = Style.ButtonStyle("HV.Button.MenuItem");
    ASSERT_TRUE(Button && MenuItem);
    // The menu item starts as a copy of HV.Button and then changes its hover look. The base button
    // must therefore stay transparent on hover, and a change to it also reaches the parts that the
    // menu item does not set.
    EXPECT_EQ(Button->Hovered, "HV.Brush.Transparent");
    EXPECT_EQ(Button->DisabledForeground, Style.Color("ButtonTextDisabled"));
    EXPECT_EQ(MenuItem->Hovered, "HV.Brush.Accent");
    EXPECT_EQ(MenuItem->Normal, "HV.Brush.Transparent") << "copied from HV.Button";
    EXPECT_EQ(MenuItem->HoveredForeground, (hv::LinearColor{1.0f, 1.0f, 1.0f, 1.0f}));

    const FZvkEditableTextBoxStyle* Field = Style.FieldStyle("HV.Field");
    ASSERT_NE(Field, nullptr);
    EXPECT_EQ(Field->Padding, (FZvkMargin{9.0f, 0.0f, 9.0f, 0.0f}));
    // Font sizes are in points, three quarters of the size passed to UiFont: 15 x 0.75 = 11.25.
    EXPECT_EQ(Field->Font.SizePoints, 11.25f);
    EXPECT_EQ(Field->ReadOnlyForeground, Style.Color("ReadoutText"));

    const FZvkSliderStyle* Slider = Style.SliderStyle("HV.Slider");
    ASSERT_NE(Slider, nullptr);
    EXPECT_EQ(Slider->BarThickness, 6.0f);
    // The thumb has a size of 12 x 24 but an alpha of 0, so the style reserves its space while the
    // brush shows nothing.
    EXPECT_EQ(Slider->ThumbNormal.ImageWidth, 12.0f);
    EXPECT_EQ(Slider->ThumbNormal.ImageHeight, 24.0f);
    EXPECT_EQ(Slider->ThumbNormal.Color.A, 0.0f);

    const FZvkScrollBarStyle* ScrollBar = Style.ScrollBarStyle("HV.ScrollBar");
    ASSERT_NE(ScrollBar, nullptr);
    EXPECT_EQ(ScrollBar->Thickness, 18.0f);
    EXPECT_EQ(ScrollBar->ThumbDragged, "HV.Brush.MetalButton");
    EXPECT_EQ(Style.ComboStyle("HV.Combo")->Button.Normal, "HV.Brush.Transparent");
    EXPECT_EQ(Style.CheckStyle("HV.Check")->Type, EZvkCheckBoxType::ToggleButton);
    EXPECT_EQ(Style.HeaderStyle("HV.Header")->LastColumn.SortAscending, "HV.Brush.None");
    EXPECT_EQ(Style.ListStyle("HV.List")->Background, "HV.Brush.None");

    const FZvkUiBrush* ToolTip = Style.Brush("HV.ToolTip");
    ASSERT_NE(ToolTip, nullptr);
    EXPECT_EQ(ToolTip->Kind, EZvkBrushKind::RoundedBox);
    EXPECT_EQ(ToolTip->OutlineWidth, 1.0f);
    EXPECT_EQ(ToolTip->OutlineColor, Style.Color("FrameRing")) << "#07080b";
}

// A style without a shadow has both offset and alpha at 0. The sizes 11.25, 10.5 and 9 are exact
// in a float, so plain equality is enough.
TEST_F(UiStyle, TextStylesTakeTheInterfaceFontSizeColourAndShadow)
{
    const FZvkUiStyle Style(Faces, true);
    struct FCase
    {
        const char* Key;
        float Points;
        const char* Typeface;
        const char* Color;
        double ShadowY;
        float ShadowAlpha;
    };
    const FCase Cases[] = {
        {"HV.Text.Body", 11.25f, "Regular", "Ink", 0.0, 0.0f},
        {"HV.Text.Caption", 11.25f, "Bold", "CaptionText", 1.0, 0.55f},
        {"HV.Text.Button", 10.5f, "Regular", "ButtonText", 1.0, 0.5f},
        {"HV.Text.Tag", 9.0f, "Bold", "TagText", 0.0, 0.0f},
    };
    for (const FCase& Case : Cases)
    {
        const FZvkTextBlockStyle* Text = Style.TextStyle(Case.Key);
        ASSERT_NE(Text, nullptr) << Case.Key;
        // The family is the set's own Xolonium entry, which matches the default interface font of
        // the settings.
        EXPECT_EQ(Text->Font.Family, Style.Families().Xolonium) << Case.Key;
        EXPECT_EQ(Text->Font.SizePoints, Case.Points) << Case.Key;
        EXPECT_EQ(Text->Font.Typeface, Case.Typeface) << Case.Key;
        EXPECT_EQ(Text->Color, Style.Color(Case.Color)) << Case.Key;
        EXPECT_EQ(Text->ShadowOffset.Y, Case.ShadowY) << Case.Key;
        EXPECT_EQ(Text->ShadowColor, (hv::LinearColor{0.0f, 0.0f, 0.0f, Case.ShadowAlpha})) << Case.Key;
    }
}

TEST_F(UiStyle, CheckerTextureAlternatesClearAndOpaqueWhite)
{
    const FZvkUiStyle Style(Faces, true);
    const FZvkUiBrush* Checker = Style.Brush("HV.Brush.Checker");
    ASSERT_NE(Checker, nullptr);
    ASSERT_NE(Checker->Texture, nullptr);
    EXPECT_TRUE(Checker->bTiled);
    EXPECT_EQ(Checker->ImageWidth, 2.0f);
    const std::vector<uint8_t>& Pixels = Checker->Texture->GetPixels();
    // Two by two texels of four bytes make 16, with alpha as the last byte of a texel, at 3, 7, 11
    // and 15. A texel is opaque where x + y is odd, so tiling continues the pattern without a
    // seam.
    ASSERT_EQ(Pixels.size(), 16u);
    // Alpha of texels (0,0), (1,0), (0,1), (1,1).
    EXPECT_EQ(Pixels[3], 0);
    EXPECT_EQ(Pixels[7], 255);
    EXPECT_EQ(Pixels[11], 255);
    EXPECT_EQ(Pixels[15], 0);
}

TEST_F(UiStyle, SkinTexturesAreLookedUpOnceAndBrushesCachedByKey)
{
    auto Dial = hv::Texture2D::CreateTransient(8, 16, nullptr, "T_Dial");
    hv::AssetRegistry::Get().AddInMemory("/Game/UI/Skin/T_Dial.T_Dial", Dial);
    FZvkUiStyle Style(Faces, true);
    // Taken after construction, because making the set may look up textures itself. The checks
    // below count from here.
    const int32_t Before = Style.SkinContentLookups();

    EXPECT_EQ(Style.SkinTexture("T_Missing"), nullptr);
    EXPECT_EQ(Style.SkinTexture("T_Missing"), nullptr);
    // The box asks for the same missing texture and is answered from the remembered miss, so the
    // count stays at one.
    EXPECT_EQ(Style.SkinBox("T_Missing", 4.0f), nullptr);
    EXPECT_EQ(Style.SkinContentLookups() - Before, 1) << "a miss is remembered";
    EXPECT_EQ(Style.SkinTexture(""), nullptr);

    const FZvkUiBrush* Box = Style.SkinBox("T_Dial", 4);
    // The pointers are compared and read again after more brushes were made, so cached brushes
    // must keep their address as the cache grows.
    ASSERT_NE(Box, nullptr);
    EXPECT_EQ(Style.SkinBox("T_Dial", 4.0f), Box) << "both margins format as 4";
    const FZvkUiBrush* Wider = Style.SkinBox("T_Dial", 4.5f);
    EXPECT_NE(Wider, Box);
    EXPECT_EQ(Box->Kind, EZvkBrushKind::Box);
    // 4 texels of an 8 x 16 texture.
    EXPECT_EQ(Box->Margin, (FZvkMargin{0.5f, 0.25f, 0.5f, 0.25f}));
    EXPECT_EQ(Box->ImageWidth, 8.0f);
    EXPECT_EQ(Box->ImageHeight, 16.0f);

    const FZvkUiBrush* Tiled = Style.SkinImage("T_Dial", true);
    ASSERT_NE(Tiled, nullptr);
    EXPECT_TRUE(Tiled->bTiled);
    // Tiling is part of the cache key. Were it left out, the first caller would decide for all
    // later ones whether the picture repeats.
    EXPECT_NE(Style.SkinImage("T_Dial", false), Tiled);
    EXPECT_EQ(Style.SkinImage("T_Dial", true), Tiled);
    // One lookup for T_Missing and one for T_Dial. The empty name cost none, and the four brushes
    // share a single texture.
    EXPECT_EQ(Style.SkinContentLookups() - Before, 2);
}

TEST_F(UiStyle, GrainBrushIsRegisteredOnlyWithItsTexture)
{
    // The texture has to be there before the set is made, since the grain brush is registered
    // during construction. Its image size is the texture's own, 64 x 32.
    hv::AssetRegistry::Get().AddInMemory("/Game/UI/Skin/T_Grain.T_Grain", hv::Texture2D::CreateTransient(64, 32, nullptr, "T_Grain"));
    const FZvkUiStyle Style(Faces, true);
    const FZvkUiBrush* Grain = Style.Brush("HV.Brush.Grain");
    ASSERT_NE(Grain, nullptr);
    EXPECT_TRUE(Grain->bTiled);
    EXPECT_EQ(Grain->ImageWidth, 64.0f);
    EXPECT_EQ(Grain->ImageHeight, 32.0f);
}

// The tone is worked out from the settings at the time of the call, so replacing them is enough
// and the style set need not be made again. An unknown name gives night, as NameToneFor does.
TEST(UiStyleProcess, CurrentNameToneFollowsTheSettingOnEveryCall)
{
    FZvkUiSettingsData Settings;
    Settings.NameTone = "graphite";
    FZvkUiSettings::Get().Replace(Settings);
    EXPECT_EQ(ZvkGetCurrentNameTone().Id, "graphite");
    Settings.NameTone = "unknown";
    FZvkUiSettings::Get().Replace(Settings);
    EXPECT_EQ(ZvkGetCurrentNameTone().Id, "night");
}

TEST(UiStyleProcess, AfterShutdownEverythingFallsBack)
{
    // In a process of its own: the set is never made again once shut down.
    // A forked copy would take over the task pool without its workers and
    // wait for them forever on its way out.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child folds its checks into one exit code, because a failed EXPECT there would not be
    // counted in the parent. The set must exist first, or the null after Shutdown would prove
    // nothing. Afterwards lookups give magenta, null or empty results, while UiFont still turns 15
    // into 11.25 points and names the bold face without a family. The white brush remains
    // available.
    EXPECT_EXIT(
        {
            const bool bWasThere = FZvkUiStyle::Get() != nullptr;
            FZvkUiStyle::Shutdown();
            const FZvkFontInfo Font = FZvkUiStyle::UiFont(15.0f, true);
            const bool bFallsBack = bWasThere && FZvkUiStyle::Get() == nullptr && FZvkUiStyle::GetColor("Ink") == FZvkUiStyle::Magenta &&
                                    FZvkUiStyle::FindGradient("Metal") == nullptr && FZvkUiStyle::FindSkinTexture("T_Grain") == nullptr &&
                                    FZvkUiStyle::GetNameTones().empty() && ZvkGetCurrentNameTone().Id.empty() && !Font.Family &&
                                    Font.Typeface == "Bold" && Font.SizePoints == 11.25f && FZvkUiStyle::WhiteBrush() != nullptr;
            std::exit(bFallsBack ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
