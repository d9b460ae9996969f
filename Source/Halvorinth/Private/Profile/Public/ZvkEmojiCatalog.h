#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// One emoji the game knows.
struct FZvkEmojiEntry
{
    std::u16string Sequence;             // as it appears in text, selectors and joiners included
    std::string Shortcode;               // the primary shortcode, no colons
    std::string Name;                    // display name
    int32_t Index = -1;                  // position in the catalogue
    std::vector<std::string> Shortcodes; // the primary one first, then the aliases
    // Where the word search looks: the shortcodes joined by "|", then the
    // name and the keywords in ASCII lower case.
    std::string SearchText;
};

// Inclusive range of code points.
struct FZvkEmojiCodePointRange
{
    uint32_t First = 0;
    uint32_t Last = 0;
    bool operator==(const FZvkEmojiCodePointRange&) const = default;
};

// The table of every emoji, read once from the content folder's
// UI/Emoji/catalog.tsv and never changed after.
class FZvkEmojiCatalog
{
public:
    // Read on first use; an unreadable file leaves the catalogue empty.
    static const FZvkEmojiCatalog& Get();

    // A catalogue of the file at Path, empty when it cannot be read.
    static FZvkEmojiCatalog LoadFile(const std::string& Path);
    // A catalogue of catalog.tsv's bytes: UTF-8, or UTF-16 after its mark.
    static FZvkEmojiCatalog FromBytes(const std::vector<uint8_t>& Bytes);

    // Colons around the name, letter case, blanks and "-" for "_" are
    // forgiven (ZvkNormalizeEmojiShortcode); null when nothing matches.
    const FZvkEmojiEntry* FindByShortcode(std::string_view Text) const;

    // The longest sequence starting at Start that is not followed by the
    // text presentation selector U+FE0E; OutLength is its code units (0 for
    // none). An ASCII unit starts a match only before U+FE0F or U+20E3, so
    // plain digits, "#" and "*" never cost a lookup.
    const FZvkEmojiEntry* MatchAt(std::u16string_view Text, int32_t Start, int32_t& OutLength) const;

    // At most MaxCount entries: the exact shortcode, then shortcode prefix
    // matches, then entries whose search text holds every "_"-separated
    // word, each group in catalogue order. An empty query lists the first.
    void Search(std::string_view Query, std::vector<const FZvkEmojiEntry*>& OutResults, int32_t MaxCount) const;

    // Sorted, merged ranges of the first code point of every sequence;
    // ASCII ones (a keycap's digit) only with bIncludeAscii.
    void GetFirstCodePointRanges(std::vector<FZvkEmojiCodePointRange>& OutRanges, bool bIncludeAscii) const;

    const std::vector<FZvkEmojiEntry>& GetEntries() const { return Entries; }
    // The folder the file was read from, where its atlas pages lie; empty
    // for a catalogue made from bytes.
    const std::string& GetFolder() const { return Folder; }

private:
    void AddSequence(std::u16string_view Sequence, int32_t EntryIndex);

    std::vector<FZvkEmojiEntry> Entries;
    std::string Folder;
    // Keys are lower-cased, so lookups fold ASCII case.
    std::unordered_map<std::string, int32_t> ShortcodeIndex;
    // Prefix tree over code units: (parent node << 32 | unit) -> child node;
    // node 0 is the root.
    std::unordered_map<uint64_t, uint32_t> SequenceEdges;
    std::unordered_map<uint32_t, int32_t> SequenceEnds;
};

// Trimmed, ASCII lower case, one leading and one trailing ":" dropped,
// "-" read as "_" (except in "-1") and " " as "_".
std::string ZvkNormalizeEmojiShortcode(std::string_view Text);
