/*
 * Holds the table of number styles and builds the HUD's font set from it. Lookups by style go
 * through one clamping accessor, while MakeDefault prefers the faces of the given family and falls
 * back to fixed paths. A font made here only carries a path and a size; this code does not open
 * the face.
 */
#include "Game/Hud/Public/ZvkHudFonts.h"

#include "Game/Kit/Public/Slots/ZvkUiFontFamilies.h"

#include <algorithm>

namespace
{
struct FHudFontStyle
{
    const char* Name;
    const char* Path;
};

// The position in this table is the style number, so reordering entries changes which font a
// stored number selects.
constexpr std::array<FHudFontStyle, ZvkHudFontStyleCount> Styles = {{
    {"Classic", "/Game/UI/FF_ChakraRegular.FF_ChakraRegular"},
    {"Orbitron", "/Game/UI/FF_OrbitronBold.FF_OrbitronBold"},
    {"Clean", "/Game/UI/FF_DejaVuSansCondensedBold.FF_DejaVuSansCondensedBold"},
    {"Monospace", "/Game/UI/FF_DejaVuSansMono.FF_DejaVuSansMono"},
    {"Terminal", "/Game/UI/FF_VT323.FF_VT323"},
    {"Dot matrix", "/Game/UI/FF_DotoHVBold.FF_DotoHVBold"},
    {"Heavy", "/Game/UI/FF_ArchivoBlack.FF_ArchivoBlack"},
    {"Serif", "/Game/UI/FF_HVSerif.FF_HVSerif"},
    {"Sprint", "/Game/UI/FF_HVSprint.FF_HVSprint"},
    {"Wide digital", "/Game/UI/FF_ZenDots.FF_ZenDots"},
    {"Xolonium", "/Game/UI/FF_XoloniumBold.FF_XoloniumBold"},
}};

const FHudFontStyle& StyleAt(int32_t Style)
{
    // Out-of-range styles take the nearest end: -1 gives "Classic".
    return Styles[static_cast<size_t>(std::clamp(Style, 0, ZvkHudFontStyleCount - 1))];
}
}

std::string ZvkHudFontStylePath(int32_t Style)
{
    return StyleAt(Style).Path;
}

std::string ZvkHudFontStyleEntry(int32_t Style)
{
    return StyleAt(Style).Name;
}

std::shared_ptr<hv::Font> ZvkMakeRuntimeFont(const std::string& FontFacePath, float Size)
{
    if (FontFacePath.empty())
        return nullptr;
    auto Made = std::make_shared<hv::Font>();
    Made->SetPath(FontFacePath);
    Made->Size = Size;
    return Made;
}

std::shared_ptr<hv::Font> ZvkMakeXoloniumFont(const std::shared_ptr<const FZvkFontFamily>& Family, bool bBold, float Size)
{
    // Null when the family, the wanted weight or its face is absent, which lets MakeDefault choose
    // its fallback path.
    const FZvkTypeface* Entry = Family ? Family->FindDefault(bBold ? "Bold" : "Regular") : nullptr;
    if (!Entry || !Entry->Face)
        return nullptr;
    return ZvkMakeRuntimeFont(Entry->Face->AssetPath, Size);
}

FZvkHudFonts FZvkHudFonts::MakeDefault(const std::shared_ptr<const FZvkFontFamily>& Xolonium)
{
    FZvkHudFonts Fonts;
    // Decides font by font, so a family with only a regular face still supplies SmallFont and
    // RaceFont while the bold ones use their paths.
    const auto Either = [](std::shared_ptr<hv::Font> Xolonium, const char* FacePath, float Size) {
        return Xolonium ? Xolonium : ZvkMakeRuntimeFont(FacePath, Size);
    };
    Fonts.DisplayFont = Either(ZvkMakeXoloniumFont(Xolonium, true, 40), "/Game/UI/FF_OrbitronBlack.FF_OrbitronBlack", 40);
    Fonts.HeadFont = Either(ZvkMakeXoloniumFont(Xolonium, true, 24), "/Game/UI/FF_OrbitronBold.FF_OrbitronBold", 24);
    Fonts.LabelFont = Either(ZvkMakeXoloniumFont(Xolonium, true, 16), "/Game/UI/FF_ChakraSemiBold.FF_ChakraSemiBold", 16);
    Fonts.SmallFont = Either(ZvkMakeXoloniumFont(Xolonium, false, 14), "/Game/UI/FF_ChakraRegular.FF_ChakraRegular", 14);
    Fonts.RaceFont = Either(ZvkMakeXoloniumFont(Xolonium, false, 40), "/Game/UI/FF_ChakraRegular.FF_ChakraRegular", 40);
    Fonts.DeckLabelFont = ZvkMakeRuntimeFont("/Game/UI/FF_XoloniumBold.FF_XoloniumBold", 12);
    Fonts.DeckValueFont = ZvkMakeRuntimeFont("/Game/UI/FF_DotoHVBold.FF_DotoHVBold", 28);
    for (int32_t Style = 0; Style < ZvkHudFontStyleCount; ++Style)
    {
        Fonts.ReadoutFonts[static_cast<size_t>(Style)] = ZvkMakeRuntimeFont(ZvkHudFontStylePath(Style), 40);
        // RaceFont must already be set here, as it stands in for a readout font that could not be
        // made.
        if (!Fonts.ReadoutFonts[static_cast<size_t>(Style)])
            Fonts.ReadoutFonts[static_cast<size_t>(Style)] = Fonts.RaceFont;
    }
    return Fonts;
}

const std::shared_ptr<hv::Font>& FZvkHudFonts::Readout(int32_t Index) const
{
    // Unlike the table lookup this does not clamp: -1 gives RaceFont, not the first style.
    if (Index < 0 || Index >= ZvkHudFontStyleCount || !ReadoutFonts[static_cast<size_t>(Index)])
        return RaceFont;
    return ReadoutFonts[static_cast<size_t>(Index)];
}
