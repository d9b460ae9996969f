#include <stdio.h>
#include <stdlib.h>

#include "collision/world_internal.h"

void zvk_array_grow(void **data, int32_t *capacity, int32_t needed, size_t element_size)
{
    int32_t cap = *capacity;
    if (needed <= cap)
        return;
    if (cap == 0)
        cap = 16;
    while (cap < needed)
        cap *= 2;
    void *grown = realloc(*data, (size_t)cap * element_size);
    if (!grown) {
        fprintf(stderr, "zvk: out of memory growing to %d x %u bytes\n", cap, (unsigned)element_size);
        abort();
    }
    *data = grown;
    *capacity = cap;
}

void *zvk_alloc_zeroed(size_t count, size_t element_size, const char *purpose)
{
    void *p = calloc(count ? count : 1, element_size);
    if (!p) {
        fprintf(stderr, "zvk: out of memory %s (%u x %u bytes)\n", purpose, (unsigned)count, (unsigned)element_size);
        abort();
    }
    return p;
}
