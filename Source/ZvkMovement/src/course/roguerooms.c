/* The roguelite's room generator: a room is a straight course of segments
 * drawn from the run's seed and the room number alone, every gap sized from
 * the jump a racer can make at that difficulty. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "course/course.h"

/* Lays a room out along x with a cursor: each segment adds its pieces from the current position
   and leaves the cursor at the far end of its floor, at the new height. Random choices come from
   one stream, a hash of seed, room and a running counter, so the order and number of draws are
   part of the result. The room number sets a difficulty that shapes segment weights, gap limits
   and margins. Gaps are bounded by a shorter jump estimate, while landings are sized from a longer
   one. Listing a room's segment types runs the same build into a scratch room, which keeps the two
   in agreement. */
#define ROOM_TAG 0x524F4F4Du /* "ROOM" */
#define HEIGHT_LIMIT 384.0f
#define TRIM_WIDTH 56.0f

/* Cursor and limits for one room under construction. The x and z fields mark where the next
   segment starts, lane is the centre line of the last stone, and hw is half the course width. As
   difficulty rises from 0 to 1000, g1, the part of the reach held back from a gap, shrinks from
   128 to 40, and g2, the cap on a gap, grows from 128 to 272. */
typedef struct room_builder {
    uint32_t seed;
    int32_t room;
    uint32_t draws;
    zvk_course_doc *course;
    int fits;
    int32_t c; /* difficulty 0 to 1000 */
    float g1, g2;
    float hw;
    float x, z, lane;
    float lowest, highest;
    int32_t *types;
    int32_t type_capacity;
    int32_t type_count;
} room_builder;

static uint32_t draw(room_builder *b)
{
    /* Adding, removing or reordering a call shifts every later draw, which changes the rooms
       existing seeds produce. */
    return zvk_rogue_hash(b->seed, ROOM_TAG, (uint32_t)b->room, b->draws++);
}

static float up16(float v)
{
    return 16.0f * ceilf(v / 16.0f);
}

static float down16(float v)
{
    return 16.0f * floorf(v / 16.0f);
}

/* Time until a 270 units/s jump comes back down to a landing dz higher,
 * under gravity 800. */
static float jump_time(float dz)
{
    /* This is 270 squared minus 2 times 800 times dz. It turns negative above about 45.5 units,
       where the jump cannot reach and the time is 0. A level jump takes 540 / 800 = 0.675 seconds. */
    float root = 72900.0f - 1600.0f * dz;
    if (root < 0.0f)
        return 0.0f;
    return (sqrtf(root) + 270.0f) / 800.0f;
}

/* The estimate that limits gaps: 320 * 0.675 + 30 = 246 units on the level, and 0 for a landing
   too high to reach. */
float zvk_rogue_jump_reach(float dz)
{
    float t = jump_time(dz);
    return t == 0.0f ? 0.0f : 320.0f * t + 30.0f;
}

/* The estimate that sizes landings, so a fast jump still comes down on the floor. 371.2 is 320
   times 1.16, the factor two Overdrives give; a level jump covers about 250.6 units. */
float zvk_rogue_jump_span(float dz)
{
    return 371.2f * jump_time(dz);
}

static int height_allowed(float z)
{
    return z >= -HEIGHT_LIMIT && z <= HEIGHT_LIMIT;
}

static void add(room_builder *b, int32_t kind, float p0, float p1, float p2, float p3, float p4, float p5, float p6,
                float p7)
{
    zvk_piece piece = {kind, p0, p1, p2, p3, p4, p5, p6, p7};
    /* A piece that is refused does not stop the build; it only clears the flag that build_room
       returns. */
    if (!zvk_course_doc_add_piece(b->course, &piece))
        b->fits = 0;
}

/* Floors go through here so that lowest and highest stay right, since the outer walls and the pit
   are placed from them. */
static void platform(room_builder *b, int32_t kind, float x0, float y0, float x1, float y1, float z)
{
    add(b, kind, x0, y0, z, x1, y1, z, 0.0f, 0.0f);
    if (z < b->lowest)
        b->lowest = z;
    if (z > b->highest)
        b->highest = z;
}

static void trim_across(room_builder *b, float x, float z)
{
    add(b, ZVK_PIECE_TRIM, x, -b->hw, z, x, b->hw, z, TRIM_WIDTH, 0.0f);
}

/* ------------------------------------------------------------------ segments */

static void segment_run(room_builder *b, int32_t kind, uint32_t modulus, float base)
{
    float length = (float)(draw(b) % modulus) * 64.0f + base;
    platform(b, kind, b->x, -b->hw, b->x + length, b->hw, b->z);
    b->x += length;
}

static void segment_step(room_builder *b)
{
    static const float hard[5] = {16, 32, -48, -96, -144};
    static const float easy[3] = {16, -48, -96};
    uint32_t d = draw(b);
    float dz = b->c > 299 ? hard[d % 5] : easy[d % 3];
    /* A step that would leave the height range is turned back towards the middle: a drop becomes
       16 up, a climb becomes 48 down. */
    if (!height_allowed(b->z + dz))
        dz = dz <= 0.0f ? 16.0f : -48.0f;
    float length = (float)(draw(b) & 3u) * 64.0f + 320.0f;
    platform(b, ZVK_PIECE_FLOOR, b->x, -b->hw, b->x + length, b->hw, b->z + dz);
    b->x += length;
    b->z += dz;
}

static void segment_gap(room_builder *b)
{
    static const float easy[10] = {0, 0, 0, 0, 0, 0, 0, -32, -64, -64};
    static const float hard[10] = {0, 0, 0, 0, 0, 16, 32, -32, -64, -96};
    uint32_t d = draw(b);
    float dz = b->c < 250 ? easy[d % 10] : hard[d % 10];
    if (!height_allowed(b->z + dz))
        dz = 0.0f;
    /* At difficulty 0 on the level, 246 - 128 = 118 rounds down to 112, and the shortest gap is
       64. The draw below then picks 64, 80, 96 or 112. */
    float longest = fmaxf(64.0f, down16(fminf(b->g2, zvk_rogue_jump_reach(dz) - b->g1)));
    float shortest = fminf(down16((float)b->c * 32.0f / 1000.0f) + 64.0f, longest);
    float gap = shortest + 16.0f * (float)(draw(b) % (uint32_t)(1.0f + (longest - shortest) / 16.0f));
    /* Gap and landing together must cover the longer jump span plus 75 units. A level gap of 64
       needs 261.56, rounded up to 272, which overrides a drawn 256. */
    float landing = fmaxf((float)(draw(b) % 5u) * 64.0f + 256.0f,
                          up16(zvk_rogue_jump_span(dz) + 12.0f + 15.0f + 48.0f - gap));
    platform(b, ZVK_PIECE_FLOOR, b->x + gap, -b->hw, b->x + gap + landing, b->hw, b->z + dz);
    trim_across(b, b->x, b->z);
    trim_across(b, b->x + gap, b->z + dz);
    b->x += gap + landing;
    b->z += dz;
}

static void segment_hurdle(room_builder *b)
{
    float height = 24.0f;
    if (b->c >= 400)
        height = (draw(b) & 1u) ? 24.0f : 32.0f;
    float depth = (float)(draw(b) % 3u) * 16.0f + 32.0f;
    float start = b->x + (float)(draw(b) % 3u) * 64.0f + 256.0f;
    float run_out = (float)(draw(b) % 3u) * 64.0f + 256.0f;
    /* Sized for a jump from the top of the hurdle, which falls further than a level one. Both
       heights come to 368 units, so of the drawn run-outs only 384 is kept. */
    float after = fmaxf(run_out, up16(zvk_rogue_jump_span(-height) + 12.0f + 15.0f + 48.0f));
    float end = start + depth;
    platform(b, ZVK_PIECE_FLOOR, b->x, -b->hw, end + after, b->hw, b->z);
    add(b, ZVK_PIECE_BLOCK, start, -b->hw, b->z, end, b->hw, b->z, height, 0.0f);
    b->x = end + after;
}

static void segment_ramp(room_builder *b)
{
    float rise = (float)(draw(b) % 3u) * 32.0f + 32.0f;
    /* Twice the rise is the least length, so the slope is at most 1 in 2. The height limit is not
       tested here; pick_segment gives the ramp no weight when the largest rise, 96, would pass it. */
    float length = (float)(draw(b) % 3u) * 64.0f + 2.0f * rise;
    float plateau = (float)(draw(b) % 3u) * 64.0f + 256.0f;
    add(b, ZVK_PIECE_RAMP, b->x, -b->hw, b->z, b->x + length, b->hw, b->z, rise, 1.0f);
    platform(b, ZVK_PIECE_FLOOR, b->x + length, -b->hw, b->x + length + plateau, b->hw, b->z + rise);
    b->x += length + plateau;
    b->z += rise;
}

static void segment_stones(room_builder *b)
{
    const float c = (float)b->c;
    /* Below 500 no draw is made at all, so the stream does not advance. The segment has 2 or 3
       stones there, and up to 4 from 500 on. */
    uint32_t extra = b->c < 500 ? 0u : draw(b) & 1u;
    uint32_t w = draw(b);
    float stone_base = up16(288.0f - c * 128.0f / 1000.0f);
    uint32_t y = draw(b);

    float o = b->x + (float)(y & 1u) * 64.0f + 128.0f;
    platform(b, ZVK_PIECE_FLOOR, b->x, -b->hw, o, b->hw, b->z);
    trim_across(b, o, b->z);

    uint32_t count = extra + (w & 1u) + 2u;
    float reach_margin = 96.0f - c * 32.0f / 1000.0f;
    float span_margin = 64.0f - c * 16.0f / 1000.0f;
    float height = b->z;
    for (uint32_t i = 0; i < count; i++) {
        uint32_t da = draw(b), db = draw(b);
        float length = (float)(da % 3u) * 32.0f + stone_base;
        float width = (float)(db % 3u) * 32.0f + 192.0f;
        uint32_t q = draw(b);
        /* Keeps each stone at least 16 units inside the course edge. Half-width is at least 256
           and a stone at most 256 wide, so the limit stays at 112 or more. */
        float limit = b->hw - width / 2.0f - 16.0f;
        float rise = b->c < 600 ? 0.0f : (float)((int32_t)(draw(b) % 3u) - 1) * 16.0f;
        float lane = b->lane + (float)((int32_t)(q % 7u) - 3) * 32.0f;
        if (lane > limit)
            lane = limit;
        if (lane < -limit)
            lane = -limit;
        if (!height_allowed(height + rise))
            rise = 0.0f;
        float sideways = fabsf(lane - b->lane);

        float t = jump_time(rise);
        /* A sideways shift uses up part of the flight distance, so the forward part is the other
           leg of a right triangle. On the level with a shift of 96, 216 becomes about 193.5, less
           9. The shift is at most 96 and the flight at least about 195, so the root stays real. */
        float forward = sqrtf((320.0f * t) * (320.0f * t) - sideways * sideways) - 9.0f;
        float most = fminf(forward - reach_margin,
                           fmaxf(64.0f, down16(fminf(b->g2, zvk_rogue_jump_reach(rise) - b->g1 - sideways / 2.0f))));
        float longest = down16(most);
        float overshoot = 371.2f * t + span_margin;
        float shortest = up16(fmaxf(48.0f, overshoot - length));
        /* When no gap is both reachable and long enough to hold the fast jump, the stone is
           lengthened instead. At difficulty 1000 with a level shift of 96, longest is 112 and a
           160-unit stone wants 144, so the gap becomes 112 and the stone 192. */
        if (longest < shortest) {
            length = up16(overshoot - longest);
            shortest = longest;
        }
        float gap = shortest + 16.0f * (float)(draw(b) % (uint32_t)(1.0f + (longest - shortest) / 16.0f));

        height += rise;
        float x0 = o + gap, x1 = o + gap + length;
        float y0 = lane - width / 2.0f, y1 = lane + width / 2.0f;
        platform(b, ZVK_PIECE_FLOOR, x0, y0, x1, y1, height);
        add(b, ZVK_PIECE_TRIM, x0, y0, height, x0, y1, height, TRIM_WIDTH, 0.0f);
        add(b, ZVK_PIECE_TRIM, x1, y0, height, x1, y1, height, TRIM_WIDTH, 0.0f);
        add(b, ZVK_PIECE_TRIM, x0, y0, height, x1, y0, height, TRIM_WIDTH, 0.0f);
        add(b, ZVK_PIECE_TRIM, x0, y1, height, x1, y1, height, TRIM_WIDTH, 0.0f);
        o = x1;
        /* Updated only after the shift has been measured from the previous stone. The value also
           carries over to a later stones segment. */
        b->lane = lane;
    }

    float exit_reach = fminf(320.0f * 0.675f - 9.0f - reach_margin,
                             fmaxf(64.0f, down16(fminf(b->g2, zvk_rogue_jump_reach(0.0f) - b->g1))));
    /* Counts the 16-unit steps in the longest exit gap, at most 8. Taking 2 off gives the choices
       from 48 up to that length: 7 steps allow 48 to 112. */
    int32_t steps = (int32_t)floorf(fminf(128.0f, exit_reach) / 16.0f);
    uint32_t choices = steps > 3 ? (uint32_t)(steps - 2) : 1u;
    float gap = 48.0f + 16.0f * (float)(draw(b) % choices);
    float landing = fmaxf(320.0f, up16(371.2f * 0.675f + 12.0f + 15.0f + 48.0f - gap));
    platform(b, ZVK_PIECE_FLOOR, o + gap, -b->hw, o + gap + landing, b->hw, height);
    trim_across(b, o + gap, height);
    b->x = o + gap + landing;
    b->z = height;
}

/* Weighted choice of the next segment type; the previous type is never
 * repeated. */
static int32_t pick_segment(room_builder *b, int32_t previous)
{
    int32_t c = b->c;
    int32_t weight[ZVK_SEGMENT_TYPES];
    weight[ZVK_SEGMENT_RUN] = 20;
    weight[ZVK_SEGMENT_GAP] = 40;
    weight[ZVK_SEGMENT_STEP] = 20;
    weight[ZVK_SEGMENT_HURDLE] = c * 20 / 1000 + 10;
    weight[ZVK_SEGMENT_STONES] = c >= 150 ? c * 30 / 1000 + 10 : 0;
    weight[ZVK_SEGMENT_RAMP] = b->z + 96.0f <= HEIGHT_LIMIT ? 15 : 0;
    weight[ZVK_SEGMENT_SLICK] = c >= 250 ? c * 10 / 1000 + 10 : 0;
    /* Run, gap and step have fixed positive weights and only one type is cleared, so the total
       cannot reach zero. At difficulty 0 and height 0 the first pick totals 105, of which gap
       holds 40. */
    if (previous >= 0)
        weight[previous] = 0;
    uint32_t total = 0;
    for (int t = 0; t < ZVK_SEGMENT_TYPES; t++)
        total += (uint32_t)weight[t];
    uint32_t r = draw(b) % total;
    for (int32_t t = 0; t < ZVK_SEGMENT_TYPES; t++) {
        if (r < (uint32_t)weight[t])
            return t;
        r -= (uint32_t)weight[t];
    }
    return ZVK_SEGMENT_RUN;
}

static void build_segment(room_builder *b, int32_t type)
{
    switch (type) {
    case ZVK_SEGMENT_RUN:
        segment_run(b, ZVK_PIECE_FLOOR, 7u, 256.0f);
        break;
    case ZVK_SEGMENT_GAP:
        segment_gap(b);
        break;
    case ZVK_SEGMENT_STEP:
        segment_step(b);
        break;
    case ZVK_SEGMENT_HURDLE:
        segment_hurdle(b);
        break;
    case ZVK_SEGMENT_STONES:
        segment_stones(b);
        break;
    case ZVK_SEGMENT_RAMP:
        segment_ramp(b);
        break;
    default:
        segment_run(b, ZVK_PIECE_SLICK, 5u, 384.0f);
        break;
    }
}

static int build_room(zvk_rogue_room *out, uint32_t seed, int32_t room, int32_t *types, int32_t type_capacity,
                      int32_t *type_count)
{
    if ((uint32_t)room >= ZVK_ROGUE_ROOMS)
        return 0;
    int32_t stage = zvk_rogue_stage(room);
    int last = zvk_rogue_room_is_last(room);
    /* Difficulty grows evenly with the room number, and the last room of a stage gets 100 more,
       capped at 1000. */
    int32_t difficulty = room * 1000 / (ZVK_ROGUE_ROOMS - 1) + (last ? 100 : 0);
    if (difficulty > 1000)
        difficulty = 1000;

    memset(out, 0, sizeof *out);
    out->room = room;
    out->difficulty = difficulty;
    char name[ZVK_COURSE_DOC_NAME];
    snprintf(name, sizeof name, "rogue_%08x_%02d", (unsigned)seed, (int)room);
    zvk_course_doc_init(&out->course, name);
    static const int32_t palettes[3] = {0, 2, 5};
    out->course.theme = 1;
    /* The stage indexes a three-entry table, so the room constants must not yield a fourth stage. */
    out->course.palette = palettes[stage];

    room_builder b;
    memset(&b, 0, sizeof b);
    b.seed = seed;
    b.room = room;
    b.course = &out->course;
    b.fits = 1;
    b.c = difficulty;
    b.g1 = (float)(128000 - 88 * difficulty) / 1000.0f;
    b.g2 = (float)(128000 + 144 * difficulty) / 1000.0f;
    b.types = types;
    b.type_capacity = type_capacity;
    /* This is the first draw of the room, giving a half-width of 256, 320 or 384 before any piece
       depends on it. */
    b.hw = (float)(draw(&b) % 3u) * 64.0f + 256.0f;

    platform(&b, ZVK_PIECE_FLOOR, -512.0f, -b.hw, 0.0f, b.hw, 0.0f);
    add(&b, ZVK_PIECE_SPAWN, -384.0f, 0.0f, 0.0f, -384.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    add(&b, ZVK_PIECE_START, -128.0f, -b.hw, 0.0f, -128.0f, b.hw, 0.0f, 0.0f, 0.0f);

    /* The third room of stage 0 gets 5 segments, and a fourth one that does not end its stage gets
       6. Each stage adds 2 more, up to the cap. */
    int32_t segments = (zvk_rogue_room_in_stage(room) >= 3 ? 1 : 0) + 2 * stage + (last ? 8 : 5);
    if (segments > ZVK_ROGUE_MAX_SEGMENTS)
        segments = ZVK_ROGUE_MAX_SEGMENTS;
    int32_t previous = -1;
    for (int32_t s = 0; s < segments; s++) {
        int32_t type = pick_segment(&b, previous);
        if (b.types && b.type_count < b.type_capacity)
            b.types[b.type_count] = type;
        /* Counted even when the list is full or absent, so the caller learns the real number of
           segments. */
        b.type_count++;
        build_segment(&b, type);
        previous = type;
    }

    /* Exit platform and finish, then walls from below the lowest platform
     * to well above the highest, and a reset volume under it all. */
    float x = b.x, z = b.z, hw = b.hw;
    platform(&b, ZVK_PIECE_FLOOR, x, -hw, x + 512.0f, hw, z);
    add(&b, ZVK_PIECE_FINISH, x + 256.0f, -hw, z, x + 256.0f, hw, z, 0.0f, 0.0f);
    float far = x + 512.0f;
    /* With floors from -96 to 32, the walls start at -288 and are 704 high, ending at 416. The pit
       lies at -224, 64 above their base, so they enclose it. */
    float low = b.lowest - 192.0f;
    float wall = b.highest + 384.0f - low;
    add(&b, ZVK_PIECE_BLOCK, -576.0f, hw, low, far + 64.0f, hw + 64.0f, low, wall, 0.0f);
    add(&b, ZVK_PIECE_BLOCK, -576.0f, -hw - 64.0f, low, far + 64.0f, -hw, low, wall, 0.0f);
    add(&b, ZVK_PIECE_BLOCK, -576.0f, -hw, low, -512.0f, hw, low, wall, 0.0f);
    add(&b, ZVK_PIECE_BLOCK, far, -hw, low, far + 64.0f, hw, low, wall, 0.0f);
    add(&b, ZVK_PIECE_PIT, -512.0f, -hw, b.lowest - 128.0f, far, hw, b.lowest - 128.0f, 0.0f, 0.0f);

    if (type_count)
        *type_count = b.type_count;
    return b.fits;
}

int zvk_rogue_build_room(zvk_rogue_room *out, uint32_t seed, int32_t room)
{
    if (!out)
        return 0;
    return build_room(out, seed, room, NULL, 0, NULL);
}

/* Returns -1 for a room out of range, otherwise the full segment count, which may exceed capacity.
   At most capacity types are written, and a null types_out just counts. */
int32_t zvk_rogue_room_segments(uint32_t seed, int32_t room, int32_t *types_out, int32_t capacity)
{
    if ((uint32_t)room >= ZVK_ROGUE_ROOMS)
        return -1;
    zvk_rogue_room scratch;
    int32_t count = 0;
    build_room(&scratch, seed, room, types_out, capacity < 0 ? 0 : capacity, &count);
    return count;
}

const char *zvk_rogue_segment_name(int32_t type)
{
    /* Indexed by type, so the order must follow the ZVK_SEGMENT_ values. */
    static const char *const names[ZVK_SEGMENT_TYPES] = {"run", "gap", "step", "hurdle", "stones", "ramp", "slick"};
    return (uint32_t)type < ZVK_SEGMENT_TYPES ? names[type] : "?";
}
