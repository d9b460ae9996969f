/* Course documents and the piece catalogue the course builder places from. */
#include <math.h>
#include <string.h>
#include <threads.h>

#include "course/course.h"

/* Keeps course documents, which are bounded lists of pieces, and a built-in catalogue of
   ready-made piece groups to place in them. The catalogue tables are filled once by catalog_build,
   and every public catalogue function, like zvk_course_doc_place, goes through catalog_ensure
   before reading them. Placing copies an entry's pieces, turns them about the entry's origin in
   quarter turns, shifts them to the position and appends them to the document. A piece is a kind
   and eight floats whose meaning depends on the kind, as the switch in zvk_piece_bounds shows. The
   order of the names below fixes which kind number each one stands for. */
static const char *const piece_kind_names[ZVK_PIECE_KINDS] = {
    "floor", "slick", "block", "ramp", "rail", "start", "checkpoint", "finish", "pit", "spawn", "arc", "trim",
};

/* Indexed by theme number; the length 4 is repeated in the range check of
   zvk_course_doc_theme_name. */
static const char *const theme_names[4] = {"void", "grid city", "canyon", "outskirts"};

/* Built once, on first use, and never changed afterwards; call_once makes the
 * first use safe from any thread. */
static zvk_catalog_family catalog_families[ZVK_CATALOG_MAX_FAMILIES];
/* The entries of one family lie side by side, from its first index through first + variants - 1. */
static zvk_catalog_entry catalog_entries[ZVK_CATALOG_MAX_ENTRIES];
static int32_t catalog_family_total;
static int32_t catalog_entry_total;
static once_flag catalog_once = ONCE_FLAG_INIT;

/* ---------------------------------------------------------------- document */

void zvk_course_doc_init(zvk_course_doc *course, const char *name)
{
    if (!course)
        return;
    /* Runs before the name check, so a NULL name still leaves an empty, usable document. */
    memset(course, 0, sizeof *course);
    if (!name)
        return;
    size_t n = 0;
    /* Stops one short of the array so the terminator fits; a longer name is cut. */
    while (n < ZVK_COURSE_DOC_NAME - 1 && name[n])
        n++;
    memcpy(course->name, name, n);
    course->name[n] = 0;
}

int zvk_course_doc_add_piece(zvk_course_doc *course, const zvk_piece *piece)
{
    if (!course || !piece || course->count < 0 || course->count >= ZVK_COURSE_DOC_MAX_PIECES)
        return 0;
    /* The cast turns a negative kind into a huge number (-1 becomes 4294967295), so one comparison
       rejects both ends of the range. */
    if ((uint32_t)piece->kind >= ZVK_PIECE_KINDS)
        return 0;
    course->pieces[course->count++] = *piece;
    return 1;
}

int zvk_course_doc_undo(zvk_course_doc *course)
{
    if (!course || course->count <= 0)
        return 0;
    /* Takes back one piece, not one placing: a half pipe is three pieces and needs three calls.
       The piece's data stays in the array, and only count says it is gone. */
    course->count--;
    return 1;
}

const char *zvk_piece_kind_name(int32_t kind)
{
    return (uint32_t)kind < ZVK_PIECE_KINDS ? piece_kind_names[kind] : "?";
}

/* The inverse of zvk_piece_kind_name: an exact, case-sensitive match, with -1 for NULL or an
   unknown name. */
int zvk_piece_kind_parse(const char *name)
{
    if (!name)
        return -1;
    for (int kind = 0; kind < ZVK_PIECE_KINDS; kind++)
        if (strcmp(name, piece_kind_names[kind]) == 0)
            return kind;
    return -1;
}

const char *zvk_course_doc_theme_name(int32_t theme)
{
    return (uint32_t)theme < 4 ? theme_names[theme] : "?";
}

/* --------------------------------------------------------------- catalogue */

static zvk_piece make_piece(int32_t kind, float p0, float p1, float p2, float p3, float p4, float p5, float p6,
                            float p7)
{
    /* Filled by position, so this relies on the struct declaring kind first and then p0 to p7. */
    zvk_piece piece = {kind, p0, p1, p2, p3, p4, p5, p6, p7};
    return piece;
}

/* Joins the most recent family when the name matches and opens a new one otherwise, so calls for
   one family must follow each other. Names are kept as pointers and must outlive the catalogue, as
   string literals do. */
static zvk_catalog_entry *catalog_begin_entry(const char *family, const char *variant)
{
    /* Checked before a family is opened, so a full entry table cannot leave a family without
       variants. */
    if (catalog_entry_total >= ZVK_CATALOG_MAX_ENTRIES)
        return NULL;
    if (catalog_family_total == 0 ||
        strcmp(catalog_families[catalog_family_total - 1].name, family) != 0) {
        if (catalog_family_total >= ZVK_CATALOG_MAX_FAMILIES)
            return NULL;
        zvk_catalog_family *f = &catalog_families[catalog_family_total++];
        f->name = family;
        /* The index the entry taken below is about to get. */
        f->first = catalog_entry_total;
        f->variants = 0;
    }
    zvk_catalog_entry *entry = &catalog_entries[catalog_entry_total++];
    memset(entry, 0, sizeof *entry);
    entry->variant = variant;
    catalog_families[catalog_family_total - 1].variants++;
    return entry;
}

static void catalog_add(zvk_catalog_entry *entry, zvk_piece piece)
{
    /* A NULL from catalog_begin_entry is accepted here, so callers can nest the two calls without
       checking; a piece too many is dropped. */
    if (!entry || entry->piece_count >= ZVK_CATALOG_MAX_PIECES)
        return;
    entry->pieces[entry->piece_count++] = piece;
}

/* Approximates an arc with straight rails laid end to end, angles in degrees and counterclockwise
   for a positive sweep. For "curve 45" the circle's centre is (0, 900) and the offset (-318,
   -132), so the arc runs from (-318, -132) to about (318, 132), centred on the entry's origin. */
static void catalog_add_arc_rail(zvk_catalog_entry *entry, float cx, float cy, float radius, float start,
                                 float sweep, int segments, float offx, float offy)
{
    const float to_radians = (float)(3.14159265358979323846 / 180.0);
    for (int i = 0; i < segments; i++) {
        float a0 = (start + sweep * (float)i / (float)segments) * to_radians;
        /* Uses the same formula as the next segment's a0, so neighbouring rails meet without a
           gap. */
        float a1 = (start + sweep * (float)(i + 1) / (float)segments) * to_radians;
        catalog_add(entry, make_piece(ZVK_PIECE_RAIL, cosf(a0) * radius + cx + offx, sinf(a0) * radius + cy + offy,
                                      0.0f, cosf(a1) * radius + cx + offx, sinf(a1) * radius + cy + offy, 0.0f,
                                      34.0f, 0.0f));
    }
}

/* Nine heights give eight rails, spread evenly about x = 0. Step 256 spans -1024 to 1024 with a
   peak of 220; step 128 at scale 0.6 spans -512 to 512 with a peak of 132. */
static void catalog_add_rainbow(zvk_catalog_entry *entry, float step, double scale)
{
    static const double heights[9] = {0, 90, 160, 205, 220, 205, 160, 90, 0};
    for (int i = 0; i < 8; i++) {
        float h0 = (float)(heights[i] * scale), h1 = (float)(heights[i + 1] * scale);
        catalog_add(entry, make_piece(ZVK_PIECE_RAIL, step * (float)i - 4.0f * step, 0.0f, h0,
                                      step * (float)(i + 1) - 4.0f * step, 0.0f, h1, 34.0f, 0.0f));
    }
}

/* The first number of each piece is its kind, an index into piece_kind_names, so 3 is a ramp.
   Entry indices follow the order of these calls: inserting one shifts every later entry. */
static void catalog_build(void)
{
    const double deg = 3.14159265358979323846 / 180.0;
    zvk_catalog_entry *e;
    catalog_family_total = 0;
    catalog_entry_total = 0;

    catalog_add(catalog_begin_entry("floor", "1024"), make_piece(0, -512, -512, 0, 512, 512, 0, 0, 0));
    catalog_add(catalog_begin_entry("floor", "2048"), make_piece(0, -1024, -512, 0, 1024, 512, 0, 0, 0));
    catalog_add(catalog_begin_entry("floor", "512"), make_piece(0, -256, -256, 0, 256, 256, 0, 0, 0));
    catalog_add(catalog_begin_entry("slick pad", "1024"), make_piece(1, -512, -512, 0, 512, 512, 0, 0, 0));
    catalog_add(catalog_begin_entry("slick pad", "512"), make_piece(1, -256, -256, 0, 256, 256, 0, 0, 0));
    catalog_add(catalog_begin_entry("kicker", "low"), make_piece(3, -256, -384, 0, 256, 384, 0, 128, 1));
    catalog_add(catalog_begin_entry("kicker", "mid"), make_piece(3, -256, -384, 0, 256, 384, 0, 224, 1));
    catalog_add(catalog_begin_entry("kicker", "big"), make_piece(3, -256, -384, 0, 256, 384, 0, 320, 1));
    /* The angle follows from the height over the 512 units of depth in y: 512/512 is 45 degrees,
       768/512 about 56 and 1024/512 about 63. */
    catalog_add(catalog_begin_entry("surf bank", "45 deg"), make_piece(3, -768, -256, 0, 768, 256, 0, 512, 2));
    catalog_add(catalog_begin_entry("surf bank", "56 deg"), make_piece(3, -768, -256, 0, 768, 256, 0, 768, 2));
    catalog_add(catalog_begin_entry("surf bank", "63 deg"), make_piece(3, -768, -256, 0, 768, 256, 0, 1024, 2));

    e = catalog_begin_entry("half pipe", "standard");
    catalog_add(e, make_piece(1, -768, -512, 0, 768, 512, 0, 0, 0));
    /* Both ramps start at the floor's edge and run outwards, here from y -512 to -768, so the
       second corner is the lower one. zvk_piece_bounds sorts the corners itself. */
    catalog_add(e, make_piece(3, -768, -512, 0, 768, -768, 0, 448, 2));
    catalog_add(e, make_piece(3, -768, 512, 0, 768, 768, 0, 448, 2));
    e = catalog_begin_entry("half pipe", "wide");
    catalog_add(e, make_piece(1, -1024, -768, 0, 1024, 768, 0, 0, 0));
    catalog_add(e, make_piece(3, -1024, -768, 0, 1024, -1024, 0, 512, 2));
    catalog_add(e, make_piece(3, -1024, 768, 0, 1024, 1024, 0, 512, 2));

    catalog_add(catalog_begin_entry("rail", "straight"), make_piece(4, -512, 0, 0, 512, 0, 0, 34, 0));
    catalog_add(catalog_begin_entry("rail", "long"), make_piece(4, -1024, 0, 0, 1024, 0, 0, 34, 0));
    catalog_add_arc_rail(catalog_begin_entry("rail", "curve 45"), 0, 900, 900, 270, 45, 8, -318, -132);
    catalog_add_arc_rail(catalog_begin_entry("rail", "curve 90"), 0, 700, 700, 270, 90, 12, -350, -350);
    /* The second arc of an S starts where the first one ends. */
    e = catalog_begin_entry("rail", "s-curve");
    catalog_add_arc_rail(e, 0, 600, 600, 270, 40, 6, -386, -140);
    /* Moves the second circle so that its start, at 130 degrees, falls where the first arc ends,
       near (-0.3, 0.4). The negative sweep then bends the other way and ends near (385, 141). */
    catalog_add_arc_rail(e, 0, -600, 600, 130, -40, 6, (float)(1200.0 * sin(40.0 * deg) - 386.0),
                         (float)(1200.0 * (1.0 - cos(40.0 * deg)) - 140.0));
    e = catalog_begin_entry("rail", "s-curve long");
    catalog_add_arc_rail(e, 0, 1000, 1000, 270, 45, 8, -707, -293);
    catalog_add_arc_rail(e, 0, -1000, 1000, 135, -45, 8, (float)(2000.0 * sin(45.0 * deg) - 707.0),
                         (float)(2000.0 * (1.0 - cos(45.0 * deg)) - 293.0));

    /* For an arc p0 to p2 are the centre, p3 and p4 two radii, p5 the height and p6 an angle in
       degrees. */
    catalog_add(catalog_begin_entry("surf turn", "wide"), make_piece(10, 0, 0, 0, 1200, 2000, 900, -90, 90));
    catalog_add(catalog_begin_entry("surf turn", "tight"), make_piece(10, 0, 0, 0, 700, 1400, 800, -90, 90));
    catalog_add(catalog_begin_entry("surf turn", "steep"), make_piece(10, 0, 0, 0, 1200, 2000, 1600, -90, 90));

    catalog_add_rainbow(catalog_begin_entry("rainbow rail", "long"), 256.0f, 1.0);
    catalog_add_rainbow(catalog_begin_entry("rainbow rail", "short"), 128.0f, 0.6);

    catalog_add(catalog_begin_entry("wall", "1024"), make_piece(2, -512, -32, 0, 512, 32, 0, 384, 0));
    catalog_add(catalog_begin_entry("wall", "2048"), make_piece(2, -1024, -32, 0, 1024, 32, 0, 384, 0));
    catalog_add(catalog_begin_entry("wall", "barrier"), make_piece(2, -512, -32, 0, 512, 32, 0, 128, 0));
    catalog_add(catalog_begin_entry("tower", "384"), make_piece(2, -256, -256, 0, 256, 256, 0, 384, 0));
    catalog_add(catalog_begin_entry("tower", "768"), make_piece(2, -256, -256, 0, 256, 256, 0, 768, 0));
    catalog_add(catalog_begin_entry("pit", "1024"), make_piece(8, -512, -512, 0, 512, 512, 0, 0, 0));
    catalog_add(catalog_begin_entry("pit", "wide"), make_piece(8, -1024, -512, 0, 1024, 512, 0, 0, 0));
    catalog_add(catalog_begin_entry("start gate", "standard"), make_piece(5, 0, -512, 0, 0, 512, 0, 0, 0));
    catalog_add(catalog_begin_entry("checkpoint", "standard"), make_piece(6, 0, -512, 0, 0, 512, 0, 0, 0));
    catalog_add(catalog_begin_entry("finish gate", "standard"), make_piece(7, 0, -512, 0, 0, 512, 0, 0, 0));
    catalog_add(catalog_begin_entry("spawn", "standard"), make_piece(9, 0, 0, 0, 0, 0, 0, 0, 0));
}

static void catalog_ensure(void)
{
    /* A thread that races with the first caller waits here until the build is done, so the tables
       can then be read without a lock. */
    call_once(&catalog_once, catalog_build);
}

int zvk_catalog_family_count(void)
{
    catalog_ensure();
    return catalog_family_total;
}

const char *zvk_catalog_family_name(int32_t family)
{
    catalog_ensure();
    return family >= 0 && family < catalog_family_total ? catalog_families[family].name : "?";
}

int zvk_catalog_family_size(int32_t family)
{
    catalog_ensure();
    return family >= 0 && family < catalog_family_total ? catalog_families[family].variants : 0;
}

int zvk_catalog_family_entry(int32_t family, int32_t variant)
{
    catalog_ensure();
    /* An unknown family gives entry 0, which is also a valid index. */
    if (family < 0 || family >= catalog_family_total)
        return 0;
    const zvk_catalog_family *f = &catalog_families[family];
    /* A variant out of range is clamped: with three variants, 7 becomes 2 and -1 becomes 0. */
    if (variant > f->variants - 1)
        variant = f->variants - 1;
    if (variant < 0)
        variant = 0;
    return f->first + variant;
}

int zvk_catalog_entry_count(void)
{
    catalog_ensure();
    return catalog_entry_total;
}

const zvk_catalog_entry *zvk_catalog_get(int32_t entry)
{
    catalog_ensure();
    return entry >= 0 && entry < catalog_entry_total ? &catalog_entries[entry] : NULL;
}

/* ---------------------------------------------------------------- placing */

static void turn_quarters(float *x, float *y, int turns)
{
    /* Each pass turns the point 90 degrees counterclockwise about the origin, so (512, 0) becomes
       (0, 512). Both new values are computed before either is written, since each needs the old
       pair. */
    for (int i = 0; i < turns; i++) {
        float nx = -*y, ny = *x;
        *x = nx;
        *y = ny;
    }
}

static float turn_degrees(float degrees, int turns)
{
    /* fmod keeps the sign, so results lie between -360 and 360: -90 stays -90 without a turn and
       becomes 180 after three. */
    return (float)fmod(90.0 * turns + (double)degrees, 360.0);
}

int zvk_course_doc_place(zvk_course_doc *course, int32_t entry, const float pos[3], int32_t quarter_turns)
{
    catalog_ensure();
    if (!course || !pos || entry < 0 || entry >= catalog_entry_total)
        return 0;
    const zvk_catalog_entry *template_entry = &catalog_entries[entry];
    /* The whole entry must fit before its first piece is copied, so a refused placing leaves the
       document unchanged. */
    if (course->count < 0 || course->count + template_entry->piece_count > ZVK_COURSE_DOC_MAX_PIECES)
        return 0;
    /* The remainder of a negative number is negative in C, hence the added 4: -1 becomes 3, and 5
       becomes 1. */
    int turns = ((quarter_turns % 4) + 4) % 4;

    for (int32_t i = 0; i < template_entry->piece_count; i++) {
        /* Works on a copy, because the catalogue entry is shared by later placings. */
        zvk_piece piece = template_entry->pieces[i];
        turn_quarters(&piece.p0, &piece.p1, turns);
        /* An arc's p3 to p5 are radii and a height, not a second corner, so turning or shifting
           them would change its shape. */
        if (piece.kind == ZVK_PIECE_ARC) {
            piece.p0 += pos[0];
            piece.p1 += pos[1];
            piece.p2 += pos[2];
            piece.p6 = turn_degrees(piece.p6, turns);
        } else {
            /* Turning can swap which corner is lower: a floor from (-512, -512) to (512, 512)
               becomes (512, -512) to (-512, 512) after one turn. */
            turn_quarters(&piece.p3, &piece.p4, turns);
            piece.p0 += pos[0];
            piece.p1 += pos[1];
            piece.p2 += pos[2];
            piece.p3 += pos[0];
            piece.p4 += pos[1];
            piece.p5 += pos[2];
            /* An odd number of quarter turns exchanges the x and y axes, so a ramp's p7 switches
               between 1 and 2; a half turn keeps it, and 0 is left alone. */
            if (piece.kind == ZVK_PIECE_RAMP && piece.p7 != 0.0f && (turns & 1))
                piece.p7 = piece.p7 == 1.0f ? 2.0f : 1.0f;
            /* A spawn's p6 is an angle and has to turn with the piece, while for ramps, rails and
               blocks p6 is a size. */
            if (piece.kind == ZVK_PIECE_SPAWN)
                piece.p6 = turn_degrees(piece.p6, turns);
        }
        course->pieces[course->count++] = piece;
    }
    return template_entry->piece_count;
}

/* ------------------------------------------------------------------ bounds */

void zvk_piece_bounds(const zvk_piece *piece, float mins_out[3], float maxs_out[3])
{
    float mins[3] = {0, 0, 0}, maxs[3] = {0, 0, 0};
    if (piece) {
        float z0 = fminf(piece->p2, piece->p5), ztop = fmaxf(piece->p2, piece->p5);
        mins[0] = fminf(piece->p0, piece->p3);
        mins[1] = fminf(piece->p1, piece->p4);
        maxs[0] = fmaxf(piece->p0, piece->p3);
        maxs[1] = fmaxf(piece->p1, piece->p4);
        /* Starts as a flat box at the lower height; each case then extends it, and an unknown kind
           keeps it flat. */
        mins[2] = maxs[2] = z0;
        float widen = 0.0f;
        switch (piece->kind) {
        case ZVK_PIECE_FLOOR:
        case ZVK_PIECE_SLICK:
            mins[2] = z0 - 64.0f;
            break;
        case ZVK_PIECE_BLOCK:
            /* A height of zero or less means the default for the kind, here 256; ramps, rails and
               trims treat p6 the same way. */
            maxs[2] = z0 + (piece->p6 > 0.0f ? piece->p6 : 256.0f);
            break;
        case ZVK_PIECE_RAMP:
            mins[2] = z0 - 64.0f;
            maxs[2] = z0 + (piece->p6 > 0.0f ? piece->p6 : 320.0f);
            break;
        case ZVK_PIECE_RAIL: {
            float ridge = piece->p6 > 0.0f ? piece->p6 : 34.0f;
            widen = 14.0f;
            /* The ridge lifts the rail above its end heights: ends at 0 and 90 with ridge 34 give
               z from 18 to 124. */
            mins[2] = z0 + ridge - 16.0f;
            maxs[2] = ztop + ridge;
            break;
        }
        case ZVK_PIECE_START:
        case ZVK_PIECE_CHECKPOINT:
        case ZVK_PIECE_FINISH:
            /* The catalogue's gates have both corners at the same x, so without widening their box
               would have no thickness; x 0 becomes -8 to 8. */
            widen = 8.0f;
            maxs[2] = z0 + 448.0f;
            break;
        case ZVK_PIECE_PIT:
            mins[2] = z0 - 256.0f;
            break;
        case ZVK_PIECE_SPAWN:
            widen = 24.0f;
            maxs[2] = z0 + 72.0f;
            break;
        case ZVK_PIECE_ARC: {
            /* Replaces the x and y bounds taken above, which read the radii as a corner. The box
               covers the full circle of the larger radius whatever the angles, so it can be much
               larger than the arc itself. */
            float r = fmaxf(piece->p3, piece->p4);
            mins[0] = piece->p0 - r;
            mins[1] = piece->p1 - r;
            mins[2] = piece->p2 - 64.0f;
            maxs[0] = piece->p0 + r;
            maxs[1] = piece->p1 + r;
            maxs[2] = piece->p2 + piece->p5;
            break;
        }
        case ZVK_PIECE_TRIM: {
            float half = (piece->p6 > 0.0f ? piece->p6 : 48.0f) / 2.0f;
            widen = half;
            mins[2] = z0 - half;
            maxs[2] = ztop + half;
            break;
        }
        default:
            break;
        }
        /* Widening applies to x and y only; each case has already set its own height range. */
        mins[0] -= widen;
        mins[1] -= widen;
        maxs[0] += widen;
        maxs[1] += widen;
    }
    for (int a = 0; a < 3; a++) {
        if (mins_out)
            mins_out[a] = mins[a];
        if (maxs_out)
            maxs_out[a] = maxs[a];
    }
}
