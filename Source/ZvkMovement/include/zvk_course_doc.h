/* ZvkMovement: the piece catalogue the course builder places from, placing
 * its entries into course documents, and reading a written document back.
 * The course document itself and the map writer are in zvk.h. */
#ifndef ZVK_COURSE_DOC_H
#define ZVK_COURSE_DOC_H

#include "zvk.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Piece kinds; zvk_piece_kind_name gives their names. */
enum {
    ZVK_PIECE_FLOOR = 0,
    ZVK_PIECE_SLICK = 1,
    ZVK_PIECE_BLOCK = 2,
    ZVK_PIECE_RAMP = 3,
    ZVK_PIECE_RAIL = 4,
    ZVK_PIECE_START = 5,
    ZVK_PIECE_CHECKPOINT = 6,
    ZVK_PIECE_FINISH = 7,
    ZVK_PIECE_PIT = 8,
    ZVK_PIECE_SPAWN = 9,
    ZVK_PIECE_ARC = 10,
    ZVK_PIECE_TRIM = 11,
    ZVK_PIECE_KINDS = 12
};

#define ZVK_CATALOG_MAX_FAMILIES 32
#define ZVK_CATALOG_MAX_ENTRIES 64
#define ZVK_CATALOG_MAX_PIECES 20

/* The built-in piece catalogue: families of variants, each variant a
 * template of pieces around the origin. Built once, read-only afterwards. */
typedef struct zvk_catalog_family {
    const char *name;
    int32_t first;
    int32_t variants;
} zvk_catalog_family;

typedef struct zvk_catalog_entry {
    const char *variant;
    int32_t piece_count;
    zvk_piece pieces[ZVK_CATALOG_MAX_PIECES];
} zvk_catalog_entry;

void zvk_course_doc_init(zvk_course_doc *course, const char *name);
/* 0 when the course is full or the kind is not 0 to 11. */
int zvk_course_doc_add_piece(zvk_course_doc *course, const zvk_piece *piece);
/* Drops the newest piece; 0 when there is none. */
int zvk_course_doc_undo(zvk_course_doc *course);
/* Places catalogue entry `entry` at pos turned by quarter turns
 * (counter-clockwise seen from above); its piece count, or 0 when refused
 * (a template that does not fit whole is not placed at all). */
int zvk_course_doc_place(zvk_course_doc *course, int32_t entry, const float pos[3], int32_t quarter_turns);
/* "?" for a kind outside 0 to 11; the parser is exact and answers -1. */
const char *zvk_piece_kind_name(int32_t kind);
int zvk_piece_kind_parse(const char *name);
const char *zvk_course_doc_theme_name(int32_t theme);
int zvk_catalog_family_count(void);
const char *zvk_catalog_family_name(int32_t family);
int zvk_catalog_family_size(int32_t family);
/* The variant is clamped into the family; 0 for a family out of range. */
int zvk_catalog_family_entry(int32_t family, int32_t variant);
int zvk_catalog_entry_count(void);
/* Null out of range. */
const zvk_catalog_entry *zvk_catalog_get(int32_t entry);
/* The box a piece occupies. */
void zvk_piece_bounds(const zvk_piece *piece, float mins_out[3], float maxs_out[3]);
/* Reads the "// hvdoc" block of a written course back into *course. On
 * failure the course is left as it was and one sentence goes into err. */
int zvk_course_doc_read(zvk_course_doc *course, const char *text, char *err, size_t err_size);


#ifdef __cplusplus
}
#endif

#endif
