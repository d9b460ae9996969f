// World and course builders shared by the benchmarks.
#ifndef ZVK_BENCH_WORLDS_H
#define ZVK_BENCH_WORLDS_H

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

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


// The generated worlds of the trace benchmarks, kept here so that the sweep
// peer builds the very same brushes and sweeps. Brushes keep the same density
// per area at every size: the floor area grows with the count, so a trace
// meets about as many brushes nearby in each world.
namespace traceworld {

constexpr float kSpacing = 160.0f;  // one brush per kSpacing^2 of floor
constexpr float kHeight = 320.0f;
constexpr float kPlayerMins[3] = {-15.0f, -15.0f, -24.0f};
constexpr float kPlayerMaxs[3] = {15.0f, 15.0f, 32.0f};

inline float side_of(int32_t count) { return kSpacing * std::sqrt(static_cast<float>(count)); }

struct Brush {
    float lo[3];
    float hi[3];
    int32_t contents;
    bool ramp;  // add_ramp's shape rather than add_box's
};

inline std::vector<Brush> make_brushes(int32_t count) {
    std::mt19937 rng(1234u + static_cast<uint32_t>(count));
    std::uniform_real_distribution<float> pos(0.0f, side_of(count));
    std::uniform_real_distribution<float> height(0.0f, kHeight - 96.0f);
    std::uniform_real_distribution<float> size_xy(16.0f, 128.0f), size_z(8.0f, 96.0f);
    std::uniform_int_distribution<int> kind(0, 99);
    std::vector<Brush> out(static_cast<size_t>(count));
    for (Brush &b : out) {
        float lo[3] = {pos(rng), pos(rng), height(rng)};
        float hi[3] = {lo[0] + size_xy(rng), lo[1] + size_xy(rng), lo[2] + size_z(rng)};
        int k = kind(rng);
        b.contents = k < 80 ? ZVK_CONTENTS_SOLID : k < 88 ? ZVK_CONTENTS_PLAYERCLIP
                                                : k < 94 ? ZVK_CONTENTS_TRIGGER : ZVK_CONTENTS_WATER;
        b.ramp = k % 5 == 0;
        for (int a = 0; a < 3; a++) {
            b.lo[a] = lo[a];
            b.hi[a] = hi[a];
        }
    }
    return out;
}

inline WorldPtr make_world(int32_t count, bool indexed) {
    WorldPtr w(zvk_world_create());
    for (const Brush &b : make_brushes(count)) {
        if (b.ramp)
            add_ramp(w.get(), b.lo, b.hi, b.contents);
        else
            add_box(w.get(), b.lo, b.hi, b.contents);
    }
    if (indexed)
        zvk_world_build_index(w.get());
    return w;
}

struct Segment {
    float start[3];
    float end[3];
};

// Short segments are one tick of fast movement (up to 10 units); long ones
// run 500 to 1500 units, like a camera or a weapon trace.
inline std::vector<Segment> make_segments(int32_t count, bool long_ones) {
    std::mt19937 rng(99u + static_cast<uint32_t>(count) * 2u + (long_ones ? 1u : 0u));
    std::uniform_real_distribution<float> pos(0.0f, side_of(count));
    std::uniform_real_distribution<float> height(0.0f, kHeight);
    std::uniform_real_distribution<float> dir(-1.0f, 1.0f);
    std::uniform_real_distribution<float> length(long_ones ? 500.0f : 0.0f, long_ones ? 1500.0f : 10.0f);
    std::vector<Segment> out(4096);
    for (Segment &s : out) {
        s.start[0] = pos(rng);
        s.start[1] = pos(rng);
        s.start[2] = height(rng);
        float d[3] = {dir(rng), dir(rng), dir(rng) * 0.3f};
        float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) + 1e-6f;
        float l = length(rng);
        for (int a = 0; a < 3; a++)
            s.end[a] = s.start[a] + d[a] / len * l;
    }
    return out;
}

// The short segments' directions stretched to one length.
inline std::vector<Segment> make_segments_of_length(int32_t count, float length) {
    std::vector<Segment> segments = make_segments(count, false);
    for (Segment &s : segments) {
        float d[3], len = 0.0f;
        for (int a = 0; a < 3; a++) {
            d[a] = s.end[a] - s.start[a];
            len += d[a] * d[a];
        }
        len = std::sqrt(len) + 1e-6f;
        for (int a = 0; a < 3; a++)
            s.end[a] = s.start[a] + d[a] / len * length;
    }
    return segments;
}

}  // namespace traceworld

}  // namespace zvkbench

#endif
