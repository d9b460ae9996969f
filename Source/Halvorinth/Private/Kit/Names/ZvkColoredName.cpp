/*
 * Turns a prefix, name, suffix and trailer with colour codes into styled lines, and wraps them in
 * a widget that can carry a podium badge. ZvkLayOutColoredName splits the parts into coloured
 * runs, picks font, backing or outline for each, and feeds them in order to a line builder that
 * breaks at line feeds and swaps emoji for pictures. Make builds a text block that calls this
 * function through its marshaller. The look is shared and constant after Make, so changes come in
 * only through bound texts.
 */
#include "Game/Kit/Public/ZvkColoredName.h"

#include "Game/Kit/Names/ZvkPodiumBadge.h"
#include "Game/Chat/Public/Slots/ZvkEmojiAtlas.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Profile/Public/ZvkEmojiCatalog.h"
#include "Game/Profile/Public/ZvkUtf16Text.h"
#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <algorithm>
#include <cmath>

namespace
{
// Below this luminance a run is hard to read on the game's dark faces.
constexpr float OutlinedBelow = 0.045f;
constexpr float BackedBelow = 0.14f;
constexpr hv::LinearColor DarkOutlineColor{0.25f, 0.32f, 0.36f, 0.85f};
// #DCE1E6.
constexpr hv::LinearColor BackingColor{0.7156935f, 0.7529422f, 0.7912979f, 1.0f};
// The badge's width and the gap after it.
constexpr float BadgeRoom = 36.0f;
// Keeps the parts apart in the joined text. Without it, name "ab" with an empty suffix and name
// "a" with suffix "b" would both join to "ab", and the block would not notice the change.
constexpr char PartSeparator = '\x1f';
// Pictures in the name follow its font's size, within these bounds.
constexpr int32_t SmallestEmoji = 8;
constexpr int32_t LargestEmoji = 64;

// How a run's emoji show: not at all, at the entry's own size, or at the
// size of the run's font.
enum class EEmojiPictures
{
    None,
    OwnSize,
    FontSize,
};

// Expects linear colour, before the display conversion, and leaves alpha out. The weights add up
// to 1. Pure blue gives 0.11, which is above the outline limit but below the backing limit.
float Luminance(const hv::LinearColor& Color)
{
    return 0.3f * Color.R + 0.59f * Color.G + 0.11f * Color.B;
}

hv::UiFontSpec FontOf(const FZvkColoredNameArgs& Look)
{
    return Look.Font ? *Look.Font : ZvkUiWidgetFont(16.0f, false);
}

hv::RichTextStyle BaseStyle(const FZvkColoredNameArgs& Look)
{
    hv::RichTextStyle Style;
    Style.Font = FontOf(Look);
    Style.Color = ZvkUiDisplayColor(Look.ColorAndOpacity);
    Style.ShadowColor = ZvkUiDisplayColor(Look.ShadowColorAndOpacity);
    Style.ShadowOffset = Look.ShadowOffset;
    return Style;
}

// Collects runs into the current line over several Add calls, so parts share a line until a line
// feed ends it. It keeps a reference to the empty style, which must outlive it. Finish moves the
// lines out, so it is called once, at the end.
class FLineBuilder
{
public:
    explicit FLineBuilder(const hv::RichTextStyle& InEmptyStyle) : EmptyStyle(InEmptyStyle) {}

    void Add(const std::string& Text, const hv::RichTextStyle& Style, EEmojiPictures Pictures, const FZvkEmojiCatalog& Catalog)
    {
        size_t Start = 0;
        for (size_t Feed = Text.find('\n'); Feed != std::string::npos; Feed = Text.find('\n', Start))
        {
            AddLinePart(Text.substr(Start, Feed - Start), Style, Pictures, Catalog);
            EndLine();
            Start = Feed + 1;
        }
        // The rest after the last feed stays in the open line. For "b\n" the rest is empty, adds
        // no run, and leaves a line that Finish closes with an empty one.
        AddLinePart(Text.substr(Start), Style, Pictures, Catalog);
    }

    std::vector<hv::RichLine> Finish()
    {
        EndLine();
        return std::move(Lines);
    }

private:
    void AddLinePart(const std::string& Text, const hv::RichTextStyle& Style, EEmojiPictures Pictures, const FZvkEmojiCatalog& Catalog)
    {
        if (Pictures == EEmojiPictures::None || Catalog.GetEntries().empty())
        {
            Flush(Text, Style);
            return;
        }
        // Matching works on UTF-16 units, and At, Length and Pending all count in them. Pending is
        // where the text not yet written out begins. With "a", a two-unit emoji and "b", the match
        // at 1 flushes "a", adds the picture and sets Pending to 3, and the final flush writes
        // "b".
        const std::u16string Units = ZvkUtf8ToUtf16(Text);
        // Rounds the font size to the nearest whole number before clamping: 13.5 gives 14, 5 gives
        // 8 and 100 gives 64.
        const int32_t Size = std::clamp(static_cast<int32_t>(std::floor(Style.Font.Size + 0.5f)), SmallestEmoji, LargestEmoji);
        int32_t Pending = 0;
        for (int32_t At = 0; At < static_cast<int32_t>(Units.size());)
        {
            int32_t Length = 0;
            const FZvkEmojiEntry* Entry = Catalog.MatchAt(Units, At, Length);
            std::optional<hv::UiBrush> Brush;
            if (Entry)
                Brush = Pictures == EEmojiPictures::FontSize ? ZvkGetSizedEmojiBrush(Catalog, *Entry, Size) : ZvkEmojiBrush(Catalog, *Entry);
            // An entry without a brush is treated like no match, so its characters stay in the
            // text.
            if (!Brush)
            {
                ++At;
                continue;
            }
            Flush(ZvkUtf16ToUtf8(std::u16string_view(Units).substr(Pending, At - Pending)), Style);
            // Standing on the line's bottom puts its lowest fifth or so beside
            // the letters' descenders, as emoji sit among text.
            hv::RichImage Picture{*Brush, Brush->ImageSize, 0.0f};
            // A picture keeps its own colours: only the run's opacity tints it.
            hv::RichTextStyle PictureStyle = Style;
            PictureStyle.Color = {1.0f, 1.0f, 1.0f, Style.Color.A};
            // The run keeps the emoji's own characters beside the picture, and GetReadableText
            // relies on that to give them back.
            Current.Runs.push_back({ZvkUtf16ToUtf8(std::u16string_view(Units).substr(At, Length)), PictureStyle, std::move(Picture), "emoji"});
            At += Length;
            Pending = At;
        }
        Flush(ZvkUtf16ToUtf8(std::u16string_view(Units).substr(Pending)), Style);
    }

    void Flush(std::string Text, const hv::RichTextStyle& Style)
    {
        if (!Text.empty())
            Current.Runs.push_back({std::move(Text), Style, std::nullopt, {}});
    }

    void EndLine()
    {
        // A line is given at least one run, in the base style, so callers can read the first run
        // of a blank line.
        if (Current.Runs.empty())
            Current.Runs.push_back({std::string(), EmptyStyle, std::nullopt, {}});
        Lines.push_back(std::move(Current));
        Current = {};
    }

    const hv::RichTextStyle& EmptyStyle;
    hv::RichLine Current;
    std::vector<hv::RichLine> Lines;
};
}

std::vector<hv::RichLine> ZvkLayOutColoredName(const FZvkColoredNameTexts& Texts, const FZvkColoredNameArgs& Look)
{
    const hv::LinearColor Default = Look.ColorAndOpacity;
    std::vector<FZvkColorRun> Runs = ZvkSplitTextRuns(Texts.Prefix, Default);
    const std::vector<FZvkColorRun> NameRuns = ZvkSplitNameRuns(Texts.Name, Default);
    Runs.insert(Runs.end(), NameRuns.begin(), NameRuns.end());
    // NameEnd and SuffixEnd mark where the parts stop in the one list of runs. With one run in
    // each part, the prefix and name are 0 and 1, NameEnd is 2, the suffix is 2, SuffixEnd is 3
    // and the trailer is 3. The prefix therefore counts as name for font, backing and pictures.
    // The parts must be added in this order.
    const size_t NameEnd = Runs.size();
    if (!Texts.Suffix.empty())
    {
        if (Look.bSuffixHasCodes)
        {
            const std::vector<FZvkColorRun> SuffixRuns = ZvkSplitTextRuns(Texts.Suffix, Default);
            Runs.insert(Runs.end(), SuffixRuns.begin(), SuffixRuns.end());
        }
        else
            Runs.push_back({Texts.Suffix, Default});
    }
    const size_t SuffixEnd = Runs.size();
    if (!Texts.Trailer.empty())
        Runs.push_back({Texts.Trailer, Look.TrailerColor});

    const hv::RichTextStyle Base = BaseStyle(Look);
    const FZvkEmojiCatalog& Catalog = Look.EmojiCatalog ? *Look.EmojiCatalog : FZvkEmojiCatalog::Get();
    FLineBuilder Builder(Base);
    for (size_t Index = 0; Index < Runs.size(); ++Index)
    {
        const FZvkColorRun& Run = Runs[Index];
        hv::RichTextStyle Style = Base;
        Style.Color = ZvkUiDisplayColor(Run.Color);
        if (Index < NameEnd && Look.NameFont)
            Style.Font = *Look.NameFont;
        const float Light = Luminance(Run.Color);
        const bool bBacked = Look.bDarkBacking && (Index < NameEnd || (Look.bSuffixHasCodes && Index < SuffixEnd)) && Light < BackedBelow;
        if (bBacked)
        {
            const hv::LinearColor Box = ZvkUiDisplayColor(BackingColor);
            // The box takes its opacity from the whole name's colour, so it fades along with the
            // text.
            Style.Backing = hv::UiBrush::Color({Box.R, Box.G, Box.B, Look.ColorAndOpacity.A});
        }
        else if (!Look.bNoDarkOutline && Light < OutlinedBelow)
        {
            Style.OutlineSize = 1.0f;
            Style.OutlineColor = ZvkUiDisplayColor(DarkOutlineColor);
        }
        // The trailer never shows pictures.
        const EEmojiPictures Pictures = Index < NameEnd                                  ? EEmojiPictures::FontSize
                                        : Look.bSuffixEmoji && Index < SuffixEnd ? EEmojiPictures::OwnSize
                                                                                 : EEmojiPictures::None;
        Builder.Add(Run.Text, Style, Pictures, Catalog);
    }
    return Builder.Finish();
}

std::shared_ptr<SZvkColoredName> SZvkColoredName::Make(FZvkColoredNameArgs Args)
{
    auto Made = hv::MakeWidget<SZvkColoredName>();
    Made->bClipToBounds = true;
    const auto Look = std::make_shared<const FZvkColoredNameArgs>(std::move(Args));
    Made->Look = Look;
    // Captures the shared look, not the widget, so the binding stays valid after Make returns.
    const auto Joined = [Look] {
        return Look->Prefix.Get() + PartSeparator + Look->Name.Get() + PartSeparator + Look->Suffix.Get() + PartSeparator + Look->Trailer.Get();
    };
    // The block lays out again when this text moves. Look is never changed
    // once made, so with none of its texts bound the joined text is the same
    // at every asking: held, it is not joined again at every measure and paint.
    const bool bTextsFixed = !Look->Prefix.IsBound() && !Look->Name.IsBound() && !Look->Suffix.IsBound() && !Look->Trailer.IsBound();
    auto Block = hv::MakeWidget<hv::RichTextBlock>(bTextsFixed ? hv::Attribute<std::string>(Joined()) : hv::Attribute<std::string>::Bind(Joined));
    const std::weak_ptr<SZvkColoredName> Self = Made;
    // The block's text only signals that something moved; the arguments are ignored and the texts
    // are read again from the look. The widget holds the block, so a strong pointer here would
    // make a cycle and neither would be freed.
    Block->Marshaller = [Self](const std::string&, const hv::RichTextStyle&) {
        const auto Widget = Self.lock();
        return Widget ? ZvkLayOutColoredName(Widget->CurrentTexts(), *Widget->Look) : std::vector<hv::RichLine>();
    };
    Block->DefaultStyle = BaseStyle(*Look);
    Block->bAutoWrapText = Look->bAutoWrapText;
    const bool bBadge = ZvkIsPodiumPlace(Look->PodiumPlace);
    Block->WrapTextAt = bBadge && Look->WrapTextAt > 0.0f ? std::max(Look->WrapTextAt - BadgeRoom, 1.0f) : Look->WrapTextAt;
    Block->bEllipsisOnOverflow = Look->OverflowPolicy != EZvkTextOverflow::Clip;
    Made->TextBlock = Block;
    if (!bBadge)
    {
        Made->SetContent(Block);
        return Made;
    }
    auto Badge = hv::MakeWidget<SZvkPodiumBadge>(Look->PodiumPlace);
    Badge->Tag = "PodiumBadge" + std::to_string(Look->PodiumPlace);
    Badge->VisibilityAttr = hv::Visibility::HitTestInvisible;
    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    // The badge's 28 units and this padding of 8 add up to BadgeRoom. Change them together, or the
    // wrap width will no longer fit the room left.
    Row->AddSlot(Badge).Align(hv::HAlign::Left, hv::VAlign::Top).Pad({0.0f, 0.0f, 8.0f, 0.0f});
    Row->AddSlot(Block).Fill();
    Made->SetContent(Row);
    return Made;
}

FZvkColoredNameTexts SZvkColoredName::CurrentTexts() const
{
    return {Look->Prefix.Get(), Look->Name.Get(), Look->Suffix.Get(), Look->Trailer.Get()};
}

std::string SZvkColoredName::GetReadableText() const
{
    std::string Joined;
    // Lays the texts out afresh, so the result follows bound texts without waiting for a frame.
    // Codes are gone, "^1Kim" reads "Kim", and line feeds come back between lines, but wrapping
    // adds none.
    const std::vector<hv::RichLine> Lines = ZvkLayOutColoredName(CurrentTexts(), *Look);
    for (size_t Line = 0; Line < Lines.size(); ++Line)
    {
        if (Line > 0)
            Joined += '\n';
        for (const hv::RichRun& Run : Lines[Line].Runs)
            Joined += Run.Text;
    }
    return Joined;
}
