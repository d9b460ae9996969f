/*
 * Grows arrays by doubling and hands out zeroed or 16-byte-aligned blocks. A failed allocation
 * prints to stderr and aborts, so callers need no null check.
 */
#include <stdio.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "collision/world_internal.h"

/* The block may move, so pointers into the old one go stale; added elements are uninitialised. */
void zvk_array_grow(void **data, int32_t *capacity, int32_t needed, size_t element_size)
{
    int32_t cap = *capacity;
    if (needed <= cap)
        return;
    if (cap == 0)
        cap = 16;
    /* From 16, a need of 50 gives 32, then 64. */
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

static void *allocated(void *p, size_t count, size_t element_size, const char *purpose)
{
    if (!p) {
        fprintf(stderr, "zvk: out of memory %s (%u x %u bytes)\n", purpose, (unsigned)count, (unsigned)element_size);
        abort();
    }
    return p;
}

void *zvk_alloc_zeroed(size_t count, size_t element_size, const char *purpose)
{
    /* A zero count still allocates one element, since calloc may answer null for zero bytes, which
       would abort here. */
    return allocated(calloc(count ? count : 1, element_size), count, element_size, purpose);
}

void *zvk_alloc_aligned(size_t count, size_t element_size, const char *purpose)
{
    /* Three 12-byte elements, 36 bytes, round up to 48; a size that would overflow becomes null
       and aborts. */
    const size_t n = count ? count : 1;
    /* aligned_alloc takes whole multiples of the alignment only. */
    void *p = n <= (SIZE_MAX - 15) / element_size ? aligned_alloc(16, (n * element_size + 15) & ~(size_t)15) : NULL;
    return allocated(p, count, element_size, purpose);
}

void *zvk_alloc_zeroed_aligned(size_t count, size_t element_size, const char *purpose)
{
    void *p = zvk_alloc_aligned(count, element_size, purpose);
    /* This product cannot overflow: the aligned allocation has already refused such sizes. */
    memset(p, 0, (count ? count : 1) * element_size);
    return p;
}
