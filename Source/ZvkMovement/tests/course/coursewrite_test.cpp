// The course map writer: exact text, brushes as the map reader sees them,
// the tower ring, the "// hvdoc" block read back, and locale independence.
#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

extern "C" {
#include "course/coursetext.h"
#include "collision/world_internal.h"
#include "test_support.h"
}

namespace {

// Writes course documents out as map text and checks that text in three ways: literally, through
// the map loader, and through the reader of its own document block. Course and Place fill a
// document, Write turns it into a string, and Load reads that string into a world and an entity
// list. BrushLines and ShaderOf pick the text apart when only plane lines and shaders matter. Many
// expectations use bare catalogue indices and a fixed order of sides in a brush, so a change to
// either shows up in several tests at once.
zvk_piece Piece(int32_t kind, float p0, float p1, float p2, float p3, float p4, float p5, float p6 = 0,
                float p7 = 0)
{
    return zvk_piece{kind, p0, p1, p2, p3, p4, p5, p6, p7};
}

// Pieces go in through zvk_course_doc_add_piece, so its checks on kind and capacity apply. A test
// that needs an invalid piece has to write it into the array itself.
std::unique_ptr<zvk_course_doc> Course(const char *name, const std::vector<zvk_piece> &pieces, int32_t theme = 0,
                                   int32_t palette = 0)
{
    auto course = std::make_unique<zvk_course_doc>();
    zvk_course_doc_init(course.get(), name);
    // Set after init, which resets both to 0.
    course->theme = theme;
    course->palette = palette;
    for (const zvk_piece &p : pieces)
        EXPECT_EQ(zvk_course_doc_add_piece(course.get(), &p), 1);
    return course;
}

// Returns nothing so that ASSERT can be used. A failed ASSERT leaves this helper only; the calling
// test runs on with the failure recorded.
void Place(zvk_course_doc &course, int entry, float x, float y, float z, int turns)
{
    const float pos[3] = {x, y, z};
    ASSERT_GT(zvk_course_doc_place(&course, entry, pos, turns), 0);
}

// The writer hands over a heap string that the caller must free; it is copied and released here. A
// null result records a failure and becomes an empty string, so the checks after it fail normally
// instead of crashing.
std::string Write(const zvk_course_doc &course)
{
    char *text = zvk_course_doc_write_map(&course);
    EXPECT_NE(text, nullptr);
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

// A map read into its own course.
struct Loaded {
    zvktest::TestCourse world;
    zvk_map map{};
    std::string error;
    bool ok = false;
    // Runs before the members are destroyed. It works after a failed load too, because the map is
    // zeroed at the start and a refused load leaves it empty.
    ~Loaded() { zvk_map_free(&map); }
};

// Returned by pointer so that the map has a single owner: a copied Loaded would free the same map
// twice.
std::unique_ptr<Loaded> Load(const std::string &text)
{
    auto loaded = std::make_unique<Loaded>();
    char err[256] = {0};
    loaded->ok = zvk_course_load(loaded->world, text.c_str(), &loaded->map, nullptr, nullptr, err, sizeof err) == 1;
    // The message buffer is local to this function, so its text is copied into the result.
    loaded->error = err;
    return loaded;
}

// The plane lines of every brush block in the text, in file order.
std::vector<std::vector<std::string>> BrushLines(const std::string &text)
{
    // A brush is a run of neighbouring lines that start with "( ". The first other line, such as a
    // closing brace, ends it, and the next plane line opens a new one. The document block does not
    // interfere, because its lines start with "//".
    std::vector<std::vector<std::string>> brushes;
    std::istringstream in(text);
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        // Searching backwards from position 0 can match at the start of the line only, which makes
        // this a prefix test.
        if (line.rfind("( ", 0) == 0) {
            if (!inside)
                brushes.emplace_back();
            inside = true;
            brushes.back().push_back(line);
        } else {
            inside = false;
        }
    }
    return brushes;
}

std::string ShaderOf(const std::string &plane_line)
{
    // "( x y z ) ( x y z ) ( x y z ) shader 0 0 0 1 1"
    std::string rest = plane_line.substr(plane_line.rfind(") ") + 2);
    // What follows the last ") " starts with the shader, so "base/floor 0 0 0 1 1" is cut at its
    // first space to "base/floor".
    return rest.substr(0, rest.find(' '));
}

// Counts places in the text and not brushes: a tower of six sides names its shader six times, so
// callers multiply by 6.
int Occurrences(const std::string &text, const std::string &word)
{
    int n = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        n++;
    return n;
}

// ---------------------------------------------------------------- numbers

std::string CFormat(float value)
{
    // The reference for the writer's own formatter. snprintf follows LC_NUMERIC, so the comparison
    // is valid only while that is "C".
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

std::string OwnFormat(float value)
{
    char buffer[ZVK_FORMAT_G_SIZE];
    // The returned length leaves out the terminator, which is what the strlen comparison pins
    // down.
    int n = zvk_format_g(buffer, value);
    EXPECT_EQ(n, static_cast<int>(std::strlen(buffer)));
    return buffer;
}

TEST(CourseNumbers, FormatMatchesTheCLibrarysG)
{
    // Copied into a string at once, because a later setlocale call may overwrite the text behind
    // the returned pointer.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "C");
    // Chosen for the edges of "%g". At six digits 999999.5 rounds up to 1e+06. 100000.5 and
    // 100001.5 are exact ties that go to the even neighbour, 100000 and 100002. 0.0001 stays in
    // plain form while 0.00001 becomes 1e-05, and -0 keeps its sign.
    const float specials[] = {0.0f,       -0.0f,     1.0f,        -1.0f,      0.5f,       100000.0f,  999999.0f,
                              1000000.0f, 999999.5f, 100000.5f,   100001.5f,  0.0001f,    0.00001f,   -5.24537e-05f,
                              1e-45f,     FLT_MIN,   FLT_MAX,     -FLT_MAX,   1509.625f,  -1451.4141f, 123456.5f,
                              2.5e-5f,    9.999995f, 0.00099999f, 16777216.0f, 1e30f,     INFINITY,   -INFINITY,
                              NAN};
    for (float v : specials)
        EXPECT_EQ(OwnFormat(v), CFormat(v)) << std::hexfloat << v;

    // A fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 random(20240611);
    for (int i = 0; i < 300000; i++) {
        // Random bits instead of random numbers reach tiny, huge and denormal floats equally well.
        // They are copied over with memcpy because reading an integer through a float pointer is
        // undefined.
        uint32_t bits = random();
        float v;
        std::memcpy(&v, &bits, sizeof v);
        // NaNs are left to the one in the list above; how a NaN with a sign is printed is up to
        // the C library.
        if (std::isnan(v))
            continue;
        EXPECT_EQ(OwnFormat(v), CFormat(v)) << std::hexfloat << v;
        // Ends the loop at the first mismatch; a broken formatter would otherwise log up to 300000
        // failures.
        if (OwnFormat(v) != CFormat(v))
            break;
    }
    // Values courses are made of: grid positions, halves and sixteenths, and
    // ties at the sixth digit.
    for (int i = -200000; i <= 200000; i += 7) {
        for (float v : {i / 16.0f, i * 8.0f + 0.5f, i / 1000.0f})
            EXPECT_EQ(OwnFormat(v), CFormat(v)) << v;
    }
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(CourseNumbers, TextBufferGrowsAndFailsOnUnknownConversions)
{
    zvk_text text;
    ASSERT_EQ(zvk_text_init(&text), 1);
    // The loop must outgrow this starting size for the growth to be exercised; 3000 rows of over
    // ten characters come to more than 30000.
    EXPECT_EQ(text.capacity, static_cast<std::size_t>(ZVK_TEXT_START_CAPACITY));
    std::string expected;
    for (int i = 0; i < 3000; i++) {
        // One row uses the conversions shown to work: %s, %d, %u, %g and the escaped percent sign.
        zvk_text_printf(&text, "%s %d %u %g %%\n", "row", -i, static_cast<unsigned>(i), i / 4.0);
        char row[96];
        std::snprintf(row, sizeof row, "row %d %u %g %%\n", -i, static_cast<unsigned>(i), i / 4.0);
        expected += row;
    }
    EXPECT_EQ(text.length, expected.size());
    // The buffer must keep one byte more than the text, for the terminator that finishing needs.
    EXPECT_GE(text.capacity, text.length + 1);
    // The capacity stays a multiple of the starting size however far the buffer has grown.
    EXPECT_EQ(text.capacity % ZVK_TEXT_START_CAPACITY, 0u);
    // Finishing hands the buffer to the caller, who frees it with free.
    char *done = zvk_text_finish(&text);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(std::string(done), expected);
    std::free(done);

    // An unsupported letter, a lone percent sign at the end, and a precision each mark the buffer
    // as failed.
    for (const char *bad : {"%x", "tail %", "%.3g"}) {
        ASSERT_EQ(zvk_text_init(&text), 1);
        zvk_text_printf(&text, bad, 1);
        EXPECT_EQ(text.failed, 1) << bad;
        // A failure sticks: a valid write afterwards does not clear it, and finishing gives null
        // instead of half a text.
        zvk_text_printf(&text, "more");
        EXPECT_EQ(zvk_text_finish(&text), nullptr) << bad;
    }
}

// --------------------------------------------------------------- exact text

TEST(CourseWrite, OneFloorWritesExactlyThisText)
{
    auto course = Course("e0", {});
    // Entry 0 is the 1024 floor, with its top at 0 and its underside 64 lower.
    Place(*course, 0, 0, 0, 0, 0);
    // The comment lines hold the document and the braces hold the map made from it. The sides of a
    // box come in a fixed order: top, bottom, +x, -x, +y, -y. Later tests pick sides by that
    // index.
    const std::string expected = "// e0 -- halvorinth course, editable in game\n"
                                 "// hvdoc 3 e0 0 0\n"
                                 "// piece floor -512 -512 0 512 512 0 0 0\n"
                                 "// hvdoc end\n"
                                 "{\n"
                                 "\"classname\" \"worldspawn\"\n"
                                 "\"message\" \"e0\"\n"
                                 "\"palette\" \"0\"\n"
                                 "{\n"
                                 "( -512 -512 0 ) ( -512 512 0 ) ( 512 512 0 ) base/floor 0 0 0 1 1\n"
                                 "( -512 512 -64 ) ( -512 -512 -64 ) ( 512 -512 -64 ) base/floor 0 0 0 1 1\n"
                                 "( 512 512 -64 ) ( 512 -512 -64 ) ( 512 -512 0 ) base/floor 0 0 0 1 1\n"
                                 "( -512 -512 -64 ) ( -512 512 -64 ) ( -512 512 0 ) base/floor 0 0 0 1 1\n"
                                 "( -512 512 -64 ) ( 512 512 -64 ) ( 512 512 0 ) base/floor 0 0 0 1 1\n"
                                 "( 512 -512 -64 ) ( -512 -512 -64 ) ( -512 -512 0 ) base/floor 0 0 0 1 1\n"
                                 "}\n"
                                 "}\n";
    EXPECT_EQ(Write(*course), expected);
}

TEST(CourseWrite, EntitiesOfGatesPitsAndSpawns)
{
    auto course = Course("ents", {Piece(ZVK_PIECE_SPAWN, 0, 0, 0, 0, 0, 0, 0),
                                  Piece(ZVK_PIECE_CHECKPOINT, 900, -64, 0, 900, 64, 0),
                                  Piece(ZVK_PIECE_CHECKPOINT, 100, -64, 0, 100, 64, 0)});
    // Family 14 is the spawn. Two turns give yaw 180, and it comes after the spawn in the list
    // above, so this one becomes the player start: height 30 + 40 = 70.
    Place(*course, zvk_catalog_family_entry(14, 0), 10, 20, 30, 2);
    const std::string text = Write(*course);
    // Only the last spawn is the player start; it stands 40 above its piece.
    EXPECT_EQ(Occurrences(text, "info_player_start"), 1);
    EXPECT_NE(text.find("{\n\"classname\" \"info_player_start\"\n\"origin\" \"10 20 70\"\n\"angle\" \"180\"\n}\n"),
              std::string::npos);
    // Checkpoints are numbered in document order, not by position.
    const std::size_t first = text.find("\"count\" \"0\""), second = text.find("\"count\" \"1\"");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, second);
    // Ties that count to the right gate: the slab reaches 8 to either side of its line, 900 + 8 =
    // 908, and 8 below it. Searching from the first count skips the text before it.
    EXPECT_NE(text.find("( 908 64 -8 )", first), std::string::npos);

    // Without a spawn piece the writer invents no player start.
    auto no_spawn = Course("none", {Piece(ZVK_PIECE_FINISH, 0, -64, 0, 0, 64, 0)});
    EXPECT_EQ(Write(*no_spawn).find("info_player_start"), std::string::npos);
}

TEST(CourseWrite, RailPlanesPointAwayFromTheirCentre)
{
    auto course = Course("rail", {});
    Place(*course, 13, 0, 0, 0, 0);
    const auto brushes = BrushLines(Write(*course));
    ASSERT_EQ(brushes.size(), 1u);
    // A rail is a prism with five sides instead of six: two slopes, an underside and two ends.
    ASSERT_EQ(brushes[0].size(), 5u);
    // The slope runs from the ridge at y 0, height 34, down to y 14, height 18. The order of the
    // three points decides which side of the plane is outside; swapping two of them would turn the
    // brush inside out.
    EXPECT_EQ(brushes[0][0], "( 512 14 18 ) ( 512 0 34 ) ( -512 0 34 ) rail/glow 0 0 0 1 1");
}

TEST(CourseWrite, TouchingBoxSidesAreCaulkedOnlyWhenWhollyCovered)
{
    // A 512 floor against the +x side of a 1024 floor, and a barrier standing on the big floor.
    auto course = Course("caulk", {Piece(ZVK_PIECE_FLOOR, -512, -512, 0, 512, 512, 0),
                                   Piece(ZVK_PIECE_FLOOR, 512, -256, 0, 1024, 256, 0),
                                   Piece(ZVK_PIECE_BLOCK, -100, -32, 0, 100, 32, 0, 128)});
    // The order of sides is top, bottom, +x, -x, +y, -y. The small floor's -x side lies fully
    // against the big one and is caulked at index 3. The big floor's +x side is covered for y -256
    // to 256 only and stays visible. The barrier's underside rests wholly on the floor, while the
    // floor's top is covered in part and keeps its shader.
    const auto brushes = BrushLines(Write(*course));
    ASSERT_EQ(brushes.size(), 3u);
    const std::vector<std::vector<std::string>> expected = {
        {"base/floor", "base/floor", "base/floor", "base/floor", "base/floor", "base/floor"},
        {"base/floor", "base/floor", "base/floor", "common/caulk", "base/floor", "base/floor"},
        {"base/wall", "common/caulk", "base/wall", "base/wall", "base/wall", "base/wall"},
    };
    for (std::size_t b = 0; b < brushes.size(); b++) {
        // Fatal, because the loop below reads six sides by index.
        ASSERT_EQ(brushes[b].size(), 6u);
        for (std::size_t s = 0; s < 6; s++)
            EXPECT_EQ(ShaderOf(brushes[b][s]), expected[b][s]) << "brush " << b << " side " << s;
    }
}

TEST(CourseWrite, SteepSlopesAreSurf)
{
    // Names the shader of the slope and that of the other sides, along with the number of brushes,
    // which is 12 for an arc and 1 for a ramp.
    struct Case {
        int entry;
        std::size_t brushes;
        const char *slope, *wall;
    };
    // A rise of 512 over 512 is 45 degrees and still floor; 768 over 512 is about 56 and is surf.
    // The wide arc rises 900 across 2000 - 1200 = 800, about 48 degrees, so the limit lies
    // somewhere between 45 and 48. The kicker, 128 over 512, is far below it.
    const Case cases[] = {
        {8, 1, "base/floor", "base/floor"}, // surf bank 45 deg: 512 over 512
        {9, 1, "surf/ramp", "surf/wall"},   // 56 deg
        {10, 1, "surf/ramp", "surf/wall"},  // 63 deg
        {5, 1, "base/floor", "base/floor"}, // kicker
        {19, 12, "surf/ramp", "surf/wall"}, // surf turn wide: 800 over 900
        {20, 12, "surf/ramp", "surf/wall"}, // tight: 700 over 800
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(zvk_catalog_get(c.entry)->variant);
        auto course = Course("surf", {});
        Place(*course, c.entry, 0, 0, 0, 0);
        const auto brushes = BrushLines(Write(*course));
        ASSERT_EQ(brushes.size(), c.brushes);
        for (const auto &brush : brushes) {
            ASSERT_EQ(brush.size(), 6u);
            // The sloped face is written first, for ramps and arc segments alike.
            EXPECT_EQ(ShaderOf(brush[0]), c.slope);
            if (c.brushes == 12) {
                // Arc segments: caulked bottom and ends, walls inside and out.
                EXPECT_EQ(ShaderOf(brush[1]), "common/caulk");
                EXPECT_EQ(ShaderOf(brush[2]), "common/caulk");
                EXPECT_EQ(ShaderOf(brush[3]), "common/caulk");
                EXPECT_EQ(ShaderOf(brush[4]), c.wall);
                EXPECT_EQ(ShaderOf(brush[5]), c.wall);
            } else {
                // On a ramp the other five sides share one shader, unlike the segments of an arc.
                for (std::size_t s = 1; s < 6; s++)
                    EXPECT_EQ(ShaderOf(brush[s]), c.wall);
            }
        }
    }
    // A wide, low arc is a floor.
    auto flat = Course("flat", {Piece(ZVK_PIECE_ARC, 0, 0, 0, 200, 1000, 100, 0, 0)});
    // It rises 100 across a width of 1000 - 200 = 800, about 7 degrees.
    for (const auto &brush : BrushLines(Write(*flat)))
        EXPECT_EQ(ShaderOf(brush[0]), "base/floor");
}

// ----------------------------------------------------------- read back as map

TEST(CourseWrite, WrittenCourseReadsBackWithItsBrushesAndEntities)
{
    // Has pieces of the kinds other than the arc, some with their corners the wrong way round to
    // show that the brushes come out sorted. Theme 0 adds no towers, so the brushes counted below
    // belong to the pieces alone.
    auto course = Course("fixture", {
                                        Piece(ZVK_PIECE_FLOOR, -512, -512, 0, 512, 512, 0),
                                        Piece(ZVK_PIECE_SLICK, 1024, 256, 0, 512, -256, 0),
                                        Piece(ZVK_PIECE_BLOCK, -100, -600, 0, 100, -540, 0, 200),
                                        Piece(ZVK_PIECE_RAMP, 1536, -256, 0, 1024, 256, 0, 128, 1),
                                        Piece(ZVK_PIECE_RAIL, -400, 300, 0, 400, 300, 0, 34),
                                        Piece(ZVK_PIECE_TRIM, 0, -300, 0, 0, 300, 0, 56),
                                        Piece(ZVK_PIECE_START, -256, -512, 0, -256, 512, 0),
                                        Piece(ZVK_PIECE_CHECKPOINT, 600, -512, 0, 600, 512, 0),
                                        Piece(ZVK_PIECE_CHECKPOINT, 256, -512, 0, 256, 512, 0),
                                        Piece(ZVK_PIECE_FINISH, 1400, -256, 0, 1400, 256, 0),
                                        Piece(ZVK_PIECE_PIT, -512, -512, -100, 1536, 512, -100),
                                        Piece(ZVK_PIECE_SPAWN, 0, 0, 0, 0, 0, 0, 0),
                                        Piece(ZVK_PIECE_SPAWN, -384, 0, 0, -384, 0, 0, 90),
                                    },
                             0, 7);
    const std::string text = Write(*course);
    auto loaded = Load(text);
    ASSERT_TRUE(loaded->ok) << loaded->error;

    struct Brush {
        float mins[3], maxs[3];
        int32_t contents, flags;
    };
    // Boxes by hand from the pieces: floors 64 thick under their top, the
    // ramp from 64 under its base to base + rise, the rail prism 28 wide and
    // 16 high under its ridge, the trim strip 2 to 4 above its line, gates
    // 16 thick from 8 under to 440 over, the pit's volume 256 deep.
    const Brush expected[] = {
        {{-512, -512, -64}, {512, 512, 0}, 1, 0},
        {{512, -256, -64}, {1024, 256, 0}, 1, ZVK_SURF_SLICK},
        {{-100, -600, 0}, {100, -540, 200}, 1, 0},
        {{1024, -256, -64}, {1536, 256, 128}, 1, 0},
        {{-400, 286, 18}, {400, 314, 34}, 0, 0},
        {{-28, -300, 2}, {28, 300, 4}, 0, 0},
        {{-264, -512, -8}, {-248, 512, 440}, 4, 0},
        {{592, -512, -8}, {608, 512, 440}, 4, 0},
        {{248, -512, -8}, {264, 512, 440}, 4, 0},
        {{1392, -256, -8}, {1408, 256, 440}, 4, 0},
        {{-512, -512, -356}, {1536, 512, -100}, 4, 0},
    };
    const int count = static_cast<int>(sizeof expected / sizeof expected[0]);
    // Worldspawn's six brushes come first, then one for each of the five trigger pieces in
    // document order. The two spawns add none.
    ASSERT_EQ(zvk_world_brush_count(loaded->world), count);
    EXPECT_EQ(loaded->map.brushes_refused, 0);
    for (int i = 0; i < count; i++) {
        float mins[3], maxs[3];
        // Preset to a value that no row expects, so contents left unwritten would be noticed.
        int32_t contents = -1;
        ASSERT_EQ(zvk_world_brush_get(loaded->world, i, mins, maxs, &contents), 1);
        for (int a = 0; a < 3; a++) {
            EXPECT_NEAR(mins[a], expected[i].mins[a], 0.01) << "brush " << i << " axis " << a;
            EXPECT_NEAR(maxs[a], expected[i].maxs[a], 0.01) << "brush " << i << " axis " << a;
        }
        EXPECT_EQ(contents, expected[i].contents) << "brush " << i;
        // Flags are read from the world's own brush array, as zvk_world_brush_get passes back no
        // flags. The slick floor is the one brush expected to have one.
        EXPECT_EQ(loaded->world->brushes[i].flags, expected[i].flags) << "brush " << i;
    }

    // The ramp climbs from its first corner (x 1536) towards x 1024.
    zvk_trace_result hit;
    // The ramp rises 128 over 512, or 1 in 4. At x 1040 it is 1536 - 1040 = 496 along, so the
    // surface is at 124. At x 1520 it is 16 along, at 4. A ramp climbing the other way would swap
    // the two results.
    const float high_start[3] = {1040, 0, 400}, high_end[3] = {1040, 0, -200};
    zvk_trace_box(loaded->world, &hit, high_start, high_end, nullptr, nullptr, ZVK_MASK_PLAYER);
    EXPECT_NEAR(hit.endpos[2], 124, 0.1);
    const float low_start[3] = {1520, 0, 400}, low_end[3] = {1520, 0, -200};
    zvk_trace_box(loaded->world, &hit, low_start, low_end, nullptr, nullptr, ZVK_MASK_PLAYER);
    EXPECT_NEAR(hit.endpos[2], 4, 0.1);

    struct Entity {
        const char *classname;
        int32_t first_brush, brush_count;
        std::vector<std::pair<std::string, std::string>> keys;
    };
    // Lists the keys of each entity in the order written, and they must match exactly, so an extra
    // key fails as well. An entity without brushes has -1 as its first brush.
    const Entity entities[] = {
        {"worldspawn", 0, 6, {{"classname", "worldspawn"}, {"message", "fixture"}, {"palette", "7"}}},
        {"trigger_start", 6, 1, {{"classname", "trigger_start"}}},
        {"trigger_checkpoint", 7, 1, {{"classname", "trigger_checkpoint"}, {"count", "0"}}},
        {"trigger_checkpoint", 8, 1, {{"classname", "trigger_checkpoint"}, {"count", "1"}}},
        {"trigger_finish", 9, 1, {{"classname", "trigger_finish"}}},
        {"trigger_reset", 10, 1, {{"classname", "trigger_reset"}}},
        {"info_player_start", -1, 0, {{"classname", "info_player_start"}, {"origin", "-384 0 40"}, {"angle", "90"}}},
    };
    ASSERT_EQ(loaded->map.entity_count, 7);
    for (int e = 0; e < 7; e++) {
        const zvk_map_entity &got = loaded->map.entities[e];
        SCOPED_TRACE(entities[e].classname);
        EXPECT_STREQ(got.classname, entities[e].classname);
        EXPECT_EQ(got.first_brush, entities[e].first_brush);
        EXPECT_EQ(got.brush_count, entities[e].brush_count);
        // Fatal, since the loop below indexes the expected keys by the entity's own count.
        ASSERT_EQ(got.key_count, static_cast<int32_t>(entities[e].keys.size()));
        for (int k = 0; k < got.key_count; k++) {
            // The expected side is a std::string, so this compares text and not pointers.
            EXPECT_EQ(got.keys[k].key, entities[e].keys[k].first);
            EXPECT_EQ(got.keys[k].value, entities[e].keys[k].second);
        }
    }
    // Entity 6 is the player start, made from the second spawn. Its height is 0 + 40, and the
    // loader has turned the "origin" and "angle" texts into numbers.
    const zvk_map_entity &start = loaded->map.entities[6];
    EXPECT_EQ(start.origin[0], -384.0f);
    EXPECT_EQ(start.origin[2], 40.0f);
    EXPECT_EQ(start.yaw, 90.0f);
}

TEST(CourseWrite, CatalogueEntriesReadBackInsideTheirBounds)
{
    for (int entry = 0; entry < zvk_catalog_entry_count(); entry++) {
        SCOPED_TRACE(zvk_catalog_get(entry)->variant);
        auto course = Course("entry", {});
        // The remainder by 4 spreads the four quarter turns over the catalogue, and the position
        // is off centre so that a mix-up of turning and moving would show.
        Place(*course, entry, 100, -50, 16, entry % 4);
        auto loaded = Load(Write(*course));
        ASSERT_TRUE(loaded->ok) << loaded->error;
        EXPECT_EQ(loaded->map.brushes_refused, 0);
        // Every brush lies inside the bounds the course editor shows for its piece.
        float mins[3], maxs[3];
        // Starts from the first piece's box and widens it by the others, so no artificial starting
        // extremes are needed.
        zvk_piece_bounds(&course->pieces[0], mins, maxs);
        for (int i = 1; i < course->count; i++) {
            float pmins[3], pmaxs[3];
            zvk_piece_bounds(&course->pieces[i], pmins, pmaxs);
            for (int a = 0; a < 3; a++) {
                mins[a] = std::fmin(mins[a], pmins[a]);
                maxs[a] = std::fmax(maxs[a], pmaxs[a]);
            }
        }
        // Gate slabs reach 8 below their line, and corners of turned
        // brushes carry a little rounding.
        const int kind = course->pieces[0].kind;
        // The comparison covers start, checkpoint and finish, which are neighbours in the
        // numbering (5, 6, 7). A reordering of the kinds would break it.
        const float below = kind >= ZVK_PIECE_START && kind <= ZVK_PIECE_FINISH ? 8.0f : 0.0f;
        for (int b = 0; b < zvk_world_brush_count(loaded->world); b++) {
            float bmins[3], bmaxs[3];
            zvk_world_brush_get(loaded->world, b, bmins, bmaxs, nullptr);
            for (int a = 0; a < 3; a++) {
                // The allowance of 8 applies to height alone. Sideways even a gate has to stay
                // within its box, apart from the 0.05 for rounding.
                EXPECT_GE(bmins[a], mins[a] - (a == 2 ? below : 0.0f) - 0.05) << "brush " << b << " axis " << a;
                EXPECT_LE(bmaxs[a], maxs[a] + 0.05) << "brush " << b << " axis " << a;
            }
        }
    }
    auto turn = Course("turn", {});
    // Entry 19 is the wide surf turn; one piece becomes twelve brushes.
    Place(*turn, 19, 0, 0, 0, 0);
    auto loaded = Load(Write(*turn));
    ASSERT_TRUE(loaded->ok) << loaded->error;
    EXPECT_EQ(loaded->map.brushes_added, 12);
}

TEST(CourseWrite, DegeneratePiecesWriteNoBrush)
{
    // Expects brushes and entities apart, because a piece too small for a brush can still write
    // its entity.
    struct Case {
        const char *what;
        zvk_piece piece;
        int brushes;
        std::vector<std::string> classnames;
    };
    // The rows sit on both sides of the limits: 1 for floors, trims and the gap between arc radii,
    // and 32 for a rail's length. A block height of 0 is not degenerate, since it stands for 256.
    // The arc of radii 101 and 100 also has them in reverse order and a sweep of 0, and still
    // gives 12 brushes. A gate of one point keeps its trigger entity without a brush.
    const Case cases[] = {
        {"floor thinner than 1", Piece(ZVK_PIECE_FLOOR, 0, 0, 0, 0.5f, 100, 0), 0, {"worldspawn"}},
        {"floor 1 wide", Piece(ZVK_PIECE_FLOOR, 0, 0, 0, 1, 100, 0), 1, {"worldspawn"}},
        {"slick without depth", Piece(ZVK_PIECE_SLICK, 0, 0, 0, 100, 0.9f, 0), 0, {"worldspawn"}},
        {"block of height 0 is 256", Piece(ZVK_PIECE_BLOCK, 0, 0, 0, 100, 100, 0, 0), 1, {"worldspawn"}},
        {"ramp without run", Piece(ZVK_PIECE_RAMP, 0, 0, 0, 0.5f, 100, 0, 64, 1), 0, {"worldspawn"}},
        {"ramp without width", Piece(ZVK_PIECE_RAMP, 0, 0, 0, 100, 0.5f, 0, 64, 1), 0, {"worldspawn"}},
        {"rail of 31", Piece(ZVK_PIECE_RAIL, 0, 0, 0, 31, 0, 0), 0, {"worldspawn"}},
        {"rail of 32", Piece(ZVK_PIECE_RAIL, 0, 0, 0, 0, 32, 0), 1, {"worldspawn"}},
        {"trim of 0.5", Piece(ZVK_PIECE_TRIM, 0, 0, 0, 0.5f, 0, 0), 0, {"worldspawn"}},
        {"trim of 1", Piece(ZVK_PIECE_TRIM, 0, 0, 0, 1, 0, 0), 1, {"worldspawn"}},
        {"arc radii 0.5 apart", Piece(ZVK_PIECE_ARC, 0, 0, 0, 100, 100.5f, 10, 0, 90), 0, {"worldspawn"}},
        {"arc radii 1 apart", Piece(ZVK_PIECE_ARC, 0, 0, 0, 101, 100, 10, 0, 0), 12, {"worldspawn"}},
        {"gate of one point", Piece(ZVK_PIECE_START, 5, 5, 0, 5, 5, 0), 0, {"worldspawn", "trigger_start"}},
        {"pit without width", Piece(ZVK_PIECE_PIT, 0, 0, 0, 0.5f, 100, 0), 0, {"worldspawn", "trigger_reset"}},
        {"spawn", Piece(ZVK_PIECE_SPAWN, 0, 0, 0, 0, 0, 0), 0, {"worldspawn", "info_player_start"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto course = Course("degenerate", {c.piece});
        auto loaded = Load(Write(*course));
        ASSERT_TRUE(loaded->ok) << loaded->error;
        EXPECT_EQ(loaded->map.brushes_added, c.brushes);
        // The writer has to leave such brushes out itself; if it wrote them and the loader turned
        // them down, this count would rise.
        EXPECT_EQ(loaded->map.brushes_refused, 0);
        ASSERT_EQ(loaded->map.entity_count, static_cast<int32_t>(c.classnames.size()));
        for (std::size_t e = 0; e < c.classnames.size(); e++)
            EXPECT_EQ(loaded->map.entities[e].classname, c.classnames[e]);
    }

    // A piece of no known kind is listed in the document as "?" and writes nothing else.
    auto course = Course("unknown", {});
    // Written directly into the array, with the count set by hand, because
    // zvk_course_doc_add_piece refuses kind 12.
    course->pieces[0] = Piece(12, 0, 0, 0, 100, 100, 0);
    course->count = 1;
    const std::string text = Write(*course);
    // The reader does not know "?" as a kind, so a document written like this is refused when it
    // is read back.
    EXPECT_NE(text.find("// piece ? 0 0 0 100 100 0 0 0\n"), std::string::npos);
    EXPECT_TRUE(BrushLines(text).empty());
}

// ------------------------------------------------------------------ towers

TEST(CourseWrite, TowerRing)
{
    // A floor and a turned wall: ring 2124 by 2324, perimeter 8896, 13 towers.
    auto course = Course("towers", {}, 1);
    // The floor spans 1024 in x and, with the wall's end at y 712, the pair spans 1224 in y. A
    // margin of 1100 makes that 2124 by 2324; 2 * (2124 + 2324) = 8896, and 8896 / 680 is 13.08,
    // cut to 13.
    Place(*course, 0, 0, 0, 0, 0);
    Place(*course, 24, 100, 200, 50, 1);
    const std::string text = Write(*course);
    // Each tower is a brush with six sides, and each side names the shader once.
    EXPECT_EQ(Occurrences(text, "deco/tower"), 13 * 6);
    auto loaded = Load(text);
    ASSERT_TRUE(loaded->ok) << loaded->error;
    ASSERT_EQ(zvk_world_brush_count(loaded->world), 2 + 13);
    float mins[3], maxs[3];
    // Towers follow the brushes of the pieces, so index 2 is the first one.
    zvk_world_brush_get(loaded->world, 2, mins, maxs, nullptr);
    const float want_mins[3] = {-1451.41f, -1452.45f, -128}, want_maxs[3] = {-1019.89f, -1051.55f, 1509.62f};
    for (int a = 0; a < 3; a++) {
        EXPECT_NEAR(mins[a], want_mins[a], 0.01) << a;
        EXPECT_NEAR(maxs[a], want_maxs[a], 0.01) << a;
    }
    // The ring depends on bounds and theme only.
    EXPECT_EQ(Write(*course), text);

    struct Case {
        int32_t theme;
        float half; // a square floor from -half to half
        int towers;
    };
    // Themes outside 1 to 3 get no ring. The others differ in margin and spacing, and the number
    // of towers is rounded down. The last row would give (200000 + 1800) * 4 / 1100, about 733,
    // and is held at 96.
    const Case cases[] = {
        {0, 512, 0},      {4, 512, 0},      {-1, 512, 0},
        {1, 512, 12},     // (1024 + 1100) * 4 / 680 = 12.5
        {2, 512, 14},     // (1024 + 700) * 4 / 480 = 14.4
        {3, 512, 10},     // (1024 + 1800) * 4 / 1100 = 10.3
        {3, 100000, 96},  // at most 96
    };
    for (const Case &c : cases) {
        auto square = Course("square", {Piece(ZVK_PIECE_FLOOR, -c.half, -c.half, 0, c.half, c.half, 0)}, c.theme);
        EXPECT_EQ(Occurrences(Write(*square), "deco/tower"), c.towers * 6) << c.theme << " " << c.half;
    }
    // Theme 1 asks for a ring, but with no pieces there is nothing for it to go round.
    auto empty = Course("empty", {}, 1);
    EXPECT_EQ(Occurrences(Write(*empty), "deco/tower"), 0);
}

// ------------------------------------------------------------ hvdoc block

void ExpectSameDocument(const zvk_course_doc &a, const zvk_course_doc &b)
{
    EXPECT_STREQ(a.name, b.name);
    EXPECT_EQ(a.theme, b.theme);
    EXPECT_EQ(a.palette, b.palette);
    // Stops this helper on a mismatch, because the loop reads both arrays up to the first one's
    // count.
    ASSERT_EQ(a.count, b.count);
    for (int i = 0; i < a.count; i++) {
        const zvk_piece &x = a.pieces[i], &y = b.pieces[i];
        const float xs[8] = {x.p0, x.p1, x.p2, x.p3, x.p4, x.p5, x.p6, x.p7};
        const float ys[8] = {y.p0, y.p1, y.p2, y.p3, y.p4, y.p5, y.p6, y.p7};
        EXPECT_EQ(x.kind, y.kind) << i;
        // Compares the bytes of each float, so a lost minus sign on a zero counts as a difference.
        for (int k = 0; k < 8; k++)
            EXPECT_EQ(std::memcmp(&xs[k], &ys[k], sizeof(float)), 0) << "piece " << i << " p" << k << ": " << xs[k]
                                                                     << " vs " << ys[k];
    }
}

TEST(CourseDoc, ReadsItsOwnBlockBackToTheSameDocument)
{
    // Numbers of at most six digits survive "%g" exactly.
    auto course = Course("my  course ", {
                                            Piece(ZVK_PIECE_FLOOR, -512, -512, 0, 512, 512, 0),
                                            Piece(ZVK_PIECE_SLICK, 0.25f, -3.5f, 1e-3f, 123456, -999999, 0.5f),
                                            Piece(ZVK_PIECE_BLOCK, 1, 2, 3, 4, 5, 6, 384, 0),
                                            Piece(ZVK_PIECE_RAMP, 3.14159f, 2.71828f, -0.0001f, 7e-5f, 1e6f, 2e7f, 0, 2),
                                            Piece(ZVK_PIECE_RAIL, 0, 0, 0, 100, 0, 0, 34, 0),
                                            Piece(ZVK_PIECE_START, 0, -512, 0, 0, 512, 0),
                                            Piece(ZVK_PIECE_CHECKPOINT, 10, -512, 0, 10, 512, 0),
                                            Piece(ZVK_PIECE_FINISH, 20, -512, 0, 20, 512, 0),
                                            Piece(ZVK_PIECE_PIT, -1, -2, -3, 4, 5, 6),
                                            Piece(ZVK_PIECE_SPAWN, 1, 2, 3, 1, 2, 3, 270),
                                            Piece(ZVK_PIECE_ARC, 0, 0, 0, 700, 1400, 800, -90, 90),
                                            Piece(ZVK_PIECE_TRIM, 0, 0, 0, 0, 10, 0, 56),
                                        },
                             3, -2);
    // The name has a double space and one at its end, and both must survive although the header
    // line is itself split by spaces.
    auto back = std::make_unique<zvk_course_doc>();
    // The starting text shows that a successful read empties the message and does not merely leave
    // it alone.
    char err[128] = "untouched";
    ASSERT_EQ(zvk_course_doc_read(back.get(), Write(*course).c_str(), err, sizeof err), 1) << err;
    EXPECT_STREQ(err, "");
    ExpectSameDocument(*back, *course);

    // Carriage returns and lines before the block do not matter.
    std::string crlf = "// written elsewhere\r\n";
    // Rebuilds the text with a carriage return before each newline; a reader that kept them would
    // find them stuck to the last value of a line.
    for (char c : Write(*course))
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    auto again = std::make_unique<zvk_course_doc>();
    ASSERT_EQ(zvk_course_doc_read(again.get(), crlf.c_str(), err, sizeof err), 1) << err;
    ExpectSameDocument(*again, *course);

    // An empty name and an empty document.
    auto blank = Course("", {});
    // The record still holds the twelve pieces of the read before, so this also shows that reading
    // replaces a document and does not add to it.
    ASSERT_EQ(zvk_course_doc_read(again.get(), Write(*blank).c_str(), err, sizeof err), 1) << err;
    ExpectSameDocument(*again, *blank);
}

std::string DocBlock(const std::string &text)
{
    // Cuts off the brushes, which are worked out from the floats themselves and may differ while
    // the six-digit document lines agree. If there is no end line, find gives npos and the whole
    // text is returned.
    return text.substr(0, text.find("// hvdoc end\n"));
}

TEST(CourseDoc, WhatWasReadWritesTheSameDocumentAgain)
{
    // Catalogue arcs and rails hold floats of more than six digits: the
    // document read back is the written one to six digits, and from then on
    // reading and writing change nothing.
    auto course = Course("every entry", {}, 2, 4);
    for (int entry = 0; entry < zvk_catalog_entry_count(); entry++)
        Place(*course, entry, 37.5f * entry, -11.0f * entry, 3.0f, entry);
    // 27 entries of one piece, two pipes of 3, two rainbow rails of 8, and curves of 8, 12, 12 and
    // 16: 27 + 6 + 16 + 48 = 97.
    ASSERT_EQ(course->count, 97);
    const std::string first = Write(*course);
    auto back = std::make_unique<zvk_course_doc>();
    char err[128];
    ASSERT_EQ(zvk_course_doc_read(back.get(), first.c_str(), err, sizeof err), 1) << err;
    const std::string second = Write(*back);
    // The first read may lose digits, so only the document lines are compared with the original.
    EXPECT_EQ(DocBlock(second), DocBlock(first));
    auto again = std::make_unique<zvk_course_doc>();
    ASSERT_EQ(zvk_course_doc_read(again.get(), second.c_str(), err, sizeof err), 1) << err;
    ExpectSameDocument(*again, *back);
    // After one round the floats are already the six-digit ones, so now the entire text agrees,
    // brushes included.
    EXPECT_EQ(Write(*again), second);
}

TEST(CourseDoc, NamesThatWouldBreakTheFileAreMadeSafe)
{
    // Double quotes would end the "message" value early, and a newline would split the header
    // line. The first become single quotes, newlines and carriage returns become spaces.
    auto course = Course("say \"hi\"\nthere\r", {Piece(ZVK_PIECE_FLOOR, 0, 0, 0, 64, 64, 0)});
    const std::string text = Write(*course);
    // Two spaces stand before the dashes: one is the replaced carriage return, the other the
    // separator.
    EXPECT_EQ(text.rfind("// say 'hi' there  -- halvorinth course, editable in game\n", 0), 0u);
    auto loaded = Load(text);
    ASSERT_TRUE(loaded->ok) << loaded->error;
    EXPECT_STREQ(zvk_entity_value(&loaded->map.entities[0], "message"), "say 'hi' there ");
    EXPECT_EQ(loaded->map.brushes_added, 1);
    auto back = std::make_unique<zvk_course_doc>();
    char err[128];
    ASSERT_EQ(zvk_course_doc_read(back.get(), text.c_str(), err, sizeof err), 1) << err;
    EXPECT_STREQ(back->name, "say 'hi' there ");
}

TEST(CourseDoc, RefusalsLeaveTheCourseAlone)
{
    // A complete header: version 3, name x, theme 1, palette 2. The rows below break one thing at
    // a time around it.
    const std::string head = "// hvdoc 3 x 1 2\n";
    const std::string piece = "// piece floor 0 0 0 1 1 0 0 0\n";
    const std::string end = "// hvdoc end\n";
    std::string many = head;
    // One piece more than the document can hold.
    for (int i = 0; i < 513; i++)
        many += piece;
    many += end;
    struct Case {
        std::string text;
        const char *error;
    };
    const Case cases[] = {
        {"", "no hvdoc block"},
        {"{\n\"classname\" \"worldspawn\"\n}\n", "no hvdoc block"},
        {head + piece, "the hvdoc block has no end line"},
        {"// hvdoc 2 x 0 0\n" + end, "unsupported hvdoc version 2 on line 1"},
        {"// c\n// hvdoc three x 0 0\n" + end, "malformed hvdoc header on line 2"},
        {"// hvdoc 3 x 0\n" + end, "malformed hvdoc header on line 1"},
        {"// hvdoc 3 x a 0\n" + end, "malformed hvdoc header on line 1"},
        {"// hvdoc 3 x 0 99999999999\n" + end, "malformed hvdoc header on line 1"},
        {"// hvdoc end\n", "malformed hvdoc header on line 1"},
        {"// hvdoc 3 " + std::string(64, 'n') + " 0 0\n" + end, "course name on line 1 is longer than 63 characters"},
        {head + "// piece Floor 0 0 0 1 1 0 0 0\n" + end, "unknown piece kind 'Floor' on line 2"},
        {head + "// piece ? 0 0 0 1 1 0 0 0\n" + end, "unknown piece kind '?' on line 2"},
        {head + "// piece floor\n" + end, "malformed piece on line 2"},
        {head + "// piece floor 0 0 0 1 1 0 0\n" + end, "malformed piece on line 2"},
        {head + "// piece floor 0 0 0 1 1 0 0 0 0\n" + end, "malformed piece on line 2"},
        {head + "// piece floor 0 0 0 1,5 1 0 0 0\n" + end, "malformed piece on line 2"},
        {head + "// piece floor 0 0 0 1  1 0 0 0\n" + end, "malformed piece on line 2"},
        {head + "// piece floor 0 0 0 1e39 1 0 0 0\n" + end, "malformed piece on line 2"},
        {head + "// piece floor 0 0 0 nan 1 0 0 0\n" + end, "malformed piece on line 2"},
        {head + "// piece floor 0 0 0 x 1 0 0 0\n" + end, "malformed piece on line 2"},
        {head + piece + "// a note\n" + end, "unexpected line 3 inside the hvdoc block"},
        {many, "more than 512 pieces in the hvdoc block"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.error);
        auto course = Course("kept", {Piece(ZVK_PIECE_TRIM, 1, 2, 3, 4, 5, 6, 7, 8)}, 2, 9);
        // A full copy, because the reader must not touch the course until the whole block has
        // proved valid; a bad line late in the block has to leave the earlier contents standing.
        auto before = std::make_unique<zvk_course_doc>(*course);
        char err[128] = "";
        EXPECT_EQ(zvk_course_doc_read(course.get(), c.text.c_str(), err, sizeof err), 0);
        EXPECT_STREQ(err, c.error);
        ExpectSameDocument(*course, *before);
    }
    // The sentence is cut to the buffer; no buffer is fine too.
    auto course = Course("kept", {});
    // Room for seven characters and the terminator, so the sentence stops after "no hvdo".
    char small[8];
    EXPECT_EQ(zvk_course_doc_read(course.get(), "", small, sizeof small), 0);
    EXPECT_STREQ(small, "no hvdo");
    // A missing text, buffer or course must be refused without being dereferenced.
    EXPECT_EQ(zvk_course_doc_read(course.get(), nullptr, nullptr, 0), 0);
    EXPECT_EQ(zvk_course_doc_read(nullptr, (head + end).c_str(), nullptr, 0), 0);
    // A header followed at once by the end line is a valid, empty course and replaces the name,
    // theme and palette.
    EXPECT_EQ(zvk_course_doc_read(course.get(), (head + end).c_str(), nullptr, 0), 1);
    EXPECT_STREQ(course->name, "x");
    EXPECT_EQ(course->theme, 1);
    EXPECT_EQ(course->palette, 2);
}

// ------------------------------------------------------------------ locale

TEST(CourseWrite, TextDoesNotDependOnTheProcessLocale)
{
    auto course = Course("locale", {}, 2, 3);
    for (int entry = 0; entry < zvk_catalog_entry_count(); entry++)
        Place(*course, entry, 0.5f * entry, 1000.25f, -7.75f, entry);
    const std::string in_c = Write(*course);
    // Without a decimal point somewhere in the text, a locale that prints commas would change
    // nothing and the comparison would prove nothing.
    ASSERT_NE(in_c.find('.'), std::string::npos);
    auto back_in_c = std::make_unique<zvk_course_doc>();
    char err[128];
    ASSERT_EQ(zvk_course_doc_read(back_in_c.get(), in_c.c_str(), err, sizeof err), 1) << err;

    // The old name is copied before the switch, as the returned pointer may not outlive the next
    // setlocale call.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // A null result means that the locale was not changed, so skipping here leaves nothing to
    // restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed";
    char probe[16];
    // Taken while the new locale is active and checked later; it shows that the C library itself
    // now prints a comma.
    std::snprintf(probe, sizeof probe, "%g", 0.5);
    const std::string written = Write(*course);
    auto back = std::make_unique<zvk_course_doc>();
    // The result is stored and not asserted yet: a failed ASSERT would return before the locale is
    // restored and so affect later tests.
    const int read = zvk_course_doc_read(back.get(), written.c_str(), err, sizeof err);
    std::setlocale(LC_NUMERIC, saved.c_str());

    EXPECT_STREQ(probe, "0,5"); // the locale really was in force
    EXPECT_EQ(written, in_c);
    ASSERT_EQ(read, 1) << err;
    // Reading must ignore the locale as well: both documents come from the same text, one read
    // before the switch and one after it.
    ExpectSameDocument(*back, *back_in_c);
}

} // namespace
