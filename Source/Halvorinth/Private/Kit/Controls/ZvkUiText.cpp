/*
 * Connects the style's fonts and colours to the platform's text widgets. Font families are
 * registered with the shaper under the same family and typeface names that ZvkToWidgetFont later
 * writes into a widget's font, so both sides must keep using the same names. The text factories
 * then combine such a font with a named or bound colour.
 */
#include "Game/Kit/Public/ZvkUiText.h"

#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Ui/Text/ZvkHarfBuzzShaper.h"

hv::UiFontSpec ZvkToWidgetFont(const FZvkFontInfo& Font)
{
    hv::UiFontSpec Spec;
    if (Font.Family)
        Spec.Family = Font.Family->Name;
    Spec.Typeface = Font.Typeface;
    // Turns points back into pixels by dividing by the points in one pixel: if that is 0.75, 12
    // points become 16 pixels.
    Spec.Size = Font.SizePoints / ZvkPixelsToPoints(1.0f);
    // Ligatures are off for monospaced families, where joined glyphs would upset the fixed
    // columns. A font without a family keeps them.
    Spec.bLigatures = !(Font.Family && Font.Family->bMonospace);
    return Spec;
}

hv::UiFontSpec ZvkUiWidgetFont(float Pixels, bool bBold)
{
    return ZvkToWidgetFont(FZvkUiStyle::UiFont(Pixels, bBold));
}

void ZvkRegisterUiFonts(hv::HarfBuzzShaper& Shaper)
{
    if (const FZvkUiStyle* Style = FZvkUiStyle::Get())
        ZvkRegisterUiFonts(Shaper, *Style);
}

void ZvkRegisterUiFonts(hv::HarfBuzzShaper& Shaper, const FZvkUiStyle& Style)
{
    const FZvkUiFontFamilies& Families = Style.Families();
    for (const auto& Family : {Families.Classic, Families.Xolonium, Families.Mono, Families.Digit, Families.Console})
    {
        if (!Family)
            continue;
        for (const FZvkTypeface& Entry : Family->Default)
        {
            hv::CompositeFont Font;
            Font.DefaultFile = Entry.Face ? Entry.Face->File : std::string();
            // Backup files are matched by typeface name, so a bold face takes a bold backup. If
            // several match, the last one wins.
            for (const FZvkTypeface& Backup : Family->Fallback)
                if (Backup.Name == Entry.Name && Backup.Face)
                    Font.FallbackFile = Backup.Face->File;
            // Each code point range becomes an entry of its own, in the order of the style, even
            // if several share one file.
            for (const FZvkSubTypeface& Sub : Family->SubTypefaces)
                for (const FZvkTypeface& SubEntry : Sub.Typefaces)
                    if (SubEntry.Name == Entry.Name && SubEntry.Face)
                        for (const FZvkCodePointRange& Range : Sub.Ranges)
                            Font.SubFonts.push_back({Range.First, Range.Last, SubEntry.Face->File});
            Shaper.RegisterFamily(Family->Name, Entry.Name, std::move(Font));
        }
    }
}

// The colour is looked up once, here. Text whose colour has to follow a state needs
// ZvkBindTextColor afterwards.
std::shared_ptr<hv::TextBlock> ZvkMakeText(hv::Attribute<std::string> Text, float Px, bool bBold, std::string_view ColorName)
{
    auto Block = hv::MakeWidget<hv::TextBlock>(std::move(Text));
    Block->Font = ZvkUiWidgetFont(Px, bBold);
    Block->ColorAndOpacity = ZvkUiDisplayColor(FZvkUiStyle::GetColor(ColorName));
    return Block;
}

// Replaces the block's colour with one computed at each read, so Color must be callable and
// whatever it captures must live as long as the block.
hv::TextBlock& ZvkBindTextColor(hv::TextBlock& Block, std::function<hv::LinearColor()> Color)
{
    Block.ColorAndOpacity = hv::Attribute<hv::LinearColor>::Bind([Color = std::move(Color)] { return ZvkUiDisplayColor(Color()); });
    return Block;
}

std::string ZvkMakeIndexedName(std::string_view Name, int32_t Index)
{
    return std::string(Name) + "_" + std::to_string(Index);
}
