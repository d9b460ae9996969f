/*
 * Builds the interface's named colours, gradients, brushes, fonts and widget styles once, then
 * serves them by key without regard to letter case. The constructor fills the tables from
 * ZvkUiStyleTables in dependency order, while skin textures and the brushes made from them are
 * loaded and cached on request. The static functions reach the single instance through Get(),
 * which creates it on first use and returns null after Shutdown(), so they carry fallbacks for
 * that case. Pointers handed out point into the instance's own tables and must not be used after
 * Shutdown().
 */
#include "Game/Kit/Public/ZvkUiStyle.h"

#include "Game/Hud/Public/ZvkHudStyleSlot.h"
#include "Game/Kit/Public/ZvkCssColor.h"
#include "Game/Kit/Style/ZvkUiStyleTables.h"
#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Render/ZvkImageFiles.h"

#include <cstdio>

namespace
{
constexpr std::string_view ColorPrefix = "HV.Color.";

// The process-wide set, as every HUD draws with it.
class FHudStyle final : public IZvkHudStyle
{
public:
    std::shared_ptr<const FZvkFontFamily> GetXoloniumFamily() override { return FZvkUiStyle::GetXoloniumFamily(); }
    const FZvkNamedGradient* FindGradient(std::string_view Name) override { return FZvkUiStyle::FindGradient(Name); }
    std::shared_ptr<hv::Texture2D> FindSkinTexture(std::string_view Name) override { return FZvkUiStyle::FindSkinTexture(Name); }
    void PreloadSkinTextures() override { FZvkUiStyle::PreloadSkinTextures(); }
    void PrewarmFonts(IZvkFontMeasurer& Measurer) override { FZvkUiStyle::PrewarmFonts(Measurer); }
};

// Registers the HUD's style object during static initialisation. The bool exists only to give the
// lambda something to initialise. No FZvkUiStyle is built here; that waits for the first call that
// reaches Get().
const bool GHudStyleIn = []
{
    ZvkHudStyle().Set(std::make_shared<FHudStyle>());
    return true;
}();

hv::LinearColor Parsed(const char* Css)
{
    // Starts from magenta, so a parse that leaves the output untouched shows up on screen instead
    // of passing for a real colour.
    hv::LinearColor Color = FZvkUiStyle::Magenta;
    ZvkParseCssColor(Css, Color);
    return Color;
}

FZvkUiBrush Solid(hv::LinearColor Color)
{
    FZvkUiBrush Brush;
    Brush.Kind = EZvkBrushKind::Solid;
    Brush.Color = Color;
    return Brush;
}

// Texture must not be null. Its size is read before the pointer is moved into the brush, and that
// order has to stay, because the moved-from pointer is empty.
FZvkUiBrush ImageOf(std::shared_ptr<hv::Texture2D> Texture, bool bTiled)
{
    FZvkUiBrush Brush;
    Brush.Kind = EZvkBrushKind::Image;
    Brush.ImageWidth = static_cast<float>(Texture->SizeX);
    Brush.ImageHeight = static_cast<float>(Texture->SizeY);
    Brush.Texture = std::move(Texture);
    Brush.bTiled = bTiled;
    return Brush;
}

// Works only on tables whose keys were stored in lower case, as the Build functions do. std::map
// keeps its entries in place, so the returned pointer stays good while other keys are added.
template <class T>
const T* FindIn(const std::map<std::string, T>& Table, std::string_view Key)
{
    const auto Found = Table.find(hv::ZvkLowerAscii(Key));
    return Found == Table.end() ? nullptr : &Found->second;
}

// A file texture's size is known only once its image's header is read;
// the renderer decodes the pixels itself when it first draws them.
void LearnSize(hv::Texture2D& Texture)
{
    // A size that is already known is kept. If the file or its header can't be read, the texture
    // keeps its old size, and SkinBox copes with a zero there.
    if (Texture.SizeX > 0 && Texture.SizeY > 0)
        return;
    const std::string File = hv::AssetRegistry::ContentFileFor(Texture.GetPath());
    int32_t Width = 0, Height = 0;
    std::string Problem;
    if (!File.empty() && hv::ReadImageFileSize(File, Width, Height, Problem))
    {
        Texture.SizeX = Width;
        Texture.SizeY = Height;
    }
}
}

// The order matters: BuildBrushes reads the palette, gradients, name tones and Checker, and the
// two style builders read the palette, with the widget styles also walking the tones. The builders
// use members such as Color() and SkinTexture(), not the static GetColor() and FindSkinTexture(),
// because Get() has no instance to return until this constructor finishes and would start a second
// build.
FZvkUiStyle::FZvkUiStyle(IZvkFontFaceLoader& Faces, bool bXoloniumUi) : bXolonium(bXoloniumUi)
{
    BuildPalette();
    BuildGradients();
    BuildNameTones();
    BuildFonts(Faces);
    Checker = hv::Texture2D::CreateTransient(2, 2, nullptr, "ZvkUiChecker");
    // Without the texture no checker brush is registered either, and CheckerBrush() returns null.
    if (Checker)
        Checker->WritePixels({255, 255, 255, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0});
    BuildBrushes();
    BuildWidgetStyles();
    BuildTextStyles();
}

// Records the key as spelled and returns the lower-case form under which the tables store it.
// Registering a key twice lists it twice here, while the table keeps just the later value.
std::string FZvkUiStyle::NoteKey(std::string Key)
{
    RegisteredKeys.push_back(Key);
    return hv::ZvkLowerAscii(Key);
}

void FZvkUiStyle::BuildPalette()
{
    for (const FZvkNamedCss& Row : ZvkUiPaletteTable())
    {
        // For example, the row "Ink" is registered as "HV.Color.Ink" and stored as "hv.color.ink".
        const std::string Key = std::string(ColorPrefix) + Row.Name;
        Colors[NoteKey(Key)] = Parsed(Row.Css);
        // Color() answers only for names on this list, so a name is added together with its
        // colour.
        PaletteNames.push_back(hv::ZvkLowerAscii(Key));
    }
}

void FZvkUiStyle::BuildGradients()
{
    for (const FZvkNamedCss& Row : ZvkUiGradientTable())
    {
        FZvkNamedGradient Gradient{Row.Name, {}, Row.Css};
        ZvkParseCssGradient(Row.Css, Gradient.Stops);
        // Gradients are stored under the bare name with no prefix and skip NoteKey, so they don't
        // appear among the registered keys.
        Gradients[hv::ZvkLowerAscii(Row.Name)] = std::move(Gradient);
    }
}

void FZvkUiStyle::BuildNameTones()
{
    // The five colours are positional: Base, Stripe, Selection, Header, Muted.
    for (const FZvkNameToneRow& Row : ZvkUiNameToneTable())
        Tones.push_back({Row.Id, Row.Label, Parsed(Row.Colors[0]), Parsed(Row.Colors[1]), Parsed(Row.Colors[2]), Parsed(Row.Colors[3]),
                         Parsed(Row.Colors[4])});
}

// Adding a key that exists replaces the earlier brush.
void FZvkUiStyle::AddBrush(std::string Key, FZvkUiBrush Brush)
{
    Brushes[NoteKey(std::move(Key))] = std::move(Brush);
}

void FZvkUiStyle::BuildBrushes()
{
    AddBrush("HV.Brush.White", Solid({1.0f, 1.0f, 1.0f, 1.0f}));
    AddBrush("HV.Brush.None", FZvkUiBrush{});
    AddBrush("HV.Brush.Transparent", Solid({0.0f, 0.0f, 0.0f, 0.0f}));
    AddBrush("HV.Brush.Desk", Solid(Color("Desk")));
    AddBrush("HV.Brush.Field", Solid(Color("Field")));
    AddBrush("HV.Brush.Pane", Solid(Color("Pane")));
    AddBrush("HV.Brush.Accent", Solid(Color("Accent")));
    // Both colours are written out here although they equal the palette's Field and FrameRing, so
    // changing those palette rows does not change the tooltip.
    FZvkUiBrush ToolTip;
    ToolTip.Kind = EZvkBrushKind::RoundedBox;
    ToolTip.Color = Parsed("#101318");
    ToolTip.OutlineColor = Parsed("#07080b");
    ToolTip.OutlineWidth = 1.0f;
    AddBrush("HV.ToolTip", ToolTip);
    AddBrush("HV.Brush.Tag", Solid(Color("TagFill")));
    AddBrush("HV.Brush.SliderTrack", Solid(Color("SliderTrack")));
    AddBrush("HV.Brush.RowStripe", Solid(Color("RowStripe")));
    AddBrush("HV.Brush.RowHover", Solid(Color("RowHover")));
    AddBrush("HV.Brush.ScrollGround", Solid(Color("ScrollGround")));
    // Flattens a vertical gradient to one colour by taking its second stop: "MetalButton" gives
    // the #555c69 listed at 46%. A missing gradient, or one with fewer than two stops, gives
    // magenta.
    const auto SecondStop = [this](std::string_view Name) {
        const FZvkNamedGradient* Found = Gradient(Name);
        return Found && Found->Stops.size() > 1 ? Found->Stops[1].Color : Magenta;
    };
    AddBrush("HV.Brush.MetalButton", Solid(SecondStop("MetalButton")));
    AddBrush("HV.Brush.Metal", Solid(SecondStop("Metal")));
    // Each tone gets four brushes, such as "HV.Brush.Name.night.Stripe". Its Muted colour gets
    // none. BuildWidgetStyles puts the same keys together from Tone.Id, so the two must change
    // together.
    for (const FZvkNameTone& Tone : Tones)
    {
        const std::string Prefix = "HV.Brush.Name." + Tone.Id;
        AddBrush(Prefix + ".Base", Solid(Tone.Base));
        AddBrush(Prefix + ".Stripe", Solid(Tone.Stripe));
        AddBrush(Prefix + ".Selection", Solid(Tone.Selection));
        AddBrush(Prefix + ".Header", Solid(Tone.Header));
    }
    if (Checker)
        AddBrush("HV.Brush.Checker", ImageOf(Checker, true));
    // This loads T_Grain while the style is being built. If that fails the key is never added, and
    // GrainBrush() returns null.
    if (std::shared_ptr<hv::Texture2D> Grain = SkinTexture("T_Grain"))
        AddBrush("HV.Brush.Grain", ImageOf(Grain, true));
}

template <class T>
void FZvkUiStyle::AddStyle(FKeyed<T>& Table, std::string Key, T Style)
{
    Table[NoteKey(std::move(Key))] = std::move(Style);
}

// Most styles refer to brushes by key rather than by pointer, so a misspelled key is not noticed
// here. The slider thumb is the exception and carries its brush by value.
void FZvkUiStyle::BuildWidgetStyles()
{
    const std::string Transparent = "HV.Brush.Transparent";
    const std::string None = "HV.Brush.None";
    const std::string Accent = "HV.Brush.Accent";

    FZvkButtonStyle Button;
    // All four states share the transparent brush, so the style itself draws no button face; only
    // the text colour changes, and only when disabled.
    Button.Normal = Button.Hovered = Button.Pressed = Button.Disabled = Transparent;
    Button.NormalPadding = Button.PressedPadding = FZvkMargin{};
    Button.NormalForeground = Button.HoveredForeground = Button.PressedForeground = Color("ButtonText");
    Button.DisabledForeground = Color("ButtonTextDisabled");
    AddStyle(Buttons, "HV.Button", Button);

    // Starts as a copy of Button, so the paddings and the transparent normal and disabled states
    // carry over. Later changes to Button above also reach menu items and the combo box.
    FZvkButtonStyle MenuItem = Button;
    MenuItem.Hovered = MenuItem.Pressed = Accent;
    MenuItem.NormalForeground = Color("MenuText");
    MenuItem.HoveredForeground = MenuItem.PressedForeground = {1.0f, 1.0f, 1.0f, 1.0f};
    MenuItem.DisabledForeground = Color("MenuTextDisabled");
    AddStyle(Buttons, "HV.Button.MenuItem", MenuItem);

    FZvkEditableTextBoxStyle Field;
    Field.BackgroundNormal = Field.BackgroundHovered = Field.BackgroundFocused = Field.BackgroundReadOnly = Transparent;
    Field.Padding = {9.0f, 0.0f, 9.0f, 0.0f};
    Field.Font = InterfaceFontPt(ZvkPixelsToPoints(15.0f), false);
    Field.Foreground = Field.FocusedForeground = Color("FieldText");
    Field.Background = {0.0f, 0.0f, 0.0f, 0.0f};
    Field.ReadOnlyForeground = Color("ReadoutText");
    AddStyle(Fields, "HV.Field", Field);

    FZvkCheckBoxStyle Check;
    Check.Type = EZvkCheckBoxType::ToggleButton;
    Check.Images.fill(Transparent);
    Check.Padding = {};
    Check.Foreground = Color("Ink");
    AddStyle(Checks, "HV.Check", Check);

    FZvkComboButtonStyle Combo;
    Combo.Button = Button;
    Combo.DownArrowImage = Combo.MenuBorderBrush = None;
    AddStyle(Combos, "HV.Combo", Combo);

    // The thumb is invisible but still has a size of 12 by 24, which a shared
    // "HV.Brush.Transparent" key could not give it.
    FZvkUiBrush Thumb = Solid({0.0f, 0.0f, 0.0f, 0.0f});
    Thumb.ImageWidth = 12.0f;
    Thumb.ImageHeight = 24.0f;
    FZvkSliderStyle Slider;
    Slider.BarNormal = Slider.BarHovered = Slider.BarDisabled = Transparent;
    Slider.ThumbNormal = Slider.ThumbHovered = Slider.ThumbDisabled = Thumb;
    Slider.BarThickness = 6.0f;
    AddStyle(Sliders, "HV.Slider", Slider);

    FZvkScrollBarStyle ScrollBar;
    ScrollBar.HorizontalBackground = ScrollBar.VerticalBackground = ScrollBar.VerticalTopSlot = ScrollBar.VerticalBottomSlot =
        ScrollBar.HorizontalTopSlot = ScrollBar.HorizontalBottomSlot = "HV.Brush.ScrollGround";
    ScrollBar.ThumbNormal = ScrollBar.ThumbHovered = ScrollBar.ThumbDragged = "HV.Brush.MetalButton";
    ScrollBar.Thickness = 18.0f;
    AddStyle(ScrollBars, "HV.ScrollBar", ScrollBar);

    FZvkTableRowStyle Row;
    Row.SelectorFocused = None;
    // Selected rows look the same whether the list is active or not, hovered or not.
    Row.ActiveBrush = Row.ActiveHovered = Row.InactiveBrush = Row.InactiveHovered = Row.ActiveHighlighted = Row.InactiveHighlighted = Accent;
    Row.EvenRowBackground = "HV.Brush.RowStripe";
    Row.OddRowBackground = Transparent;
    Row.EvenRowHovered = Row.OddRowHovered = "HV.Brush.RowHover";
    Row.TextColor = Color("RowText");
    Row.SelectedTextColor = {1.0f, 1.0f, 1.0f, 1.0f};
    AddStyle(Rows, "HV.Row", Row);
    // Name lists stripe the odd rows, whereas "HV.Row" stripes the even ones. Hover reuses the
    // stripe brush, so hovering shows on even rows and leaves odd rows as they are. Settings not
    // overridden here, such as SelectorFocused, come from Row.
    for (const FZvkNameTone& Tone : Tones)
    {
        const std::string Brushes = "HV.Brush.Name." + Tone.Id;
        FZvkTableRowStyle NameRow = Row;
        NameRow.EvenRowBackground = Transparent;
        NameRow.OddRowBackground = NameRow.EvenRowHovered = NameRow.OddRowHovered = Brushes + ".Stripe";
        NameRow.ActiveBrush = NameRow.ActiveHovered = NameRow.InactiveBrush = NameRow.InactiveHovered = NameRow.ActiveHighlighted =
            NameRow.InactiveHighlighted = Brushes + ".Selection";
        // Selected and unselected names share one ink; only the background marks the selection.
        NameRow.TextColor = NameRow.SelectedTextColor = Color("NameInk");
        AddStyle(Rows, "HV.Row.Name." + Tone.Id, NameRow);
    }

    AddStyle(Lists, "HV.List", FZvkTableViewStyle{None});

    FZvkHeaderColumnStyle Column;
    Column.Normal = Column.Hovered = Transparent;
    Column.SortAscending = Column.SortDescending = Column.SortPrimaryAscending = Column.SortPrimaryDescending = None;
    Column.MenuDropdown = Column.MenuDropdownNormalBorder = Column.MenuDropdownHoveredBorder = None;
    FZvkHeaderRowStyle Header;
    Header.Column = Header.LastColumn = Column;
    Header.Background = Header.HorizontalSeparator = None;
    Header.Foreground = Color("HeaderText");
    AddStyle(Headers, "HV.Header", Header);
}

void FZvkUiStyle::BuildTextStyles()
{
    struct FRow
    {
        const char* Key;
        float Pixels;
        bool bBold;
        const char* Color;
        double ShadowX;
        double ShadowY;
        float ShadowAlpha;
    };
    // Sizes are in pixels and converted to points below. The shadow is black with the given offset
    // and alpha, so an alpha of 0 means no visible shadow, and "HV.Text.Button" gets a
    // half-transparent one a single unit down.
    static constexpr FRow Table[] = {
        {"HV.Text.Body", 15, false, "Ink", 0, 0, 0},
        {"HV.Text.Muted", 15, false, "Muted", 0, 0, 0},
        {"HV.Text.Caption", 15, true, "CaptionText", 1, 1, 0.55f},
        {"HV.Text.CaptionInactive", 15, true, "CaptionTextInactive", 1, 1, 0.55f},
        {"HV.Text.Button", 14, false, "ButtonText", 0, 1, 0.5f},
        {"HV.Text.Menu", 14, false, "MenuText", 0, 0, 0},
        {"HV.Text.MenuBar", 14, false, "MenuBarText", 0, 0, 0},
        {"HV.Text.Status", 13, false, "StatusText", 0, 0, 0},
        {"HV.Text.Group", 13, true, "GroupText", 0, 0, 0},
        {"HV.Text.Header", 13, false, "HeaderText", 0, 0, 0},
        {"HV.Text.Row", 15, false, "RowText", 0, 0, 0},
        {"HV.Text.Tag", 12, true, "TagText", 0, 0, 0},
    };
    for (const FRow& Row : Table)
        AddStyle(TextStyles, Row.Key,
                 FZvkTextBlockStyle{InterfaceFontPt(ZvkPixelsToPoints(Row.Pixels), Row.bBold), Color(Row.Color), {Row.ShadowX, Row.ShadowY},
                                    {0.0f, 0.0f, 0.0f, Row.ShadowAlpha}});
}

// Accepts the bare or the full name: "Ink" and "hv.color.INK" both become "hv.color.ink". An
// unknown name gives magenta rather than an error, so a typing mistake shows on screen.
hv::LinearColor FZvkUiStyle::Color(std::string_view Name) const
{
    const std::string Key = hv::ZvkStartsWithIgnoreCase(Name, ColorPrefix) ? hv::ZvkLowerAscii(Name) : hv::ZvkLowerAscii(std::string(ColorPrefix) + std::string(Name));
    for (const std::string& Listed : PaletteNames)
        if (Listed == Key)
            return Colors.at(Key);
    return Magenta;
}

const FZvkNamedGradient* FZvkUiStyle::Gradient(std::string_view Name) const
{
    return FindIn(Gradients, Name);
}

// This and the lookups below return null for an unknown key, so callers have to check.
const FZvkUiBrush* FZvkUiStyle::Brush(std::string_view Key) const
{
    return FindIn(Brushes, Key);
}

const FZvkButtonStyle* FZvkUiStyle::ButtonStyle(std::string_view Key) const
{
    return FindIn(Buttons, Key);
}

const FZvkEditableTextBoxStyle* FZvkUiStyle::FieldStyle(std::string_view Key) const
{
    return FindIn(Fields, Key);
}

const FZvkCheckBoxStyle* FZvkUiStyle::CheckStyle(std::string_view Key) const
{
    return FindIn(Checks, Key);
}

const FZvkComboButtonStyle* FZvkUiStyle::ComboStyle(std::string_view Key) const
{
    return FindIn(Combos, Key);
}

const FZvkSliderStyle* FZvkUiStyle::SliderStyle(std::string_view Key) const
{
    return FindIn(Sliders, Key);
}

const FZvkScrollBarStyle* FZvkUiStyle::ScrollBarStyle(std::string_view Key) const
{
    return FindIn(ScrollBars, Key);
}

const FZvkTableRowStyle* FZvkUiStyle::RowStyle(std::string_view Key) const
{
    return FindIn(Rows, Key);
}

const FZvkTableViewStyle* FZvkUiStyle::ListStyle(std::string_view Key) const
{
    return FindIn(Lists, Key);
}

const FZvkHeaderRowStyle* FZvkUiStyle::HeaderStyle(std::string_view Key) const
{
    return FindIn(Headers, Key);
}

const FZvkTextBlockStyle* FZvkUiStyle::TextStyle(std::string_view Key) const
{
    return FindIn(TextStyles, Key);
}

const FZvkFontInfo* FZvkUiStyle::Font(std::string_view Key) const
{
    return FindIn(Fonts, Key);
}

// An unknown Id gets the first tone in the table. Tones must not be empty, since front() on an
// empty vector is undefined; ZvkGetCurrentNameTone checks that before calling.
const FZvkNameTone& FZvkUiStyle::NameToneFor(std::string_view Id) const
{
    for (const FZvkNameTone& Tone : Tones)
        if (hv::ZvkEqualsIgnoreCase(Tone.Id, Id))
            return Tone;
    return Tones.front();
}

std::shared_ptr<hv::Texture2D> FZvkUiStyle::SkinTexture(std::string_view Name)
{
    if (Name.empty())
        return nullptr;
    const std::string Key = hv::ZvkLowerAscii(Name);
    if (const auto Found = SkinTextures.find(Key); Found != SkinTextures.end())
        return Found->second;
    // Counts attempts to load, not calls: names already in the cache return above.
    ++SkinLookups;
    // "T_Grain" becomes "/Game/UI/Skin/T_Grain.T_Grain". The path keeps the caller's spelling,
    // while the cache key is in lower case.
    const std::string Path = "/Game/UI/Skin/" + std::string(Name) + "." + std::string(Name);
    std::shared_ptr<hv::Texture2D> Loaded = hv::AssetRegistry::Get().Load<hv::Texture2D>(Path);
    if (Loaded)
        LearnSize(*Loaded);
    // A failed load is stored as null too, so a missing texture is looked for once and not again
    // on every draw.
    SkinTextures[Key] = Loaded;
    return Loaded;
}

const FZvkUiBrush* FZvkUiStyle::SkinBox(std::string_view Name, float MarginTexels)
{
    const std::shared_ptr<hv::Texture2D> Texture = SkinTexture(Name);
    if (!Texture)
        return nullptr;
    char Suffix[48];
    std::snprintf(Suffix, sizeof Suffix, "|box%g", static_cast<double>(MarginTexels));
    // The margin is part of the key because it is baked into the brush: T_Shadow_B36 with a margin
    // of 36 is cached as "t_shadow_b36|box36", apart from the same texture with another margin.
    const std::string Key = hv::ZvkLowerAscii(Name) + Suffix;
    if (const auto Found = SkinBrushes.find(Key); Found != SkinBrushes.end())
        return &Found->second;
    FZvkUiBrush Box = ImageOf(Texture, false);
    Box.Kind = EZvkBrushKind::Box;
    // Box margins are fractions of the texture: 36 texels on a width of 144 give 0.25. An unknown
    // size gives 0 instead of a division by zero.
    const float Across = Texture->SizeX > 0 ? MarginTexels / static_cast<float>(Texture->SizeX) : 0.0f;
    const float Down = Texture->SizeY > 0 ? MarginTexels / static_cast<float>(Texture->SizeY) : 0.0f;
    Box.Margin = {Across, Down, Across, Down};
    return &(SkinBrushes[Key] = Box);
}

const FZvkUiBrush* FZvkUiStyle::SkinImage(std::string_view Name, bool bTiled)
{
    const std::shared_ptr<hv::Texture2D> Texture = SkinTexture(Name);
    if (!Texture)
        return nullptr;
    // Tiled and plain versions need separate entries because the flag is stored in the brush. The
    // suffixes also keep them apart from the SkinBox entries in the same cache.
    const std::string Key = hv::ZvkLowerAscii(Name) + (bTiled ? "|tile" : "|image");
    if (const auto Found = SkinBrushes.find(Key); Found != SkinBrushes.end())
        return &Found->second;
    return &(SkinBrushes[Key] = ImageOf(Texture, bTiled));
}

// The results are dropped on purpose; the calls are made to fill the cache.
void FZvkUiStyle::PreloadSkins()
{
    for (const char* Name : ZvkUiSkinPreloadList())
        SkinTexture(Name);
}

namespace
{
struct FStyleSlot
{
    std::unique_ptr<FZvkUiStyle> Style;
    // Tells "not built yet" from "already torn down", so a late call to Get() does not bring the
    // style back to life.
    bool bShutDown = false;
};

FStyleSlot& InstanceSlot()
{
    static FStyleSlot Slot;
    return Slot;
}
}

FZvkUiStyle* FZvkUiStyle::Get()
{
    FStyleSlot& Slot = InstanceSlot();
    if (!Slot.Style && !Slot.bShutDown)
    {
        // The loader lives only to the end of this block, so the style has to finish with it
        // inside its constructor.
        FZvkFontFaceFiles Faces;
        Slot.Style = std::make_unique<FZvkUiStyle>(Faces, IsXoloniumUi());
    }
    return Slot.Style.get();
}

// Final for the process: nothing sets the flag back, and from here on Get() returns null.
void FZvkUiStyle::Shutdown()
{
    FStyleSlot& Slot = InstanceSlot();
    Slot.Style.reset();
    Slot.bShutDown = true;
}

hv::LinearColor FZvkUiStyle::GetColor(std::string_view Name)
{
    const FZvkUiStyle* Style = Get();
    return Style ? Style->Color(Name) : Magenta;
}

const FZvkNamedGradient* FZvkUiStyle::FindGradient(std::string_view Name)
{
    const FZvkUiStyle* Style = Get();
    return Style ? Style->Gradient(Name) : nullptr;
}

const FZvkUiBrush* FZvkUiStyle::WhiteBrush()
{
    // Stands in when there is no style, so callers can use the result without a null check.
    static const FZvkUiBrush Missing;
    const FZvkUiStyle* Style = Get();
    const FZvkUiBrush* White = Style ? Style->Brush("HV.Brush.White") : nullptr;
    return White ? White : &Missing;
}

const FZvkUiBrush* FZvkUiStyle::CheckerBrush()
{
    const FZvkUiStyle* Style = Get();
    return Style ? Style->Brush("HV.Brush.Checker") : nullptr;
}

const FZvkUiBrush* FZvkUiStyle::GrainBrush()
{
    const FZvkUiStyle* Style = Get();
    return Style ? Style->Brush("HV.Brush.Grain") : nullptr;
}

std::shared_ptr<hv::Texture2D> FZvkUiStyle::FindSkinTexture(std::string_view Name)
{
    FZvkUiStyle* Style = Get();
    return Style ? Style->SkinTexture(Name) : nullptr;
}

const FZvkUiBrush* FZvkUiStyle::SkinBoxBrush(std::string_view Name, float MarginTexels)
{
    FZvkUiStyle* Style = Get();
    return Style ? Style->SkinBox(Name, MarginTexels) : nullptr;
}

const FZvkUiBrush* FZvkUiStyle::SkinImageBrush(std::string_view Name, bool bTiled)
{
    FZvkUiStyle* Style = Get();
    return Style ? Style->SkinImage(Name, bTiled) : nullptr;
}

void FZvkUiStyle::PreloadSkinTextures()
{
    if (FZvkUiStyle* Style = Get())
        Style->PreloadSkins();
}

const std::vector<FZvkNameTone>& FZvkUiStyle::GetNameTones()
{
    // The function returns a reference, so the empty fallback has to outlive the call.
    static const std::vector<FZvkNameTone> NoTones;
    const FZvkUiStyle* Style = Get();
    return Style ? Style->NameTones() : NoTones;
}

const FZvkNameTone& ZvkGetCurrentNameTone()
{
    static const FZvkNameTone NoTone;
    const FZvkUiStyle* Style = FZvkUiStyle::Get();
    if (!Style || Style->NameTones().empty())
        return NoTone;
    // The setting is read on each call, so a changed tone takes effect at the next one.
    return Style->NameToneFor(FZvkUiSettings::Get().Current().NameTone);
}

// Anything other than "classic" counts as Xolonium, unknown text included.
bool ZvkIsXoloniumChoice(std::string_view InterfaceFont)
{
    return !hv::ZvkEqualsIgnoreCase(InterfaceFont, "classic");
}
