/* Patch blocks of course map text: the hv_patch collision class words, the
 * control grid, and the hand-over to curved-patch collision. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "map/maptoken.h"
#include "map/stages.h"

#define PATCH_PREFIX "hv_patch/"
#define PATCH_WORD_MAX 31
/* Limits the whole grid, not one side: 31 x 33 is 1023 points and passes, 33 x 33 is 1089 and does
   not. */
#define PATCH_MAX_POINTS 1024

/* Always gives 0, so a caller can report the error and fail in one return statement. */
static int patch_fail(zvk_map_reader *reader, const char *message)
{
    zvk_map_error(reader, "curved patch in entity '%s': %s", zvk_map_entity_label(reader), message);
    return 0;
}

static int token_is(const zvk_token_reader *t, char c)
{
    return t->length == 1 && t->token[0] == c;
}


/* The words after "hv_patch/": a class, then modifiers. */
static int patch_class_parse(const char *words, int32_t *class_out, int32_t *flags_out)
{
    /* Words are separated by underscores and compared in lower case. "Solid_slick_nostep" gives
       the solid class with both surface flags. The class must come first, and an empty word, as
       after the last underscore of "solid_", is refused. */
    const char *p = words;
    int32_t flags = 0;
    int first = 1;

    *class_out = 0;
    for (;;) {
        char word[PATCH_WORD_MAX + 1];
        size_t n = 0;
        while (*p && *p != '_') {
            unsigned char c = (unsigned char)*p++;
            /* Leaves room for the terminator. A longer word fails outright and is not shortened
               into one that might match. */
            if (n == PATCH_WORD_MAX)
                return 0;
            word[n++] = (char)((c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c);
        }
        word[n] = 0;
        if (first) {
            if (strcmp(word, "solid") == 0)
                *class_out = ZVK_CONTENTS_SOLID;
            else if (strcmp(word, "playerclip") == 0)
                *class_out = ZVK_CONTENTS_PLAYERCLIP;
            else if (strcmp(word, "trigger") == 0)
                *class_out = ZVK_CONTENTS_TRIGGER;
            else
                return 0;
            first = 0;
        } else if (strcmp(word, "slick") == 0) {
            flags |= ZVK_SURF_SLICK;
        } else if (strcmp(word, "nostep") == 0) {
            flags |= ZVK_SURF_NOSTEP;
        } else {
            return 0;
        }
        /* The word ended either at the end of the text or at an underscore, and only an underscore
           is stepped over. */
        if (!*p)
            break;
        p++;
    }
    *flags_out = flags;
    return 1;
}

static int grid_side_valid(double v)
{
    /* Works on the double as read, before any cast, so fractions, even numbers and values that are
       not numbers are all refused here. */
    return floor(v) == v && v >= 3.0 && v <= 129.0 && fmod(v, 2.0) == 1.0;
}

/* "( width height ... )" with two to five numbers. */
static int patch_header_read(zvk_token_reader *t, double numbers[5])
{
    int count = 0;
    if (!zvk_token_expect(t, '('))
        return 0;
    for (;;) {
        if (!zvk_token_next(t))
            return 0;
        if (token_is(t, ')'))
            break;
        /* A sixth number fails before it could be written past the array. */
        if (count == 5 || !zvk_token_value(t, &numbers[count]))
            return 0;
        count++;
    }
    /* Width and height are required. The caller does not use the numbers after them. */
    return count >= 2;
}

static int patch_rows_read(zvk_token_reader *t, int32_t width, int32_t height, float *points)
{
    if (!zvk_token_expect(t, '('))
        return 0;
    /* The text lists the grid one width step at a time, with all height entries inside each group. */
    for (int32_t r = 0; r < width; r++) {
        if (!zvk_token_expect(t, '('))
            return 0;
        for (int32_t c = 0; c < height; c++) {
            /* Storage runs along the width first, the other way round from the text. In a grid 3
               wide and 5 high, group 1, entry 2 is point 1 + 3 * 2 = 7, which starts at float 21. */
            float *point = points + 3 * (size_t)(r + width * c);
            double value;
            if (!zvk_token_expect(t, '('))
                return 0;
            for (int k = 0; k < 3; k++) {
                if (!zvk_token_number(t, &value) || fabs(value) > 1000000.0)
                    return 0;
                point[k] = (float)value;
            }
            /* The two numbers after the position are read only to move past them; collision needs
               just the position. */
            if (!zvk_token_number(t, &value) || !zvk_token_number(t, &value))
                return 0;
            if (!zvk_token_expect(t, ')'))
                return 0;
        }
        if (!zvk_token_expect(t, ')'))
            return 0;
    }
    /* The quoted flag belongs to the last token read, so a closing brace in quotes is not accepted
       as the end of the block. */
    return zvk_token_expect(t, ')') && zvk_token_expect(t, '}') && !t->quoted;
}

static int entity_is_one_of(const char *classname, const char *const *names)
{
    for (; *names; names++)
        if (strcmp(classname, *names) == 0)
            return 1;
    return 0;
}

/* Patches in these entities are built without any further condition on the map. */
static const char *const patch_static_entities[] = {"worldspawn", "func_group", "func_static", "func_detail",
                                                    NULL};
/* Patches in these are built too, but the map must then pass zvk_map_check_moving_patches. */
static const char *const patch_moving_entities[] = {"func_door", "func_button", "func_bobbing", "func_train",
                                                    "func_rotating", NULL};

static int patch_build(zvk_map_reader *reader, int32_t width, int32_t height, const float *points,
                       int32_t patch_class, int32_t flags)
{
    const char *classname = reader->entity.classname;
    zvk_map *map = reader->map;
    int32_t result;

    /* Tested first, so inside a trigger entity the patch becomes a trigger whatever class and
       flags its shader names. */
    if (zvk_text_contains_nocase(classname, "trigger")) {
        result = zvk_world_add_trigger_patch(reader->world, reader->entity_index, width, height, points);
        if (result == -6)
            return patch_fail(reader, "patch reaches 65,535 units or more from the origin");
        if (result < 0)
            return patch_fail(reader, "trigger patch could not be built");
        map->trigger_patches_built++;
        return 1;
    }

    if (patch_class == ZVK_CONTENTS_TRIGGER)
        return patch_fail(reader, "hv_patch/trigger outside a trigger entity");
    /* An entity with no classname is let through like a static one. Any other name must be on one
       of the two lists. */
    if (classname[0] && !entity_is_one_of(classname, patch_static_entities) &&
        !entity_is_one_of(classname, patch_moving_entities))
        return patch_fail(reader, "a curved patch inside an entity that may move is not supported");

    /* Zero or more is the new patch's number, needed below to tie it to its entity. Negative
       results are failures, and three of them have their own message. */
    result = zvk_world_add_patch(reader->world, width, height, points, patch_class, flags);
    if (result == -6)
        return patch_fail(reader, "patch reaches 65,535 units or more from the origin");
    if (result == -2)
        return patch_fail(reader, "patch needs more than 2048 collision planes");
    if (result == -3)
        return patch_fail(reader, "patch needs more than 1024 facets");
    if (result < 0)
        return patch_fail(reader, "patch collision could not be built");
    zvk_world_patch_set_entity(reader->world, result, reader->entity_index);
    map->patches_built++;
    /* Only noted here. Whether the map permits it depends on a worldspawn key, which
       zvk_map_check_moving_patches looks up in the entity list. */
    if (entity_is_one_of(classname, patch_moving_entities))
        reader->moving_patch_built = 1;
    return 1;
}

int zvk_patch_block_read(zvk_map_reader *reader)
{
    zvk_token_reader *t = &reader->tokens;
    double header[5];
    int32_t patch_class, flags, width, height;
    size_t brace;
    float *points;
    int ok;

    if (!zvk_token_next(t) || t->quoted || !token_is(t, '{'))
        return patch_fail(reader, "malformed patch");
    /* Remembered so that a patch without a collision shader can be skipped from its opening brace,
       as one whole block. */
    brace = t->token_start;
    if (!zvk_token_next(t))
        return patch_fail(reader, "malformed patch");
    if (!zvk_text_prefix_nocase(t->token, PATCH_PREFIX)) {
        /* No collision shader: the patch is only drawn. */
        t->pos = brace;
        zvk_token_skip_block(t);
        reader->map->patches_skipped++;
        return 1;
    }
    if (!patch_class_parse(t->token + strlen(PATCH_PREFIX), &patch_class, &flags))
        return patch_fail(reader, "unknown hv_patch collision class");
    if (!patch_header_read(t, header))
        return patch_fail(reader, "patch header");
    /* Each side is checked before the product and the casts below, which therefore work on small
       whole numbers. */
    if (!grid_side_valid(header[0]) || !grid_side_valid(header[1]) ||
        header[0] * header[1] > PATCH_MAX_POINTS)
        return patch_fail(reader, "patch grid size (odd, 3 to 129 each way, at most 1024 points)");
    width = (int32_t)header[0];
    height = (int32_t)header[1];

    /* The limits above keep this to at most 1024 points, or 3072 floats. */
    points = malloc(3 * sizeof(float) * (size_t)width * (size_t)height);
    if (!points)
        return patch_fail(reader, "out of memory");
    /* Both outcomes meet at the free below, so the grid is released on failure as well. */
    if (!patch_rows_read(t, width, height, points))
        ok = patch_fail(reader, "malformed patch");
    else
        ok = patch_build(reader, width, height, points, patch_class, flags);
    free(points);
    return ok;
}

static int map_allows_moving_patches(const zvk_map *map)
{
    for (int32_t i = 0; i < map->entity_count; i++) {
        const zvk_map_entity *e = &map->entities[i];
        if (strcmp(e->classname, "worldspawn") != 0)
            continue;
        /* Key and value must match exactly: a value of "01" does not count. The search goes on
           through any further worldspawn entities. */
        for (int32_t k = 0; k < e->key_count; k++)
            if (strcmp(e->keys[k].key, "quake_entities") == 0 && strcmp(e->keys[k].value, "1") == 0)
                return 1;
    }
    return 0;
}

int zvk_map_check_moving_patches(const zvk_map *map, int moving_patches, char *err, size_t err_size)
{
    /* A map without moving patches passes whether or not it has the key. */
    if (!moving_patches || map_allows_moving_patches(map))
        return 1;
    /* The message is optional and is cut to fit the buffer; the result is 0 either way. */
    if (err && err_size)
        snprintf(err, err_size, "%s", "curved patch in entity that may move requires quake_entities 1");
    return 0;
}
