/* The course map reader's internal steps: the tokenizer, locale-independent
 * number conversion and the block readers, shared by the reader's sources
 * and reached by the tests. */
#ifndef ZVK_MAPTOKEN_H
#define ZVK_MAPTOKEN_H

#include "map/map.h"

#define ZVK_TOKEN_SIZE 512
#define ZVK_MAP_MAX_SIDES 256
/* Shader classifications a read keeps: brushes mostly reuse a few names. */
#define ZVK_MAP_KEPT_SHADERS 8

/* The course text's hash: FNV-1a over its bytes. */
#define ZVK_TEXT_HASH_START 2166136261u

static inline uint32_t zvk_text_hash_byte(uint32_t hash, unsigned char byte)
{
    return (hash ^ byte) * 16777619u;
}

/* The reader's whole state: a position in the text, the last token and
 * whether it was quoted. */
typedef struct zvk_token_reader {
    const unsigned char *text;
    size_t size; /* the text's length, its NUL not counted */
    size_t pos;
    size_t token_start; /* where the last token began, for reading it again */
    char token[ZVK_TOKEN_SIZE];
    int32_t length;
    int quoted;
    /* The text's hash (zvk_map_text_hash) over the bytes read so far, taken
     * as the tokens pass over them: each byte once, re-reads not again. */
    uint32_t hash;
    size_t hashed_to;
} zvk_token_reader;

void zvk_token_init(zvk_token_reader *reader, const char *text);
/* zvk_map_text_hash of the whole text: the bytes read so far and the rest. */
uint32_t zvk_token_text_hash(zvk_token_reader *reader);
/* 1 and the next token in reader->token, 0 at the end of the text. */
int zvk_token_next(zvk_token_reader *reader);
/* Like zvk_token_next, but the token is copied into out (cut to size - 1
 * bytes, size at least 1) and reader->token is not filled. */
int zvk_token_next_into(zvk_token_reader *reader, char *out, size_t size);
/* The first byte of the next token when it is a bare one (0 at the end of
 * the text), without reading it; -1 when that needs the full read (a quote,
 * a slash that may start a comment, a token put back). */
int zvk_token_peek(const zvk_token_reader *reader);
/* Like zvk_token_next, but reader->token is not filled: only where the
 * token lies (token_start, length, quoted) is known. */
int zvk_token_skip(zvk_token_reader *reader);
/* Whether the token just skipped is one byte "(" or begins with "}", as
 * the byte after a side's last number shows. */
int zvk_token_starts_side_or_end(const zvk_token_reader *reader);
/* Reads the next token; 1 when it is the one bracket c (which is then all
 * that is copied into reader->token). */
int zvk_token_expect(zvk_token_reader *reader, char c);
/* Reads the next token when it is the one bracket c (1), else leaves it
 * to be read (0); reader->token is not filled. */
int zvk_token_take_if(zvk_token_reader *reader, char c);
/* Puts the last token back: the next read returns it again. */
void zvk_token_unread(zvk_token_reader *reader);
/* Reads a token and converts its leading number; 0 at the end of the text or
 * when the value is not finite or beyond 1e30 in magnitude. The number is
 * read where it lies in the text: reader->token is not filled. */
int zvk_token_number(zvk_token_reader *reader, double *out);
/* Reads count numbers in a row, each as zvk_token_number reads it. */
int zvk_token_numbers(zvk_token_reader *reader, float *out, int count);
/* Passes over the bare tokens up to the next "(", "}" or the end of the
 * text, as zvk_token_skip would one by one; stops early before a quoted
 * token or a slash, which take the full path. */
void zvk_token_skip_bare_run(zvk_token_reader *reader);
/* "( a b c )": three numbers read as zvk_token_number reads them, each at
 * most limit in magnitude; like zvk_token_number it leaves reader->token
 * unfilled. */
int zvk_token_triple(zvk_token_reader *reader, float out[3], double limit);
/* "( x y z )" with each coordinate within 1,000,000 of the origin. */
int zvk_token_point(zvk_token_reader *reader, float out[3]);
/* A classic side whose every part is plain, read in one pass: three points
 * as zvk_token_point reads them, the shader as zvk_token_next_into copies
 * it (where name_size is a multiple of 16, the bytes after its end up to
 * the next multiple of 16 may be written zero too), five texture numbers
 * as zvk_token_numbers reads them and the flags after them as
 * zvk_token_skip_bare_run passes over them, up to the next "(", "}" or the
 * end of the text. 0, with the reader and the outs as they
 * were, for any other side (a quoted or bracketed shader, the bracketed
 * texture form, a number that is not a plain decimal, a quote or comment
 * among the flags), which the steps one by one then read. */
int zvk_token_plain_side(zvk_token_reader *reader, float points[3][3], char *name, size_t name_size,
                         float texture[5]);
/* The same for a side of the matrix form, "( p ) ( p ) ( p ) ( ( a b c )
 * ( d e f ) ) shader flags": the two rows as zvk_token_triple reads them
 * without a limit, between brackets as zvk_token_expect reads them (the
 * closing one left in reader->token), and the shader and flags as above. */
int zvk_token_plain_matrix_side(zvk_token_reader *reader, float points[3][3], float matrix[2][3], char *name,
                                size_t name_size);
/* Skips one brace block: stops after the } that closes the first { met,
 * after a } met first, or at the end of the text; reader->token is not
 * filled. */
void zvk_token_skip_block(zvk_token_reader *reader);

/* Converts the leading number of text like strtod in the "C" locale, whatever
 * the process locale is. Leading white space is skipped. *end (optional) gets
 * the first character not converted, text itself when there is no number. */
double zvk_number_parse(const char *text, const char **end);
/* Like sscanf(text, "%lf %lf %lf", ...) with max conversions, in the "C"
 * locale: returns how many numbers were read; the others are left alone. */
int zvk_number_scan(const char *text, double *out, int max);
/* The leading number of the current token, checked as zvk_token_number does. */
int zvk_token_value(const zvk_token_reader *reader, double *out);

/* ASCII-only case-insensitive helpers: bytes above 127 compare as they are. */
int zvk_text_contains_nocase(const char *text, const char *word);
int zvk_text_prefix_nocase(const char *text, const char *prefix);

/* Contents and surface flags of a side's shader inside an entity of the given
 * classname (either may be empty). */
void zvk_shader_classify(const char *shader, const char *classname, int32_t *contents_out,
                         int32_t *flags_out);

/* What one brush block read: its stored sides and the brush's material. */
typedef struct zvk_brush_block {
    zvk_brush_side sides[ZVK_MAP_MAX_SIDES];
    int32_t side_flags[ZVK_MAP_MAX_SIDES];
    zvk_plane planes[ZVK_MAP_MAX_SIDES];
    int32_t side_count;
    int32_t contents;
    int32_t flags;
    int held_patch;
} zvk_brush_block;

/* The state of one map read, shared by the block readers. */
typedef struct zvk_map_reader {
    zvk_token_reader tokens;
    zvk_world *world;
    zvk_map *map;
    zvk_face_mesh *mesh;
    const zvk_face_options *options;
    char *err;
    size_t err_size;
    /* the entity being read */
    zvk_map_entity entity;
    int32_t entity_index;
    int32_t blocks_read;
    /* blocks_read when the entity began; the block being read counted from 0
     * in its entity as map editors number them, -1 between blocks */
    int32_t entity_first_block;
    int32_t block_number;
    int32_t keys_read;
    double corner_checks_at_start;
    int moving_patch_built;
    /* the last shaders classified, valid while the classname is unchanged:
     * classified of them, the next to be replaced at classified_next */
    int classified;
    int classified_next;
    int classified_hit; /* where the last name was found */
    struct {
        char shader[ZVK_MAP_NAME];
        int32_t contents, flags;
    } classified_shaders[ZVK_MAP_KEPT_SHADERS];
    zvk_brush_block block; /* kept last: a new reader clears only what precedes it */
} zvk_map_reader;

/* Reads the text into the map's entities and the world's brushes and
 * patches, and the mesh's faces when a mesh is given; *moving_patches tells
 * whether a patch was built inside an entity that may move. 1, or 0 with the
 * error sentence written. */
int zvk_map_read_text(zvk_world *world, const char *text, zvk_map *map, zvk_face_mesh *mesh,
                      const zvk_face_options *options, char *err, size_t err_size, int *moving_patches);

/* Each returns 1, or 0 with the error sentence written. */
int zvk_brush_block_read(zvk_map_reader *reader);
int zvk_side_texture_read(zvk_token_reader *tokens, zvk_brush_side *side);
int zvk_patch_block_read(zvk_map_reader *reader);

/* Writes the sentence and where the fault is: " (line N)", or " (brush B,
 * line N)" inside a block, the line of the last token read. */
void zvk_map_error(zvk_map_reader *reader, const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;
/* The classname as messages name it: "(unnamed)" when it is empty. */
const char *zvk_map_entity_label(const zvk_map_reader *reader);

#endif
