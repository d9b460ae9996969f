/*
 * Builds the look of the menu, its fonts, button styles and control styles, from the interface
 * palette, two named gradients and the fixed ThemeColors. RefreshTheme does this in one pass: it
 * loads the fonts, registers them with the current viewport's shaper if there is one, makes the
 * metal button look and derives other looks from copies of it. GetFont later chooses between the
 * interface family and the theme's own faces. Fills are scaled or faded first and converted by
 * ZvkUiDisplayColor as the brush is made.
 */
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiPainters.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/MainMenu/Public/ZvkMenuThemeColors.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Ui/Text/ZvkHarfBuzzShaper.h"
#include "Platform/Ui/Window/ZvkUiViewportHost.h"

namespace
{
// The values index ThemeFontPaths, ThemeFonts and ThemeFontAssets, so they must keep the order of
// the path table. RefreshTheme also relies on Regular and Bold coming before Display.
enum EThemeFont : size_t
{
    Regular = 0,
    Bold = 1,
    Display = 2,
    Caption = 3,
};

// Bold and Caption name the same path and so get the same family name, but each is loaded into a
// holder of its own.
constexpr std::array<const char*, 4> ThemeFontPaths = {
    "/Game/UI/FF_ChakraRegular.FF_ChakraRegular",
    "/Game/UI/FF_ChakraSemiBold.FF_ChakraSemiBold",
    "/Game/UI/FF_OrbitronBold.FF_OrbitronBold",
    "/Game/UI/FF_ChakraSemiBold.FF_ChakraSemiBold",
};

// ZvkLoadUiFont stores the face under this name and GetFont asks for it by the same name; the two
// must agree for the shaper to find it.
constexpr const char* DefaultTypeface = "Default";

// Families of the theme's own are named after their face, so that the
// same face shares one registration with the shaper.
std::string FamilyNameOf(const std::string& Path)
{
    return "Menu " + Path;
}

// An entry without a face is passed over, since the file to register is read from the face.
void RegisterFamily(hv::HarfBuzzShaper& Shaper, const FZvkFontFamily& Family)
{
    for (const FZvkTypeface& Entry : Family.Default)
        if (Entry.Face)
        {
            hv::CompositeFont Font;
            Font.DefaultFile = Entry.Face->File;
            Shaper.RegisterFamily(Family.Name, Entry.Name, std::move(Font));
        }
}

// Reduces a gradient to a single colour, because the brushes here take a plain fill. The fallback
// serves when the style has no gradient of that name.
hv::LinearColor Sampled(const char* GradientName, const hv::LinearColor& Fallback)
{
    const FZvkNamedGradient* Gradient = FZvkUiStyle::FindGradient(GradientName);
    return Gradient ? ZvkSampleGradient(*Gradient, 0.5f, 1.0f) : Fallback;
}

// Converts both colours itself, as Flat does with its one. Callers pass them unconverted, or they
// would be converted twice.
hv::UiBrush Rounded(const hv::LinearColor& Fill, const hv::LinearColor& Ring)
{
    return hv::UiBrush::Rounded(ZvkUiDisplayColor(Fill), 0.0f, 1.0f, ZvkUiDisplayColor(Ring));
}

hv::UiBrush Flat(const hv::LinearColor& Fill)
{
    return hv::UiBrush::Color(ZvkUiDisplayColor(Fill));
}

hv::LinearColor WithAlpha(hv::LinearColor Color, float Alpha)
{
    Color.A = Alpha;
    return Color;
}

// The looks of the other controls, from the metal button's look.
std::unique_ptr<FZvkMenuControlStyles> MakeControlStyles(const hv::ButtonStyle& MetalLook, const hv::LinearColor& Ring)
{
    // Left unconverted because Rounded and Flat convert it. Ink and FieldText go into the styles
    // as plain colours, so they are converted here.
    const hv::LinearColor FieldFill = FZvkUiStyle::GetColor("Field");
    const hv::LinearColor Ink = ZvkUiDisplayColor(ThemeColors::MenuInk);
    const hv::LinearColor FieldText = ZvkUiDisplayColor(FZvkUiStyle::GetColor("FieldText"));

    // Filled by position, beginning with the looks at rest, hovered and focused, so the values
    // must follow the order of the members in FZvkMenuFieldStyle.
    const FZvkMenuFieldStyle Field{Rounded(FieldFill, Ring),
                                   Rounded(FieldFill, ThemeColors::MenuFieldRing),
                                   Rounded(FieldFill, ThemeColors::MenuAccentHi),
                                   Rounded(FZvkUiStyle::GetColor("Pane"), Ring),
                                   20.0f,
                                   FieldText,
                                   ZvkUiDisplayColor(FZvkUiStyle::GetColor("ReadoutText")),
                                   hv::UiMargin(16.0f, 12.0f)};
    FZvkMenuFieldStyle SmallField = Field;
    SmallField.FontSize = 15.0f;
    SmallField.Padding = hv::UiMargin(12.0f, 7.0f);

    // Copied from the metal look so that the paddings and the disabled look carry over; only the
    // three fills below differ.
    hv::ButtonStyle Checked = MetalLook;
    Checked.Normal = Rounded(ThemeColors::MenuAccentLo, Ring);
    Checked.Hovered = Rounded(ZvkScaleColorBrightness(ThemeColors::MenuAccentLo, 1.1f), Ring);
    Checked.Pressed = Rounded(ThemeColors::MenuAccent, Ring);

    hv::SpinBoxStyle SpinBox;
    SpinBox.Background = SpinBox.HoveredBackground = Flat(FieldFill);
    SpinBox.RangeFill = Flat(ThemeColors::MenuAccentLo);
    SpinBox.TextColor = FieldText;
    SpinBox.Padding = hv::UiMargin(14.0f, 10.0f);
    const FZvkMenuSpinStyle Spin{SpinBox, Flat(ZvkScaleColorBrightness(FieldFill, 1.25f)), Flat(ThemeColors::MenuAccent),
                                 Flat(ZvkScaleColorBrightness(ThemeColors::MenuAccentLo, 1.15f)), Flat(ThemeColors::MenuAccentHi)};
    // Keeps what the full spin box sets, then takes away its fills and padding and writes in the
    // menu's ink instead of the field's text colour.
    hv::SpinBoxStyle BareBox = SpinBox;
    BareBox.Background = BareBox.HoveredBackground = BareBox.RangeFill = hv::UiBrush::NoDrawing();
    BareBox.TextColor = Ink;
    BareBox.Padding = hv::UiMargin(0.0f);
    const FZvkMenuSpinStyle BareSpin{BareBox, hv::UiBrush::NoDrawing(), hv::UiBrush::NoDrawing(), hv::UiBrush::NoDrawing(),
                                     hv::UiBrush::NoDrawing()};

    // By position: even rows, odd rows, hovered row, text, selected text. Even rows are the field
    // colour at 1.15 times its brightness.
    const FZvkMenuRowStyle Row{Flat(ZvkScaleColorBrightness(FieldFill, 1.15f)), Flat(FieldFill), Flat(WithAlpha(ThemeColors::MenuAccentLo, 0.7f)),
                               ZvkUiDisplayColor(FZvkUiStyle::GetColor("RowText")), hv::LinearColor{1.0f, 1.0f, 1.0f, 1.0f}};
    return std::make_unique<FZvkMenuControlStyles>(
        FZvkMenuControlStyles{Field, SmallField, FZvkMenuToggleStyle{MetalLook, Checked, Ink}, Spin, BareSpin, Row, hv::UiBrush::NoDrawing()});
}
}

std::shared_ptr<const FZvkFontFamily> ZvkLoadUiFont(const std::string& Path, FZvkMenuFontAsset& Holder)
{
    FZvkFontFaceFiles Files;
    std::shared_ptr<const FZvkFontFace> Loaded = Files.LoadFace(Path);
    // Stored before it is tested, so a failed load also drops the face the holder had. On success
    // the holder and the family share the face, which lives as long as either keeps it.
    Holder.Face = std::move(Loaded);
    if (!Holder.Face)
        return nullptr;
    auto Family = std::make_shared<FZvkFontFamily>();
    Family->Name = FamilyNameOf(Path);
    Family->Default.push_back({DefaultTypeface, Holder.Face});
    return Family;
}

void SZvkMainMenu::RefreshTheme()
{
    // The interface family serves regular and bold text when there is one.
    const bool bInterfaceFamily = FZvkUiStyle::GetUiFontFamily() != nullptr;
    // With an interface family only slots 2 and 3 are loaded. Regular and Bold then keep what they
    // held, which GetFont does not reach as long as that family exists.
    for (size_t Slot = 0; Slot < ThemeFonts.size(); ++Slot)
        if (Slot >= Display || !bInterfaceFamily)
            ThemeFonts[Slot] = ZvkLoadUiFont(ThemeFontPaths[Slot], ThemeFontAssets[Slot]);
    // Without a current viewport the fonts are loaded but not registered; RegisterThemeFonts has
    // to be called with a shaper before text can use them.
    if (hv::UiViewportHost* Viewport = hv::UiViewportHost::GetCurrent())
        RegisterThemeFonts(Viewport->GetShaper());

    const hv::LinearColor Ring = FZvkUiStyle::GetColor("ButtonRing");
    const hv::LinearColor Metal = Sampled("MetalButton", ThemeColors::MenuMetal);
    const hv::LinearColor MetalDown = Sampled("MetalButtonDown", ThemeColors::MenuMetalDown);

    // Every look starts from a copy: no brush is left from a default.
    hv::ButtonStyle MetalLook = ZvkInvisibleButtonStyle();
    MetalLook.Normal = Rounded(Metal, Ring);
    MetalLook.Hovered = Rounded(ZvkScaleColorBrightness(Metal, 1.1f), Ring);
    MetalLook.Pressed = Rounded(MetalDown, Ring);
    // Multiplies the alpha instead of setting it: 1.0 becomes 0.6, and a colour that is already
    // see-through becomes more so.
    MetalLook.Disabled = Rounded(WithAlpha(MetalDown, MetalDown.A * 0.6f), Ring);
    // Both paddings are the same, so the content does not shift while the button is pressed.
    MetalLook.NormalPadding = MetalLook.PressedPadding = hv::UiMargin(16.0f, 10.0f);

    hv::ButtonStyle Accent = MetalLook;
    Accent.Normal = Rounded(ThemeColors::MenuAccentHi, Ring);
    Accent.Hovered = Rounded(FZvkUiStyle::GetColor("NeonBlue"), Ring);
    Accent.Pressed = Rounded(ThemeColors::MenuAccent, Ring);

    // Only the look at rest is see-through; hovered and pressed still show the metal.
    hv::ButtonStyle Clear = MetalLook;
    Clear.Normal = Flat({0.0f, 0.0f, 0.0f, 0.0f});
    Clear.NormalPadding = Clear.PressedPadding = hv::UiMargin(0.0f);

    hv::ButtonStyle Small = MetalLook;
    Small.NormalPadding = Small.PressedPadding = hv::UiMargin(4.0f);

    hv::ButtonStyle Bare = ZvkInvisibleButtonStyle();

    hv::ButtonStyle Field = MetalLook;
    Field.Normal = Flat(FZvkUiStyle::GetColor("Field"));
    Field.Hovered = Flat(WithAlpha(ThemeColors::MenuAccentLo, 0.7f));
    Field.Pressed = Flat(ThemeColors::MenuAccent);
    Field.NormalPadding = Field.PressedPadding = hv::UiMargin(0.0f);
    // A refresh makes new style objects and destroys the old ones, so no reference into them may
    // be kept across it.
    Styles = std::make_unique<FZvkMenuButtonStyles>(FZvkMenuButtonStyles{MetalLook, Accent, Clear, Small, Bare, Field});

    ControlStyles = MakeControlStyles(MetalLook, Ring);

    MenuTextColor = FZvkUiStyle::GetColor("ButtonText");
}

void SZvkMainMenu::RegisterThemeFonts(hv::HarfBuzzShaper& Shaper) const
{
    for (const std::shared_ptr<const FZvkFontFamily>& Family : ThemeFonts)
        if (Family)
            RegisterFamily(Shaper, *Family);
}

// Tries the interface family, then the theme's own face, and otherwise returns a spec with no
// family set.
hv::UiFontSpec SZvkMainMenu::GetFont(float Size, bool bBold, bool bDisplay) const
{
    hv::UiFontSpec Font;
    Font.Size = Size;
    // Display text uses the interface family only under IsXoloniumUi; otherwise it goes on to the
    // theme's display face.
    if (!bDisplay || FZvkUiStyle::IsXoloniumUi())
        if (const std::shared_ptr<const FZvkFontFamily> Family = FZvkUiStyle::GetUiFontFamily())
        {
            Font.Family = Family->Name;
            // Display text is bold here even when bBold is false: GetFont(21, false, true) gives
            // "Bold" at size 21.
            Font.Typeface = bBold || bDisplay ? "Bold" : "Regular";
            return Font;
        }
    // bDisplay wins over bBold. The weight lies in the choice of slot, because each theme family
    // has a single typeface.
    const std::shared_ptr<const FZvkFontFamily>& Theme = ThemeFonts[bDisplay ? Display : bBold ? Bold : Regular];
    if (Theme)
    {
        Font.Family = Theme->Name;
        Font.Typeface = DefaultTypeface;
        return Font;
    }
    Font.Typeface = bBold ? "Bold" : "Regular";
    return Font;
}
