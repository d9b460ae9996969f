/* The course writer's growing text and its number formatting, shared by the
 * writer's sources and reached by the tests. */
#ifndef ZVK_COURSETEXT_H
#define ZVK_COURSETEXT_H

#include "course/course.h"

#define ZVK_TEXT_START_CAPACITY 16384
/* Room for any float written through zvk_format_g, terminator included. */
#define ZVK_FORMAT_G_SIZE 32

typedef struct zvk_text {
    char *text;
    size_t length;
    size_t capacity;
    int failed; /* once set, appends do nothing */
} zvk_text;

/* 0 when the first block cannot be had. */
int zvk_text_init(zvk_text *buffer);
/* Appends formatted text. The conversions are %s, %d, %u, %g (a float's
 * value passed as double) and %%, written exactly as printf writes them in
 * the "C" locale, whatever the process locale is. A failed growth or an
 * unknown conversion marks the buffer failed. */
void zvk_text_printf(zvk_text *buffer, const char *format, ...);
/* The text (the caller frees it), or null after a failure; the buffer is
 * empty afterwards either way. */
char *zvk_text_finish(zvk_text *buffer);

/* printf's "%g" of a float (six significant digits, exponent form outside
 * 1e-4 .. 1e6), as the "C" locale writes it. out holds at least
 * ZVK_FORMAT_G_SIZE bytes; returns the length written. */
int zvk_format_g(char *out, float value);

#endif
