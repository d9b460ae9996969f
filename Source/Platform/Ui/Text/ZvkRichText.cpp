/*
 * Turns markup into lines of styled runs in one pass from left to right. At a '<' or '&' the
 * parser tries to read a tag or an entity; what it cannot use goes out as plain text, so parsing
 * has no failure result. A stack holds the open styles, and its top goes to the line builder with
 * each character or picture. An opening tag pushes a style, a closing tag pops one, and either
 * ends the current run.
 */
#include "Platform/Ui/Text/ZvkRichText.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <string_view>

namespace hv
{
namespace
{
// Length counts the bytes from '<' through '>', so the parser can step over the whole tag. A
// closing tag has an empty Name, as only "</>" is read as one.
struct ParsedTag
{
    std::string Name;
    std::map<std::string, std::string> Attributes;
    bool bClosing = false;
    bool bSelfClosing = false;
    size_t Length = 0;
};

// isalnum is undefined for negative values other than EOF, hence the cast for bytes above 0x7F.
bool IsNameCharacter(char Each) { return std::isalnum(static_cast<unsigned char>(Each)) || Each == '_' || Each == '.' || Each == '-'; }

void SkipSpaces(std::string_view Text, size_t& At)
{
    while (At < Text.size() && std::isspace(static_cast<unsigned char>(Text[At])))
        ++At;
}

// A tag at the start of Text ('<' first), or nothing when it is none.
std::optional<ParsedTag> ReadTag(std::string_view Text)
{
    ParsedTag Tag;
    size_t At = 1;
    // Tested first because '/' is no name character: "</>" would fail the empty-name test below,
    // as "</b>" does.
    if (Text.substr(0, 3) == "</>")
    {
        Tag.bClosing = true;
        Tag.Length = 3;
        return Tag;
    }
    while (At < Text.size() && IsNameCharacter(Text[At]))
        Tag.Name += Text[At++];
    if (Tag.Name.empty())
        return std::nullopt;
    // Each pass reads one key and quoted value or finds the tag's end. For <img id="a"/> the first
    // pass stores id; the second meets "/>" at offset 11 and sets Length to 13.
    for (;;)
    {
        SkipSpaces(Text, At);
        if (At >= Text.size())
            return std::nullopt;
        if (Text[At] == '>')
        {
            Tag.Length = At + 1;
            return Tag;
        }
        if (Text.substr(At, 2) == "/>")
        {
            Tag.bSelfClosing = true;
            Tag.Length = At + 2;
            return Tag;
        }
        std::string Key;
        while (At < Text.size() && IsNameCharacter(Text[At]))
            Key += Text[At++];
        // At + 1 is checked against the size before the quote is read, so text that ends in
        // "size=" is refused without reading past its end.
        if (Key.empty() || At + 1 >= Text.size() || Text[At] != '=' || Text[At + 1] != '"')
            return std::nullopt;
        At += 2;
        // The value runs to the next quote with no escapes, so it may hold '>' but not '"'.
        const size_t End = Text.find('"', At);
        if (End == std::string_view::npos)
            return std::nullopt;
        Tag.Attributes[Key] = std::string(Text.substr(At, End - At));
        At = End + 1;
    }
}

// Seven characters give red, green and blue; nine add alpha, which is otherwise 1. "#ff8000" gives
// 1, 128 / 255 (about 0.502) and 0.
std::optional<LinearColor> ReadHexColor(const std::string& Text)
{
    if ((Text.size() != 7 && Text.size() != 9) || Text[0] != '#')
        return std::nullopt;
    float Channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t Each = 0; Each * 2 + 1 < Text.size(); ++Each)
    {
        uint32_t Byte = 0;
        const char* First = Text.data() + 1 + Each * 2;
        const auto [End, Problem] = std::from_chars(First, First + 2, Byte, 16);
        // from_chars stops at the first character that is no hex digit and still reports success,
        // so "1g" is refused only by the End test.
        if (Problem != std::errc() || End != First + 2)
            return std::nullopt;
        Channels[Each] = static_cast<float>(Byte) / 255.0f;
    }
    return LinearColor{Channels[0], Channels[1], Channels[2], Channels[3]};
}

// Accepts numbers above 0 and up to 1000 with nothing after them, so "20px" is refused. Written as
// !(Value > 0), the test refuses NaN as well.
std::optional<float> ReadNumber(const std::string& Text)
{
    float Value = 0.0f;
    const auto [End, Problem] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    if (Problem != std::errc() || End != Text.data() + Text.size() || !(Value > 0.0f) || Value > 1000.0f)
        return std::nullopt;
    return Value;
}

// The style a span's attributes make of Outer; nothing when one is wrong.
std::optional<RichTextStyle> SpanStyle(const ParsedTag& Tag, const RichTextStyle& Outer)
{
    // Attributes that are not given keep the enclosing style's values. One wrong attribute drops
    // the whole span, whose tag then shows as text.
    RichTextStyle Made = Outer;
    for (const auto& [Key, Value] : Tag.Attributes)
    {
        if (Key == "color")
        {
            const std::optional<LinearColor> Color = ReadHexColor(Value);
            if (!Color)
                return std::nullopt;
            Made.Color = *Color;
        }
        else if (Key == "size")
        {
            const std::optional<float> Size = ReadNumber(Value);
            if (!Size)
                return std::nullopt;
            Made.Font.Size = *Size;
        }
        else if (Key == "typeface")
            Made.Font.Typeface = Value;
        else
            return std::nullopt;
    }
    return Made;
}

// Gives nothing without an id, without a resolver or when the resolver finds no picture. A width
// or height that ReadNumber refuses is ignored, and the resolver's size stays.
std::optional<RichImage> TagImage(const ParsedTag& Tag, const RichImageResolver& Images)
{
    const auto Id = Tag.Attributes.find("id");
    if (Id == Tag.Attributes.end() || !Images)
        return std::nullopt;
    std::optional<RichImage> Found = Images(Id->second);
    if (!Found)
        return std::nullopt;
    // Each axis is set alone: width="32" on a 16 by 16 picture gives 32 by 16.
    for (const char* Axis : {"width", "height"})
        if (const auto Given = Tag.Attributes.find(Axis); Given != Tag.Attributes.end())
            if (const std::optional<float> Size = ReadNumber(Given->second))
                (Axis[0] == 'w' ? Found->Size.X : Found->Size.Y) = *Size;
    return Found;
}

// Builds the lines run by run, merging text of one style into one run.
class LineBuilder
{
public:
    void AddText(std::string_view Text, const RichTextStyle& Style, const std::string& Name)
    {
        for (const char Each : Text)
        {
            if (Each == '\n')
            {
                // The next character opens a run on the new line in the style it is given. Two
                // line feeds in a row leave a line with no runs between them.
                Lines.emplace_back();
                bOpenText = false;
                continue;
            }
            // Only names are compared, not styles. A span inside a span has the same name, so the
            // caller must use BreakRun when the style changes.
            if (!bOpenText || OpenName != Name)
            {
                Lines.back().Runs.push_back(RichRun{{}, Style, std::nullopt, Name});
                bOpenText = true;
                OpenName = Name;
            }
            Lines.back().Runs.back().Text += Each;
        }
    }
    void AddImage(RichImage Image, const RichTextStyle& Style, const std::string& Name)
    {
        Lines.back().Runs.push_back(RichRun{{}, Style, std::move(Image), Name});
        bOpenText = false;
    }
    // A new style starts a new run.
    void BreakRun() { bOpenText = false; }
    // Moves the lines out, so nothing may be added to the builder afterwards.
    std::vector<RichLine> Take() { return std::move(Lines); }

private:
    // One line exists from the start, so Lines.back() is valid and empty markup gives one line
    // without runs.
    std::vector<RichLine> Lines{RichLine{}};
    bool bOpenText = false;
    std::string OpenName;
};

// An unknown entity, or one without its ';', does not match, and its '&' stays text.
bool ReadEntity(std::string_view Text, char& OutCharacter, size_t& OutLength)
{
    static constexpr std::pair<std::string_view, char> Entities[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
    for (const auto& [Entity, Character] : Entities)
        if (Text.substr(0, Entity.size()) == Entity)
        {
            OutCharacter = Character;
            OutLength = Entity.size();
            return true;
        }
    return false;
}
}

std::vector<RichLine> ParseRichTextMarkup(const std::string& Markup, const RichTextStyle& Default, const std::map<std::string, RichTextStyle>& Styles,
                                          const RichImageResolver& Images)
{
    struct Open
    {
        RichTextStyle Style;
        std::string Name;
    };
    // The bottom entry holds the default style and is never popped, so Stack.back() stays valid.
    std::vector<Open> Stack{Open{Default, {}}};
    LineBuilder Builder;
    const std::string_view Text = Markup;
    size_t At = 0;
    while (At < Text.size())
    {
        const char Each = Text[At];
        char Character = 0;
        size_t Length = 0;
        if (Each == '&' && ReadEntity(Text.substr(At), Character, Length))
        {
            // The decoded character skips the tag test, so "&lt;img" cannot start a tag.
            Builder.AddText(std::string_view(&Character, 1), Stack.back().Style, Stack.back().Name);
            At += Length;
            continue;
        }
        if (Each == '<')
            if (const std::optional<ParsedTag> Tag = ReadTag(Text.substr(At)))
            {
                bool bTaken = false;
                // A close has no name and ends the tag opened last.
                if (Tag->bClosing && Stack.size() > 1)
                {
                    Stack.pop_back();
                    bTaken = true;
                }
                else if (Tag->Name == "img" && Tag->bSelfClosing)
                {
                    if (std::optional<RichImage> Image = TagImage(*Tag, Images))
                        Builder.AddImage(std::move(*Image), Stack.back().Style, "img");
                    // Taken even when no picture was found, so the tag disappears instead of
                    // showing as text.
                    bTaken = true;
                }
                else if (!Tag->bClosing && !Tag->bSelfClosing)
                {
                    std::optional<RichTextStyle> Style;
                    // A span builds on the style around it, while a named style replaces that
                    // style whole and allows no attributes.
                    if (Tag->Name == "span")
                        Style = SpanStyle(*Tag, Stack.back().Style);
                    else if (const auto Named = Styles.find(Tag->Name); Named != Styles.end() && Tag->Attributes.empty())
                        Style = Named->second;
                    if (Style)
                    {
                        Stack.push_back(Open{*Style, Tag->Name});
                        bTaken = true;
                    }
                }
                if (bTaken)
                {
                    Builder.BreakRun();
                    At += Tag->Length;
                    continue;
                }
            }
        // Only this byte becomes text and reading goes on right after it, so a valid tag further
        // inside a refused one is still found.
        Builder.AddText(Text.substr(At, 1), Stack.back().Style, Stack.back().Name);
        ++At;
    }
    return Builder.Take();
}
}
