/* The course map reader: the text read into entities and their keys, brush
 * blocks and sides. The course loader runs the stages that need the whole
 * entity list. */
#include <math.h>
#include <stdarg.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "map/maptoken.h"
#include "ascii.h"

/* Turns course map text into a filled zvk_map and, while reading, adds each usable brush to the
   collision world and, if one is given, to the face mesh. One zvk_map_reader is shared by the
   whole read: it holds the text position, the entity and brush block being built, the counters and
   the error buffer. entities_read walks the outer braces, sends key pairs to entity_key_read and
   inner braces to zvk_brush_block_read, then moves the finished entity into the map. Malformed
   text and passed limits end the read with a message, while a brush that cannot be built is only
   counted and the read goes on. */
#define MAP_MAX_ENTITIES 8192
#define MAP_MAX_ENTITY_KEYS 512
/* Counted over all entities of the text, where the limit above is for one entity. */
#define MAP_MAX_FILE_KEYS 65536
/* Patch blocks and refused brushes count towards this too, as the count rises before a block's
   contents are known. */
#define MAP_MAX_BLOCKS 131072
#define MAP_MAX_TRIGGER_SIDES 64
#define MAP_CORNER_BUDGET 256000000.0
#define MAP_MAX_SHADERS 1024
/* Bounds the yaw read from "angle" and "angles" as well as the coordinates of an origin. */
#define MAP_COORD_LIMIT 1000000.0

/* Null and empty text give the same value. zvk_token_text_hash takes the same bytes from the same
   start, so this result can be compared with a map's text_hash. */
uint32_t zvk_map_text_hash(const char *text)
{
    uint32_t hash = ZVK_TEXT_HASH_START;
    if (!text)
        return hash;
    for (const unsigned char *p = (const unsigned char *)text; *p; p++)
        hash = zvk_text_hash_byte(hash, *p);
    return hash;
}

/* ------------------------------------------------------------- text helpers */

int zvk_text_prefix_nocase(const char *text, const char *prefix)
{
    const unsigned char *t = (const unsigned char *)text, *p = (const unsigned char *)prefix;
    /* A text shorter than the prefix fails at its NUL, which no prefix byte matches, so nothing
       beyond it is read. */
    for (; *p; t++, p++)
        if (zvk_ascii_lower(*t) != zvk_ascii_lower(*p))
            return 0;
    return 1;
}

int zvk_text_contains_nocase(const char *text, const char *word)
{
    if (!text || !word)
        return 0;
    /* An empty word is found even in an empty text, for which the loop below would not run at all. */
    if (!word[0])
        return 1;
    for (; *text; text++)
        if (zvk_text_prefix_nocase(text, word))
            return 1;
    return 0;
}

/* The result is always terminated, cut to dst_size - 1 bytes if need be. dst_size must be at least
   1, as 0 would wrap in the subtraction. */
static void copy_truncated(char *dst, size_t dst_size, const char *src)
{
    size_t n = strlen(src);
    if (n >= dst_size)
        n = dst_size - 1;
    memcpy(dst, src, n);
    dst[n] = 0;
}

/* The words that class a shader, looked for anywhere in its name whatever
 * the ASCII case, a bit each in this order. */
enum {
    WORD_CLIP,
    WORD_TRIGGER,
    WORD_HINT,
    WORD_SKIP,
    WORD_RAIL,
    WORD_MARKER,
    WORD_SLICK,
    WORD_ICE,
    WORD_NOSTEP,
    WORD_WATER,
    WORD_SLIME,
    WORD_LAVA,
    WORD_SKY,
    WORD_NOIMPACT,
    /* The words must stay within 16, because shader_words_from keeps a bit for each in a uint16_t. */
    WORD_COUNT
};

/* Spelled in lower case, as only the shader name is lowered in the compare. A new word also needs
   its bit under its first letter in shader_words_from, or it is never tried. */
static const char *const shader_words[WORD_COUNT] = {
    "clip", "trigger", "hint", "skip", "rail", "marker", "slick", "ice", "nostep",
    "hv_liquid/water", "hv_liquid/slime", "hv_liquid/lava", "hv_sky", "hv_noimpact",
};

/* The words beginning with each lower-case letter. */
static const uint16_t shader_words_from[256] = {
    ['c'] = 1u << WORD_CLIP,
    ['t'] = 1u << WORD_TRIGGER,
    ['h'] = 1u << WORD_HINT | 1u << WORD_WATER | 1u << WORD_SLIME | 1u << WORD_LAVA | 1u << WORD_SKY |
            1u << WORD_NOIMPACT,
    ['s'] = 1u << WORD_SKIP | 1u << WORD_SLICK,
    ['r'] = 1u << WORD_RAIL,
    ['m'] = 1u << WORD_MARKER,
    ['i'] = 1u << WORD_ICE,
    ['n'] = 1u << WORD_NOSTEP,
};

/* Which words the name holds: one pass over it, trying at each byte only
 * the words that begin with its letter, instead of a search a word. */
static unsigned shader_words_in(const char *name)
{
    unsigned found = 0;
    /* In "PlayerClip" the r tries "rail" and fails on the next byte, the C finds "clip", and the i
       tries "ice" and fails. */
    for (const unsigned char *p = (const unsigned char *)name; *p; p++)
        for (unsigned maybe = shader_words_from[zvk_ascii_lower(*p)]; maybe; maybe &= maybe - 1) {
            /* The lowest set bit is the next word to try, and the loop step clears it. An s starts
               with bits 3 and 6, so "skip" is tried first and then "slick". */
            const int w = __builtin_ctz(maybe);
            const char *word = shader_words[w];
            /* The table has already matched the first letter. */
            size_t i = 1;
            /* The name's NUL matches no letter of a word. */
            while (word[i] && zvk_ascii_lower(p[i]) == (unsigned char)word[i])
                i++;
            if (!word[i])
                found |= 1u << w;
        }
    return found;
}

static int has_word(unsigned words, int word)
{
    return (words >> word) & 1u;
}

/* Contents are replaced by each later match, while surface flags add up: "clip_nostep" gives
   player clip contents with the nostep flag. Either output may be null, and a null shader counts
   as an empty name, which is plain solid. */
void zvk_shader_classify(const char *shader, const char *classname, int32_t *contents_out,
                         int32_t *flags_out)
{
    int32_t contents = ZVK_CONTENTS_SOLID, flags = 0;
    const unsigned words = shader_words_in(shader ? shader : "");
    /* Later words override earlier ones, so the order here is the rule. */
    if (has_word(words, WORD_CLIP))
        contents = ZVK_CONTENTS_PLAYERCLIP;
    if (has_word(words, WORD_TRIGGER) || has_word(words, WORD_HINT) || has_word(words, WORD_SKIP))
        contents = ZVK_CONTENTS_TRIGGER;
    if (has_word(words, WORD_RAIL) || has_word(words, WORD_MARKER))
        contents = 0;
    if (has_word(words, WORD_SLICK) || has_word(words, WORD_ICE))
        flags |= ZVK_SURF_SLICK;
    if (has_word(words, WORD_NOSTEP))
        flags |= ZVK_SURF_NOSTEP;
    if (has_word(words, WORD_WATER))
        contents = ZVK_CONTENTS_WATER;
    if (has_word(words, WORD_SLIME))
        contents = ZVK_CONTENTS_SLIME;
    if (has_word(words, WORD_LAVA))
        contents = ZVK_CONTENTS_LAVA;
    if (has_word(words, WORD_SKY))
        flags |= ZVK_SURF_SKY;
    if (has_word(words, WORD_NOIMPACT))
        flags |= ZVK_SURF_NOIMPACT;
    /* Comes last so that the entity's class beats whatever the shader says about contents. The
       surface flags found above are kept. */
    if (classname && zvk_text_contains_nocase(classname, "trigger"))
        contents = ZVK_CONTENTS_TRIGGER;
    if (contents_out)
        *contents_out = contents;
    if (flags_out)
        *flags_out = flags;
}

/* ------------------------------------------------------------------- errors */

static int32_t line_of(const zvk_token_reader *tokens, size_t pos)
{
    /* Counts from the start of the text each time, a cost paid only when an error is reported. */
    int32_t line = 1;
    for (size_t i = 0; i < pos && tokens->text[i]; i++)
        line += tokens->text[i] == '\n';
    return line;
}

/* Writes the message and then where it happened. A second call replaces the first message, so a
   caller that gets 0 from a function that has already reported must just pass the 0 on. */
void zvk_map_error(zvk_map_reader *reader, const char *format, ...)
{
    va_list args;
    size_t used;
    int32_t line;
    if (!reader->err || reader->err_size == 0)
        return;
    va_start(args, format);
    vsnprintf(reader->err, reader->err_size, format, args);
    va_end(args);
    /* vsnprintf terminates within err_size, so at least one byte is left for the suffix, which is
       cut when the message fills the buffer. */
    used = strlen(reader->err);
    /* The line is that of the token last looked at, not of the start of the brush or entity. */
    line = line_of(&reader->tokens, reader->tokens.token_start);
    if (reader->block_number >= 0)
        snprintf(reader->err + used, reader->err_size - used, " (brush %d, line %d)", reader->block_number, line);
    else
        snprintf(reader->err + used, reader->err_size - used, " (line %d)", line);
}

/* Gives the classname as read so far, so a brush standing before its entity's classname key is
   reported as unnamed. */
const char *zvk_map_entity_label(const zvk_map_reader *reader)
{
    return reader->entity.classname[0] ? reader->entity.classname : "(unnamed)";
}

static void *map_alloc(size_t size)
{
    void *p = malloc(size);
    if (!p) {
        fprintf(stderr, "zvk: out of memory allocating %u bytes\n", (unsigned)size);
        abort();
    }
    return p;
}

/* -------------------------------------------------------------- brush sides */

static int token_is(const zvk_token_reader *t, char c)
{
    /* Looks at the copied token, which zvk_token_skip does not refresh, so it holds good only
       straight after zvk_token_next. */
    return t->length == 1 && t->token[0] == c;
}


/* Reads either "[ x y z shift ] [ x y z shift ] rotation scale scale" or the five bare numbers
   "shift shift rotation scale scale". The side is written only once all of its numbers have been
   read. */
int zvk_side_texture_read(zvk_token_reader *t, zvk_brush_side *side)
{
    float v[5];
    /* When the next token is something else it stays unread, and becomes the first of the five
       numbers. */
    if (zvk_token_take_if(t, '[')) {
        float u4[4], v4[4];
        if (!zvk_token_numbers(t, u4, 4) || !zvk_token_expect(t, ']') || !zvk_token_expect(t, '[') ||
            !zvk_token_numbers(t, v4, 4) || !zvk_token_expect(t, ']') || !zvk_token_numbers(t, v, 3))
            return 0;
        side->axis_form = 1;
        memcpy(side->u_axis, u4, sizeof side->u_axis);
        memcpy(side->v_axis, v4, sizeof side->v_axis);
        side->shift_u = u4[3];
        side->shift_v = v4[3];
        side->rotation = v[0];
        side->scale_u = v[1];
        side->scale_v = v[2];
        return 1;
    }
    if (!zvk_token_numbers(t, v, 5))
        return 0;
    side->shift_u = v[0];
    side->shift_v = v[1];
    side->rotation = v[2];
    side->scale_u = v[3];
    side->scale_v = v[4];
    return 1;
}

static int read_matrix(zvk_token_reader *t, zvk_brush_side *side)
{
    if (!zvk_token_expect(t, '('))
        return 0;
    /* Two bracketed rows inside an outer pair of brackets. HUGE_VAL lifts the distance limit that
       points have, as these entries are not coordinates. */
    for (int row = 0; row < 2; row++)
        if (!zvk_token_triple(t, side->matrix[row], HUGE_VAL))
            return 0;
    if (!zvk_token_expect(t, ')'))
        return 0;
    side->matrix_form = 1;
    return 1;
}

/* Whether two names that are zero past their ends are the same: their
 * rooms compared whole, in a few word compares rather than a call. */
static int same_name(const char a[ZVK_MAP_NAME], const char b[ZVK_MAP_NAME])
{
    return memcmp(a, b, ZVK_MAP_NAME) == 0;
}

/* Sides mostly share a few shaders: each name is classified once while the
 * classname stays, the least recent of the kept ones making room. The
 * shader is zero past its end, as a cleared side holds it, and is kept so. */
static void classify_side(zvk_map_reader *reader, const char shader[ZVK_MAP_NAME], int32_t *contents,
                          int32_t *flags)
{
    /* Neighbouring sides mostly repeat the name found last: asked first. */
    int found = -1;
    /* The index survives when a new entity or classname empties the list, so it is checked against
       the current count before its entry is trusted to exist. */
    const int last = reader->classified_hit;
    if (last < reader->classified && same_name(shader, reader->classified_shaders[last].shader))
        found = last;
    for (int i = 0; i < reader->classified && found < 0; i++)
        if (i != last && same_name(shader, reader->classified_shaders[i].shader))
            found = i;
    if (found >= 0) {
        reader->classified_hit = found;
        *contents = reader->classified_shaders[found].contents;
        *flags = reader->classified_shaders[found].flags;
        return;
    }
    const int slot = reader->classified_next;
    /* The slots are filled in a ring and a hit does not move the position, so the entry
       overwritten is the one stored longest ago, however often it was found since. */
    reader->classified_next = (slot + 1) % ZVK_MAP_KEPT_SHADERS;
    if (reader->classified < ZVK_MAP_KEPT_SHADERS)
        reader->classified++;
    /* The result depends on the classname too, which is why the kept entries are discarded
       whenever that changes. */
    zvk_shader_classify(shader, reader->entity.classname, contents, flags);
    /* Copies the zero tail with the name, since same_name compares the whole room. */
    memcpy(reader->classified_shaders[slot].shader, shader, ZVK_MAP_NAME);
    reader->classified_shaders[slot].contents = *contents;
    reader->classified_shaders[slot].flags = *flags;
}

/* A side with every field zero: copying it clears a side in a few vector
 * moves, where a memset of this size is a string store, slow to start. */
static const zvk_brush_side empty_side;

/* A side's text token by token, into a cleared side and its three points. */
static int side_text_read(zvk_token_reader *t, zvk_brush_side *side, float p[3][3], int matrix_form)
{
    for (int i = 0; i < 3; i++)
        if (!zvk_token_point(t, p[i]))
            return 0;
    if (matrix_form) {
        if (!read_matrix(t, side) || !zvk_token_next_into(t, side->shader, sizeof side->shader))
            return 0;
    } else {
        if (!zvk_token_next_into(t, side->shader, sizeof side->shader))
            return 0;
        if (!zvk_side_texture_read(t, side))
            return 0;
    }
    /* Content and surface numbers after the texture are not used: passed
     * over uncopied up to the next side or the block's end, which are left
     * unread (seen where they lie when they are bare). */
    zvk_token_skip_bare_run(t);
    for (;;) {
        /* A positive value is the first byte of a bare token, which can be passed over. A negative
           one means a quote, a slash or a reader that was put back, where the token must be read
           before it can be judged and is then put back if it belongs to the next side. */
        const int next = zvk_token_peek(t);
        if (next == '(' || next == '}' || next == 0)
            break;
        if (next > 0) {
            zvk_token_skip(t);
            continue;
        }
        /* The text has ended inside the block. The side itself stands, and brush_block_read
           reports the missing end. */
        if (!zvk_token_skip(t))
            break;
        if (zvk_token_starts_side_or_end(t)) {
            zvk_token_unread(t);
            break;
        }
    }
    return 1;
}

/* One side; 0 when it is malformed. A side without a plane is dropped. */
static int side_read(zvk_map_reader *reader, int matrix_form)
{
    zvk_token_reader *t = &reader->tokens;
    zvk_brush_block *block = &reader->block;
    /* Read where it is kept, so a stored side is not copied; a side past
     * the last that can be kept is read aside and dropped. */
    zvk_brush_side dropped;
    zvk_brush_side *side = block->side_count < ZVK_MAP_MAX_SIDES ? &block->sides[block->side_count] : &dropped;
    float p[3][3];
    int32_t contents, flags;

    *side = empty_side;
    /* The one-pass readers are tried first. When they return 0 they leave the reader where it was,
       so side_text_read starts again from the same first point. */
    float texture[5];
    if (matrix_form) {
        if (zvk_token_plain_matrix_side(t, p, side->matrix, side->shader, sizeof side->shader))
            side->matrix_form = 1;
        else if (!side_text_read(t, side, p, matrix_form))
            return 0;
    } else if (zvk_token_plain_side(t, p, side->shader, sizeof side->shader, texture)) {
        side->shift_u = texture[0];
        side->shift_v = texture[1];
        side->rotation = texture[2];
        side->scale_u = texture[3];
        side->scale_v = texture[4];
    } else if (!side_text_read(t, side, p, matrix_form)) {
        return 0;
    }

    classify_side(reader, side->shader, &contents, &flags);
    /* Done before the plane is checked, so a side dropped below still adds its flags to the brush. */
    block->flags |= flags;
    /* The first side kept decides the contents of the whole brush. While sides are being dropped
       the count stays 0, so the next side sets them again. */
    if (block->side_count == 0)
        block->contents = contents;

    {
        /* The normal is (p0 - p1) x (p2 - p1), so the order of the points decides which way the
           plane faces. With p0 (64,0,8), p1 (0,0,8) and p2 (0,64,8), a is (64,0,0), b is (0,64,0)
           and n is (0,0,4096), giving normal (0,0,1) and distance 8. */
        float a[3], b[3], n[3], length;
        for (int k = 0; k < 3; k++) {
            a[k] = p[0][k] - p[1][k];
            b[k] = p[2][k] - p[1][k];
        }
        n[0] = a[1] * b[2] - a[2] * b[1];
        n[1] = a[2] * b[0] - a[0] * b[2];
        n[2] = a[0] * b[1] - a[1] * b[0];
        length = sqrtf(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        /* Points on one line span no plane. The count is not raised, so the next side clears and
           reuses this slot. */
        if (length == 0.0f)
            return 1;
        /* Must come before the writes to planes and side_flags below, which have no room for a
           further side. */
        if (block->side_count >= ZVK_MAP_MAX_SIDES)
            return 1;
        for (int k = 0; k < 3; k++)
            side->plane.normal[k] = n[k] / length;
        side->plane.dist =
            side->plane.normal[0] * p[0][0] + side->plane.normal[1] * p[0][1] + side->plane.normal[2] * p[0][2];
    }
    /* The planes and flags are kept again in arrays of their own, index for index with sides, as
       the world takes them in that form. Raising the count last is what makes the slot part of the
       brush. */
    block->planes[block->side_count] = side->plane;
    block->side_flags[block->side_count] = flags;
    block->side_count++;
    return 1;
}

/* ------------------------------------------------------------- brush blocks */

static int block_malformed(zvk_map_reader *reader)
{
    zvk_map_error(reader, "malformed brush in entity '%s'", zvk_map_entity_label(reader));
    return 0;
}

/* Hands a finished block to the world and the mesh. Returns 1 also for a brush that was refused,
   which is only counted, and 0 when the whole read must stop. */
static int block_close(zvk_map_reader *reader, int refused)
{
    zvk_brush_block *block = &reader->block;
    zvk_map_entity *entity = &reader->entity;
    int32_t count = block->side_count, index, noimpact = 0;

    /* Fewer than four planes cannot enclose a volume. A block that held a patch normally has no
       sides, so it is not counted as a refused brush. */
    if (refused || count < 4) {
        if (refused || !block->held_patch)
            reader->map->brushes_refused++;
        return 1;
    }
    /* The count first: it spares most brushes the search of the classname. */
    if (count > MAP_MAX_TRIGGER_SIDES && zvk_text_contains_nocase(entity->classname, "trigger")) {
        zvk_map_error(reader, "brush in entity %d '%s': %s", reader->entity_index, entity->classname,
                      "a trigger brush may have at most 64 planes");
        return 0;
    }
    /* Only the checks made since this read began count, as the world may already hold other
       brushes. The cost grows so steeply with the number of sides that a limit on brushes alone
       would not bound it. */
    if (zvk_world_corner_checks(reader->world) - reader->corner_checks_at_start > MAP_CORNER_BUDGET) {
        zvk_map_error(reader, "brushes too complex: more than %.0f corner checks (many-sided brushes cost n^4)",
                      MAP_CORNER_BUDGET);
        return 0;
    }
    /* The noimpact flag is taken out of the brush-wide flags because it belongs to single faces:
       one such side would otherwise mark the whole brush. It is put back side by side below. */
    index = zvk_world_add_brush(reader->world, block->planes, count, block->contents,
                                block->flags & ~(int32_t)ZVK_SURF_NOIMPACT);
    if (index < 0) {
        reader->map->brushes_refused++;
        return 1;
    }
    for (int32_t i = 0; i < count; i++)
        noimpact |= block->side_flags[i] & ZVK_SURF_NOIMPACT;
    if (noimpact &&
        !zvk_world_mark_noimpact_sides(reader->world, index, block->planes, block->side_flags, count)) {
        zvk_map_error(reader, "brush in entity %d '%s': %s", reader->entity_index, entity->classname,
                      "could not preserve authored noimpact faces");
        return 0;
    }
    /* Built only after the world has accepted the brush, so a refused brush leaves no faces to be
       seen. */
    if (reader->mesh)
        zvk_brush_build_faces(reader->mesh, block->sides, count, reader->options);
    reader->map->brushes_added++;
    if (entity->brush_count == 0)
        entity->first_brush = index;
    entity->brush_count++;
    return 1;
}

/* Called with the block's opening brace already read, and reads through its closing one. Sides may
   stand directly in the block or inside a brushDef, whose sides carry a texture matrix. */
static int brush_block_read(zvk_map_reader *reader)
{
    zvk_token_reader *t = &reader->tokens;
    zvk_brush_block *block = &reader->block;
    int in_brushdef = 0, refused = 0;

    /* Only the counts and totals are reset. The side arrays may hold values of an earlier block,
       which are never read past side_count. */
    block->side_count = 0;
    block->contents = ZVK_CONTENTS_SOLID;
    block->flags = 0;
    block->held_patch = 0;

    for (;;) {
        if (zvk_token_peek(t) == '(') {
            /* A side, seen without reading it. */
            if (!side_read(reader, in_brushdef))
                return block_malformed(reader);
            continue;
        }
        if (!zvk_token_next(t))
            return block_malformed(reader);
        if (t->token[0] == '}') {
            /* In "{ brushDef { ... } }" the first closing brace ends the brushDef and the second
               ends the block. */
            if (in_brushdef) {
                in_brushdef = 0;
                continue;
            }
            break;
        }
        /* Reached when the peek could not tell, for instance after a side put this bracket back. */
        if (t->token[0] == '(') {
            /* A side, as no keyword starts with a bracket. */
            zvk_token_unread(t);
            if (!side_read(reader, in_brushdef))
                return block_malformed(reader);
        } else if (strcmp(t->token, "patchDef2") == 0) {
            block->held_patch = 1;
            /* Returns without block_malformed, which would write over a message already in the
               buffer. */
            if (!zvk_patch_block_read(reader))
                return 0;
        } else if (strcmp(t->token, "patchDef3") == 0) {
            block->held_patch = 1;
            zvk_token_skip_block(t);
            reader->map->patches_skipped++;
        } else if (strcmp(t->token, "brushDef") == 0) {
            if (!zvk_token_next(t) || t->token[0] != '{')
                return block_malformed(reader);
            in_brushdef = 1;
        } else if (strcmp(t->token, "brushDef3") == 0) {
            /* This form is not read. Sides gathered before it are discarded too, and the block is
               counted as refused. */
            zvk_token_skip_block(t);
            block->side_count = 0;
            refused = 1;
        } else {
            /* No other token can begin a side, so side_read fails on it and the error names this
               token's line. */
            zvk_token_unread(t);
            if (!side_read(reader, in_brushdef))
                return block_malformed(reader);
        }
    }

    if (!block_close(reader, refused))
        return 0;
    /* The count covers every material in the mesh so far, not just those of this brush, and is not
       checked when no mesh is built. */
    if (reader->mesh && zvk_mesh_material_count(reader->mesh) > MAP_MAX_SHADERS) {
        zvk_map_error(reader, "more than %d distinct shaders", MAP_MAX_SHADERS);
        return 0;
    }
    return 1;
}

int zvk_brush_block_read(zvk_map_reader *reader)
{
    int ok;
    if (reader->blocks_read >= MAP_MAX_BLOCKS) {
        zvk_map_error(reader, "more than %d brushes", MAP_MAX_BLOCKS);
        return 0;
    }
    /* Numbered from 0 within the entity, for error messages: with 12 blocks read and the entity's
       first at 10, this is brush 2. */
    reader->block_number = reader->blocks_read - reader->entity_first_block;
    reader->blocks_read++;
    ok = brush_block_read(reader);
    /* Later errors outside a block then name only the line. Messages from inside it have been
       written by now. */
    reader->block_number = -1;
    return ok;
}

/* ----------------------------------------------------------------- entities */

static void entity_begin(zvk_map_reader *reader)
{
    /* After entity_append the keys belong to the map and this pointer is null, so nothing the map
       uses is freed here. */
    free(reader->entity.keys);
    memset(&reader->entity, 0, sizeof reader->entity);
    /* Brush index 0 is valid, so -1 stands for an entity without brushes. */
    reader->entity.first_brush = -1;
    /* The index the entity will have once it is appended. */
    reader->entity_index = reader->map->entity_count;
    reader->entity_first_block = reader->blocks_read;
    reader->classified = 0;
    reader->classified_next = 0;
}

/* A key that cannot be stored for want of memory is dropped; the read goes on. */
static void entity_store_key(zvk_map_entity *entity, const char *key, const char *value)
{
    if (entity->key_count == entity->key_capacity) {
        int32_t capacity = entity->key_capacity ? entity->key_capacity * 2 : 4;
        /* Kept in a pointer of its own because a failed realloc leaves the old array in place,
           still owned by the entity. */
        zvk_map_key *grown = realloc(entity->keys, (size_t)capacity * sizeof *grown);
        if (!grown)
            return;
        entity->keys = grown;
        entity->key_capacity = capacity;
    }
    zvk_map_key *record = &entity->keys[entity->key_count++];
    memset(record, 0, sizeof *record);
    copy_truncated(record->key, sizeof record->key, key);
    copy_truncated(record->value, sizeof record->value, value);
}

static int coordinate_usable(double value)
{
    return isfinite(value) && fabs(value) <= MAP_COORD_LIMIT;
}

static int entity_key_read(zvk_map_reader *reader)
{
    zvk_token_reader *t = &reader->tokens;
    zvk_map_entity *entity = &reader->entity;
    char key[ZVK_MAP_NAME];
    const char *value;

    /* Copied out first, as reading the value overwrites the token buffer that holds the key. */
    copy_truncated(key, sizeof key, t->token);
    if (!zvk_token_next(t)) {
        zvk_map_error(reader, "key '%s' has no value", key);
        return 0;
    }
    value = t->token;
    reader->keys_read++;
    /* An entity may store 512 keys, and the 513th ends the read. */
    if (entity->key_count >= MAP_MAX_ENTITY_KEYS || reader->keys_read > MAP_MAX_FILE_KEYS) {
        zvk_map_error(reader, "too many keys in entity %d", reader->entity_index);
        return 0;
    }
    /* Every pair is stored, including those that also fill a field below. When a key is repeated
       the field takes the last value, while zvk_entity_value finds the first. */
    entity_store_key(entity, key, value);

    if (strcmp(key, "classname") == 0) {
        copy_truncated(entity->classname, sizeof entity->classname, value);
        /* Shaders classified under the old classname may come out differently under the new one.
           Brushes already read keep the contents they were given. */
        reader->classified = 0;
        reader->classified_next = 0;
    } else if (strcmp(key, "origin") == 0) {
        /* Numbers that are missing stay 0: "128 64" becomes (128, 64, 0). */
        double o[3] = {0.0, 0.0, 0.0};
        int n = zvk_number_scan(value, o, 3);
        for (int i = 0; i < n; i++) {
            if (!coordinate_usable(o[i])) {
                zvk_map_error(reader, "invalid origin in entity %d", reader->entity_index);
                return 0;
            }
        }
        for (int i = 0; i < 3; i++)
            entity->origin[i] = (float)o[i];
    } else if (strcmp(key, "angle") == 0) {
        double yaw = zvk_number_parse(value, NULL);
        if (!coordinate_usable(yaw)) {
            zvk_map_error(reader, "invalid angle in entity %d", reader->entity_index);
            return 0;
        }
        entity->yaw = (float)yaw;
    } else if (strcmp(key, "angles") == 0) {
        /* Only the second of the three numbers is used: "10 90 0" gives a yaw of 90. "angle" sets
           the same field, so the later of the two keys wins. */
        double a[3] = {0.0, 0.0, 0.0};
        zvk_number_scan(value, a, 3);
        if (!coordinate_usable(a[1])) {
            zvk_map_error(reader, "invalid angles in entity %d", reader->entity_index);
            return 0;
        }
        entity->yaw = (float)a[1];
    }
    return 1;
}

static int entity_append(zvk_map_reader *reader)
{
    zvk_map *map = reader->map;
    if (map->entity_count == map->entity_capacity) {
        int32_t capacity = map->entity_capacity ? map->entity_capacity * 2 : 16;
        zvk_map_entity *grown = realloc(map->entities, (size_t)capacity * sizeof *grown);
        /* The entity and its keys stay with the reader, and zvk_map_read_text frees them. */
        if (!grown) {
            zvk_map_error(reader, "out of memory");
            return 0;
        }
        map->entities = grown;
        map->entity_capacity = capacity;
    }
    /* A plain struct copy moves the key array to the map. The memset after it drops the reader's
       pointer, without which the keys would be freed twice. */
    map->entities[map->entity_count++] = reader->entity;
    memset(&reader->entity, 0, sizeof reader->entity);
    return 1;
}

static int entities_read(zvk_map_reader *reader)
{
    zvk_token_reader *t = &reader->tokens;

    /* Text with no tokens is a valid map without entities. */
    if (!zvk_token_next(t))
        return 1;
    for (;;) {
        if (t->token[0] != '{') {
            zvk_map_error(reader, "expected '{' at entity start, got '%s'", t->token);
            return 0;
        }
        if (reader->map->entity_count >= MAP_MAX_ENTITIES) {
            zvk_map_error(reader, "more than %d entities", MAP_MAX_ENTITIES);
            return 0;
        }
        entity_begin(reader);
        for (;;) {
            if (!zvk_token_next(t)) {
                zvk_map_error(reader, "unexpected end of file inside entity");
                return 0;
            }
            /* The quoted test lets "}" and "{" in quotes serve as keys instead of ending the
               entity or opening a brush. */
            if (!t->quoted && token_is(t, '}'))
                break;
            if (!t->quoted && token_is(t, '{')) {
                if (!zvk_brush_block_read(reader))
                    return 0;
            } else if (!entity_key_read(reader)) {
                return 0;
            }
        }
        if (!entity_append(reader))
            return 0;
        if (!zvk_token_next(t))
            return 1;
    }
}

/* ---------------------------------------------------------------- map read */

int zvk_map_read_text(zvk_world *world, const char *text, zvk_map *map, zvk_face_mesh *mesh,
                      const zvk_face_options *options, char *err, size_t err_size, int *moving_patches)
{
    zvk_map_reader *reader;
    int ok;

    *moving_patches = 0;
    if (err && err_size)
        err[0] = 0;
    if (!map || !world) {
        if (err && err_size)
            snprintf(err, err_size, "%s", "no map or collision world to read into");
        if (map)
            memset(map, 0, sizeof *map);
        return 0;
    }
    /* Whatever the map held is overwritten, not freed, so a map in use must go through
       zvk_map_free first. */
    memset(map, 0, sizeof *map);
    if (!text)
        text = "";

    /* The brush block (most of the reader) is written before it is read:
     * only what precedes it starts cleared. */
    reader = map_alloc(sizeof *reader);
    /* A field that has to start at zero must therefore be declared before block in the reader. */
    memset(reader, 0, offsetof(zvk_map_reader, block));
    zvk_token_init(&reader->tokens, text);
    reader->world = world;
    reader->map = map;
    reader->mesh = mesh;
    reader->options = options;
    reader->err = err;
    reader->err_size = err_size;
    reader->corner_checks_at_start = zvk_world_corner_checks(world);
    reader->entity.first_brush = -1;
    reader->block_number = -1;

    /* On failure the entities finished so far stay in the map and the brushes added so far stay in
       the world. The caller still owns the map and frees it with zvk_map_free. */
    ok = entities_read(reader);
    /* Hashes whatever the tokens had not reached, so the value covers the whole text even when the
       read stopped early. */
    map->text_hash = zvk_token_text_hash(&reader->tokens);
    *moving_patches = reader->moving_patch_built;

    /* Holds the keys of an entity that was cut short by an error, and is null after a complete
       read. */
    free(reader->entity.keys);
    free(reader);
    return ok;
}

void zvk_map_free(zvk_map *map)
{
    if (!map)
        return;
    for (int32_t i = 0; i < map->entity_count; i++)
        free(map->entities[i].keys);
    free(map->entities);
    /* Leaves an empty map, so a second call finds nothing to free. */
    memset(map, 0, sizeof *map);
}

const zvk_map_entity *zvk_map_find_entity(const zvk_map *map, const char *classname)
{
    if (!map || !classname)
        return NULL;
    /* The first match in file order wins, with case significant. The pointer is into the map's own
       array and lasts until the map is freed. */
    for (int32_t i = 0; i < map->entity_count; i++)
        if (strcmp(map->entities[i].classname, classname) == 0)
            return &map->entities[i];
    return NULL;
}

const char *zvk_entity_value(const zvk_map_entity *entity, const char *key)
{
    if (!entity || !key)
        return NULL;
    /* An absent key gives NULL, while a key with an empty value gives an empty string. Keys and
       values were cut to their room when stored, so a longer key asked for here is not found. */
    for (int32_t i = 0; i < entity->key_count; i++)
        if (strcmp(entity->keys[i].key, key) == 0)
            return entity->keys[i].value;
    return NULL;
}
