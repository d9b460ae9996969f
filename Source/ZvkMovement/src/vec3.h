/* Small vector helpers shared by the library's sources. Each is written out
 * in one fixed order so every caller computes the same bits. */
#ifndef ZVK_VEC3_H
#define ZVK_VEC3_H

static inline float zvk_dot3(const float a[3], const float b[3])
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

static inline void zvk_cross3(const float a[3], const float b[3], float out[3])
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

#endif
