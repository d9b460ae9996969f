// The course map reader: entities, keys, brush and patch blocks, messages.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>
#include "test_support.h"
#include "zvk_test_paths.h"

extern "C" {
#include "map/maptoken.h"
#include "collision/patch_internal.h"
#include "collision/world_internal.h"
}

namespace {

using namespace zvktest;

// ------------------------------------------------------------ map builders

std::string num(double v)
{
    // Six fixed decimals and no exponent, so 512 becomes "512.000000" and 0.05 becomes "0.050000".
    // snprintf takes the decimal point from the current C locale, so map text has to be built
    // while that point is a dot.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", v);
    return buf;
}

std::string pt(double x, double y, double z)
{
    // The trailing space lets points be joined with + and followed directly by a shader name, with
    // no separator added by the caller.
    return "( " + num(x) + " " + num(y) + " " + num(z) + " ) ";
}

std::string side(const std::string &points, const std::string &shader)
{
    // One side takes exactly one line. The tests that expect a line number in a refusal count on
    // this, so a line break added here would shift the numbers they expect.
    return points + shader + " 0 0 0 0.5 0.5 0 0 0\n";
}

// The six outward sides of an axis-aligned box, in the order -x +x -y +y -z +z.
std::vector<std::string> box_side_list(double x0, double y0, double z0, double x1, double y1, double z1,
                                       const std::string &shader = "hv/wall")
{
    // The order of the three points gives the outward normal as (p0 - p1) x (p2 - p1). For the -x
    // side of a box 64 on a side that is (0,-64,0) x (0,-64,64) = (-4096,0,0), which points to -x.
    // Swapping two points of a side would turn it inward and the brush would no longer close.
    // Tests also pick sides by index: 0 is -x, 4 is the floor, 5 is the roof.
    return {side(pt(x0, y0, z0) + pt(x0, y1, z0) + pt(x0, y0, z1), shader),
            side(pt(x1, y0, z0) + pt(x1, y0, z1) + pt(x1, y1, z0), shader),
            side(pt(x0, y0, z0) + pt(x0, y0, z1) + pt(x1, y0, z0), shader),
            side(pt(x0, y1, z0) + pt(x1, y1, z0) + pt(x0, y1, z1), shader),
            side(pt(x0, y0, z0) + pt(x1, y0, z0) + pt(x0, y1, z0), shader),
            side(pt(x0, y0, z1) + pt(x0, y1, z1) + pt(x1, y0, z1), shader)};
}

std::string box(double x0, double y0, double z0, double x1, double y1, double z1,
                const std::string &shader = "hv/wall")
{
    // A box always takes 8 lines: the opening brace, six sides and the closing brace.
    // RefusalsNameTheLineAndTheBrush works out its line numbers from that.
    std::string s = "{\n";
    for (const std::string &l : box_side_list(x0, y0, z0, x1, y1, z1, shader))
        s += l;
    return s + "}\n";
}

std::string unit_box(const std::string &shader = "hv/wall") { return box(0, 0, 0, 64, 64, 64, shader); }

// n upright sides around the z axis plus a floor and a roof: n + 2 planes.
std::string prism(int n, double radius = 512.0, const std::string &shader = "hv/wall")
{
    // The block is n + 4 lines long: two braces, n upright sides, a floor and a roof. prism(62)
    // therefore has 64 planes, and prism(254) has 256 planes on 258 lines.
    std::string s = "{\n";
    const double pi = 3.14159265358979323846;
    for (int i = 0; i < n; i++) {
        double a = 2 * pi * i / n, c = 2 * pi * (i + 1) / n;
        double ax = radius * std::cos(a), ay = radius * std::sin(a);
        double bx = radius * std::cos(c), by = radius * std::sin(c);
        // The far corner b comes before the near corner a: going round counter-clockwise, (b - a)
        // x (b - a + 64 up) points away from the axis. With a first, each upright side would face
        // inward.
        s += side(pt(bx, by, 0) + pt(ax, ay, 0) + pt(bx, by, 64), shader);
    }
    s += side(pt(0, 0, 0) + pt(1, 0, 0) + pt(0, 1, 0), shader);
    s += side(pt(0, 0, 64) + pt(0, 1, 64) + pt(1, 0, 64), shader);
    return s + "}\n";
}

std::string entity(const std::string &classname, const std::string &body = "")
{
    std::string s = "{\n";
    // An empty classname writes no key at all, which is how tests get an entity that messages call
    // '(unnamed)'. The key goes before the body because a block is classified by the classname
    // read so far; the body must bring its own line ends.
    if (!classname.empty())
        s += "\"classname\" \"" + classname + "\"\n";
    return s + body + "}\n";
}

// The sentence of a refusal less the place it names at its end: " (line N)"
// or " (brush B, line N)"; empty when it names none.
std::string sentence_before_place(const std::string &err)
{
    // Static, so the pattern is compiled once for the many cases. The first group is greedy and
    // the whole text must match, so only the last bracket is taken off: the patch grid sentence
    // keeps its own "(odd, 3 to 129 each way, at most 1024 points)". A refusal without a place
    // gives an empty string, which then fails against the expected sentence.
    static const std::regex place(R"(^(.*) \((brush [0-9]+, )?line [0-9]+\)$)");
    std::smatch found;
    return std::regex_match(err, found, place) ? found[1].str() : std::string();
}

std::string repeat(const std::string &s, int n)
{
    std::string out;
    // The size is reserved at once because some tests repeat a block more than 131,000 times. n
    // must not be negative, since the cast would turn it into a huge size.
    out.reserve(s.size() * static_cast<size_t>(n));
    for (int i = 0; i < n; i++)
        out += s;
    return out;
}

std::string keys(int n)
{
    // The names k0, k1 and so on are all different, and none of them is a key that the reader
    // checks, such as origin or angle. Only the number of keys can therefore cause a refusal.
    std::string s;
    for (int i = 0; i < n; i++)
        s += "\"k" + std::to_string(i) + "\" \"v\"\n";
    return s;
}

// A brace block holding one patchDef2 of rows x columns points.
std::string patch(const std::string &shader, int rows = 3, int columns = 3, std::string header = "")
{
    // Without a header of its own the patch announces the grid it really writes. A test that
    // passes one can make the two disagree: "( 3 5 0 0 0 )" over rows of three points is a
    // malformed patch, while "( 4 3 0 0 0 )" is refused for its size.
    if (header.empty())
        header = "( " + std::to_string(rows) + " " + std::to_string(columns) + " 0 0 0 )";
    std::string s = "{\npatchDef2\n{\n" + shader + "\n" + header + "\n(\n";
    for (int r = 0; r < rows; r++) {
        s += "( ";
        // Each point is x, y, z and two texture numbers. Heights go 0, 8, 0, 8 like a chessboard,
        // so the patch is never flat: row 1, column 2 gives x = 16, y = 32 and z = 8 * (3 % 2) =
        // 8.
        for (int c = 0; c < columns; c++)
            s += "( " + num(r * 16.0) + " " + num(c * 16.0) + " " + num((r + c) % 2 * 8.0) + " 0 0 ) ";
        s += ")\n";
    }
    return s + ")\n}\n}\n";
}

std::string read_file(const std::string &path)
{
    // Binary mode keeps "\r\n" as it stands on every platform, which the CRLF and hash tests need.
    // A file that can't be opened gives an empty string and no error, so callers have to check
    // what they got.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// An absent fixture reads as empty text, and empty text is a valid map without entities. Tests
// must therefore check counts or contents and not only that the read succeeded.
std::string fixture(const char *name) { return read_file(std::string(ZVK_TEST_DATA) + "/" + name); }

// A world and a map read from text, both freed at the end of the scope.
struct Loaded {
    // The world is declared before the map, so it exists when the constructor body reads into
    // both. The destructor body frees the map first, and the world goes afterwards with the
    // members.
    TestCourse world;
    zvk_map map{};
    int ok = 0;
    char err[256] = {0};

    // Goes through c_str(), so the reader sees the text only up to its first zero byte.
    // TextEndsAtAZeroByte makes use of this.
    explicit Loaded(const std::string &text) : Loaded(text.c_str()) {}
    // No mesh and no face options are passed. A refused read shows as ok == 0 with the sentence in
    // err; the constructor asserts nothing, so that tests can expect either outcome.
    explicit Loaded(const char *text) { ok = zvk_course_load(world, text, &map, nullptr, nullptr, err, sizeof err); }
    ~Loaded() { zvk_map_free(&map); }
    // A copy would hold the same pointers inside the map, and both destructors would free them.
    Loaded(const Loaded &) = delete;
    Loaded &operator=(const Loaded &) = delete;

    int32_t patches_seen() const { return map.patches_built + map.trigger_patches_built + map.patches_skipped; }
};

bool map_is_empty(const zvk_map &m)
{
    // The comparison takes in all bytes of the struct, padding too. An object with static storage
    // starts with its padding zeroed, so a map passes only if the reader cleared the whole struct
    // and left no pointer or count behind.
    static const zvk_map zero{};
    return std::memcmp(&m, &zero, sizeof m) == 0;
}

// ---------------------------------------------------------------- messages

TEST(MapRead, EveryFailureWritesItsSentence)
{
    const std::string ws = "\"classname\" \"worldspawn\"\n";
    auto in_world = [&](const std::string &block) { return "{\n" + ws + block + "}\n"; };
    // The three points lie on the plane x = 0 and form a valid side by themselves, so a case built
    // on them fails at what comes after: the texture part, the scale, the matrix or the end of the
    // text.
    const std::string p3 = "( 0 0 0 ) ( 0 64 0 ) ( 0 0 64 ) ";
    const std::string row3 = "( ( 0 0 0 0 0 ) ( 0 16 0 0 0 ) ( 0 32 0 0 0 ) )\n";
    // A key is cut to 63 characters, and the message about it quotes the cut form.
    const std::string long_key(100, 'k');
    // This sentence covers both a side out of range and too many points in all: 33 x 33 has two
    // allowed sides, but 1089 points are more than 1024.
    const char *grid = "curved patch in entity 'worldspawn': patch grid size (odd, 3 to 129 each way, at most 1024 points)";
    const char *header = "curved patch in entity 'worldspawn': patch header";
    const char *unknown = "curved patch in entity 'worldspawn': unknown hv_patch collision class";
    const char *malformed_patch = "curved patch in entity 'worldspawn': malformed patch";
    const char *malformed_brush = "malformed brush in entity 'worldspawn'";

    struct Case {
        std::string text;
        std::string expected;
    };
    // Counted cases sit one above the limit that LimitsThemselvesAreAllowed accepts: 8193
    // entities, 513 keys, 131,073 blocks, 65 planes. The last key case fills 128 entities with 512
    // keys, 65,536 in all, so the single key of entity 128 is the one too many for the file.
    // Numbers are refused when they are not finite or out of range, and 1e400 counts as such
    // because it overflows.
    const std::vector<Case> cases = {
        // entities and keys
        {"x", "expected '{' at entity start, got 'x'"},
        {"{ }\n\"q r\"", "expected '{' at entity start, got 'q r'"},
        {"{ }\n}", "expected '{' at entity start, got '}'"},
        {repeat("{ }\n", 8193), "more than 8192 entities"},
        {"{ \"classname\" \"worldspawn\"", "unexpected end of file inside entity"},
        {"{\n" + ws, "unexpected end of file inside entity"},
        {"{\n\"classname\"", "key 'classname' has no value"},
        {"{ \"" + long_key + "\"", "key '" + std::string(63, 'k') + "' has no value"},
        {"{\n" + keys(513) + "}\n", "too many keys in entity 0"},
        {"{ }\n{\n" + keys(513) + "}\n", "too many keys in entity 1"},
        {repeat("{\n" + keys(512) + "}\n", 128) + "{ \"k\" \"v\" }\n", "too many keys in entity 128"},
        {entity("info_player_start", "\"origin\" \"10000000 0 0\"\n"), "invalid origin in entity 0"},
        {"{ }\n" + entity("x", "\"origin\" \"0 0 nan\"\n"), "invalid origin in entity 1"},
        {entity("x", "\"origin\" \"1 2 1e400\"\n"), "invalid origin in entity 0"},
        {entity("x", "\"angle\" \"1e7\"\n"), "invalid angle in entity 0"},
        {entity("x", "\"angle\" \"-inf\"\n"), "invalid angle in entity 0"},
        {entity("x", "\"angles\" \"0 2000000 0\"\n"), "invalid angles in entity 0"},
        // brush blocks
        {"{\n" + repeat("{ }\n", 131073) + "}\n", "more than 131072 brushes"},
        {"{ }\n" + entity("trigger_multiple", prism(63)),
         "brush in entity 1 'trigger_multiple': a trigger brush may have at most 64 planes"},
        {"{ { ( 0 0 0 ) ( 1 0 0 ) }\n}\n", "malformed brush in entity '(unnamed)'"},
        {in_world("{\n( 0 0 0 ) ( 1 0 0 ) }\n"), malformed_brush},
        {in_world("{\n" + p3 + "hv/wall [ 1 0 0 0 ] 0 0 0 1 1\n}\n"), malformed_brush},
        {in_world("{\n( 2000000 0 0 ) ( 0 64 0 ) ( 0 0 64 ) hv/wall 0 0 0 1 1\n}\n"), malformed_brush},
        {in_world("{\n" + p3 + "hv/wall 0 0 0 1e31 1\n}\n"), malformed_brush},
        {in_world("{\nbrushDef\n" + p3 + "( ( 1 0 0 ) ( 0 1 0 ) ) hv/wall\n}\n"), malformed_brush},
        {in_world("{\nbrushDef\n{\n" + p3 + "( ( 1 0 0 ) ) hv/wall\n}\n}\n"), malformed_brush},
        {in_world("{\nhello\n}\n"), malformed_brush},
        {in_world("{\n{\n}\n"), malformed_brush},
        {"{\n" + ws + "{\n" + p3, malformed_brush},
        // patch blocks
        {in_world(patch("hv_patch/lava")), unknown},
        {in_world(patch("hv_patch/slick")), unknown},
        {in_world(patch("hv_patch/solid_shiny")), unknown},
        {in_world(patch("hv_patch/")), unknown},
        {in_world(patch("hv_patch/solid_")), unknown},
        {in_world(patch("hv_patch/solid__slick")), unknown},
        {in_world(patch("hv_patch/solid_" + std::string(32, 's'))), unknown},
        {entity("", patch("hv_patch/bogus")), "curved patch in entity '(unnamed)': unknown hv_patch collision class"},
        {in_world(patch("hv_patch/solid", 3, 3, "( 3 )")), header},
        {in_world(patch("hv_patch/solid", 3, 3, "( )")), header},
        {in_world(patch("hv_patch/solid", 3, 3, "( 3 3 0 0 0 0 )")), header},
        {in_world(patch("hv_patch/solid", 3, 3, "3 3 0 0 0")), header},
        {in_world(patch("hv_patch/solid", 3, 3, "( 3 3 1e31 )")), header},
        {in_world("{\npatchDef2\n{\nhv_patch/solid\n( 3 3"), header},
        {in_world(patch("hv_patch/solid", 3, 3, "( 2 3 0 0 0 )")), grid},
        {in_world(patch("hv_patch/solid", 3, 3, "( 4 3 0 0 0 )")), grid},
        {in_world(patch("hv_patch/solid", 3, 3, "( 131 3 0 0 0 )")), grid},
        {in_world(patch("hv_patch/solid", 3, 3, "( 3 131 0 0 0 )")), grid},
        {in_world(patch("hv_patch/solid", 3, 3, "( 33 33 0 0 0 )")), grid},
        {in_world(patch("hv_patch/solid", 3, 3, "( 3.5 3 0 0 0 )")), grid},
        {in_world(patch("hv_patch/solid", 3, 3, "( 1 3 0 0 0 )")), grid},
        {in_world(patch("hv_patch/solid", 3, 3, "( -3 3 0 0 0 )")), grid},
        {in_world(patch("hv_patch/solid", 3, 3, "( 3 5 0 0 0 )")), malformed_patch},
        {in_world(patch("hv_patch/solid", 3, 3, "( 5 3 0 0 0 )")), malformed_patch},
        {in_world(patch("hv_patch/solid", 3, 3, "( 3 1e-9 )")), grid},
        {in_world("{\npatchDef2\n{\nhv_patch/solid\n( 3 3 0 0 0 )\n(\n" + row3 + row3 +
                  "( ( 0 0 0 0 0 ) ( 0 16 0 0 0 ) ( 2000000 32 0 0 0 ) )\n)\n}\n}\n"),
         malformed_patch},
        {in_world("{\npatchDef2\n{\nhv_patch/solid\n( 3 3 0 0 0 )\n(\n" + row3 + row3 +
                  "( ( 0 0 0 0 0 ) ( 0 16 0 0 0 ) ( 0 32 0 0 1e31 ) )\n)\n}\n}\n"),
         malformed_patch},
        {in_world("{\npatchDef2\n{\nhv_patch/solid\n( 3 3 0 0 0 )\n(\n" + row3 + row3 + row3 + ")\n\"}\"\n}\n"),
         malformed_patch},
        {in_world("{\npatchDef2\n{\nhv_patch/solid\n( 3 3 0 0 0 )\n(\n" + row3 + row3 + row3 + "}\n}\n"),
         malformed_patch},
        {in_world("{\npatchDef2\nhv_patch/solid\n}\n"), malformed_patch},
        {in_world("{\npatchDef2\n\"{\"\nhv_patch/solid\n}\n"), malformed_patch},
        {in_world("{\npatchDef2\n"), malformed_patch},
        {in_world(patch("hv_patch/trigger")), "curved patch in entity 'worldspawn': hv_patch/trigger outside a trigger entity"},
        {entity("func_plat", patch("hv_patch/trigger")), "curved patch in entity 'func_plat': hv_patch/trigger outside a trigger entity"},
        {entity("func_plat", patch("hv_patch/solid")),
         "curved patch in entity 'func_plat': a curved patch inside an entity that may move is not supported"},
        {entity("Worldspawn", patch("hv_patch/solid")),
         "curved patch in entity 'Worldspawn': a curved patch inside an entity that may move is not supported"},
    };
    for (const Case &c : cases) {
        Loaded m(c.text);
        EXPECT_EQ(m.ok, 0) << c.expected;
        // The place is cut off, so these cases hold only the wording;
        // RefusalsNameTheLineAndTheBrush checks the numbers. A message without a place fails here
        // too, because the helper then returns an empty string.
        EXPECT_EQ(sentence_before_place(m.err), c.expected) << m.err << " " << c.text.substr(0, 200);
        // Whatever was read before the fault must be gone from the map: a failed read hands
        // nothing to the caller.
        EXPECT_TRUE(map_is_empty(m.map)) << c.expected;
    }
}

// Among thousands of brushes a refusal names the line of the token where
// the fault was found and, inside a block, its number in the entity from 0
// (as editors write "// brush N"). Each unit box takes 8 lines.
TEST(MapRead, RefusalsNameTheLineAndTheBrush)
{
    const std::string ws = "{\n\"classname\" \"worldspawn\"\n";
    struct Case {
        std::string text;
        std::string expected;
    };
    const std::vector<Case> cases = {
        // 2 header lines, 2,014 boxes on lines 3-16114, the bad block opens on 16115.
        {ws + repeat(unit_box(), 2014) + "{\n( 0 0 0 ) ( 1 0 0 ) }\n}\n",
         "malformed brush in entity 'worldspawn' (brush 2014, line 16116)"},
        // Brushes count again from 0 in each entity: line 1 holds an empty one.
        {"{ }\n{\n\"classname\" \"func_door\"\n" + repeat(unit_box(), 2) + "{\nhello\n}\n}\n",
         "malformed brush in entity 'func_door' (brush 2, line 21)"},
        {ws + unit_box() + patch("hv_patch/bogus") + "}\n",
         "curved patch in entity 'worldspawn': unknown hv_patch collision class (brush 1, line 14)"},
        {"{\n\"classname\"", "key 'classname' has no value (line 2)"},
        {ws + unit_box() + "}\n\n\nx", "expected '{' at entity start, got 'x' (line 14)"},
        {"{ }\n" + entity("x", "\n\"origin\" \"0 0 nan\"\n"), "invalid origin in entity 1 (line 5)"},
    };
    for (const Case &c : cases) {
        Loaded m(c.text);
        EXPECT_EQ(m.ok, 0) << c.expected;
        // The whole message is compared here, place included. A refusal outside a block names only
        // the line, one inside a block names the brush as well.
        EXPECT_EQ(std::string(m.err), c.expected);
    }
}

TEST(MapRead, ErrorBufferIsTruncatedOrAbsent)
{
    const char *text = "x";
    const std::string full = "expected '{' at entity start, got 'x'";
    zvktest::TestCourse world;
    // Left without a value: the check at the end of the test passes only if the refused reads
    // themselves clear the map.
    zvk_map map;
    char err[8];
    // The filler shows which bytes the reader wrote, and would show a terminator that was left
    // out.
    std::memset(err, '#', sizeof err);
    EXPECT_EQ(zvk_course_load(world, text, &map, nullptr, nullptr, err, sizeof err), 0);
    // Eight bytes hold seven characters and the terminator: "expecte".
    EXPECT_EQ(std::string(err), full.substr(0, 7));
    // With a size of 1 there is room for the terminator alone, so the message is empty but still
    // ended.
    char one = '#';
    EXPECT_EQ(zvk_course_load(world, text, &map, nullptr, nullptr, &one, 1), 0);
    EXPECT_EQ(one, '\0');
    // With a size of 0 not even the terminator may be written, although the pointer is valid.
    char untouched = '#';
    EXPECT_EQ(zvk_course_load(world, text, &map, nullptr, nullptr, &untouched, 0), 0);
    EXPECT_EQ(untouched, '#');
    // A null buffer must be left alone even when the size given with it is not 0.
    EXPECT_EQ(zvk_course_load(world, text, &map, nullptr, nullptr, nullptr, 64), 0);
    EXPECT_TRUE(map_is_empty(map));
}

TEST(MapRead, LimitsThemselvesAreAllowed)
{
    // The partner of the refusals above: each limit is inclusive. prism(62) makes the 64 planes a
    // trigger brush may have, and prism(63) shows that 65 are accepted in the world. The bad first
    // number in "nan 5 0" is accepted because only the second number of angles is used, as the
    // yaw.
    struct Case {
        const char *name;
        std::string text;
    } cases[] = {
        {"8192 entities", repeat("{ }\n", 8192)},
        {"512 keys in an entity", "{\n" + keys(512) + "}\n"},
        {"65,536 keys in the file", repeat("{\n" + keys(512) + "}\n", 128)},
        {"131,072 brush blocks", "{\n" + repeat("{ }\n", 131072) + "}\n"},
        {"origin at the limit", entity("x", "\"origin\" \"1000000 -1000000 0\"\n")},
        {"angles with a bad first number", entity("x", "\"angles\" \"nan 5 0\"\n")},
        {"trigger brush of 64 planes", entity("trigger_multiple", prism(62))},
        {"world brush of 65 planes", entity("worldspawn", prism(63))},
    };
    for (const auto &c : cases) {
        Loaded m(c.text);
        EXPECT_EQ(m.ok, 1) << c.name << ": " << m.err;
    }
}

// ----------------------------------------------------------------- reading

// The hash is taken while the text is read: bytes that are read twice (a
// side's texture numbers, a patch only drawn, skipped from its brace) and
// bytes after the last entity count once, as FNV-1a over the text has them.
TEST(MapRead, TextHashCountsEveryByteOnce)
{
    const std::string cases[] = {
        entity("worldspawn", unit_box()),
        entity("worldspawn", patch("textures/drawn_only") + unit_box()),
        entity("worldspawn", unit_box()) + "// a comment after the last entity\n\t ",
        entity("worldspawn", box(0, 0, 0, 64, 64, 8, "hv/floor") + patch("hv_patch/solid")),
    };
    for (const std::string &text : cases) {
        // The FNV-1a start value, 0x811c9dc5 in hexadecimal, which is also the hash of an empty
        // text. The product wraps at 32 bits, as unsigned arithmetic does.
        uint32_t fnv = 2166136261u;
        // Bytes are taken as unsigned char: where char is signed, a byte above 0x7f would be
        // widened with its sign and change the upper bits of the hash.
        for (unsigned char byte : text)
            fnv = (fnv ^ byte) * 16777619u;
        Loaded m(text);
        EXPECT_EQ(m.ok, 1) << m.err;
        EXPECT_EQ(m.map.text_hash, fnv) << text;
    }
}

TEST(MapRead, EmptyTextsAreMapsWithoutEntities)
{
    const char *cases[] = {"", " \t\r\n ", "// only a comment", "// one\r\n// two\n\n"};
    for (const char *c : cases) {
        Loaded m(c);
        EXPECT_EQ(m.ok, 1) << c;
        EXPECT_EQ(m.map.entity_count, 0);
        // Spaces and comments make no entity, yet they still count in the hash.
        EXPECT_EQ(m.map.text_hash, zvk_map_text_hash(c));
        EXPECT_EQ(zvk_world_brush_count(m.world), 0);
    }
}

TEST(MapRead, SmallCourseWithCrlfAndComments)
{
    const std::string text = fixture("course_crlf.map");
    // Makes sure that the fixture still has its CRLF endings. If a checkout had turned them into
    // LF, the comparison at the end of this test would compare a text with itself.
    ASSERT_NE(text.find("\r\n"), std::string::npos);
    Loaded m(text);
    ASSERT_EQ(m.ok, 1) << m.err;
    ASSERT_EQ(m.map.entity_count, 3);
    EXPECT_EQ(m.map.brushes_added, 3);
    EXPECT_EQ(m.map.brushes_refused, 0);
    EXPECT_EQ(m.patches_seen(), 0);

    const zvk_map_entity *world = zvk_map_find_entity(&m.map, "worldspawn");
    ASSERT_NE(world, nullptr);
    // The result points into the map's own array and is no copy, so it can be used only until the
    // map is freed.
    EXPECT_EQ(world, &m.map.entities[0]);
    EXPECT_STREQ(zvk_entity_value(world, "message"), "Crlf Course");
    EXPECT_STREQ(zvk_entity_value(world, "visual_style"), "dusk");
    // Key names are compared with their case, and a key that isn't there gives null.
    EXPECT_EQ(zvk_entity_value(world, "Message"), nullptr);
    EXPECT_EQ(world->key_count, 3);
    // Brushes are numbered through the whole world and not per entity: this entity owns 0 and 1,
    // and the trigger further down owns 2. An entity without brushes has -1 and a count of 0.
    EXPECT_EQ(world->first_brush, 0);
    EXPECT_EQ(world->brush_count, 2);

    const zvk_map_entity *start = zvk_map_find_entity(&m.map, "info_player_start");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->origin[0], -32.5f);
    EXPECT_EQ(start->origin[1], 16.25f);
    EXPECT_EQ(start->origin[2], 24.0f);
    EXPECT_EQ(start->yaw, 90.0f);
    EXPECT_EQ(start->first_brush, -1);
    EXPECT_EQ(start->brush_count, 0);

    const zvk_map_entity *trigger = zvk_map_find_entity(&m.map, "trigger_multiple");
    ASSERT_NE(trigger, nullptr);
    EXPECT_STREQ(zvk_entity_value(trigger, "target"), "cp1");
    EXPECT_EQ(trigger->first_brush, 2);
    EXPECT_EQ(trigger->brush_count, 1);
    EXPECT_EQ(zvk_map_find_entity(&m.map, "Worldspawn"), nullptr);

    // floor: box (-64 -64 -16) to (64 64 0), solid, one slick side
    float mins[3], maxs[3];
    int32_t contents;
    ASSERT_TRUE(zvk_world_brush_get(m.world, 0, mins, maxs, &contents));
    EXPECT_EQ(contents, 1);
    // One slick side is enough to mark the whole brush.
    EXPECT_EQ(m.world->brushes[0].flags, ZVK_SURF_SLICK);
    const float want_min[3] = {-64, -64, -16}, want_max[3] = {64, 64, 0};
    for (int a = 0; a < 3; a++) {
        EXPECT_NEAR(mins[a], want_min[a], 1e-3);
        EXPECT_NEAR(maxs[a], want_max[a], 1e-3);
    }
    // the first stored plane is the -x side through x = -64
    const zvk_plane *planes = nullptr;
    ASSERT_EQ(zvk_world_brush_planes(m.world, 0, &planes), 6);
    EXPECT_EQ(planes[0].normal[0], -1.0f);
    EXPECT_EQ(planes[0].normal[1], 0.0f);
    EXPECT_EQ(planes[0].normal[2], 0.0f);
    // A plane holds the points where normal · p = dist, so the outward side at x = -64 has dist =
    // (-1)(-64) = 64.
    EXPECT_EQ(planes[0].dist, 64.0f);
    ASSERT_TRUE(zvk_world_brush_get(m.world, 2, mins, maxs, &contents));
    EXPECT_EQ(contents, ZVK_CONTENTS_TRIGGER);

    // the same text with LF endings reads into the same world
    std::string lf;
    for (char ch : text)
        if (ch != '\r')
            lf += ch;
    Loaded l(lf);
    ASSERT_EQ(l.ok, 1) << l.err;
    // The counts must agree before the planes are compared as bytes, because the length is taken
    // from one world and used to read both.
    ASSERT_EQ(l.world->brush_count, m.world->brush_count);
    ASSERT_EQ(l.world->plane_count, m.world->plane_count);
    EXPECT_EQ(std::memcmp(l.world->planes, m.world->planes, sizeof(zvk_plane) * (size_t)m.world->plane_count), 0);
    // The geometry is the same but the hash is taken over the raw bytes, so the removed carriage
    // returns change it.
    EXPECT_NE(l.map.text_hash, m.map.text_hash);
}

TEST(MapRead, BrushDefFormWithExponentsAndNegativeZero)
{
    Loaded m(fixture("brushdef.map"));
    ASSERT_EQ(m.ok, 1) << m.err;
    ASSERT_EQ(m.map.brushes_added, 2);
    float mins[3], maxs[3];
    int32_t contents;
    ASSERT_TRUE(zvk_world_brush_get(m.world, 0, mins, maxs, &contents));
    const float a_min[3] = {0, -64, 0}, a_max[3] = {32, 64, 128};
    for (int a = 0; a < 3; a++) {
        EXPECT_NEAR(mins[a], a_min[a], 1e-3);
        EXPECT_NEAR(maxs[a], a_max[a], 1e-3);
    }
    EXPECT_EQ(contents, 1);
    EXPECT_EQ(m.world->brushes[0].flags, 0);

    // sky brush: the no-impact side marks its plane, not the brush
    ASSERT_TRUE(zvk_world_brush_get(m.world, 1, mins, maxs, &contents));
    EXPECT_NEAR(mins[0], 32, 1e-3);
    EXPECT_NEAR(maxs[0], 48, 1e-3);
    EXPECT_EQ(m.world->brushes[1].flags, ZVK_SURF_SKY);
    const zvk_plane *planes = nullptr;
    const int32_t n = zvk_world_brush_planes(m.world, 1, &planes);
    ASSERT_EQ(n, 6);
    // Plane flags are looked up by the plane's number in the world, so the brush's first plane has
    // to be added to the index within the brush.
    const int32_t first = zvk_world_brush_first_plane(m.world, 1);
    for (int32_t i = 0; i < n; i++) {
        // The sides of this box have y normals of -1, 0 or 1, so a threshold of -0.5 picks out the
        // -y side without an exact float comparison.
        const bool minus_y = planes[i].normal[1] < -0.5f;
        EXPECT_EQ(zvk_world_plane_flags(m.world, first + i), minus_y ? ZVK_SURF_NOIMPACT : 0) << i;
    }
    for (int32_t i = 0; i < zvk_world_brush_planes(m.world, 0, &planes); i++)
        EXPECT_EQ(zvk_world_plane_flags(m.world, zvk_world_brush_first_plane(m.world, 0) + i), 0);
}

TEST(MapRead, PatchBlocksOfEveryKind)
{
    Loaded m(fixture("patches.map"));
    ASSERT_EQ(m.ok, 1) << m.err;
    EXPECT_EQ(m.map.entity_count, 2);
    EXPECT_EQ(m.map.brushes_added, 1);
    EXPECT_EQ(m.map.brushes_refused, 1); // the brushDef3 block
    // caulk and patchDef3 are skipped; the slick bump builds, and the patch
    // of the trigger entity becomes its trigger patch whatever its class
    EXPECT_EQ(m.map.patches_skipped, 2);
    EXPECT_EQ(m.map.patches_built, 1);
    EXPECT_EQ(m.map.trigger_patches_built, 1);
    EXPECT_EQ(zvk_world_patch_count(m.world), 1);
    const zvk_patch_set *set = zvk_world_patches(m.world);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->patches[0].patch_class, ZVK_CONTENTS_SOLID);
    EXPECT_EQ(set->patches[0].flags, ZVK_SURF_SLICK);
    // A patch remembers the index of the entity it came from: 0 for the first, and 1 for the
    // trigger entity below.
    EXPECT_EQ(set->patches[0].entity, 0);
    ASSERT_EQ(set->trigger_count, 1);
    EXPECT_EQ(set->triggers[0].entity, 1);
}

TEST(MapRead, PatchGridsAndClassWords)
{
    // The grid cases stay just inside the limits: 129 is the longest side allowed, and 31 x 33
    // makes 1023 points where 33 x 33 would make 1089 and be refused. Class words are matched
    // without regard to case and the modifiers may come in any order. In a trigger entity the
    // class is ignored, which a patch_class of 0 stands for here.
    struct Case {
        const char *name;
        std::string text;
        int32_t patch_class, flags; // of the collision patch; 0 for a trigger patch
    } cases[] = {
        {"3 x 3", entity("worldspawn", patch("hv_patch/solid")), 1, 0},
        {"5 x 3", entity("worldspawn", patch("hv_patch/solid", 5, 3)), 1, 0},
        {"3 x 129", entity("worldspawn", patch("hv_patch/solid", 3, 129)), 1, 0},
        {"31 x 33 = 1023 points", entity("worldspawn", patch("hv_patch/solid", 31, 33)), 1, 0},
        {"header of two numbers", entity("worldspawn", patch("hv_patch/solid", 3, 3, "( 3 3 )")), 1, 0},
        {"class words in capitals", entity("worldspawn", patch("hv_patch/SOLID_Slick")), 1, ZVK_SURF_SLICK},
        {"both modifiers", entity("worldspawn", patch("HV_PATCH/playerclip_nostep_SLICK")), 2,
         ZVK_SURF_SLICK | ZVK_SURF_NOSTEP},
        {"class of a trigger patch does not matter", entity("trigger_multiple", patch("hv_patch/playerclip")), 0, 0},
        {"trigger class in a trigger", entity("trigger_push", patch("hv_patch/trigger")), 0, 0},
        {"func_group", entity("func_group", patch("hv_patch/solid")), 1, 0},
        {"unnamed entity", entity("", patch("hv_patch/solid")), 1, 0},
        {"quake_entities door", entity("worldspawn", "\"quake_entities\" \"1\"\n") + entity("func_door", patch("hv_patch/solid")), 1, 0},
    };
    for (const auto &c : cases) {
        Loaded m(c.text);
        EXPECT_EQ(m.ok, 1) << c.name << ": " << m.err;
        EXPECT_EQ(m.map.patches_skipped, 0) << c.name;
        EXPECT_EQ(m.map.brushes_refused, 0) << c.name;
        const zvk_patch_set *set = zvk_world_patches(m.world);
        ASSERT_NE(set, nullptr) << c.name;
        if (c.patch_class == 0) {
            EXPECT_EQ(m.map.trigger_patches_built, 1) << c.name;
            EXPECT_EQ(set->trigger_count, 1) << c.name;
            EXPECT_EQ(zvk_world_patch_count(m.world), 0) << c.name;
        } else {
            EXPECT_EQ(m.map.patches_built, 1) << c.name;
            ASSERT_EQ(zvk_world_patch_count(m.world), 1) << c.name;
            EXPECT_EQ(set->patches[0].patch_class, c.patch_class) << c.name;
            EXPECT_EQ(set->patches[0].flags, c.flags) << c.name;
            // In each case the patch belongs to the last entity of the text. That is entity 1 for
            // the door, which follows a worldspawn, and entity 0 elsewhere.
            EXPECT_EQ(set->patches[0].entity, m.map.entity_count - 1) << c.name;
        }
    }
}

TEST(MapRead, PatchesWithoutCollisionShaderAreSkipped)
{
    // any words may follow a drawn-only shader: the block is skipped whole
    Loaded m(entity("worldspawn", patch("common/caulk") +
                                      "{\npatchDef2\n{\ntextures/x\n( garbage { nested } )\n}\n}\n" +
                                      "{\npatchDef3\n{\nhv_patch/solid\n( 3 3 0 0 0 0 0 )\n}\n}\n" + unit_box()) +
             entity("func_plat", patch("textures/base/metal")));
    ASSERT_EQ(m.ok, 1) << m.err;
    // The four are the caulk patch, the textures/x block with its nested braces, the patchDef3
    // block and the metal patch in func_plat. patchDef3 is skipped even with an hv_patch shader,
    // and the func_plat patch is not refused because it would build no collision. The box after
    // them shows that skipping ends at the right brace.
    EXPECT_EQ(m.map.patches_skipped, 4);
    EXPECT_EQ(m.map.patches_built, 0);
    EXPECT_EQ(m.map.brushes_added, 1);
    EXPECT_EQ(m.map.brushes_refused, 0);
}

TEST(MapRead, MovingPatchNeedsQuakeEntities)
{
    // The message is compared whole and names no line or brush: the check looks at all entities
    // together once they have been read, so no single token is at fault.
    const char *sentence = "curved patch in entity that may move requires quake_entities 1";
    for (const char *door : {"func_door", "func_button", "func_bobbing", "func_train", "func_rotating"}) {
        SCOPED_TRACE(door);
        const std::string moving = entity(door, patch("hv_patch/solid"));
        // The check runs after the last entity: a worldspawn that comes
        // later still counts, and any worldspawn with exactly "1" will do.
        for (const std::string &world : {entity("worldspawn", "\"quake_entities\" \"0\"\n"),
                                          entity("worldspawn", "\"quake_entities\" \"1 \"\n"),
                                          entity("worldspawn")}) {
            // The same entities in both orders give the same refusal. "1 " with a space after it
            // doesn't count as "1", so the value is compared exactly.
            Loaded before(world + moving), after(moving + world);
            EXPECT_EQ(before.ok, 0);
            EXPECT_STREQ(before.err, sentence);
            EXPECT_STREQ(after.err, sentence);
        }
        // Allowed, the read goes on to the gameplay, which may still ask for
        // more of some movers (a train's path).
        Loaded allowed(moving + entity("worldspawn") + entity("worldspawn", "\"quake_entities\" \"1\"\n"));
        // Only this one refusal is ruled out. The read as a whole may still fail for another
        // reason, so ok isn't checked here; the door further down is read to the end.
        EXPECT_STRNE(allowed.err, sentence);
        // Patches that build nothing to move ask for nothing.
        Loaded drawn(entity("worldspawn") + entity(door, patch("common/caulk")));
        EXPECT_STRNE(drawn.err, sentence);
    }
    Loaded door(entity("worldspawn", "\"quake_entities\" \"1\"\n") + entity("func_door", patch("hv_patch/solid")));
    EXPECT_EQ(door.ok, 1) << door.err;
    EXPECT_EQ(door.map.patches_built, 1);
    Loaded trigger(entity("worldspawn") + entity("trigger_multiple", patch("hv_patch/solid")));
    EXPECT_EQ(trigger.ok, 1) << trigger.err;
    // Patches in static entities ask for nothing either.
    for (const char *still : {"worldspawn", "func_group", "func_static", "func_detail"}) {
        Loaded m(entity(still, patch("hv_patch/solid")));
        EXPECT_EQ(m.ok, 1) << still << ": " << m.err;
    }
}

// More shaders in turn than the reader keeps classified, in a plain entity
// and then in a trigger entity whose classname overrides them all.
TEST(MapRead, ManyShadersInTurnKeepTheirContents)
{
    struct Shader {
        const char *name;
        int32_t contents;
        int32_t flags;
    } shaders[] = {
        {"hv/wall", ZVK_CONTENTS_SOLID, 0},
        {"common/playerclip", ZVK_CONTENTS_PLAYERCLIP, 0},
        {"hv_liquid/water_blue", ZVK_CONTENTS_WATER, 0},
        {"hv_liquid/slime", ZVK_CONTENTS_SLIME, 0},
        {"hv_liquid/lava_hot", ZVK_CONTENTS_LAVA, 0},
        {"hv/ice_floor", ZVK_CONTENTS_SOLID, ZVK_SURF_SLICK},
        {"hv/metal_nostep", ZVK_CONTENTS_SOLID, ZVK_SURF_NOSTEP},
        {"hv_sky/night", ZVK_CONTENTS_SOLID, ZVK_SURF_SKY},
        {"common/hint", ZVK_CONTENTS_TRIGGER, 0},
        {"common/clip_slick", ZVK_CONTENTS_PLAYERCLIP, ZVK_SURF_SLICK},
    };
    const int kinds = static_cast<int>(std::size(shaders));
    // Each kind three times, in an order that keeps evicting the oldest.
    std::string plain, trigger;
    int brushes = 0;
    for (int round = 0; round < 3; round++)
        for (int k = 0; k < kinds; k++) {
            // Since 3 and 10 share no factor, (k * 3 + round) % 10 meets each kind once per round:
            // round 0 takes 0, 3, 6, 9, 2, 5, 8, 1, 4, 7. Boxes are 64 wide and start every 100
            // units, so they don't touch.
            const std::string b = box(brushes * 100.0, 0, 0, brushes * 100.0 + 64, 64, 64, shaders[(k * 3 + round) % kinds].name);
            plain += b;
            trigger += b;
            brushes++;
        }
    Loaded m(entity("worldspawn", plain) + entity("trigger_multiple", trigger));
    ASSERT_TRUE(m.ok) << m.err;
    ASSERT_EQ(zvk_world_brush_count(m.world), 2 * brushes);
    for (int i = 0; i < 2 * brushes; i++) {
        // Turns the brush number back into its shader. With 30 brushes per entity, brush 42 is
        // number 12 of the trigger entity, so k = 2 and round = 1, and (2 * 3 + 1) % 10 = 7 is
        // hv_sky/night. Its contents become trigger, but its sky flag stays.
        const Shader &want = shaders[((i % brushes) % kinds * 3 + (i % brushes) / kinds) % kinds];
        int32_t contents = -1;
        ASSERT_TRUE(zvk_world_brush_get(m.world, i, nullptr, nullptr, &contents));
        EXPECT_EQ(contents, i < brushes ? want.contents : ZVK_CONTENTS_TRIGGER) << "brush " << i << " " << want.name;
        EXPECT_EQ(m.world->brushes[i].flags, want.flags) << "brush " << i << " " << want.name;
    }
}

TEST(MapRead, KeysAndValues)
{
    const std::string long_key(80, 'k'), long_value(300, 'v'), long_class(100, 'c');
    Loaded m("{\n\"}\" \"closing brace as a key\"\n\"a\" }\n\"dup\" \"1\"\n\"dup\" \"2\"\n\"" + long_key + "\" \"" +
             long_value + "\"\n\"classname\" \"" + long_class + "\"\n( [\n\"\" \"\"\n}\n");
    ASSERT_EQ(m.ok, 1) << m.err;
    ASSERT_EQ(m.map.entity_count, 1);
    const zvk_map_entity &e = m.map.entities[0];
    // Duplicates count as keys of their own, and so do the pair "( [" and the pair of two empty
    // strings. Keys stay in the order of the text, which the indices below rely on.
    ASSERT_EQ(e.key_count, 8);
    // Only a bare brace in the place of a key ends the entity. In quotes it is an ordinary key.
    EXPECT_STREQ(e.keys[0].key, "}");
    EXPECT_STREQ(e.keys[0].value, "closing brace as a key");
    EXPECT_STREQ(e.keys[1].key, "a"); // a key directly followed by } takes it as its value
    EXPECT_STREQ(e.keys[1].value, "}");
    // Of two keys with the same name the lookup gives the first; the second can be reached only
    // through the array.
    EXPECT_STREQ(zvk_entity_value(&e, "dup"), "1");
    EXPECT_STREQ(e.keys[3].value, "2");
    // Text that is too long is cut without an error: keys and the classname to 63 characters,
    // values to 255.
    EXPECT_EQ(std::string(e.keys[4].key), std::string(63, 'k'));
    EXPECT_EQ(std::string(e.keys[4].value), std::string(255, 'v'));
    EXPECT_EQ(std::string(e.classname), std::string(63, 'c'));
    EXPECT_STREQ(e.keys[6].key, "(");
    EXPECT_STREQ(e.keys[6].value, "[");
    // An empty value and an absent key differ: the first gives an empty string, the second null.
    ASSERT_NE(zvk_entity_value(&e, ""), nullptr); // an empty quoted key is a key
    EXPECT_STREQ(zvk_entity_value(&e, ""), "");
    EXPECT_EQ(zvk_entity_value(nullptr, "a"), nullptr);
    EXPECT_EQ(zvk_map_find_entity(nullptr, "x"), nullptr);
}

TEST(MapRead, OriginAngleAndAngles)
{
    // Reading stops at the first thing that is no number and the rest stays 0: "4,5 6" gives 4, 0,
    // 0, because the comma ends it. The yaw is the second number of angles, so "10" alone leaves
    // it 0, but it is the first of angle. A fourth number in origin is not looked at, so even nan
    // does no harm there.
    struct Case {
        std::string keys;
        float origin[3];
        float yaw;
    } cases[] = {
        {"\"angles\" \"10 90 0\"", {0, 0, 0}, 90},
        {"\"angles\" \"10\"", {0, 0, 0}, 0},
        {"\"angles\" \"\"", {0, 0, 0}, 0},
        {"\"angle\" \"45\"", {0, 0, 0}, 45},
        {"\"angle\" \"-90.5 junk\"", {0, 0, 0}, -90.5f},
        {"\"angle\" \"east\"", {0, 0, 0}, 0},
        {"\"origin\" \"1 2\"", {1, 2, 0}, 0},
        {"\"origin\" \"16672.000000 -32.5 8\"", {16672, -32.5f, 8}, 0},
        {"\"origin\" \"4,5 6\"", {4, 0, 0}, 0},
        {"\"origin\" \"\"", {0, 0, 0}, 0},
        {"\"origin\" \"1 2 3 nan\"", {1, 2, 3}, 0},
    };
    for (const auto &c : cases) {
        Loaded m(entity("info_player_start", c.keys + "\n"));
        ASSERT_EQ(m.ok, 1) << c.keys << ": " << m.err;
        const zvk_map_entity &e = m.map.entities[0];
        for (int a = 0; a < 3; a++)
            EXPECT_EQ(e.origin[a], c.origin[a]) << c.keys;
        EXPECT_EQ(e.yaw, c.yaw) << c.keys;
    }
}

TEST(MapRead, TextHash)
{
    // 32-bit FNV-1a values worked out with an independent script
    EXPECT_EQ(zvk_map_text_hash(""), 0x811c9dc5u);
    EXPECT_EQ(zvk_map_text_hash("{\n\"classname\" \"worldspawn\"\n}\n"), 0xbc73856bu);
    // With signed bytes 0xe9 and 0xff would be widened to negative numbers and give another value.
    EXPECT_EQ(zvk_map_text_hash("\xe9\xff{}"), 0xb8b11969u); // bytes taken unsigned
    // Null hashes like an empty text, to the same start value as the first check.
    EXPECT_EQ(zvk_map_text_hash(nullptr), 0x811c9dc5u);

    // The texts differ only inside a comment, and that alone must change the hash. Reading the
    // same text twice must not.
    Loaded a("// a\n{\n}\n"), again("// a\n{\n}\n"), b("// b\n{\n}\n");
    ASSERT_EQ(a.ok, 1);
    ASSERT_EQ(b.ok, 1);
    EXPECT_EQ(a.map.text_hash, 0x9bd3d4fcu);
    EXPECT_EQ(again.map.text_hash, a.map.text_hash);
    EXPECT_EQ(b.map.text_hash, 0x2dfe31dbu);
    const std::string text = fixture("course_crlf.map");
    EXPECT_EQ(zvk_map_text_hash(text.c_str()), zvk_map_text_hash(text.c_str()));
}

TEST(MapRead, ClassnameAfterABrushDoesNotReclassifyIt)
{
    Loaded before(entity("trigger_multiple", unit_box()));
    Loaded after("{\n" + unit_box() + "\"classname\" \"trigger_multiple\"\n" + unit_box() + "}\n");
    ASSERT_EQ(before.ok, 1) << before.err;
    ASSERT_EQ(after.ok, 1) << after.err;
    int32_t contents = -1;
    ASSERT_TRUE(zvk_world_brush_get(before.world, 0, nullptr, nullptr, &contents));
    EXPECT_EQ(contents, ZVK_CONTENTS_TRIGGER);
    // The contents are settled when the block is read. The first box came before any classname and
    // stays solid; the second has the same shader but came after it, and becomes a trigger. Both
    // still belong to the one entity.
    ASSERT_TRUE(zvk_world_brush_get(after.world, 0, nullptr, nullptr, &contents));
    EXPECT_EQ(contents, ZVK_CONTENTS_SOLID);
    ASSERT_TRUE(zvk_world_brush_get(after.world, 1, nullptr, nullptr, &contents));
    EXPECT_EQ(contents, ZVK_CONTENTS_TRIGGER);
    EXPECT_EQ(after.map.entities[0].first_brush, 0);
    EXPECT_EQ(after.map.entities[0].brush_count, 2);
}

TEST(MapRead, RefusedBrushesAreCountedNotErrors)
{
    const std::vector<std::string> s = box_side_list(0, 0, 0, 64, 64, 64);
    // The three points lie on one line, so their cross product is zero and the side has no plane.
    // It is dropped, and what is left decides the brush: six good sides still make a box, while
    // three alone don't close.
    const std::string degenerate = side("( 0 0 0 ) ( 32 32 32 ) ( 64 64 64 ) ", "hv/wall");
    struct Case {
        const char *name;
        std::string block;
        int added, refused, planes;
    } cases[] = {
        {"three good sides and a degenerate one", "{\n" + s[0] + s[2] + s[4] + degenerate + "}\n", 0, 1, 0},
        {"a box with a degenerate side", "{\n" + s[0] + degenerate + s[1] + s[2] + s[3] + s[4] + s[5] + "}\n", 1, 0, 6},
        {"empty block", "{\n}\n", 0, 1, 0},
        {"too thin for the world", box(0, 0, 0, 64, 64, 0.05), 0, 1, 0},
        {"not closed: the world finds no corner", "{\n" + s[0] + s[0] + s[0] + s[0] + "}\n", 0, 1, 0},
        {"brushDef3", "{\nbrushDef3\n{\n( 0 0 1 0 ) ( ( 1 0 0 ) ( 0 1 0 ) ) \"x\" 0 0 0\n}\n}\n", 0, 1, 0},
        {"a wedge gets its missing axial bevel",
         "{\n" + s[0] + s[2] + s[3] + s[4] + side("( 64 64 0 ) ( 64 0 0 ) ( 0 0 64 ) ", "hv/wall") + "}\n", 1, 0, 7},
    };
    for (const auto &c : cases) {
        Loaded m(entity("worldspawn", c.block));
        ASSERT_EQ(m.ok, 1) << c.name << ": " << m.err;
        EXPECT_EQ(m.map.brushes_added, c.added) << c.name;
        EXPECT_EQ(m.map.brushes_refused, c.refused) << c.name;
        EXPECT_EQ(zvk_world_brush_count(m.world), c.added) << c.name;
        // Cases that add no brush have 0 here, and there is no brush 0 whose planes could be
        // counted.
        if (c.planes) {
            EXPECT_EQ(zvk_world_brush_planes(m.world, 0, nullptr), c.planes) << c.name;
        }
        // A refused block doesn't count as the entity's first brush, so the index stays -1.
        EXPECT_EQ(m.map.entities[0].first_brush, c.added ? 0 : -1) << c.name;
    }
}

TEST(MapRead, RealMapsCountTheirCornerChecksAsBefore)
{
    // The work of every brush's corner search as the reader counted it before
    // it was made faster (the tree at 26e015e), with what the maps read into:
    // the count decides which maps the corner budget refuses.
    struct Case {
        const char *file;
        double checks;
        int32_t brushes, planes;
    } cases[] = {
        {"xmas-morning-run.pk3dir__xmas-morning-run.map", 1917175.0, 1060, 10203},
        {"openarena-lostlevels-pack__fan.map", 9170.0, 127, 834},
        {"q3maps__ThreeTubes.map", 10000.0, 125, 866},
        {"GtkRadiant__degenerate_winding2.map", 565.0, 7, 45},
        {"GtkRadiant__patch_seam.map", 408.0, 6, 36},
    };
    const std::string folder = std::string(ZVK_SHARED_TESTDATA) + "/maps/";
    // Only the first file is looked for. Without it the whole test is skipped, but once it is
    // there the other files must be there too, because an empty text fails below.
    std::ifstream probe(folder + cases[0].file);
    if (!probe)
        GTEST_SKIP() << "no shared course files at " << folder << " (set ZVK_SHARED_TESTDATA)";
    for (const Case &c : cases) {
        const std::string text = read_file(folder + c.file);
        ASSERT_FALSE(text.empty()) << c.file;
        Loaded m(text);
        ASSERT_EQ(m.ok, 1) << c.file << ": " << m.err;
        // The count is a double but holds whole numbers far below 2^53, where doubles are exact,
        // so it can be compared for equality.
        EXPECT_EQ(zvk_world_corner_checks(m.world), c.checks) << c.file;
        EXPECT_EQ(zvk_world_brush_count(m.world), c.brushes) << c.file;
        EXPECT_EQ(m.world->plane_count, c.planes) << c.file;
    }
}

// A brush keeps its first 256 sides; the ones after them are read and
// dropped without taking the place of a kept one, in the world's planes or
// in the faces. A roof at half height with a shader of its own shows which
// sides the brush was built from.
TEST(MapRead, SidesPastTheLastKeptOneAreDropped)
{
    const std::vector<std::string> s = box_side_list(0, 0, 0, 64, 64, 64);
    const std::string roof = side(pt(0, 0, 32) + pt(0, 64, 32) + pt(64, 0, 32), "hv/roof");
    // Goes round the six box sides again and again, so any count from 6 up holds a closed box. 256
    // sides are 42 full rounds and four more.
    auto box_sides = [&](int count) {
        std::string sides;
        for (int i = 0; i < count; i++)
            sides += s[static_cast<size_t>(i % 6)];
        return sides;
    };
    // The roof counts only among the first 256 sides. After 255 box sides it takes the last place
    // and the two behind it are dropped; after 256 it is dropped itself. With the roof first, 255
    // of the 257 box sides are kept.
    struct Case {
        const char *name;
        std::string block;
        bool roof_kept;
    } cases[] = {
        {"the roof as the 257th side", "{\n" + box_sides(256) + roof + "}\n", false},
        {"the roof as the 258th side", "{\n" + box_sides(257) + roof + "}\n", false},
        {"the roof as the 256th side", "{\n" + box_sides(255) + roof + box_sides(2) + "}\n", true},
        {"the roof first", "{\n" + roof + box_sides(257) + "}\n", true},
    };
    for (const Case &c : cases) {
        TestCourse world;
        zvk_map map{};
        zvk_face_mesh mesh;
        zvk_mesh_init(&mesh);
        char err[256] = {0};
        const std::string text = entity("worldspawn", c.block);
        ASSERT_EQ(zvk_course_load(world, text.c_str(), &map, &mesh, nullptr, err, sizeof err), 1)
            << c.name << ": " << err;
        EXPECT_EQ(map.brushes_added, 1) << c.name;
        // Repeated sides aren't merged: each kept one has its own plane, so the count is 256 in
        // all four cases.
        EXPECT_EQ(zvk_world_brush_planes(world, 0, nullptr), 256) << c.name;
        float mins[3], maxs[3];
        int32_t contents;
        EXPECT_EQ(zvk_world_brush_get(world, 0, mins, maxs, &contents), 1) << c.name;
        EXPECT_EQ(mins[2], 0.0f) << c.name;
        // The half-height plane at z = 32 cuts the box lower than its own top at 64, so the height
        // of the brush tells whether the roof was kept.
        EXPECT_EQ(maxs[2], c.roof_kept ? 32.0f : 64.0f) << c.name;
        // The mesh has to agree with the world. A shader is listed only if one of its faces was
        // built, so finding the roof's shader shows that the faces were made from the same kept
        // sides.
        bool roof_drawn = false;
        for (int32_t i = 0; i < mesh.material_count; i++)
            roof_drawn |= std::strcmp(mesh.materials[i].shader, "hv/roof") == 0;
        EXPECT_EQ(roof_drawn, c.roof_kept) << c.name;
        zvk_mesh_free(&mesh);
        zvk_map_free(&map);
    }
}

TEST(MapRead, CornerBudgetStopsTheBrushAfterTheOneThatCrossesIt)
{
    // Every 256-plane brush costs the same; find that cost in a world of its own.
    const std::string brush = prism(254);
    Loaded one(entity("worldspawn", brush));
    ASSERT_EQ(one.ok, 1) << one.err;
    ASSERT_EQ(one.map.brushes_added, 1);
    const double cost = zvk_world_corner_checks(one.world);
    ASSERT_GT(cost, 0.0);
    // The cast rounds down. If a brush cost 100,000,000 checks, fit would be 2: two brushes make
    // 200,000,000 and are within the budget, the third passes it and is still added, and the
    // fourth, number 3 = fit + 1, is refused.
    const int fit = static_cast<int>(256000000.0 / cost); // brushes added with the budget not yet passed
    // Three more than fit: the one that passes the budget, the one that is refused, and one that
    // is never reached.
    Loaded many(entity("worldspawn", repeat(brush, fit + 3)));
    EXPECT_EQ(many.ok, 0);
    // Found at the closing brace of the brush after it: 2 header lines, 258 lines a brush.
    EXPECT_EQ(std::string(many.err), "brushes too complex: more than 256000000 corner checks (many-sided brushes cost n^4) (brush " +
                                         std::to_string(fit + 1) + ", line " + std::to_string(2 + (fit + 2) * 258) + ")");
    // the brush that crossed the budget was still added, the next one failed
    EXPECT_EQ(zvk_world_brush_count(many.world), fit + 1);
}

// ---------------------------------------------------------- classification

TEST(MapShader, ClassificationWords)
{
    // Contents are 1 solid, 2 playerclip, 4 trigger, 16 water, 32 slime, 64 lava and 0 for no
    // collision. Later rules override earlier ones: clip, then trigger words and rail, then
    // liquids, then the entity's classname. Flags are bits that add up, 1 slick, 2 nostep, 4 sky
    // and 8 no impact, so a name with sky, noimpact and ice has 4 + 8 + 1 = 13. The classname
    // changes only the contents.
    struct Case {
        const char *shader;
        const char *classname;
        int32_t contents, flags;
    } cases[] = {
        {"hv/wall", "", 1, 0},
        {"", "", 1, 0},
        {"common/clip", "", 2, 0},
        {"common/PLAYERCLIP", "", 2, 0},
        {"common/trigger", "", 4, 0},
        {"common/hint", "", 4, 0},
        {"common/skip", "", 4, 0},
        {"common/hintclip", "", 4, 0},     // trigger words come after clip
        {"rail/steel", "", 0, 0},
        {"hv/marker_red", "", 0, 0},
        {"rail/clip", "", 0, 0},           // rail comes after clip
        {"hv/slick_floor", "", 1, 1},
        {"hv/ICE", "", 1, 1},
        {"hv/office", "", 1, 1},           // "ice" anywhere in the name
        {"hv/nostep_metal", "", 1, 2},
        {"hv/slick_nostep", "", 1, 3},
        {"hv_liquid/water", "", 16, 0},
        {"HV_Liquid/Slime_green", "", 32, 0},
        {"hv_liquid/lava", "", 64, 0},
        {"hv_liquid/water_clip", "", 16, 0}, // liquids come after clip
        {"hv_liquid/lava_rail", "", 64, 0},  // and after rail
        {"hv_sky/night", "", 1, 4},
        {"hv_noimpact/glass", "", 1, 8},
        {"hv_sky_hv_noimpact_ice", "", 1, 13},
        {"hv/wall", "trigger_multiple", 4, 0},
        {"hv_liquid/water", "TRIGGER_push", 4, 0},  // the entity decides last
        {"rail/steel", "my_trigger", 4, 0},
        {"hv/slick", "trigger_once", 4, 1},
        {"hv/wall", "func_door", 1, 0},
        {"hv/wall", "trigg\xc9r", 1, 0},
        {"hv/\xc9\xc7\xc5", "", 1, 0},             // 8-bit letters match no word
    };
    for (const auto &c : cases) {
        // Both start at -1, a value no case expects, so an output that was never written would
        // show.
        int32_t contents = -1, flags = -1;
        zvk_shader_classify(c.shader, c.classname, &contents, &flags);
        EXPECT_EQ(contents, c.contents) << c.shader << " in " << c.classname;
        EXPECT_EQ(flags, c.flags) << c.shader << " in " << c.classname;
    }
    // Names of any length, the words anywhere in them, even overlapping or
    // cut short at the name's end.
    const std::string pad(300, 'x');
    // A search for several words at once could go wrong here. "hhv_liquid" begins the word twice,
    // "slicskip" leaves slick halfway and goes on to skip, and "hv_noimpac" ends one letter early.
    // "hv_liquidwater" has no slash and matches no liquid, so it stays solid.
    const struct {
        std::string shader;
        int32_t contents, flags;
    } long_cases[] = {
        {pad + "/HV_LIQUID/Lava_hv_Sky", 64, 4},
        {pad + "/hv_noimpact_clip", 2, 8},
        {pad + "/hv_liquidwater", 1, 0},
        {"hhv_liquid/slimee", 32, 0},
        {"slicskip", 4, 0},
        {"hv_noimpac", 1, 0},
        {"Clip" + pad, 2, 0},
    };
    for (const auto &c : long_cases) {
        int32_t contents = -1, flags = -1;
        zvk_shader_classify(c.shader.c_str(), "", &contents, &flags);
        EXPECT_EQ(contents, c.contents) << c.shader.substr(0, 40);
        EXPECT_EQ(flags, c.flags) << c.shader.substr(0, 40);
    }
}

TEST(MapShader, WorldReceivesContentsOfTheFirstStoredSideAndAllFlags)
{
    std::vector<std::string> s = box_side_list(0, 0, 0, 64, 64, 64);
    // Gives side i of the same box with another shader. The plane is unchanged, so a case differs
    // from the plain box only in names.
    auto with = [&](int i, const std::string &shader) {
        std::vector<std::string> t = box_side_list(0, 0, 0, 64, 64, 64, shader);
        return t[static_cast<size_t>(i)];
    };
    const std::string degenerate_trigger = side("( 0 0 0 ) ( 32 32 32 ) ( 64 64 64 ) ", "common/trigger");
    // Contents come from the first side that has a plane, so a degenerate trigger side in front
    // doesn't decide them. Flags are gathered from all sides, even from a dropped one: ice 1, sky
    // 4 and nostep 2 make 7. No impact is left out of them because it belongs to the single plane.
    struct Case {
        const char *name;
        std::string block;
        const char *classname;
        int32_t contents, flags;
    } cases[] = {
        {"plain", "{\n" + s[0] + s[1] + s[2] + s[3] + s[4] + s[5] + "}\n", "worldspawn", 1, 0},
        {"first side clip", "{\n" + with(0, "common/clip") + s[1] + s[2] + s[3] + s[4] + s[5] + "}\n", "worldspawn", 2, 0},
        {"later side clip", "{\n" + s[0] + with(1, "common/clip") + s[2] + s[3] + s[4] + s[5] + "}\n", "worldspawn", 1, 0},
        {"dropped first side does not decide", "{\n" + degenerate_trigger + s[0] + s[1] + s[2] + s[3] + s[4] + s[5] + "}\n",
         "worldspawn", 1, 0},
        {"flags of every side", "{\n" + s[0] + with(1, "hv/ice") + s[2] + with(3, "hv_sky/x") + s[4] + with(5, "hv/nostep") + "}\n",
         "worldspawn", 1, 7},
        {"flags of a dropped side count",
         "{\n" + s[0] + side("( 0 0 0 ) ( 32 32 32 ) ( 64 64 64 ) ", "hv/slick") + s[1] + s[2] + s[3] + s[4] + s[5] + "}\n",
         "worldspawn", 1, 1},
        {"no impact stays off the brush", "{\n" + s[0] + with(1, "hv_noimpact/x") + s[2] + s[3] + s[4] + s[5] + "}\n",
         "worldspawn", 1, 0},
        {"water", box(0, 0, 0, 64, 64, 64, "hv_liquid/water"), "worldspawn", 16, 0},
        {"rail", box(0, 0, 0, 64, 64, 64, "rail/steel"), "func_group", 0, 0},
        {"trigger entity", box(0, 0, 0, 64, 64, 64, "hv/slick"), "trigger_hurt", 4, 1},
    };
    for (const auto &c : cases) {
        Loaded m(entity(c.classname, c.block));
        ASSERT_EQ(m.ok, 1) << c.name << ": " << m.err;
        ASSERT_EQ(m.map.brushes_added, 1) << c.name;
        EXPECT_EQ(m.world->brushes[0].contents, c.contents) << c.name;
        EXPECT_EQ(m.world->brushes[0].flags, c.flags) << c.name;
    }
}

// The reader keeps the last few shaders' classes; each brush must still get
// its own shader's class as the plain classification gives it. Names that
// begin alike, more of them than are kept (so kept ones give way to names
// longer and shorter than themselves) and names coming back after others.
TEST(MapShader, KeptClassesTellApartNamesThatBeginAlike)
{
    const std::vector<std::string> shaders = {
        "hv/wall", "hv/wallclip", "hv/wall", "hv/wall_slick", "hv/wallclip", "hv/w", "hv/wal", "hv/walls",
        "common/clip", "common/cli", "hv/wall_nostep", "hv_liquid/water", "hv_liquid/wate", "hv/w",
        "hv/wall_slick_nostep_and_a_long_tail_past_the_others", "hv/wall", "hv/wallclip", "hv/wall_slick",
        "common/trigger", "hv/wall",
    };
    std::string body;
    // The boxes stand 128 apart and are 64 wide, one for each name, so brush b carries shader b.
    for (size_t b = 0; b < shaders.size(); b++)
        body += box(128.0 * static_cast<double>(b), 0, 0, 128.0 * static_cast<double>(b) + 64, 64, 64, shaders[b]);
    Loaded m(entity("worldspawn", body));
    ASSERT_EQ(m.ok, 1) << m.err;
    // All boxes must have been added, or the brush numbers below would no longer match the names.
    ASSERT_EQ(m.map.brushes_added, static_cast<int32_t>(shaders.size()));
    for (size_t b = 0; b < shaders.size(); b++) {
        int32_t contents = -1, flags = -1;
        // The expected class comes from a direct call with the full name, so a kept class handed
        // to a similar name, such as hv/wall for hv/wallclip, would differ.
        zvk_shader_classify(shaders[b].c_str(), "worldspawn", &contents, &flags);
        EXPECT_EQ(m.world->brushes[b].contents, contents) << "brush " << b << ", " << shaders[b];
        EXPECT_EQ(m.world->brushes[b].flags, flags) << "brush " << b << ", " << shaders[b];
    }
}

// -------------------------------------------------------------- robustness

TEST(MapRead, BadInputNeverCrashes)
{
    const std::string course = fixture("course_crlf.map") + fixture("patches.map") + fixture("brushdef.map");
    // These texts aim at places where a reader could run past its buffers or recurse too deeply:
    // words of 100,000 characters, numbers of thousands of digits, the same number of open braces,
    // blocks nested thousands deep, and texts that end inside a quote, a comment or a header.
    std::vector<std::string> texts = {
        entity("info_player_start", "\"origin\" \"10000000 0 0\"\n"),
        "{\n" + keys(600) + "}\n",
        "{ \"classname\" \"worldspawn }\n",
        "{ \"classname",
        "{\n\"classname\" \"worldspawn\"\n{\npatchDef2\n{\nhv_patch/solid\n( 3 3 0 0 0\n}\n}\n}\n",
        "{\n\"classname\" \"worldspawn\"\n{\npatchDef2\n{\nhv_patch/solid\n( 129 129 )\n}\n}\n}\n",
        std::string(100000, 'w'),
        "{ \"" + std::string(100000, 'v') + "\" }",
        "{ \"k\" \"" + std::string(100000, 'v') + "\" }",
        "{ \"classname\" \"" + std::string(5000, 't') + "trigger\" " + unit_box() + "}",
        "{ { ( " + std::string(5000, '9') + " 0 0 ) ( 0 0 0 ) ( 0 0 0 ) x 0 0 0 1 1 } }",
        "{ { " + pt(0, 0, 0) + pt(0, 1, 0) + pt(0, 0, 1) + std::string(3000, 's') + " 0 0 0 1 1 } }",
        "{ \"angle\" \"" + std::string(511, '9') + "\" }",
        std::string(100000, '{'),
        "{ " + std::string(100000, '{'),
        std::string(1000, '}'),
        repeat("{ { patchDef2 { ", 5000),
        repeat("( ", 100000),
        "{ { brushDef { brushDef { " + repeat(pt(0, 0, 0), 1000) + "} } } }",
        "{ { patchDef3 { ",
        "{ { brushDef3 ",
        "\"",
        "/",
        "{ //",
        "{ \"a\" \"b\" } {",
    };
    // every truncation of real-looking text
    for (size_t n = 0; n < course.size(); n += 7)
        texts.push_back(course.substr(0, n));
    // random token soup
    const char *pieces[] = {"{", "}", "(", ")", "[", "]", "\"", "patchDef2", "patchDef3", "brushDef", "brushDef3",
                            "hv_patch/solid", "hv_patch/trigger", "\"classname\"", "\"trigger_multiple\"",
                            "\"origin\"", "\"angles\"", "3", "-1e31", "0.5", "nan", "//", "\n", " ", "x"};
    // The seed is fixed and the standard defines the output of mt19937. The remainder is used in
    // place of a standard distribution, whose results differ between libraries, so a failing text
    // comes back on each run.
    std::mt19937 rng(7);
    for (int i = 0; i < 3000; i++) {
        std::string s;
        const int n = 1 + static_cast<int>(rng() % 60);
        for (int k = 0; k < n; k++) {
            s += pieces[rng() % std::size(pieces)];
            s += ' ';
        }
        texts.push_back(s);
    }
    for (const std::string &t : texts) {
        Loaded m(t);
        // Either outcome is accepted, but each has its rules. Success leaves the message empty and
        // counts exactly the brushes in the world; a refusal gives a reason that fits the buffer,
        // and an empty map.
        if (m.ok) {
            EXPECT_EQ(m.err[0], '\0');
            EXPECT_GE(m.map.entity_count, 0);
            EXPECT_EQ(m.map.brushes_added, zvk_world_brush_count(m.world));
        } else {
            EXPECT_NE(m.err[0], '\0') << t.substr(0, 120);
            EXPECT_LT(std::strlen(m.err), sizeof m.err);
            EXPECT_TRUE(map_is_empty(m.map));
        }
    }
}

TEST(MapRead, TextEndsAtAZeroByte)
{
    const std::string course = fixture("course_crlf.map");
    // The cuts fall at the start, inside the first entity, before a key, before a point of a brush
    // and close to the end. Both searched strings must be in the fixture, because a failed find
    // would give a position past the end and insert would throw.
    for (size_t cut : {size_t(0), size_t(5), course.find("\"origin\""), course.find("( 64 -64 0 )"), course.size() - 3}) {
        std::string with_nul = course;
        with_nul.insert(cut, 1, '\0');
        with_nul += "trailing junk { { {";
        // The text with the zero byte must read just like the text cut at that place, including
        // the same refusal when the cut leaves an entity open. The junk behind the zero would
        // change the result if it were read.
        Loaded a(with_nul.c_str()), b(course.substr(0, cut));
        EXPECT_EQ(a.ok, b.ok) << cut;
        EXPECT_STREQ(a.err, b.err) << cut;
        EXPECT_EQ(a.map.entity_count, b.map.entity_count) << cut;
        EXPECT_EQ(a.map.text_hash, b.map.text_hash) << cut;
        EXPECT_EQ(zvk_world_brush_count(a.world), zvk_world_brush_count(b.world)) << cut;
    }
}

TEST(MapRead, NullArguments)
{
    zvk_map map;
    // Filled with a pattern, so the check below can tell that the map is cleared even when the
    // world is null and nothing is read.
    std::memset(&map, 0x5a, sizeof map);
    char err[128];
    EXPECT_EQ(zvk_course_load(nullptr, "{ }", &map, nullptr, nullptr, err, sizeof err), 0);
    EXPECT_NE(err[0], '\0');
    EXPECT_TRUE(map_is_empty(map));
    zvktest::TestCourse world;
    // A map to read into is required, whereas a null text counts as an empty one and succeeds
    // without entities.
    EXPECT_EQ(zvk_course_load(world, "{ }", nullptr, nullptr, nullptr, err, sizeof err), 0);
    EXPECT_EQ(zvk_course_load(world, nullptr, &map, nullptr, nullptr, err, sizeof err), 1);
    EXPECT_EQ(map.entity_count, 0);
    zvk_map_free(&map);
    zvk_map_free(nullptr);
}

// ------------------------------------------------------------------ locale

std::string fractional_course()
{
    std::string s = "{\n\"classname\" \"worldspawn\"\n";
    // Coordinates such as -3.1 and 7.3 have no exact binary form, and most have decimals, so a
    // reader that stopped at the dot would give other planes.
    s += box(-10.5, -3.1, 0.125, 20.75, 7.3, 16.0625);
    s += "{\nbrushDef\n{\n";
    for (const std::string &l : box_side_list(30.2, 1.7, -4.45, 31.9, 9.01, 2.5)) {
        // Keeps the three points and cuts off the shader and its numbers. rfind goes to the
        // bracket that opens the last point, find goes from there to the one that closes it, and +
        // 2 takes in that bracket and the space after it.
        std::string points = l.substr(0, l.find(')', l.rfind("( ")) + 2);
        // The matrix adds number forms that the points don't have: an exponent in -1.5e-3 and a
        // negative zero without decimals.
        s += points + "( ( 0.0078125 -1.5e-3 0.5 ) ( -0 0.0078125 3.3 ) ) hv/wall 0 0 0\n";
    }
    s += "}\n}\n}\n";
    s += "{\n\"classname\" \"info_player_start\"\n\"origin\" \"12.5 -7.75 3.1\"\n\"angles\" \"0 33.3 0\"\n}\n";
    s += "{\n\"classname\" \"target_position\"\n\"origin\" \"0.1 0.2 0.3\"\n\"angle\" \"-0.7\"\n}\n";
    return s;
}

TEST(MapRead, DecimalCommaLocaleReadsTheSameWorld)
{
    // Built before the locale changes, because num() would write commas under a German one. Both
    // reads must get the same bytes, so that only the reading can differ.
    const std::string text = fractional_course();
    Loaded c(text);
    ASSERT_EQ(c.ok, 1) << c.err;
    ASSERT_EQ(c.map.brushes_added, 2);
    // Checks that the first read is right by itself; two reads that were wrong in the same way
    // would otherwise pass the comparison below.
    EXPECT_EQ(c.map.entities[1].origin[0], 12.5f);
    EXPECT_EQ(c.map.entities[1].origin[2], 3.1f);
    EXPECT_EQ(c.map.entities[1].yaw, 33.3f);

    NumericLocale de("de_DE.UTF-8");
    if (!de.active)
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed (scripts/setup generates it)";
    // Makes sure that the comma is really in force. Without it the second read would only repeat
    // the first.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    Loaded d(text);
    ASSERT_EQ(d.ok, 1) << d.err;
    ASSERT_EQ(d.map.entity_count, c.map.entity_count);
    for (int32_t i = 0; i < c.map.entity_count; i++) {
        const zvk_map_entity &a = c.map.entities[i], &b = d.map.entities[i];
        // Compared as bytes, which is stricter than ==: even a zero with the other sign would
        // show.
        EXPECT_EQ(std::memcmp(a.origin, b.origin, sizeof a.origin), 0) << i;
        EXPECT_EQ(std::memcmp(&a.yaw, &b.yaw, sizeof a.yaw), 0) << i;
    }
    // Equal counts come first because the byte comparisons take their length from the first world
    // and read as much from the second.
    ASSERT_EQ(d.world->brush_count, c.world->brush_count);
    ASSERT_EQ(d.world->plane_count, c.world->plane_count);
    EXPECT_EQ(std::memcmp(d.world->brushes, c.world->brushes, sizeof(zvk_brush) * (size_t)c.world->brush_count), 0);
    EXPECT_EQ(std::memcmp(d.world->planes, c.world->planes, sizeof(zvk_plane) * (size_t)c.world->plane_count), 0);
}

} // namespace
