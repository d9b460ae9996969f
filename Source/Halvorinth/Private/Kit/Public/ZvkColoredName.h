#pragma once

#include "Platform/Ui/Controls/ZvkRichTextBlock.h"
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class FZvkEmojiCatalog;

// How a text too wide for its room ends.
enum class EZvkTextOverflow : uint8_t
{
    Clip = 0,
    Ellipsis = 1,
    // The platform's text cuts every overlong line with an ellipsis, so this
    // reads as Ellipsis.
    EllipsisOnLastLine = 2,
};

// What a coloured name shows and how. Colours are linear.
struct FZvkColoredNameArgs
{
    // A colour-coded player name, cleaned and split as names are.
    hv::Attribute<std::string> Name;
    // Coded text before the name: its codes are read, nothing is cleaned.
    hv::Attribute<std::string> Prefix;
    // After the name; its codes are read only with bSuffixHasCodes.
    hv::Attribute<std::string> Suffix;
    // Plain text drawn last, in TrailerColor.
    hv::Attribute<std::string> Trailer;
    hv::LinearColor TrailerColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Unset: the interface font at 16 pixels.
    std::optional<hv::UiFontSpec> Font;
    // Text that no code coloured.
    hv::LinearColor ColorAndOpacity{1.0f, 1.0f, 1.0f, 1.0f};
    hv::LinearColor ShadowColorAndOpacity{0.0f, 0.0f, 0.0f, 0.6f};
    hv::UiVec ShadowOffset{1.0f, 1.0f};
    bool bAutoWrapText = false;
    // 0: no fixed wrap width.
    float WrapTextAt = 0.0f;
    EZvkTextOverflow OverflowPolicy = EZvkTextOverflow::Ellipsis;
    // The chat-text switches: codes in Suffix are read; emoji in it may
    // become pictures.
    bool bSuffixHasCodes = false;
    bool bSuffixEmoji = false;
    // 1, 2 or 3 puts the podium badge in front; anything else none.
    int32_t PodiumPlace = 0;
    // The name-layout switches: very dark runs never get an outline; dark
    // runs of the name (and of a coded suffix) stand on a light box.
    bool bNoDarkOutline = false;
    bool bDarkBacking = false;
    // The font of the prefix and name only.
    std::optional<hv::UiFontSpec> NameFont;
    // Whose emoji become pictures; null: the game's own catalogue.
    const FZvkEmojiCatalog* EmojiCatalog = nullptr;
};

// The texts of one layout, as the attributes give them at that moment.
struct FZvkColoredNameTexts
{
    std::string Prefix;
    std::string Name;
    std::string Suffix;
    std::string Trailer;
};

// Lines of runs: prefix and name, suffix, trailer, each run in its colour,
// dark runs outlined or backed; a line feed anywhere starts a line, and a
// line with nothing on it still holds one empty run. Every emoji of the
// catalogue in the prefix and name (and in the suffix with bSuffixEmoji)
// is one picture run named "emoji" whose text keeps its characters.
std::vector<hv::RichLine> ZvkLayOutColoredName(const FZvkColoredNameTexts& Texts, const FZvkColoredNameArgs& Look);

// The one widget that shows a player's name with its colour codes, with an
// optional coded prefix and suffix, a plain trailer and the podium badge.
class SZvkColoredName : public hv::SingleChildWidget
{
public:
    static std::shared_ptr<SZvkColoredName> Make(FZvkColoredNameArgs Args);

    const std::shared_ptr<hv::RichTextBlock>& GetTextBlock() const { return TextBlock; }
    std::string GetReadableText() const override;

private:
    FZvkColoredNameTexts CurrentTexts() const;

    std::shared_ptr<const FZvkColoredNameArgs> Look;
    std::shared_ptr<hv::RichTextBlock> TextBlock;
};
