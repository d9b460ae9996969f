/*
 * Reads a tab-separated emoji catalog and answers lookups from it: by shortcode, by the UTF-16
 * text at a position, and by a typed query. FromBytes fills three things together: the entries, a
 * map from shortcode to entry index, and a trie of UTF-16 units whose end nodes name an entry. The
 * lookups only read these and hand out pointers into Entries, so a result lasts no longer than the
 * catalog it came from. Shortcode lookups and searches first put their text through
 * ZvkNormalizeEmojiShortcode.
 */
#include "Game/Profile/Public/ZvkEmojiCatalog.h"

#include "Game/Profile/Public/ZvkProfileFields.h"
#include "Game/Profile/Public/ZvkUtf16Text.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <climits>
#include <filesystem>

namespace
{
constexpr int64_t CatalogFileLimit = 16 * 1024 * 1024;
constexpr size_t FieldCount = 7;
constexpr char16_t TextPresentation = 0xFE0E;
constexpr char16_t EmojiPresentation = 0xFE0F;
constexpr char16_t EnclosingKeycap = 0x20E3;

// A byte order mark picks UTF-16 of either order; without one, or with the UTF-8 mark, the bytes
// are taken as UTF-8. The mark itself is never part of the result.
std::u16string DecodeCatalogText(const std::vector<uint8_t>& Bytes)
{
    const bool bLittle = Bytes.size() >= 2 && Bytes[0] == 0xFF && Bytes[1] == 0xFE;
    const bool bBig = Bytes.size() >= 2 && Bytes[0] == 0xFE && Bytes[1] == 0xFF;
    if (bLittle || bBig)
    {
        std::u16string Units;
        Units.reserve(Bytes.size() / 2);
        // Starts behind the mark and takes two bytes at a time; an odd last byte is dropped. In
        // little-endian order the bytes 3D D8 become the unit D83D.
        for (size_t At = 2; At + 1 < Bytes.size(); At += 2)
            Units += static_cast<char16_t>(bLittle ? Bytes[At] | Bytes[At + 1] << 8 : Bytes[At] << 8 | Bytes[At + 1]);
        return Units;
    }
    const size_t Skip = Bytes.size() >= 3 && Bytes[0] == 0xEF && Bytes[1] == 0xBB && Bytes[2] == 0xBF ? 3 : 0;
    return ZvkUtf8ToUtf16(std::string_view(reinterpret_cast<const char*>(Bytes.data()) + Skip, Bytes.size() - Skip));
}

// LF, CR LF or a lone CR end a line; a final break adds no line.
std::vector<std::u16string_view> SplitLines(std::u16string_view Text)
{
    std::vector<std::u16string_view> Lines;
    size_t Start = 0;
    for (size_t At = 0; At < Text.size(); ++At)
    {
        if (Text[At] != u'\n' && Text[At] != u'\r')
            continue;
        Lines.push_back(Text.substr(Start, At - Start));
        if (Text[At] == u'\r' && At + 1 < Text.size() && Text[At + 1] == u'\n')
            ++At;
        Start = At + 1;
    }
    if (Start < Text.size())
        Lines.push_back(Text.substr(Start));
    return Lines;
}

// Into Parts, whose room is kept from line to line.
void Split(std::u16string_view Text, char16_t Separator, std::vector<std::u16string_view>& Parts)
{
    Parts.clear();
    size_t Start = 0;
    // Running one step past the last unit lets the end of the text close the last part, so there
    // is always at least one part: "a||b" gives "a", "" and "b", and an empty text gives one empty
    // part.
    for (size_t At = 0; At <= Text.size(); ++At)
        if (At == Text.size() || Text[At] == Separator)
        {
            Parts.push_back(Text.substr(Start, At - Start));
            Start = At + 1;
        }
}

// "-" alone means no list; empty items are dropped.
void ListItems(std::u16string_view Field, std::vector<std::u16string_view>& Items)
{
    Items.clear();
    if (Field == u"-")
        return;
    Split(Field, u'|', Items);
    std::erase_if(Items, [](std::u16string_view Item) { return Item.empty(); });
}

// An optional sign, digits and at most one decimal point; the integer part
// with its sign, capped so that a huge number simply never matches.
bool ReadIndexField(std::u16string_view Field, int64_t& OutValue)
{
    size_t At = 0;
    const bool bNegative = !Field.empty() && Field[0] == u'-';
    if (!Field.empty() && (Field[0] == u'-' || Field[0] == u'+'))
        ++At;
    bool bDot = false, bDigit = false;
    int64_t Whole = 0;
    for (; At < Field.size(); ++At)
    {
        const char16_t Unit = Field[At];
        if (Unit == u'.')
        {
            if (bDot)
                return false;
            bDot = true;
        }
        else if (Unit >= u'0' && Unit <= u'9')
        {
            bDigit = true;
            // Digits after the point are checked but not counted, so "12.9" reads as 12. Once
            // Whole reaches INT_MAX it stops growing, which keeps the multiplication far inside
            // int64_t however long the field is.
            if (!bDot && Whole < INT_MAX)
                Whole = Whole * 10 + (Unit - u'0');
        }
        else
            return false;
    }
    OutValue = bNegative ? -Whole : Whole;
    return bDigit;
}
}

// The file is read on the first call and the result kept for the life of the program, so a later
// change of the file is not seen.
const FZvkEmojiCatalog& FZvkEmojiCatalog::Get()
{
    static const FZvkEmojiCatalog Catalog = LoadFile(hv::ZvkJoinPath(hv::ZvkProjectContentDir(), "UI/Emoji/catalog.tsv"));
    return Catalog;
}

// A file that cannot be read gives an empty catalog, in which every lookup finds nothing, and
// leaves Folder unset.
FZvkEmojiCatalog FZvkEmojiCatalog::LoadFile(const std::string& Path)
{
    std::vector<uint8_t> Bytes;
    if (hv::ZvkReadFile(Path, CatalogFileLimit, Bytes) != hv::EZvkFileRead::Read)
        return {};
    FZvkEmojiCatalog Catalog = FromBytes(Bytes);
    Catalog.Folder = std::filesystem::path(Path).parent_path().string();
    return Catalog;
}

// Loads lines up to the first one that doesn't fit and keeps the entries before it, so a blank or
// malformed line ends the catalog there.
FZvkEmojiCatalog FZvkEmojiCatalog::FromBytes(const std::vector<uint8_t>& Bytes)
{
    FZvkEmojiCatalog Catalog;
    const std::u16string Text = DecodeCatalogText(Bytes);
    const std::vector<std::u16string_view> Lines = SplitLines(Text);
    Catalog.Entries.reserve(Lines.size());
    // Room for every line's names and sequences up front: the tables are
    // otherwise grown again and again as they fill.
    Catalog.ShortcodeIndex.reserve(2 * Lines.size());
    Catalog.SequenceEdges.reserve(4 * Lines.size());
    Catalog.SequenceEnds.reserve(2 * Lines.size());
    std::vector<std::u16string_view> Fields, Aliases, Alternates;
    for (std::u16string_view Line : Lines)
    {
        Split(Line, u'\t', Fields);
        int64_t Index;
        // Each line must carry its own position, counted from 0. This makes an entry's Index equal
        // its place in Entries, and the lookups index that vector with it unchecked.
        if (Fields.size() != FieldCount || !ReadIndexField(Fields[6], Index) ||
            Index != static_cast<int64_t>(Catalog.Entries.size()))
            break;
        FZvkEmojiEntry& Entry = Catalog.Entries.emplace_back();
        Entry.Sequence = Fields[0];
        Entry.Shortcode = ZvkUtf16ToUtf8(Fields[1]);
        Entry.Name = ZvkUtf16ToUtf8(Fields[2]);
        Entry.Index = static_cast<int32_t>(Index);
        ListItems(Fields[3], Aliases);
        Entry.Shortcodes.reserve(1 + Aliases.size());
        Entry.Shortcodes.push_back(Entry.Shortcode);
        for (std::u16string_view Alias : Aliases)
            Entry.Shortcodes.push_back(ZvkUtf16ToUtf8(Alias));
        for (const std::string& Shortcode : Entry.Shortcodes)
        {
            // When two entries share a shortcode, the later one takes it.
            Catalog.ShortcodeIndex[hv::ZvkLowerAscii(Shortcode)] = Entry.Index;
            Entry.SearchText.append(Shortcode).append(1, '|');
        }
        // The '|' between the pieces keeps a search word from matching across the end of one and
        // the start of the next. The fifth field is used nowhere but here.
        Entry.SearchText.append(hv::ZvkLowerAscii(Entry.Name)).append(1, '|').append(hv::ZvkLowerAscii(ZvkUtf16ToUtf8(Fields[4])));
        Catalog.AddSequence(Entry.Sequence, Entry.Index);
        ListItems(Fields[5], Alternates);
        for (std::u16string_view Alternate : Alternates)
            Catalog.AddSequence(Alternate, Entry.Index);
    }
    return Catalog;
}

// Walks the trie from the root, node 0, adding the missing steps; sequences that begin alike share
// nodes. A sequence added again goes to the later entry.
void FZvkEmojiCatalog::AddSequence(std::u16string_view Sequence, int32_t EntryIndex)
{
    uint32_t Node = 0;
    for (char16_t Unit : Sequence)
    {
        // The node fills the upper 32 bits and the 16-bit unit the lower ones, so no two pairs of
        // node and unit share a key.
        const uint64_t Key = static_cast<uint64_t>(Node) << 32 | Unit;
        const auto Found = SequenceEdges.find(Key);
        if (Found != SequenceEdges.end())
            Node = Found->second;
        else
        {
            // Every new edge leads to exactly one new node, so the edge count plus one is an
            // unused number, and no child is ever 0, the root.
            const uint32_t Child = static_cast<uint32_t>(SequenceEdges.size()) + 1;
            SequenceEdges.emplace(Key, Child);
            Node = Child;
        }
    }
    SequenceEnds[Node] = EntryIndex;
}

const FZvkEmojiEntry* FZvkEmojiCatalog::FindByShortcode(std::string_view Text) const
{
    const auto Found = ShortcodeIndex.find(ZvkNormalizeEmojiShortcode(Text));
    return Found == ShortcodeIndex.end() ? nullptr : &Entries[static_cast<size_t>(Found->second)];
}

// Finds the longest sequence that begins exactly at Start. OutLength counts UTF-16 units and is 0
// when nothing matches.
const FZvkEmojiEntry* FZvkEmojiCatalog::MatchAt(std::u16string_view Text, int32_t Start, int32_t& OutLength) const
{
    OutLength = 0;
    if (Start < 0 || static_cast<size_t>(Start) >= Text.size())
        return nullptr;
    const size_t First = static_cast<size_t>(Start);
    // A plain digit or '#' must stay text, so an ASCII unit is only tried when an emoji
    // presentation selector or a keycap mark follows it. This also spares ordinary text the trie
    // lookups.
    if (Text[First] < 128 &&
        (First + 1 >= Text.size() || (Text[First + 1] != EmojiPresentation && Text[First + 1] != EnclosingKeycap)))
        return nullptr;
    const FZvkEmojiEntry* Match = nullptr;
    uint32_t Node = 0;
    for (size_t At = First; At < Text.size(); ++At)
    {
        const auto Edge = SequenceEdges.find(static_cast<uint64_t>(Node) << 32 | Text[At]);
        if (Edge == SequenceEdges.end())
            break;
        Node = Edge->second;
        const auto End = SequenceEnds.find(Node);
        // The walk goes on after a match, so a longer sequence replaces a shorter one. A match
        // directly followed by the text selector FE0E doesn't count, as that asks for the plain
        // glyph.
        if (End != SequenceEnds.end() && (At + 1 == Text.size() || Text[At + 1] != TextPresentation))
        {
            Match = &Entries[static_cast<size_t>(End->second)];
            OutLength = static_cast<int32_t>(At - First + 1);
        }
    }
    return Match;
}

// Results come in three ranks: the entry whose shortcode is the query, then entries with a
// shortcode that starts with it, then entries whose search text holds every word of it. Within the
// last two ranks catalog order stands.
void FZvkEmojiCatalog::Search(std::string_view Query, std::vector<const FZvkEmojiEntry*>& OutResults, int32_t MaxCount) const
{
    OutResults.clear();
    if (MaxCount < 1)
        return;
    const size_t Wanted = static_cast<size_t>(MaxCount);
    const std::string Normal = ZvkNormalizeEmojiShortcode(Query);
    // An empty query, or one of just ":", lists the catalog from its start.
    if (Normal.empty())
    {
        for (size_t At = 0; At < std::min(Entries.size(), Wanted); ++At)
            OutResults.push_back(&Entries[At]);
        return;
    }
    const auto Exact = ShortcodeIndex.find(Normal);
    const FZvkEmojiEntry* ExactEntry = Exact == ShortcodeIndex.end() ? nullptr : &Entries[static_cast<size_t>(Exact->second)];
    if (ExactEntry)
        OutResults.push_back(ExactEntry);
    std::vector<std::string_view> Words;
    // Cuts the query at '_' and skips empty pieces, so "red__heart" gives "red" and "heart". A
    // query of underscores alone gives no words.
    for (size_t Start = 0; Start <= Normal.size();)
    {
        const size_t End = std::min(Normal.find('_', Start), Normal.size());
        if (End > Start)
            Words.push_back(std::string_view(Normal).substr(Start, End - Start));
        Start = End + 1;
    }
    std::vector<const FZvkEmojiEntry*> ByWords;
    for (const FZvkEmojiEntry& Entry : Entries)
    {
        if (OutResults.size() >= Wanted)
            break;
        if (&Entry == ExactEntry)
            continue;
        const bool bPrefix = std::any_of(Entry.Shortcodes.begin(), Entry.Shortcodes.end(),
                                         [&](const std::string& Code) { return Code.compare(0, Normal.size(), Normal) == 0; });
        // Prefix matches go straight to the results while word matches wait, since a later entry
        // may still match by prefix and must come first. The check for no words is needed because
        // all_of holds for an empty list.
        if (bPrefix)
            OutResults.push_back(&Entry);
        else if (ByWords.size() < Wanted && !Words.empty() &&
                 std::all_of(Words.begin(), Words.end(), [&](std::string_view Word) { return Entry.SearchText.find(Word) != std::string::npos; }))
            ByWords.push_back(&Entry);
    }
    for (size_t At = 0; At < ByWords.size() && OutResults.size() < Wanted; ++At)
        OutResults.push_back(ByWords[At]);
}

// Gives the sorted, separate ranges of code points that the entries' main sequences begin with;
// alternates are not looked at.
void FZvkEmojiCatalog::GetFirstCodePointRanges(std::vector<FZvkEmojiCodePointRange>& OutRanges, bool bIncludeAscii) const
{
    OutRanges.clear();
    std::vector<uint32_t> Firsts;
    for (const FZvkEmojiEntry& Entry : Entries)
    {
        if (Entry.Sequence.empty())
            continue;
        uint32_t Point = Entry.Sequence[0];
        // Joins a surrogate pair into one code point: D83D DE00 gives 10000 + F400 + 200 = 1F600,
        // all in hex.
        if (Point >= 0xD800 && Point <= 0xDBFF && Entry.Sequence.size() > 1 && Entry.Sequence[1] >= 0xDC00 && Entry.Sequence[1] <= 0xDFFF)
            Point = 0x10000 + ((Point - 0xD800) << 10) + (Entry.Sequence[1] - 0xDC00);
        if (Point > 127 || bIncludeAscii)
            Firsts.push_back(Point);
    }
    std::sort(Firsts.begin(), Firsts.end());
    Firsts.erase(std::unique(Firsts.begin(), Firsts.end()), Firsts.end());
    for (uint32_t Point : Firsts)
    {
        // With the points sorted and unique, one that directly follows the last range extends it:
        // 5, 6 and 8 become 5 to 6 and 8 to 8.
        if (!OutRanges.empty() && OutRanges.back().Last + 1 == Point)
            OutRanges.back().Last = Point;
        else
            OutRanges.push_back({Point, Point});
    }
}

// Brings typed text to the form of the index keys: " :Red-Heart: " becomes "red_heart". One colon
// is taken off each end at most.
std::string ZvkNormalizeEmojiShortcode(std::string_view Text)
{
    std::string Name = hv::ZvkLowerAscii(ZvkTrimmed(Text));
    if (!Name.empty() && Name.front() == ':')
        Name.erase(0, 1);
    if (!Name.empty() && Name.back() == ':')
        Name.pop_back();
    // The shortcode "-1" is a name of its own; turned into "_1" it would not be found.
    const bool bKeepHyphens = Name == "-1";
    for (char& C : Name)
        if ((C == '-' && !bKeepHyphens) || C == ' ')
            C = '_';
    return Name;
}
