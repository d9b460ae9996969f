// World and course builders shared by the benchmarks.
#ifndef ZVK_BENCH_WORLDS_H
#define ZVK_BENCH_WORLDS_H

#include <cmath>
#include <cstdint>
#include <memory>

#include "zvk.h"

namespace zvkbench {

struct WorldDeleter {
    void operator()(zvk_world *w) const { zvk_world_free(w); }
};
using WorldPtr = std::unique_ptr<zvk_world, WorldDeleter>;

struct CourseDeleter {
    void operator()(zvk_course *c) const {
        zvk_course_free(c);
        delete c;
    }
};
// A course on the heap (timers and runs keep its address), freed with its
// parts; it takes over the world it is given.
using CoursePtr = std::unique_ptr<zvk_course, CourseDeleter>;

inline CoursePtr new_course(WorldPtr world = nullptr) {
    CoursePtr c(new zvk_course{});
    c->world = world.release();
    return c;
}

inline void add_box(zvk_world *w, const float lo[3], const float hi[3], int32_t contents) {
    zvk_plane p[6] = {{{1, 0, 0}, hi[0]}, {{-1, 0, 0}, -lo[0]}, {{0, 1, 0}, hi[1]},
                      {{0, -1, 0}, -lo[1]}, {{0, 0, 1}, hi[2]}, {{0, 0, -1}, -lo[2]}};
    zvk_world_add_brush(w, p, 6, contents, 0);
}

// A ramp: a box whose top is cut by a slope rising along x.
inline void add_ramp(zvk_world *w, const float lo[3], const float hi[3], int32_t contents) {
    float rise = hi[2] - lo[2], run = hi[0] - lo[0];
    float len = std::sqrt(rise * rise + run * run);
    float n[3] = {-rise / len, 0.0f, run / len};
    float d = n[0] * lo[0] + n[2] * lo[2];
    zvk_plane p[6] = {{{1, 0, 0}, hi[0]}, {{-1, 0, 0}, -lo[0]}, {{0, 1, 0}, hi[1]},
                      {{0, -1, 0}, -lo[1]}, {{n[0], n[1], n[2]}, d}, {{0, 0, -1}, -lo[2]}};
    zvk_world_add_brush(w, p, 6, contents, 0);
}

}  // namespace zvkbench

#endif
