/* libFuzzer target: any bytes, read as a course's map text. */
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "zvk.h"

int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    /* The reader takes NUL-terminated text; an embedded zero just ends it. */
    char *text = malloc(size + 1);
    if (!text)
        return 0;
    if (size)
        memcpy(text, data, size);
    text[size] = '\0';

    zvk_course course;
    memset(&course, 0, sizeof course);
    zvk_map map;
    memset(&map, 0, sizeof map);
    char err[256];
    err[0] = '\0';
    zvk_course_load(&course, text, &map, NULL, NULL, err, sizeof err);
    zvk_map_free(&map);
    zvk_course_free(&course);
    free(text);
    return 0;
}
