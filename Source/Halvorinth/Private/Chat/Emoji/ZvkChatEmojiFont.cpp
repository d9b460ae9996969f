/*
 * Makes variants of the game's fonts in which emoji characters are drawn by a separate emoji face.
 * The family is copied, given the catalogue's first code points as one more sub-font, and
 * registered with the shaper under a name derived from those ranges. Widget fonts know their
 * family by name alone, so the widget version looks the family up, goes through the same path and
 * hands back the new name. The chat entry's two fonts, with and without the ASCII characters that
 * begin some emoji, are built once and kept.
 */
#include "Game/Chat/Public/ZvkChatEmojiFont.h"

#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Profile/Public/ZvkEmojiCatalog.h"
#include "Platform/Canvas/ZvkFontFiles.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Ui/Text/ZvkHarfBuzzShaper.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace
{
// The family's name tells its ranges apart, so fonts made from different
// catalogues never overwrite each other.
std::string FamilyName(const std::string& Base, bool bWithAscii, const std::vector<FZvkEmojiCodePointRange>& Ranges)
{
    // Each bound is mixed in turn, so the same ranges in the same order give the same name on
    // every call. The multiplication wraps at 64 bits, which is well defined for unsigned values.
    uint64_t Hash = 1469598103934665603ull;
    for (const FZvkEmojiCodePointRange& Range : Ranges)
        for (const uint32_t Value : {Range.First, Range.Last})
        {
            Hash ^= Value;
            Hash *= 1099511628211ull;
        }
    // Sixteen hexadecimal digits and the closing zero.
    char Digits[17];
    std::snprintf(Digits, sizeof(Digits), "%016llx", static_cast<unsigned long long>(Hash));
    return Base + (bWithAscii ? "+EmojiAscii-" : "+Emoji-") + Digits;
}

// The shaper's form of the family, as the style set's families are
// registered, with the emoji face last: the family's own sub-fonts keep
// their characters, and the emoji face serves every typeface.
void RegisterFamily(const FZvkFontFamily& Family, const FZvkSubTypeface& Emoji)
{
    for (const FZvkTypeface& Entry : Family.Default)
    {
        hv::CompositeFont Font;
        Font.DefaultFile = Entry.Face ? Entry.Face->File : std::string();
        for (const FZvkTypeface& Backup : Family.Fallback)
            if (Backup.Name == Entry.Name && Backup.Face)
                Font.FallbackFile = Backup.Face->File;
        for (const FZvkSubTypeface& Sub : Family.SubTypefaces)
        {
            // Compared by address, so the caller must pass the element inside Family.SubTypefaces.
            // A copy would not be recognised, and its one face, named Regular, would then serve
            // just the typeface of that name.
            const bool bEmoji = &Sub == &Emoji;
            for (const FZvkTypeface& SubEntry : Sub.Typefaces)
                if ((bEmoji || SubEntry.Name == Entry.Name) && SubEntry.Face)
                    for (const FZvkCodePointRange& Range : Sub.Ranges)
                        Font.SubFonts.push_back({Range.First, Range.Last, SubEntry.Face->File});
        }
        hv::RegisterSharedFontFamily(Family.Name, Entry.Name, std::move(Font));
    }
}
}

std::string ZvkChatEmojiFontFile()
{
    return hv::ZvkJoinPath(hv::ZvkProjectContentDir(), "UI/Emoji/ChatEmoji.ttf");
}

FZvkFontInfo ZvkMakeChatEmojiFont(const FZvkFontInfo& Font, bool bWithAscii, const FZvkEmojiCatalog* Catalog)
{
    if (!Font.Family)
        return Font;
    std::vector<FZvkEmojiCodePointRange> Ranges;
    (Catalog ? *Catalog : FZvkEmojiCatalog::Get()).GetFirstCodePointRanges(Ranges, bWithAscii);
    // The family is shared with other text, so the emoji face is added to a copy and the original
    // keeps its name and sub-fonts.
    auto Family = std::make_shared<FZvkFontFamily>(*Font.Family);
    Family->Name = FamilyName(Font.Family->Name, bWithAscii, Ranges);
    FZvkSubTypeface Emoji;
    auto Face = std::make_shared<FZvkFontFace>();
    Face->File = ZvkChatEmojiFontFile();
    Emoji.Typefaces.push_back({"Regular", std::move(Face)});
    for (const FZvkEmojiCodePointRange& Range : Ranges)
        Emoji.Ranges.push_back({static_cast<char32_t>(Range.First), static_cast<char32_t>(Range.Last)});
    // Added before registering, because RegisterFamily recognises the emoji face by its place in
    // this list.
    Family->SubTypefaces.push_back(std::move(Emoji));
    RegisterFamily(*Family, Family->SubTypefaces.back());
    FZvkFontInfo Made = Font;
    Made.Family = std::move(Family);
    return Made;
}

hv::UiFontSpec ZvkMakeChatEmojiWidgetFont(const hv::UiFontSpec& Font, bool bWithAscii, const FZvkEmojiCatalog* Catalog)
{
    std::shared_ptr<const FZvkFontFamily> Found;
    if (const FZvkUiStyle* Style = FZvkUiStyle::Get())
    {
        const FZvkUiFontFamilies& Families = Style->Families();
        for (const auto& Family : {Families.Classic, Families.Xolonium, Families.Mono, Families.Digit, Families.Console})
            if (Family && Family->Name == Font.Family)
                Found = Family;
    }
    // Without the style set's faces, widgets draw with the shaper's own
    // default file; emoji still get their face.
    if (!Found && Font.Family == hv::UiFontSpec().Family)
    {
        auto Default = std::make_shared<FZvkFontFamily>();
        Default->Name = Font.Family;
        auto Face = std::make_shared<FZvkFontFace>();
        Face->File = hv::DefaultFontFile;
        Default->Default.push_back({Font.Typeface, std::move(Face)});
        Found = std::move(Default);
    }
    // A family known neither to the style set nor as the default has no faces to copy, so the font
    // goes back unchanged.
    if (!Found)
        return Font;
    FZvkFontInfo Info;
    Info.Family = std::move(Found);
    Info.Typeface = Font.Typeface;
    Info.SizePoints = ZvkPixelsToPoints(Font.Size);
    hv::UiFontSpec Made = Font;
    // Just the name is kept; the size and typeface come from the given font. The family object
    // ends with this statement, and the registration made on the way is what gives the name its
    // meaning.
    Made.Family = ZvkMakeChatEmojiFont(Info, bWithAscii, Catalog).Family->Name;
    return Made;
}

const FZvkChatEntryStyle& ZvkChatEntryStyle()
{
    // Built on the first call and never again, so the style set has to be in place by then: one
    // that arrives later does not change these fonts.
    static const FZvkChatEntryStyle Style = [] {
        const hv::UiFontSpec Base = ZvkUiWidgetFont(15.0f, false);
        return FZvkChatEntryStyle{ZvkMakeChatEmojiWidgetFont(Base, false), ZvkMakeChatEmojiWidgetFont(Base, true)};
    }();
    return Style;
}

bool ZvkHasKeycap(std::string_view Utf8)
{
    // Searching bytes is enough: in UTF-8 a lead byte can't be taken for a continuation byte, so
    // the match can't begin inside another character.
    return Utf8.find("\xE2\x83\xA3") != std::string_view::npos;
}
