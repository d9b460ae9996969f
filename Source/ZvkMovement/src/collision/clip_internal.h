/* One plane of the box-against-planes clip that the brush traces and the
 * patch facets run: a sweep from distance d1 to d2 crosses the plane pushed
 * out by epsilon, and the crossing is kept as the latest entry (with the
 * plane that gave it) or the earliest exit. Which planes are skipped or end
 * the clip stays with each caller: the rules differ on purpose.
 *
 * The routine is written once per precision. The movement trace clips in
 * double precision and rounds the fraction once at the end, the plain trace
 * and the facets clip in single precision; a single routine for both would
 * round every fraction one way and change the other's results. */
#ifndef ZVK_CLIP_INTERNAL_H
#define ZVK_CLIP_INTERNAL_H

#include <stdint.h>

typedef struct zvk_clip_span {
    float enter, leave;
    int32_t lead; /* the plane of the latest entry; -1 before one */
} zvk_clip_span;

typedef struct zvk_clip_span_d {
    double enter, leave;
    int32_t lead;
} zvk_clip_span_d;

static inline zvk_clip_span zvk_clip_span_start(void)
{
    zvk_clip_span span = {-1.0f, 1.0f, -1};
    return span;
}

static inline zvk_clip_span_d zvk_clip_span_start_d(void)
{
    zvk_clip_span_d span = {-1.0, 1.0, -1};
    return span;
}

/* The fraction at which a sweep going into the plane enters it, never
 * below 0. */
static inline float zvk_clip_entry(float d1, float d2, float epsilon)
{
    float f = (d1 - epsilon) / (d1 - d2);
    return f < 0.0f ? 0.0f : f;
}

static inline double zvk_clip_entry_d(double d1, double d2, double epsilon)
{
    double f = (d1 - epsilon) / (d1 - d2);
    return f < 0.0 ? 0.0 : f;
}

/* Adds the plane's crossing to the span; 1 when the plane became the lead. */
static inline int zvk_clip_cross(zvk_clip_span *span, float d1, float d2, float epsilon, int32_t plane)
{
    if (d1 > d2) {
        float f = zvk_clip_entry(d1, d2, epsilon);
        if (f > span->enter) {
            span->enter = f;
            span->lead = plane;
            return 1;
        }
        return 0;
    }
    float f = (d1 + epsilon) / (d1 - d2);
    if (f > 1.0f)
        f = 1.0f;
    if (f < span->leave)
        span->leave = f;
    return 0;
}

static inline int zvk_clip_cross_d(zvk_clip_span_d *span, double d1, double d2, double epsilon, int32_t plane)
{
    if (d1 > d2) {
        double f = zvk_clip_entry_d(d1, d2, epsilon);
        if (f > span->enter) {
            span->enter = f;
            span->lead = plane;
            return 1;
        }
        return 0;
    }
    double f = (d1 + epsilon) / (d1 - d2);
    if (f > 1.0)
        f = 1.0;
    if (f < span->leave)
        span->leave = f;
    return 0;
}

#endif
