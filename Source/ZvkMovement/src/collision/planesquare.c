/* The starting square of a plane's winding. */
#include <math.h>

#include "collision/planesquare.h"
#include "vec3.h"

/* Builds two perpendicular axes within the plane and steps half_size along both from the point
   nearest the origin. The normal must have unit length, or normal times dist would miss the plane. */
void zvk_plane_square(const zvk_plane *plane, float half_size, int turn, float corners[4][3])
{
    const float *n = plane->normal;
    float up[3] = {0.0f, 0.0f, 1.0f};
    /* Up starts along z, or x when z dominates the normal, so it is never parallel to it and keeps
       a length to divide by. */
    if (fabsf(n[2]) > fabsf(n[0]) && fabsf(n[2]) > fabsf(n[1])) {
        up[0] = 1.0f;
        up[2] = 0.0f;
    }
    float d = zvk_dot3(up, n);
    for (int k = 0; k < 3; k++)
        up[k] -= n[k] * d;
    float len = sqrtf(zvk_dot3(up, up));
    for (int k = 0; k < 3; k++)
        up[k] /= len;
    float right[3], centre[3];
    if (turn == ZVK_SQUARE_CLOCKWISE)
        zvk_cross3(up, n, right);
    else
        zvk_cross3(n, up, right);
    for (int k = 0; k < 3; k++) {
        centre[k] = n[k] * plane->dist;
        up[k] *= half_size;
        right[k] *= half_size;
    }
    for (int k = 0; k < 3; k++) {
        corners[0][k] = centre[k] - right[k] + up[k];
        corners[1][k] = centre[k] + right[k] + up[k];
        corners[2][k] = centre[k] + right[k] - up[k];
        corners[3][k] = centre[k] - right[k] - up[k];
    }
}
