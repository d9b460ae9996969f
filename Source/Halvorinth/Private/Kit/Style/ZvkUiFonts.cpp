/*
 * Builds the style's font table from the loaded families and answers font requests by pixel or
 * point size. Static functions look up the current style through Get() and pass the request to its
 * const members; with no style they hand out a font without a family. Where a family is null the
 * members step down a chain: digit or console to mono, mono to the interface family, and that to
 * the family-less font. Prewarm runs a fixed set of sizes through a measurer ahead of use.
 */
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"

namespace
{
// The result is a string literal, which lasts for the whole program, so a font info can hold the
// pointer without owning it.
const char* TypefaceOf(bool bBold)
{
    return bBold ? "Bold" : "Regular";
}

// The null family marks the end of the fallback chain; the requested size and weight are still
// passed on.
FZvkFontInfo DefaultFont(float Points, bool bBold)
{
    return {nullptr, TypefaceOf(bBold), Points};
}

// Callers test Family for null first and take the next fallback instead.
FZvkFontInfo InFamily(const std::shared_ptr<const FZvkFontFamily>& Family, float Points, bool bBold)
{
    return {Family, TypefaceOf(bBold), Points};
}

// One object for the whole process, built on the first call.
FZvkInterfaceFontChoice& ProcessFontChoice()
{
    static FZvkInterfaceFontChoice Choice;
    return Choice;
}
}

void FZvkUiStyle::BuildFonts(IZvkFontFaceLoader& Faces)
{
    // The families must be in place before the table is walked, since each accessor below picks
    // its family from FontFamilies.
    FontFamilies = ZvkBuildUiFontFamilies(Faces);
    // Says which member builds a row's font. A value without a case in the switch would store an
    // empty font info under the row's key.
    enum class EAccessor
    {
        Ui,
        Mono,
        Digit,
        Console,
    };
    struct FRow
    {
        const char* Key;
        float Pixels;
        // Read for Ui and Mono rows. DigitFontAt is fixed to bold and ConsoleFontAt to regular, so
        // changing it on their rows has no effect.
        bool bBold;
        EAccessor Accessor;
    };
    static constexpr FRow Table[] = {
        {"HV.Font.Caption", 15, true, EAccessor::Ui},     {"HV.Font.Body", 15, false, EAccessor::Ui},
        {"HV.Font.Button", 14, false, EAccessor::Ui},     {"HV.Font.ButtonDefault", 14, true, EAccessor::Ui},
        {"HV.Font.ButtonSmall", 13, false, EAccessor::Ui}, {"HV.Font.ButtonBig", 15, false, EAccessor::Ui},
        {"HV.Font.Menu", 14, false, EAccessor::Ui},       {"HV.Font.Status", 13, false, EAccessor::Ui},
        {"HV.Font.Field", 15, false, EAccessor::Ui},      {"HV.Font.Group", 13, true, EAccessor::Ui},
        {"HV.Font.Tab", 14, false, EAccessor::Ui},        {"HV.Font.TabOn", 14, true, EAccessor::Ui},
        {"HV.Font.Header", 13, false, EAccessor::Ui},     {"HV.Font.Row", 15, false, EAccessor::Ui},
        {"HV.Font.Tag", 12, true, EAccessor::Ui},         {"HV.Font.Task", 14, false, EAccessor::Ui},
        {"HV.Font.Start", 15, true, EAccessor::Ui},       {"HV.Font.StartItem", 15, false, EAccessor::Ui},
        {"HV.Font.Banner", 19, true, EAccessor::Ui},      {"HV.Font.Tray", 13, false, EAccessor::Ui},
        {"HV.Font.Mono", 13, false, EAccessor::Mono},     {"HV.Font.Clock", 17, true, EAccessor::Digit},
        {"HV.Font.Ticker", 18, true, EAccessor::Digit},   {"HV.Font.Lcd", 20, true, EAccessor::Digit},
        {"HV.Font.Console", 24, false, EAccessor::Console}, {"HV.Font.CommandTag", 13, false, EAccessor::Mono},
    };
    for (const FRow& Row : Table)
    {
        FZvkFontInfo Info;
        switch (Row.Accessor)
        {
        case EAccessor::Ui:
            // InterfaceFontPt takes points, so the conversion happens here; the other three take
            // pixels and convert themselves.
            Info = InterfaceFontPt(ZvkPixelsToPoints(Row.Pixels), Row.bBold);
            break;
        case EAccessor::Mono:
            Info = MonoFontAt(Row.Pixels, Row.bBold);
            break;
        case EAccessor::Digit:
            Info = DigitFontAt(Row.Pixels);
            break;
        case EAccessor::Console:
            Info = ConsoleFontAt(Row.Pixels);
            break;
        }
        Fonts[NoteKey(Row.Key)] = Info;
    }
}

// Xolonium needs both the flag and a loaded family, otherwise Classic is used. The result can
// still be null when Classic is missing too.
std::shared_ptr<const FZvkFontFamily> FZvkUiStyle::InterfaceFamily() const
{
    return bXolonium && FontFamilies.Xolonium ? FontFamilies.Xolonium : FontFamilies.Classic;
}

FZvkFontInfo FZvkUiStyle::InterfaceFontPt(float Points, bool bBold) const
{
    const std::shared_ptr<const FZvkFontFamily> Family = InterfaceFamily();
    return Family ? InFamily(Family, Points, bBold) : DefaultFont(Points, bBold);
}

// Ignores bXolonium: the family is used whenever it is loaded, whatever the interface font is.
FZvkFontInfo FZvkUiStyle::XoloniumFontAtPt(float Points, bool bBold) const
{
    return FontFamilies.Xolonium ? InFamily(FontFamilies.Xolonium, Points, bBold) : InterfaceFontPt(Points, bBold);
}

FZvkFontInfo FZvkUiStyle::MonoFontAt(float Pixels, bool bBold) const
{
    // The fallback takes points as well, so one conversion serves both branches.
    const float Points = ZvkPixelsToPoints(Pixels);
    return FontFamilies.Mono ? InFamily(FontFamilies.Mono, Points, bBold) : InterfaceFontPt(Points, bBold);
}

// The fallback gets Pixels, not points, because MonoFontAt converts for itself; passing points
// would scale the size twice.
FZvkFontInfo FZvkUiStyle::DigitFontAt(float Pixels) const
{
    return FontFamilies.Digit ? InFamily(FontFamilies.Digit, ZvkPixelsToPoints(Pixels), true) : MonoFontAt(Pixels, true);
}

FZvkFontInfo FZvkUiStyle::ConsoleFontAt(float Pixels) const
{
    return FontFamilies.Console ? InFamily(FontFamilies.Console, ZvkPixelsToPoints(Pixels), false) : MonoFontAt(Pixels, false);
}

// The results of Measure are dropped; the calls matter for what the measurer does with each font
// and sample. The loops make 26 calls: 10 interface, 1 mono, 12 Xolonium and 3 digit. A new size
// in the BuildFonts table has to be added here by hand to be warmed.
void FZvkUiStyle::Prewarm(IZvkFontMeasurer& Measurer) const
{
    std::u32string Sample;
    // Printable ASCII, 95 characters from space to tilde.
    for (char32_t Character = 0x20; Character <= 0x7E; ++Character)
        Sample += Character;
    Sample += U"·▾▼▶◀▸✓★…—–−×∞→←°’‘“”›‹≈•éèàäöüßñçÉÖÜøåÅ";
    for (const float Pixels : {12.0f, 13.0f, 14.0f, 15.0f, 19.0f})
        for (const bool bBold : {false, true})
            Measurer.Measure(InterfaceFontPt(ZvkPixelsToPoints(Pixels), bBold), Sample);
    Measurer.Measure(MonoFontAt(13.0f, false), Sample);
    for (const float Pixels : {15.0f, 18.0f, 21.0f, 23.0f, 24.0f, 26.0f})
        for (const bool bBold : {false, true})
            Measurer.Measure(XoloniumFontAtPt(ZvkPixelsToPoints(Pixels), bBold), Sample);
    // The digit sizes 17, 18 and 20 are those of the Clock, Ticker and Lcd rows, and they get this
    // shorter sample.
    const std::u32string Digits = U"0123456789:*· AMPms.-+/%#[]()'ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (const float Pixels : {17.0f, 18.0f, 20.0f})
        Measurer.Measure(DigitFontAt(Pixels), Digits);
}

FZvkFontInfo FZvkUiStyle::UiFont(float Pixels, bool bBold)
{
    return UiFontPt(ZvkPixelsToPoints(Pixels), bBold);
}

// Without a style the font has no family but keeps the size and weight, so callers need no check
// of their own.
FZvkFontInfo FZvkUiStyle::UiFontPt(float Points, bool bBold)
{
    const FZvkUiStyle* Style = Get();
    return Style ? Style->InterfaceFontPt(Points, bBold) : DefaultFont(Points, bBold);
}

FZvkFontInfo FZvkUiStyle::XoloniumFont(float Pixels, bool bBold)
{
    return XoloniumFontPt(ZvkPixelsToPoints(Pixels), bBold);
}

FZvkFontInfo FZvkUiStyle::XoloniumFontPt(float Points, bool bBold)
{
    const FZvkUiStyle* Style = Get();
    return Style ? Style->XoloniumFontAtPt(Points, bBold) : DefaultFont(Points, bBold);
}

FZvkFontInfo FZvkUiStyle::MonoFont(float Pixels, bool bBold)
{
    const FZvkUiStyle* Style = Get();
    return Style ? Style->MonoFontAt(Pixels, bBold) : DefaultFont(ZvkPixelsToPoints(Pixels), bBold);
}

FZvkFontInfo FZvkUiStyle::DigitFont(float Pixels)
{
    const FZvkUiStyle* Style = Get();
    return Style ? Style->DigitFontAt(Pixels) : DefaultFont(ZvkPixelsToPoints(Pixels), true);
}

FZvkFontInfo FZvkUiStyle::ConsoleFont(float Pixels)
{
    const FZvkUiStyle* Style = Get();
    return Style ? Style->ConsoleFontAt(Pixels) : DefaultFont(ZvkPixelsToPoints(Pixels), false);
}

// Null both when there is no style and when neither interface family is loaded.
std::shared_ptr<const FZvkFontFamily> FZvkUiStyle::GetUiFontFamily()
{
    const FZvkUiStyle* Style = Get();
    return Style ? Style->InterfaceFamily() : nullptr;
}

std::shared_ptr<const FZvkFontFamily> FZvkUiStyle::GetXoloniumFamily()
{
    const FZvkUiStyle* Style = Get();
    return Style ? Style->Families().Xolonium : nullptr;
}

// The saved setting is handed over as a callback, so the settings store is touched only if the
// choice object calls it.
bool FZvkUiStyle::IsXoloniumUi()
{
    return ProcessFontChoice().IsXolonium([] { return FZvkUiSettings::Get().Current().InterfaceFont; });
}

// Goes by the font choice, not by which families were loaded.
float FZvkUiStyle::UiLineScale()
{
    return IsXoloniumUi() ? 1.2f : 1.164f;
}

void FZvkUiStyle::PrewarmFonts(IZvkFontMeasurer& Measurer)
{
    if (const FZvkUiStyle* Style = Get())
        Style->Prewarm(Measurer);
}
