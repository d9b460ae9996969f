/* The square every plane's winding is cut from, for brush faces and for
 * curved-patch facets alike. */
#ifndef ZVK_PLANESQUARE_H
#define ZVK_PLANESQUARE_H

#include "collision/collision.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Turning sense of the corners, seen from the side the normal points to. */
enum { ZVK_SQUARE_COUNTER_CLOCKWISE = 0, ZVK_SQUARE_CLOCKWISE = 1 };

/* Four corners of a square of the given half-size on the plane, centred on
 * the point nearest the origin. The two callers keep what they always had:
 * brush faces take 65536 and counter-clockwise corners, so that the fanned
 * triangles face out; patch facets take 65535, the patch coordinate limit
 * their bounds are checked against, and clockwise corners, whose edge order
 * decides the order in which a facet's edge bevels are found. */
void zvk_plane_square(const zvk_plane *plane, float half_size, int turn, float corners[4][3]);

#ifdef __cplusplus
}
#endif

#endif
