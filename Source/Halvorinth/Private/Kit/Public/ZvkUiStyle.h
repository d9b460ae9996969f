#pragma once

#include "Game/Kit/Public/Slots/ZvkUiFontFamilies.h"
#include "Game/Kit/Style/ZvkUiStyleValues.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The look every window is drawn with: the palette, gradients, name tones,
// brushes, widget and text styles and fonts under keys that begin with
// "HV.", and the caches of skin textures and the brushes made from them.
// Keys and names compare without regard to letter case. Game thread only.
class FZvkUiStyle
{
public:
    static constexpr std::string_view SetName = "Halvorinth2001";
    static constexpr hv::LinearColor Magenta{1.0f, 0.0f, 1.0f, 1.0f};

    // Builds the whole set; the interface family is chosen by bXoloniumUi.
    FZvkUiStyle(IZvkFontFaceLoader& Faces, bool bXoloniumUi);

    // The process-wide set, built on first use; null once shut down, after
    // which callers use the widget layer's own defaults.
    static FZvkUiStyle* Get();
    // At exit: the set is destroyed and never made again in this process.
    static void Shutdown();

    // Magenta for a name not in the palette, so a misspelt colour shows.
    static hv::LinearColor GetColor(std::string_view Name);
    static const FZvkNamedGradient* FindGradient(std::string_view Name);
    static const FZvkUiBrush* WhiteBrush();
    static const FZvkUiBrush* CheckerBrush();
    static const FZvkUiBrush* GrainBrush();
    static std::shared_ptr<hv::Texture2D> FindSkinTexture(std::string_view Name);
    static const FZvkUiBrush* SkinBoxBrush(std::string_view Name, float MarginTexels);
    static const FZvkUiBrush* SkinImageBrush(std::string_view Name, bool bTiled);
    static void PreloadSkinTextures();
    static const std::vector<FZvkNameTone>& GetNameTones();

    // Fonts by size in CSS pixels (or points where the name says so); each
    // falls back along its chain and ends at the default font (null family).
    static FZvkFontInfo UiFont(float Pixels, bool bBold);
    static FZvkFontInfo UiFontPt(float Points, bool bBold);
    static FZvkFontInfo XoloniumFont(float Pixels, bool bBold);
    static FZvkFontInfo XoloniumFontPt(float Points, bool bBold);
    static FZvkFontInfo MonoFont(float Pixels, bool bBold);
    static FZvkFontInfo DigitFont(float Pixels);
    static FZvkFontInfo ConsoleFont(float Pixels);
    static std::shared_ptr<const FZvkFontFamily> GetUiFontFamily();
    static std::shared_ptr<const FZvkFontFamily> GetXoloniumFamily();
    // Read from ui.json's interfaceFont once per process.
    static bool IsXoloniumUi();
    // 1.2 with Xolonium, 1.164 with the classic family.
    static float UiLineScale();
    static void PrewarmFonts(IZvkFontMeasurer& Measurer);

    // The same, on this set.
    hv::LinearColor Color(std::string_view Name) const;
    const FZvkNamedGradient* Gradient(std::string_view Name) const;
    const FZvkUiBrush* Brush(std::string_view Key) const;
    const FZvkButtonStyle* ButtonStyle(std::string_view Key) const;
    const FZvkEditableTextBoxStyle* FieldStyle(std::string_view Key) const;
    const FZvkCheckBoxStyle* CheckStyle(std::string_view Key) const;
    const FZvkComboButtonStyle* ComboStyle(std::string_view Key) const;
    const FZvkSliderStyle* SliderStyle(std::string_view Key) const;
    const FZvkScrollBarStyle* ScrollBarStyle(std::string_view Key) const;
    const FZvkTableRowStyle* RowStyle(std::string_view Key) const;
    const FZvkTableViewStyle* ListStyle(std::string_view Key) const;
    const FZvkHeaderRowStyle* HeaderStyle(std::string_view Key) const;
    const FZvkTextBlockStyle* TextStyle(std::string_view Key) const;
    const FZvkFontInfo* Font(std::string_view Key) const;
    const std::vector<FZvkNameTone>& NameTones() const { return Tones; }
    // The tone of that id; the first when none matches.
    const FZvkNameTone& NameToneFor(std::string_view Id) const;
    // Every key, in the order the set registered them.
    const std::vector<std::string>& Keys() const { return RegisteredKeys; }

    std::shared_ptr<hv::Texture2D> SkinTexture(std::string_view Name);
    const FZvkUiBrush* SkinBox(std::string_view Name, float MarginTexels);
    const FZvkUiBrush* SkinImage(std::string_view Name, bool bTiled);
    void PreloadSkins();
    // How many times a skin texture was looked up in the content.
    int32_t SkinContentLookups() const { return SkinLookups; }

    FZvkFontInfo InterfaceFontPt(float Points, bool bBold) const;
    FZvkFontInfo XoloniumFontAtPt(float Points, bool bBold) const;
    FZvkFontInfo MonoFontAt(float Pixels, bool bBold) const;
    FZvkFontInfo DigitFontAt(float Pixels) const;
    FZvkFontInfo ConsoleFontAt(float Pixels) const;
    std::shared_ptr<const FZvkFontFamily> InterfaceFamily() const;
    const FZvkUiFontFamilies& Families() const { return FontFamilies; }
    bool UsesXolonium() const { return bXolonium; }
    void Prewarm(IZvkFontMeasurer& Measurer) const;

private:
    template <class T>
    using FKeyed = std::map<std::string, T>;

    void BuildPalette();
    void BuildGradients();
    void BuildNameTones();
    void BuildFonts(IZvkFontFaceLoader& Faces);
    void BuildBrushes();
    void BuildWidgetStyles();
    void BuildTextStyles();
    void AddBrush(std::string Key, FZvkUiBrush Brush);
    template <class T>
    void AddStyle(FKeyed<T>& Table, std::string Key, T Style);
    std::string NoteKey(std::string Key);

    bool bXolonium = true;
    std::vector<std::string> RegisteredKeys;
    FKeyed<hv::LinearColor> Colors;
    std::vector<std::string> PaletteNames;
    FKeyed<FZvkNamedGradient> Gradients;
    std::vector<FZvkNameTone> Tones;
    FZvkUiFontFamilies FontFamilies;
    FKeyed<FZvkFontInfo> Fonts;
    FKeyed<FZvkUiBrush> Brushes;
    FKeyed<FZvkButtonStyle> Buttons;
    FKeyed<FZvkEditableTextBoxStyle> Fields;
    FKeyed<FZvkCheckBoxStyle> Checks;
    FKeyed<FZvkComboButtonStyle> Combos;
    FKeyed<FZvkSliderStyle> Sliders;
    FKeyed<FZvkScrollBarStyle> ScrollBars;
    FKeyed<FZvkTableRowStyle> Rows;
    FKeyed<FZvkTableViewStyle> Lists;
    FKeyed<FZvkHeaderRowStyle> Headers;
    FKeyed<FZvkTextBlockStyle> TextStyles;
    std::shared_ptr<hv::Texture2D> Checker;
    FKeyed<std::shared_ptr<hv::Texture2D>> SkinTextures;
    FKeyed<FZvkUiBrush> SkinBrushes;
    int32_t SkinLookups = 0;
};

// The tone ui.json's nameTone names, read on every call; the first tone
// when none matches, an empty tone once the set is gone.
const FZvkNameTone& ZvkGetCurrentNameTone();

// True unless the text is "classic" (letter case ignored).
bool ZvkIsXoloniumChoice(std::string_view InterfaceFont);

// The interface choice, fixed at its first reading: a change of the setting
// takes effect at the next start.
class FZvkInterfaceFontChoice
{
public:
    template <class FRead>
    bool IsXolonium(FRead&& ReadSetting)
    {
        if (!bRead)
        {
            bXolonium = ZvkIsXoloniumChoice(ReadSetting());
            bRead = true;
        }
        return bXolonium;
    }

private:
    bool bXolonium = true;
    bool bRead = false;
};
