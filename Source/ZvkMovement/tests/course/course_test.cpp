// Course documents: pieces, the catalogue, placing entries and piece bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "course/course.h"

namespace {

// Builds course documents in memory and compares the resulting pieces, names, counts and boxes
// with numbers worked out by hand. A piece goes through Piece and Values, which make a literal and
// flatten it again, so one EXPECT_EQ covers its nine fields. EntryOf turns a family and variant
// name into the index that zvk_course_doc_place takes, and Placed puts that entry alone into a
// document the caller supplies. The catalogue is the one thing the tests share; they read it
// through const pointers, and one of them checks that placing leaves its bytes alone.
zvk_piece Piece(int32_t kind, float p0, float p1, float p2, float p3, float p4, float p5, float p6, float p7)
{
    return zvk_piece{kind, p0, p1, p2, p3, p4, p5, p6, p7};
}

// The vectors compare by value, not by bytes: -0 equals 0, so a turn that negates a zero
// coordinate still matches, while a NaN would match nothing. The kind fits a float exactly because
// the kinds used here are small whole numbers.
std::vector<float> Values(const zvk_piece &p)
{
    return {static_cast<float>(p.kind), p.p0, p.p1, p.p2, p.p3, p.p4, p.p5, p.p6, p.p7};
}

// Held on the heap because the record carries its 512 pieces inline, about 18 KB at nine four-byte
// fields a piece. The init call must come first; it sets the count and clears the theme, palette
// and pieces.
std::unique_ptr<zvk_course_doc> NewCourse(const char *name = "test")
{
    auto course = std::make_unique<zvk_course_doc>();
    zvk_course_doc_init(course.get(), name);
    return course;
}

// The family is needed as well as the variant, since variant names repeat: "1024" exists for
// floor, slick pad, wall and pit. A name that is not found records a failure without stopping the
// test and gives -1, for which zvk_catalog_get returns null, so callers that dereference the entry
// must name one that exists.
int EntryOf(const char *family, const char *variant)
{
    for (int f = 0; f < zvk_catalog_family_count(); f++) {
        // Wrapping one side in std::string makes this compare characters; two plain char pointers
        // would compare addresses.
        if (std::string(zvk_catalog_family_name(f)) != family)
            continue;
        for (int v = 0; v < zvk_catalog_family_size(f); v++) {
            int entry = zvk_catalog_family_entry(f, v);
            if (std::string(zvk_catalog_get(entry)->variant) == variant)
                return entry;
        }
    }
    ADD_FAILURE() << "no catalogue entry " << family << " / " << variant;
    return -1;
}

// The first piece of an entry placed alone into scratch.
const zvk_piece &Placed(const char *family, const char *variant, float x, float y, float z, int turns,
                        zvk_course_doc &scratch)
{
    // Starting afresh puts the entry's first piece at index 0 on each call. The returned reference
    // points into scratch, so it has to be read before the next call with the same scratch
    // overwrites it.
    zvk_course_doc_init(&scratch, "scratch");
    const float pos[3] = {x, y, z};
    // The placement itself runs inside the macro. An ASSERT could not stand here, because it
    // returns without a value and this function returns a reference.
    EXPECT_GT(zvk_course_doc_place(&scratch, EntryOf(family, variant), pos, turns), 0);
    return scratch.pieces[0];
}

// ------------------------------------------------------------------ document

TEST(CourseDocument, InitKeepsAtMost63CharactersAndClearsEverything)
{
    auto course = std::make_unique<zvk_course_doc>();
    // Fills the record with a non-zero pattern first, so a field that init forgets shows up as
    // 0x5a bytes instead of passing as an accidental zero.
    std::memset(course.get(), 0x5a, sizeof *course);
    const std::string long_name(100, 'n');
    zvk_course_doc_init(course.get(), long_name.c_str());
    // Reading the name as a C string also proves that a terminator follows the 63rd character;
    // without one the string would run on into other bytes.
    EXPECT_EQ(std::string(course->name), std::string(63, 'n'));
    EXPECT_EQ(course->count, 0);
    EXPECT_EQ(course->theme, 0);
    EXPECT_EQ(course->palette, 0);
    // The last slot is checked although count is 0: init has to clear the whole array, not just
    // the used part. The byte comparison of two documents further down relies on this.
    EXPECT_EQ(course->pieces[511].kind, 0);

    // A null name counts as an empty one. The record still holds the 63 characters from the first
    // init, so this shows that the old name goes too.
    zvk_course_doc_init(course.get(), nullptr);
    EXPECT_STREQ(course->name, "");
}

TEST(CourseDocument, AddPieceAndUndoRespectKindsAndCapacity)
{
    auto course = NewCourse();
    // Undo on an empty document reports 0 and must not take the count below zero; the count is
    // checked after the refused pieces.
    EXPECT_EQ(zvk_course_doc_undo(course.get()), 0);
    EXPECT_EQ(zvk_course_doc_add_piece(course.get(), nullptr), 0);
    // Valid kinds run from 0 to 11. The values -1 and 12 are the nearest ones outside on either
    // side, and 1000 is far outside.
    for (int32_t bad : {-1, 12, 1000}) {
        const zvk_piece piece = Piece(bad, 0, 0, 0, 0, 0, 0, 0, 0);
        EXPECT_EQ(zvk_course_doc_add_piece(course.get(), &piece), 0) << bad;
    }
    EXPECT_EQ(course->count, 0);

    // Eight different parameters, so that a dropped or swapped field would show when the last slot
    // is compared.
    const zvk_piece trim = Piece(ZVK_PIECE_TRIM, 1, 2, 3, 4, 5, 6, 7, 8);
    for (int i = 0; i < ZVK_COURSE_DOC_MAX_PIECES; i++)
        ASSERT_EQ(zvk_course_doc_add_piece(course.get(), &trim), 1);
    // With 512 pieces held, the next one is refused and slot 511 must still hold what it did.
    EXPECT_EQ(zvk_course_doc_add_piece(course.get(), &trim), 0);
    EXPECT_EQ(course->count, 512);
    EXPECT_EQ(Values(course->pieces[511]), Values(trim));

    // Undo gives back exactly one slot: 512 falls to 511, and the add that was just refused now
    // succeeds.
    EXPECT_EQ(zvk_course_doc_undo(course.get()), 1);
    EXPECT_EQ(course->count, 511);
    EXPECT_EQ(zvk_course_doc_add_piece(course.get(), &trim), 1);
}

TEST(CourseDocument, KindAndThemeNames)
{
    // The position in this list is the kind's number, so "floor" is 0 and "trim" is 11. The "//
    // piece" lines of a written course carry these words, which makes them part of the text
    // format.
    const char *names[] = {"floor", "slick",  "block", "ramp",  "rail", "start",
                           "checkpoint", "finish", "pit", "spawn", "arc", "trim"};
    for (int kind = 0; kind < 12; kind++) {
        EXPECT_STREQ(zvk_piece_kind_name(kind), names[kind]);
        // Checks that parsing undoes naming for the twelve kinds.
        EXPECT_EQ(zvk_piece_kind_parse(names[kind]), kind);
    }
    EXPECT_STREQ(zvk_piece_kind_name(12), "?");
    EXPECT_STREQ(zvk_piece_kind_name(-1), "?");
    // Parsing is exact: case counts and a trailing space is not trimmed. Failure has to be -1,
    // because 0 is already the floor.
    EXPECT_EQ(zvk_piece_kind_parse("Floor"), -1);
    EXPECT_EQ(zvk_piece_kind_parse("floor "), -1);
    EXPECT_EQ(zvk_piece_kind_parse(""), -1);
    EXPECT_EQ(zvk_piece_kind_parse(nullptr), -1);

    // Themes are plain numbers in the document; the valid ones are 0 to 3, and a number on either
    // side is named "?" just as an unknown kind is.
    EXPECT_STREQ(zvk_course_doc_theme_name(0), "void");
    EXPECT_STREQ(zvk_course_doc_theme_name(1), "grid city");
    EXPECT_STREQ(zvk_course_doc_theme_name(2), "canyon");
    EXPECT_STREQ(zvk_course_doc_theme_name(3), "outskirts");
    EXPECT_STREQ(zvk_course_doc_theme_name(4), "?");
    EXPECT_STREQ(zvk_course_doc_theme_name(-1), "?");
}

// ----------------------------------------------------------------- catalogue

TEST(CourseCatalog, FamiliesVariantsAndEntryIndices)
{
    struct Family {
        const char *name;
        std::vector<const char *> variants;
    };
    // The order is part of what is checked. Entry indices run on through the families, so the
    // rails start at 3 + 2 + 3 + 3 + 2 = 13. A variant added or moved here shifts the later
    // indices, and code that uses bare indices shifts with them.
    const std::vector<Family> expected = {
        {"floor", {"1024", "2048", "512"}},
        {"slick pad", {"1024", "512"}},
        {"kicker", {"low", "mid", "big"}},
        {"surf bank", {"45 deg", "56 deg", "63 deg"}},
        {"half pipe", {"standard", "wide"}},
        {"rail", {"straight", "long", "curve 45", "curve 90", "s-curve", "s-curve long"}},
        {"surf turn", {"wide", "tight", "steep"}},
        {"rainbow rail", {"long", "short"}},
        {"wall", {"1024", "2048", "barrier"}},
        {"tower", {"384", "768"}},
        {"pit", {"1024", "wide"}},
        {"start gate", {"standard"}},
        {"checkpoint", {"standard"}},
        {"finish gate", {"standard"}},
        {"spawn", {"standard"}},
    };
    // This stops the test on a mismatch because the loop below indexes the expected list with the
    // catalogue's own family numbers.
    ASSERT_EQ(zvk_catalog_family_count(), 15);
    EXPECT_EQ(zvk_catalog_entry_count(), 35);
    int entry = 0;
    for (int f = 0; f < 15; f++) {
        EXPECT_STREQ(zvk_catalog_family_name(f), expected[f].name);
        // Also fatal, as the inner loop runs to the catalogue's size and reads the expected
        // variants at the same positions.
        ASSERT_EQ(zvk_catalog_family_size(f), static_cast<int>(expected[f].variants.size())) << f;
        // The running entry is not reset between families, so it proves that the indices are
        // dense: 0 to 34 without a gap or an overlap.
        for (int v = 0; v < zvk_catalog_family_size(f); v++, entry++) {
            EXPECT_EQ(zvk_catalog_family_entry(f, v), entry);
            EXPECT_STREQ(zvk_catalog_get(entry)->variant, expected[f].variants[v]);
        }
    }
    EXPECT_STREQ(zvk_catalog_get(34)->variant, "standard");
    EXPECT_EQ(zvk_catalog_get(34)->pieces[0].kind, ZVK_PIECE_SPAWN);

    // Out of range: clamped variants, refused families and entries.
    EXPECT_EQ(zvk_catalog_family_entry(5, 99), 18);
    // The rails hold six variants at entries 13 to 18, so variant 99 is clamped to 18 and variant
    // -3 to 13.
    EXPECT_EQ(zvk_catalog_family_entry(5, -3), 13);
    // A refused family gives 0, which is also the valid index of the first floor. A caller cannot
    // tell the two apart from the result alone.
    EXPECT_EQ(zvk_catalog_family_entry(15, 0), 0);
    EXPECT_EQ(zvk_catalog_family_entry(-1, 0), 0);
    EXPECT_STREQ(zvk_catalog_family_name(15), "?");
    EXPECT_STREQ(zvk_catalog_family_name(-1), "?");
    EXPECT_EQ(zvk_catalog_family_size(15), 0);
    // Entries are not clamped as variants are: one past the last, or a negative one, gives null.
    EXPECT_EQ(zvk_catalog_get(35), nullptr);
    EXPECT_EQ(zvk_catalog_get(-1), nullptr);
}

TEST(CourseCatalog, TemplatesHoldTheirPieces)
{
    // The deck is 1536 across, and a ramp 256 across stands on either side of it, each rising by
    // 512.
    const zvk_catalog_entry *pipe = zvk_catalog_get(EntryOf("half pipe", "wide"));
    ASSERT_EQ(pipe->piece_count, 3);
    EXPECT_EQ(Values(pipe->pieces[0]), Values(Piece(1, -1024, -768, 0, 1024, 768, 0, 0, 0)));
    // The ramp's first corner is its low edge. This one runs from y -768 down to -1024, so it
    // climbs outwards from the deck; sorting its corners would make it climb inwards. The final 2
    // says that it rises along y.
    EXPECT_EQ(Values(pipe->pieces[1]), Values(Piece(3, -1024, -768, 0, 1024, -1024, 0, 512, 2)));
    EXPECT_EQ(Values(pipe->pieces[2]), Values(Piece(3, -1024, 768, 0, 1024, 1024, 0, 512, 2)));

    // An arc holds its centre in p0 to p2, then inner radius 1200, outer radius 2000, height 1600,
    // start angle -90 and sweep 90.
    EXPECT_EQ(Values(zvk_catalog_get(EntryOf("surf turn", "steep"))->pieces[0]),
              Values(Piece(10, 0, 0, 0, 1200, 2000, 1600, -90, 90)));
    EXPECT_EQ(Values(zvk_catalog_get(EntryOf("wall", "barrier"))->pieces[0]),
              Values(Piece(2, -512, -32, 0, 512, 32, 0, 128, 0)));

    // Rainbow rails: 8 linked rails over h = 0 90 160 205 220 ..., the short one at 0.6 scale.
    const float heights[9] = {0, 90, 160, 205, 220, 205, 160, 90, 0};
    // The heights are scaled by 0.6 (90 becomes 54, 220 becomes 132), while the length is halved:
    // steps of 128 instead of 256.
    const float short_heights[9] = {0, 54, 96, 123, 132, 123, 96, 54, 0};
    const zvk_catalog_entry *rainbow = zvk_catalog_get(EntryOf("rainbow rail", "long"));
    const zvk_catalog_entry *small = zvk_catalog_get(EntryOf("rainbow rail", "short"));
    ASSERT_EQ(rainbow->piece_count, 8);
    ASSERT_EQ(small->piece_count, 8);
    // Nine heights bound eight rails, and rail i ends where rail i + 1 starts. For i = 3 the long
    // one runs from x 256 * 3 - 1024 = -256 at height 205 to x 0 at height 220.
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(Values(rainbow->pieces[i]),
                  Values(Piece(4, 256.0f * i - 1024, 0, heights[i], 256.0f * (i + 1) - 1024, 0, heights[i + 1], 34, 0)));
        EXPECT_EQ(Values(small->pieces[i]), Values(Piece(4, 128.0f * i - 512, 0, short_heights[i],
                                                         128.0f * (i + 1) - 512, 0, short_heights[i + 1], 34, 0)));
    }
}

TEST(CourseCatalog, OnePieceTemplatesMatchTheTable)
{
    // One row for each of the 27 entries made of a single piece. The other eight have several: two
    // half pipes, two rainbow rails and four curved rails.
    struct Template {
        const char *family, *variant;
        zvk_piece piece;
    };
    // Copied by hand from the catalogue's table of families and variants.
    const Template templates[] = {
        {"floor", "1024", Piece(0, -512, -512, 0, 512, 512, 0, 0, 0)},
        {"floor", "2048", Piece(0, -1024, -512, 0, 1024, 512, 0, 0, 0)},
        {"floor", "512", Piece(0, -256, -256, 0, 256, 256, 0, 0, 0)},
        {"slick pad", "1024", Piece(1, -512, -512, 0, 512, 512, 0, 0, 0)},
        {"slick pad", "512", Piece(1, -256, -256, 0, 256, 256, 0, 0, 0)},
        {"kicker", "low", Piece(3, -256, -384, 0, 256, 384, 0, 128, 1)},
        {"kicker", "mid", Piece(3, -256, -384, 0, 256, 384, 0, 224, 1)},
        {"kicker", "big", Piece(3, -256, -384, 0, 256, 384, 0, 320, 1)},
        {"surf bank", "45 deg", Piece(3, -768, -256, 0, 768, 256, 0, 512, 2)},
        {"surf bank", "56 deg", Piece(3, -768, -256, 0, 768, 256, 0, 768, 2)},
        {"surf bank", "63 deg", Piece(3, -768, -256, 0, 768, 256, 0, 1024, 2)},
        {"rail", "straight", Piece(4, -512, 0, 0, 512, 0, 0, 34, 0)},
        {"rail", "long", Piece(4, -1024, 0, 0, 1024, 0, 0, 34, 0)},
        {"surf turn", "wide", Piece(10, 0, 0, 0, 1200, 2000, 900, -90, 90)},
        {"surf turn", "tight", Piece(10, 0, 0, 0, 700, 1400, 800, -90, 90)},
        {"surf turn", "steep", Piece(10, 0, 0, 0, 1200, 2000, 1600, -90, 90)},
        {"wall", "1024", Piece(2, -512, -32, 0, 512, 32, 0, 384, 0)},
        {"wall", "2048", Piece(2, -1024, -32, 0, 1024, 32, 0, 384, 0)},
        {"wall", "barrier", Piece(2, -512, -32, 0, 512, 32, 0, 128, 0)},
        {"tower", "384", Piece(2, -256, -256, 0, 256, 256, 0, 384, 0)},
        {"tower", "768", Piece(2, -256, -256, 0, 256, 256, 0, 768, 0)},
        {"pit", "1024", Piece(8, -512, -512, 0, 512, 512, 0, 0, 0)},
        {"pit", "wide", Piece(8, -1024, -512, 0, 1024, 512, 0, 0, 0)},
        {"start gate", "standard", Piece(5, 0, -512, 0, 0, 512, 0, 0, 0)},
        {"checkpoint", "standard", Piece(6, 0, -512, 0, 0, 512, 0, 0, 0)},
        {"finish gate", "standard", Piece(7, 0, -512, 0, 0, 512, 0, 0, 0)},
        {"spawn", "standard", Piece(9, 0, 0, 0, 0, 0, 0, 0, 0)},
    };
    for (const Template &t : templates) {
        const zvk_catalog_entry *entry = zvk_catalog_get(EntryOf(t.family, t.variant));
        // Fatal, because the next lines dereference the entry.
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->piece_count, 1) << t.family << " / " << t.variant;
        EXPECT_EQ(Values(entry->pieces[0]), Values(t.piece)) << t.family << " / " << t.variant;
    }
    // The standard pipe has a deck 1024 across with ramps 256 across that rise 448. They climb
    // outwards too, from y -512 to -768 and from 512 to 768.
    const zvk_catalog_entry *pipe = zvk_catalog_get(EntryOf("half pipe", "standard"));
    ASSERT_EQ(pipe->piece_count, 3);
    EXPECT_EQ(Values(pipe->pieces[0]), Values(Piece(1, -768, -512, 0, 768, 512, 0, 0, 0)));
    EXPECT_EQ(Values(pipe->pieces[1]), Values(Piece(3, -768, -512, 0, 768, -768, 0, 448, 2)));
    EXPECT_EQ(Values(pipe->pieces[2]), Values(Piece(3, -768, 512, 0, 768, 768, 0, 448, 2)));
}

TEST(CourseCatalog, ArcRailsAreLinkedChordsOfTheirCircles)
{
    // Describes a whole curved rail by its number of chords and its two ends; the points in
    // between are checked only for joining up.
    struct Arc {
        const char *variant;
        int pieces;
        float start_x, start_y, end_x, end_y; // of the whole rail, from the circle by hand
    };
    // curve 45: centre (0, 900) r 900 from 270 to 315 degrees, shifted by (-318, -132).
    // curve 90: centre (0, 700) r 700 from 270 to 360, shifted by (-350, -350).
    // s-curves: the second arc ends at 90 degrees of its circle, i.e. at its offset.
    const Arc arcs[] = {
        {"curve 45", 8, -318.0f, -132.0f, 636.396f - 318.0f, 900.0f - 636.396f - 132.0f},
        {"curve 90", 12, -350.0f, -350.0f, 350.0f, 350.0f},
        {"s-curve", 12, -386.0f, -140.0f, 1200.0f * 0.642788f - 386.0f, 1200.0f * (1 - 0.766044f) - 140.0f},
        {"s-curve long", 16, -707.0f, -293.0f, 2000.0f * 0.707107f - 707.0f, 2000.0f * (1 - 0.707107f) - 293.0f},
    };
    for (const Arc &arc : arcs) {
        SCOPED_TRACE(arc.variant);
        const zvk_catalog_entry *entry = zvk_catalog_get(EntryOf("rail", arc.variant));
        // Fatal, since the count is used to pick the last piece and to bound the loop.
        ASSERT_EQ(entry->piece_count, arc.pieces);
        const zvk_piece &first = entry->pieces[0], &last = entry->pieces[arc.pieces - 1];
        // The ends come from sines and cosines, so they are compared within 0.01 and not exactly.
        // For "curve 45" the end is at x 900 * sin 45 - 318, about 318.396.
        EXPECT_NEAR(first.p0, arc.start_x, 0.01);
        EXPECT_NEAR(first.p1, arc.start_y, 0.01);
        EXPECT_NEAR(last.p3, arc.end_x, 0.01);
        EXPECT_NEAR(last.p4, arc.end_y, 0.01);
        for (int i = 0; i < arc.pieces; i++) {
            const zvk_piece &p = entry->pieces[i];
            EXPECT_EQ(p.kind, ZVK_PIECE_RAIL);
            // The curves lie flat: both ends of a chord are at height 0 with the ridge at 34, and
            // these values are exact because no angle enters into them.
            EXPECT_EQ(p.p2, 0.0f);
            EXPECT_EQ(p.p5, 0.0f);
            EXPECT_EQ(p.p6, 34.0f);
            if (i > 0) {
                // The S halves meet within the rounding of their offsets.
                const zvk_piece &before = entry->pieces[i - 1];
                EXPECT_NEAR(p.p0, before.p3, 0.02) << i;
                EXPECT_NEAR(p.p1, before.p4, 0.02) << i;
            }
        }
    }
    // Repeats the end of "curve 45" as finished numbers, so a slip in the formula of the table
    // above cannot hide: 636.396 - 318 = 318.396 and 900 - 636.396 - 132 = 131.604.
    const zvk_piece &curve45_end = zvk_catalog_get(EntryOf("rail", "curve 45"))->pieces[7];
    EXPECT_NEAR(curve45_end.p3, 318.4, 0.05);
    EXPECT_NEAR(curve45_end.p4, 131.6, 0.05);
}

// ------------------------------------------------------------------- placing

TEST(CoursePlace, WorkedPlacements)
{
    auto owner = std::make_unique<zvk_course_doc>();
    zvk_course_doc &scratch = *owner;
    // Without a turn the position is simply added: -512 + 100 = -412 and -512 + 200 = -312. The
    // wall after it is turned once, which takes (-512, -32) to (32, -512) and then to (132, -312),
    // so its first x ends up larger than its second.
    EXPECT_EQ(Values(Placed("floor", "1024", 100, 200, 50, 0, scratch)),
              Values(Piece(0, -412, -312, 50, 612, 712, 50, 0, 0)));
    // Corners turn with the piece and are not sorted again.
    EXPECT_EQ(Values(Placed("wall", "1024", 100, 200, 50, 1, scratch)),
              Values(Piece(2, 132, -312, 50, 68, 712, 50, 384, 0)));

    // A quarter turn takes (x, y) to (-y, x), so the corner (-256, -384) becomes (384, -256). Odd
    // turns swap the rise axis between 1 and 2, and even turns keep it. Turns wrap at four in both
    // directions: -1 acts as 3, and 5 as 1.
    struct Turn {
        int turns;
        float p0, p1, p3, p4, axis;
    };
    // kicker low: ramp -256 -384 0 256 384 0 128 1.
    const Turn kicker[] = {
        {0, -256, -384, 256, 384, 1}, {1, 384, -256, -384, 256, 2},  {2, 256, 384, -256, -384, 1},
        {3, -384, 256, 384, -256, 2}, {-1, -384, 256, 384, -256, 2}, {5, 384, -256, -384, 256, 2},
    };
    for (const Turn &t : kicker) {
        const zvk_piece &p = Placed("kicker", "low", 0, 0, 0, t.turns, scratch);
        EXPECT_EQ(Values(p), Values(Piece(3, t.p0, t.p1, 0, t.p3, t.p4, 0, 128, t.axis))) << t.turns;
    }

    // Arcs turn their start angle and keep their radii; the sign of fmod stays.
    const float surf_starts[][2] = {{0, -90}, {1, 0}, {2, 90}, {3, 180}, {-1, 180}, {4, -90}};
    // The first column is a turn count kept as a float, hence the cast below. Three turns give -90
    // + 270 = 180, -1 gives the same, and 4 comes back to -90.
    for (const auto &s : surf_starts) {
        const zvk_piece &p = Placed("surf turn", "wide", 10, 20, 30, static_cast<int>(s[0]), scratch);
        EXPECT_EQ(Values(p), Values(Piece(10, 10, 20, 30, 1200, 2000, 900, s[1], 90))) << s[0];
    }

    // A spawn writes its position twice and turns its yaw.
    EXPECT_EQ(Values(Placed("spawn", "standard", 10, 20, 30, 2, scratch)),
              Values(Piece(9, 10, 20, 30, 10, 20, 30, 180, 0)));
    // A gate is a line between two points, and both are turned: (0, -512) becomes (512, 0) and
    // lands at x 612, the other end at x -412.
    EXPECT_EQ(Values(Placed("start gate", "standard", 100, 0, 8, 1, scratch)),
              Values(Piece(5, 612, 0, 8, -412, 0, 8, 0, 0)));
}

TEST(CoursePlace, EveryPieceOfATemplateTurnsAndMovesTogether)
{
    // half pipe standard at (1000, -2000, 64), one quarter turn: (x, y) -> (-y, x),
    // then moved; the ramps rose along y (2) and now rise along x (1).
    auto course = NewCourse();
    const float pos[3] = {1000, -2000, 64};
    // The result is the number of pieces added, three for the pipe. The checks by index need that
    // and the count to hold.
    ASSERT_EQ(zvk_course_doc_place(course.get(), EntryOf("half pipe", "standard"), pos, 1), 3);
    ASSERT_EQ(course->count, 3);
    EXPECT_EQ(Values(course->pieces[0]), Values(Piece(1, 1512, -2768, 64, 488, -1232, 64, 0, 0)));
    EXPECT_EQ(Values(course->pieces[1]), Values(Piece(3, 1512, -2768, 64, 1768, -1232, 64, 448, 1)));
    // The second ramp now runs from x 488 to 232, still away from the deck, because both corners
    // keep their order through the turn.
    EXPECT_EQ(Values(course->pieces[2]), Values(Piece(3, 488, -2768, 64, 232, -1232, 64, 448, 1)));

    // rail straight turned twice: its ends swap sides, the ridge stays.
    ASSERT_EQ(zvk_course_doc_place(course.get(), EntryOf("rail", "straight"), pos, 2), 1);
    // Placing appends, so the rail sits at index 3, behind the pipe's three pieces.
    EXPECT_EQ(Values(course->pieces[3]), Values(Piece(4, 1512, -2000, 64, 488, -2000, 64, 34, 0)));
    // tower 384 turned three times (-1 quarter turn: (x, y) -> (y, -x)).
    ASSERT_EQ(zvk_course_doc_place(course.get(), EntryOf("tower", "384"), pos, 3), 1);
    EXPECT_EQ(Values(course->pieces[4]), Values(Piece(2, 744, -1744, 64, 1256, -2256, 64, 384, 0)));
    EXPECT_EQ(course->count, 5);
}

TEST(CoursePlace, SameBytesEveryTimeAndTemplatesStayUntouched)
{
    const int entries = zvk_catalog_entry_count();
    // Copies the table through a pointer range that starts at entry 0, which requires the
    // catalogue to be one contiguous array.
    std::vector<zvk_catalog_entry> before(zvk_catalog_get(0), zvk_catalog_get(0) + entries);
    // Gives each entry its own position and a turn count from -2 to 32, so negative and wrapped
    // turns are covered as well.
    auto build = [entries](zvk_course_doc &course) {
        zvk_course_doc_init(&course, "same");
        for (int entry = 0; entry < entries; entry++) {
            const float pos[3] = {37.25f * entry, -11.5f * entry, 3.0f * entry};
            zvk_course_doc_place(&course, entry, pos, entry - 2);
        }
    };
    auto first = std::make_unique<zvk_course_doc>();
    auto second = std::make_unique<zvk_course_doc>();
    // The two records start with different bytes. A byte that building leaves unwritten, padding
    // included, would make them differ below.
    std::memset(first.get(), 0x11, sizeof *first);
    std::memset(second.get(), 0x77, sizeof *second);
    build(*first);
    build(*second);
    // More pieces than entries, because some templates hold several. It also guards against two
    // documents that match because nothing was placed.
    EXPECT_GT(first->count, entries);
    // Compares bytes and not values, so even a 0 against a -0 would fail here.
    EXPECT_EQ(std::memcmp(first.get(), second.get(), sizeof *first), 0);
    for (int entry = 0; entry < entries; entry++)
        EXPECT_EQ(std::memcmp(&before[entry], zvk_catalog_get(entry), sizeof before[entry]), 0) << entry;
}

TEST(CoursePlace, RefusesBadEntriesAndWholeTemplatesThatDoNotFit)
{
    auto course = NewCourse();
    const float pos[3] = {0, 0, 0};
    // A bad entry on either side or a null course returns 0, and the count shows that the valid
    // course gained nothing from the refused calls.
    EXPECT_EQ(zvk_course_doc_place(course.get(), -1, pos, 0), 0);
    EXPECT_EQ(zvk_course_doc_place(course.get(), 35, pos, 0), 0);
    EXPECT_EQ(zvk_course_doc_place(nullptr, 0, pos, 0), 0);
    EXPECT_EQ(course->count, 0);

    // Fills 509 slots so that the three pieces of the pipe fit exactly, then goes back to test the
    // same template with too little room.
    const int pipe = EntryOf("half pipe", "standard");
    const zvk_piece floor = Piece(0, 0, 0, 0, 64, 64, 0, 0, 0);
    for (int i = 0; i < 509; i++)
        ASSERT_EQ(zvk_course_doc_add_piece(course.get(), &floor), 1);
    EXPECT_EQ(zvk_course_doc_place(course.get(), pipe, pos, 0), 3); // 509 + 3 = 512 fits
    EXPECT_EQ(course->count, 512);
    // Undo takes back single pieces and not whole templates, so a half pipe needs three calls to
    // reach 509 again.
    zvk_course_doc_undo(course.get());
    zvk_course_doc_undo(course.get());
    zvk_course_doc_undo(course.get());
    EXPECT_EQ(zvk_course_doc_place(course.get(), 0, pos, 0), 1);
    zvk_course_doc_undo(course.get());
    EXPECT_EQ(zvk_course_doc_place(course.get(), 0, pos, 0), 1);
    zvk_course_doc_undo(course.get());
    ASSERT_EQ(zvk_course_doc_add_piece(course.get(), &floor), 1);
    ASSERT_EQ(zvk_course_doc_add_piece(course.get(), &floor), 1);
    ASSERT_EQ(course->count, 511);
    // One slot is free and the pipe needs three. It is refused whole, not cut short: the count
    // stays at 511 and index 510 still holds a plain floor.
    EXPECT_EQ(zvk_course_doc_place(course.get(), pipe, pos, 0), 0);
    EXPECT_EQ(course->count, 511);
    EXPECT_EQ(Values(course->pieces[510]), Values(floor));
    // The refusal did not use up the free slot, so a template of one piece still goes in.
    EXPECT_EQ(zvk_course_doc_place(course.get(), 0, pos, 0), 1);
    EXPECT_EQ(course->count, 512);
}

// -------------------------------------------------------------------- bounds

TEST(CoursePieceBounds, EveryKind)
{
    struct Case {
        zvk_piece piece;
        float mins[3], maxs[3];
    };
    // Some rows leave a height at 0 to show the default: 256 for a block, 320 for a ramp, 34 for a
    // rail's ridge, 48 for a trim's width. Corners come unsorted in several rows. A floor reaches
    // 64 below p2 and ignores p5, so a top at 5 gives a bottom at -59. An arc is boxed by its full
    // outer circle whatever its sweep: 100 - 1400 = -1300. The unknown kind 12 gets its corners at
    // the lower height, without thickness.
    const Case cases[] = {
        {Piece(0, 30, -20, 5, -10, 40, 7, 0, 0), {-10, -20, -59}, {30, 40, 5}},
        {Piece(1, -10, -20, 5, 30, 40, 7, 0, 0), {-10, -20, -59}, {30, 40, 5}},
        {Piece(2, 10, 0, 0, -10, 20, 0, 0, 0), {-10, 0, 0}, {10, 20, 256}},
        {Piece(2, 10, 0, 8, -10, 20, 4, 100, 0), {-10, 0, 4}, {10, 20, 104}},
        {Piece(3, 0, 0, 10, 100, 50, 20, 0, 1), {0, 0, -54}, {100, 50, 330}},
        {Piece(3, 0, 0, 10, 100, 50, 20, 64, 1), {0, 0, -54}, {100, 50, 74}},
        {Piece(4, 0, 0, 0, 100, 0, 10, 0, 0), {-14, -14, 18}, {114, 14, 44}},
        {Piece(4, 0, 0, 0, 100, 0, 10, 50, 0), {-14, -14, 34}, {114, 14, 60}},
        {Piece(5, 0, -512, 0, 0, 512, 0, 0, 0), {-8, -520, 0}, {8, 520, 448}},
        {Piece(6, 0, -512, 16, 0, 512, 8, 0, 0), {-8, -520, 8}, {8, 520, 456}},
        {Piece(7, -5, 0, 0, 5, 0, 0, 0, 0), {-13, -8, 0}, {13, 8, 448}},
        {Piece(8, -512, -512, 20, 512, 512, 10, 0, 0), {-512, -512, -246}, {512, 512, 10}},
        {Piece(9, 10, 20, 30, 10, 20, 30, 90, 0), {-14, -4, 30}, {34, 44, 102}},
        {Piece(10, 100, 200, 50, 700, 1400, 800, -90, 90), {-1300, -1200, -14}, {1500, 1600, 850}},
        {Piece(11, 0, 0, 0, 100, 0, 6, 0, 0), {-24, -24, -24}, {124, 24, 30}},
        {Piece(11, 0, 0, 0, 100, 0, 0, 56, 0), {-28, -28, -28}, {128, 28, 28}},
        {Piece(12, 5, 6, 7, 1, 2, 3, 0, 0), {1, 2, 3}, {5, 6, 3}},
    };
    for (const Case &c : cases) {
        float mins[3], maxs[3];
        zvk_piece_bounds(&c.piece, mins, maxs);
        for (int a = 0; a < 3; a++) {
            // Exact comparison works because the inputs are whole numbers small enough for float
            // sums to be exact.
            EXPECT_EQ(mins[a], c.mins[a]) << zvk_piece_kind_name(c.piece.kind) << " axis " << a;
            EXPECT_EQ(maxs[a], c.maxs[a]) << zvk_piece_kind_name(c.piece.kind) << " axis " << a;
        }
    }
}

} // namespace
