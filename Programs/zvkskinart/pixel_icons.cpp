/*
 * Turns small icons written as text into pictures for the skin. Each icon is a name and a grid of
 * letters, and a colour table says which ink a letter stands for. PixelIcons walks the icon table,
 * looks each letter up, sets the pixels that have an ink on a fresh canvas, then enlarges the
 * canvas and files the image under a path made from the name. Both tables are built on first use
 * and only read afterwards, so a new icon needs just a table entry, and a new colour just a
 * letter.
 */
#include "art_canvas.h"
#include "skin_pictures.h"

#include <array>
#include <map>

namespace zvkskinart
{
namespace
{
// Columns and rows alike: it sizes the Rows array, the canvas and both drawing loops, so changing
// it means redrawing the whole icon table.
constexpr int32_t IconSide = 12;

// One entry of the icon table. It holds bare pointers and owns no text, which works because the
// table fills it from string literals, and those last as long as the program.
struct PixelIcon
{
    // Becomes the end of the picture's path, so it must be unique: two entries with one name would
    // be written to the same file, the later over the earlier. It must also be fit for a file
    // name.
    const char* Name;
    // Top row first, and each string must have at least IconSide letters, since the drawing loop
    // reads that many without looking for the end. A thirteenth string would not compile, but a
    // missing one leaves a null pointer that the loop would follow.
    std::array<const char*, IconSide> Rows;
};

// One letter a pixel; '.' is clear.
const std::map<char, ArtColor>& Inks()
{
    // Letters are case-sensitive: 'g' is a grey and 'G' a green. A letter may stand here only
    // once, as the map keeps a single entry for equal keys. 'k' has the same value as Outline in
    // drawn_pictures.cpp, so a change to one parts the pixel icons from the drawn pictures.
    static const std::map<char, ArtColor> Table{
        {'k', Hex(0x14181d)}, {'w', Hex(0xf2f4f6)}, {'l', Hex(0xb8c0c8)}, {'g', Hex(0x7a8591)}, {'d', Hex(0x3a424b)},
        {'c', Hex(0x3ccfe0)}, {'b', Hex(0x3a78d8)}, {'y', Hex(0xf2c94c)}, {'o', Hex(0xf08a30)}, {'r', Hex(0xe04848)},
        {'G', Hex(0x4cc870)}, {'n', Hex(0x8a5a32)}, {'s', Hex(0xe8b890)},
    };
    // Handing out a reference to the static table matters here, because the drawing loop calls
    // this for every pixel and would otherwise copy the map each time.
    return Table;
}

// The order of entries sets only the order in which pictures are written or checked. Some drawings
// go together and are best changed together: "sdb_clock" repeats the rows of "clock", and
// "sdb_srvoff" is "sdb_srv" with 'l' turned to 'd' and 'G' to 'r'.
const std::vector<PixelIcon>& Icons()
{
    static const std::vector<PixelIcon> Table{
        {"person", {"....kkkk....", "...kssssk...", "...kssssk...", "...kssssk...", "....kssk....", "..kkkkkkkk..",
                    ".kbbbbbbbbk.", ".kbbbbbbbbk.", ".kbbbbbbbbk.", ".kbbbbbbbbk.", ".kkkkkkkkkk.", "............"}},
        {"chat", {"............", ".kkkkkkkkkk.", "kwwwwwwwwwwk", "kwwwwwwwwwwk", "kwgwwgwwgwwk", "kwwwwwwwwwwk",
                  "kwwwwwwwwwwk", ".kkkwwkkkkk.", "...kwk......", "...kk.......", "............", "............"}},
        {"sdb_board", {"...kkkkkk...", ".kkkllllkkk.", ".kwkkkkkkwk.", ".kwwwwwwwwk.", ".kwggggggwk.", ".kwwwwwwwwk.",
                       ".kwggggggwk.", ".kwwwwwwwwk.", ".kwggggwwwk.", ".kwwwwwwwwk.", ".kkkkkkkkkk.", "............"}},
        {"quit", {".....rr.....", "..r..rr..r..", ".rr..rr..rr.", "rr...rr...rr", "rr...rr...rr", "rr........rr",
                  "rr........rr", ".rr......rr.", "..rrr..rrr..", "...rrrrrr...", "............", "............"}},
        {"film", {"............", "kkkkkkkkkkkk", "kwkwkwkwkwkk", "kkkkkkkkkkkk", "kccckkkbbbbk", "kccckkkbbbbk",
                  "kccckkkbbbbk", "kkkkkkkkkkkk", "kwkwkwkwkwkk", "kkkkkkkkkkkk", "............", "............"}},
        {"note", {"....kkkkkkkk", "....kcccccck", "....kckkkkck", "....kck..kck", "....kck..kck", "....kck..kck",
                  "..kkkck.kkck", ".kcccck.kcck", ".kcccck.kcck", "..kkkk...kk.", "............", "............"}},
        {"term", {"kkkkkkkkkkkk", "kggggggggggk", "kkkkkkkkkkkk", "kddddddddddk", "kdGddddddddk", "kddGdddddddk",
                  "kdGddGGGdddk", "kddddddddddk", "kddddddddddk", "kkkkkkkkkkkk", "............", "............"}},
        {"search", {"..kkkk......", ".kwwwwk.....", "kwwllwwk....", "kwlwwwwk....", "kwwwwwwk....", "kwwwwwwk....",
                    ".kwwwwk.....", "..kkkkkk....", "......kgk...", ".......kgk..", "........kgk.", ".........kk."}},
        {"refresh", {"...cccccc...", "..cc....cc.c", ".cc......ccc", ".c......cccc", "cc..........", "cc..........",
                     "..........cc", "..........cc", "cccc......c.", "ccc......cc.", "c.cc....cc..", "...cccccc..."}},
        {"help", {"...kkkkkk...", "..kbbbbbbk..", ".kbbwwwwbbk.", "kbbwbbbbwbbk", "kbbbbbbbwbbk", "kbbbbbbwbbbk",
                  "kbbbbbwbbbbk", "kbbbbbwbbbbk", ".kbbbbbbbbk.", "..kbbbwbbk..", "...kkkkkk...", "............"}},
        {"flag", {"kk..........", "kkrrrrrrrr..", "kkrrrrrrrrr.", "kkrrrrrrrr..", "kkrrrrrrrrr.", "kkrrrrrrrr..",
                  "kk..........", "kk..........", "kk..........", "kk..........", "kk..........", "kk.........."}},
        {"door0", {"..kkkkkkkk..", "..knnnnnnk..", "..knnnnnnk..", "..knnnnnnk..", "..knnnnnnk..", "..knnnnyyk..",
                   "..knnnnnnk..", "..knnnnnnk..", "..knnnnnnk..", "..knnnnnnk..", ".kkkkkkkkkk.", "............"}},
        {"door1", {"..kkkkkkkk..", "..kddddknk..", "..kddddknk..", "..kddddknk..", "..kddddknk..", "..kddddkyk..",
                   "..kddddknk..", "..kddddknk..", "..kddddknk..", "..kddddknk..", ".kkkkkkkkkk.", "............"}},
        {"eye", {"............", "............", "...kkkkkk...", ".kkwwwwwwkk.", "kwwwwkkwwwwk", "kwwwkbbkwwwk",
                 "kwwwkbbkwwwk", "kwwwwkkwwwwk", ".kkwwwwwwkk.", "...kkkkkk...", "............", "............"}},
        {"map", {"............", "kkkkkkkkkkkk", "kGGkyyykbbbk", "kGGkyyykbbbk", "kGGkyrykbbbk", "kGGkyyykbbbk",
                 "kGGkyyykbbbk", "kGGkyyykbbbk", "kGGkyyykbbbk", "kkkkkkkkkkkk", "............", "............"}},
        {"globe", {"...kkkkkk...", "..kbbGGbbk..", ".kbGGGbbbbk.", "kbbGGbbbGGbk", "kbbbGbbGGGbk", "kbbbbbbGGbbk",
                   "kbbbbbbbGbbk", "kbGGbbbbbbbk", ".kbGGbbbbbk.", "..kbbbbbbk..", "...kkkkkk...", "............"}},
        {"gear", {"....kkkk....", ".kk.kggk.kk.", ".kgkkggkkgk.", "..kggggggk..", "kkggkkkkggkk", "kgggk..kgggk",
                  "kgggk..kgggk", "kkggkkkkggkk", "..kggggggk..", ".kgkkggkkgk.", ".kk.kggk.kk.", "....kkkk...."}},
        {"clock", {"...kkkkkk...", "..kwwwwwwk..", ".kwwwkwwwwk.", "kwwwwkwwwwwk", "kwwwwkwwwwwk", "kwwwwkkkkwwk",
                   "kwwwwwwwwwwk", "kwwwwwwwwwwk", ".kwwwwwwwwk.", "..kwwwwwwk..", "...kkkkkk...", "............"}},
        {"bell", {".....kk.....", "....kyyk....", "...kyyyyk...", "..kyyyyyyk..", "..kyyyyyyk..", "..kyyyyyyk..",
                  ".kyyyyyyyyk.", "kyyyyyyyyyyk", "kkkkkkkkkkkk", "....kyyk....", ".....kk.....", "............"}},
        {"speaker", {"............", ".....kk.....", "....kgk..k..", "kkkkggk...k.", "kggggggk.k.k", "kggggggk.k.k",
                     "kggggggk.k.k", "kkkkggk...k.", "....kgk..k..", ".....kk.....", "............", "............"}},
        {"trophy", {"............", ".kkkkkkkkkk.", "kkyyyyyyyykk", "kykyyyyyykyk", "kykyyyyyykyk", ".kkyyyyyykk.",
                    "...kyyyyk...", "....kyyk....", "....kyyk....", "...kkyykk...", "..kyyyyyyk..", "..kkkkkkkk.."}},
        {"pencil", {".........kk.", "........krrk", ".......kyykk", "......kyyyk.", ".....kyyyk..", "....kyyyk...",
                    "...kyyyk....", "..kyyyk.....", ".kllyk......", ".kllk.......", ".kkk........", "............"}},
        {"ghost", {"...kkkkkk...", "..kwwwwwwk..", ".kwwwwwwwwk.", ".kwkkwwkkwk.", ".kwkkwwkkwk.", ".kwwwwwwwwk.",
                 ".kwwwwwwwwk.", ".kwwwwwwwwk.", ".kwwwwwwwwk.", ".kwwkwwkwwk.", ".kk.kk.kk.k.", "............"}},
        {"medal3", {"..bbb..rrr..", "...bbbrrr...", "....bbrr....", "...kkkkkk...", "..kooooook..", ".koonnnnook.",
                  ".kooonnoook.", ".koonnnnook.", ".kooooooook.", "..kooooook..", "...kkkkkk...", "............"}},
        {"sdb_db", {"..kkkkkkkk..", ".kllllllllk.", ".kkllllllkk.", ".kggkkkkggk.", ".kggggggggk.", ".kkggggggkk.",
                  ".kggkkkkggk.", ".kggggggggk.", ".kkggggggkk.", ".kggkkkkggk.", "..kkkkkkkk..", "............"}},
        {"sdb_root", {"............", ".kkkkkkkkkk.", ".kbbbbbbbbk.", ".kbccbbbbbk.", ".kbbbbbbbbk.", ".kbbbbbbbbk.",
                    ".kkkkkkkkkk.", ".....kk.....", "...kkkkkk...", "..kllllllk..", "..kkkkkkkk..", "............"}},
        {"sdb_srv", {"............", ".kkkkkkkkkk.", ".kllllllllk.", ".klGlgggglk.", ".kllllllllk.", ".kkkkkkkkkk.",
                   ".kllllllllk.", ".klGlgggglk.", ".kllllllllk.", ".kkkkkkkkkk.", "............", "............"}},
        {"sdb_srvoff", {"............", ".kkkkkkkkkk.", ".kddddddddk.", ".kdrdggggdk.", ".kddddddddk.", ".kkkkkkkkkk.",
                      ".kddddddddk.", ".kdrdggggdk.", ".kddddddddk.", ".kkkkkkkkkk.", "............", "............"}},
        {"sdb_fold", {"............", ".kkkk.......", "kyyyyk......", "kyyyykkkkkk.", "kyyyyyyyyyyk", "kyyyyyyyyyyk",
                    "kyyyyyyyyyyk", "kyyyyyyyyyyk", "kyyyyyyyyyyk", "kkkkkkkkkkkk", "............", "............"}},
        {"sdb_fopen", {"............", ".kkkk.......", "kyyyyk......", "kyyyykkkkkk.", "kykkkkkkkkkk", "kkoooooooook",
                     "kkoooooooook", "koooooooook.", "koooooooook.", "kkkkkkkkkk..", "............", "............"}},
        {"sdb_clock", {"...kkkkkk...", "..kwwwwwwk..", ".kwwwkwwwwk.", "kwwwwkwwwwwk", "kwwwwkwwwwwk", "kwwwwkkkkwwk",
                     "kwwwwwwwwwwk", "kwwwwwwwwwwk", ".kwwwwwwwwk.", "..kwwwwwwk..", "...kkkkkk...", "............"}},
        {"sdb_query", {"....bbbb....", "...bb..bb...", "...bb..bb...", ".......bb...", "......bb....", ".....bb.....",
                     ".....bb.....", "............", ".....bb.....", ".....bb.....", "............", "............"}},
        {"sdb_run", {"............", "..kk........", "..kGkk......", "..kGGGkk....", "..kGGGGGkk..", "..kGGGGGGGk.",
                   "..kGGGGGGGk.", "..kGGGGGkk..", "..kGGGkk....", "..kGkk......", "..kk........", "............"}},
        {"sdb_stop", {"............", "............", "..kkkkkkkk..", "..krrrrrrk..", "..krrrrrrk..", "..krrrrrrk..",
                    "..krrrrrrk..", "..krrrrrrk..", "..krrrrrrk..", "..kkkkkkkk..", "............", "............"}},
        {"sdb_save", {"kkkkkkkkkkk.", "kbkwwwwwkbk.", "kbkwwwwwkbk.", "kbkkkkkkkbk.", "kbbbbbbbbbk.", "kbbbbbbbbbk.",
                    "kbkkkkkkkbk.", "kbklllllkbk.", "kbklllllkbk.", "kkkkkkkkkkk.", "............", "............"}},
    };
    return Table;
}
}

// Returns one picture for each table entry, in table order. The caller owns the result, which
// shares nothing with the tables.
std::vector<SkinPicture> PixelIcons()
{
    std::vector<SkinPicture> Out;
    for (const PixelIcon& Icon : Icons())
    {
        // A new canvas for each icon, so that no pixel of the one before shows through where this
        // one is clear.
        ArtCanvas Drawn(IconSide, IconSide);
        // Y picks the string and X the letter in it: in "term", row 4 is "kdGddddddddk", so the
        // 'G' at X = 2 sets pixel (2, 4) to 0x4cc870. A letter without an ink is passed over just
        // as '.' is, so a mistyped one leaves a hole in the icon and raises no error. The lookup
        // uses find because the map is const and operator[] would not compile on it.
        for (int32_t Y = 0; Y < IconSide; ++Y)
            for (int32_t X = 0; X < IconSide; ++X)
                if (const auto Ink = Inks().find(Icon.Rows[size_t(Y)][X]); Ink != Inks().end())
                    Drawn.Set(X, Y, Ink->second);
        // Enlarging comes last, so the loops above can work in grid units. The prefix is made a
        // std::string first, since two character pointers cannot be added; "gear" gives
        // "UI/Skin/T_Px_gear", to which main.cpp appends ".png".
        Out.push_back({std::string("UI/Skin/T_Px_") + Icon.Name, Drawn.Enlarged(2).ToImage()});
    }
    return Out;
}
}
