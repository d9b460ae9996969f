// Collision world: adding brushes (refusals, bounds, bevels, corner-check
// counts), no-impact planes, rails, accessors, point contents and bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "collision/brush_internal.h"
#include "test_support.h"
#include "zvk.h"

namespace {

using namespace zvktest;

int32_t add(zvk_world *w, const std::vector<zvk_plane> &planes, int32_t contents = ZVK_CONTENTS_SOLID,
            int32_t flags = 0) {
    return zvk_world_add_brush(w, planes.data(), static_cast<int32_t>(planes.size()), contents, flags);
}

// Upright prism of `sides` faces with normals at angles 2*pi*k/sides, inradius r,
// z from z0 to z1 (caps optional).
std::vector<zvk_plane> prism(int sides, float r, float z0, float z1, bool caps = true) {
    std::vector<zvk_plane> p;
    for (int k = 0; k < sides; k++) {
        double a = 2.0 * M_PI * k / sides;
        p.push_back({{static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)), 0.0f}, r});
    }
    if (caps) {
        p.push_back({{0, 0, 1}, z1});
        p.push_back({{0, 0, -1}, -z0});
    }
    return p;
}

void expect_bounds(const zvk_world *w, int32_t brush, const float lo[3], const float hi[3], float tol) {
    float mins[3], maxs[3];
    ASSERT_EQ(zvk_world_brush_get(w, brush, mins, maxs, nullptr), 1);
    for (int a = 0; a < 3; a++) {
        EXPECT_NEAR(mins[a], lo[a], tol) << "axis " << a;
        EXPECT_NEAR(maxs[a], hi[a], tol) << "axis " << a;
    }
}

TEST(WorldBrush, RefusedBrushesLeaveTheWorldUnchanged) {
    std::vector<zvk_plane> three = {{{1, 0, 0}, 1}, {{0, 1, 0}, 1}, {{0, 0, 1}, 1}};
    std::vector<zvk_plane> many(257, zvk_plane{{1, 0, 0}, 1});
    std::vector<zvk_plane> thin = box(0, 0, 0, 1, 1, 0.05f);
    // Four side walls and no floor or roof: no three planes meet.
    std::vector<zvk_plane> open_tube = {{{1, 0, 0}, 1}, {{-1, 0, 0}, 0}, {{0, 1, 0}, 1}, {{0, -1, 0}, 0}};
    // Many planes with two facing half-spaces that share no point: every face vanishes.
    std::vector<zvk_plane> disjoint = prism(63, 50, 0, 10);
    disjoint.push_back({{1, 0, 0}, -500.0f});
    ASSERT_EQ(disjoint.size(), 66u);

    struct Case {
        const char *name;
        const std::vector<zvk_plane> *planes;
        double checks_added;  // -1: some, not worked by hand
    } cases[] = {
        {"3 planes", &three, 0.0},
        {"257 planes", &many, 0.0},
        {"0.05 thick", &thin, 68.0},  // 20 triples + 8 kept corners x 6 planes
        {"no corners", &open_tube, 4.0},
        {"no face survives clipping", &disjoint, -1.0},
    };
    for (const Case &c : cases) {
        TestCourse w;
        EXPECT_EQ(add(w, *c.planes), -1) << c.name;
        EXPECT_EQ(zvk_world_brush_count(w), 0) << c.name;
        EXPECT_EQ(w->plane_count, 0) << c.name;
        if (c.checks_added >= 0.0)
            EXPECT_EQ(zvk_world_corner_checks(w), c.checks_added) << c.name;
        else
            EXPECT_GT(zvk_world_corner_checks(w), 0.0) << c.name;
    }
    EXPECT_EQ(zvk_world_add_brush(nullptr, open_tube.data(), 4, 1, 0), -1);
    TestCourse w;
    EXPECT_EQ(zvk_world_add_brush(w, nullptr, 6, 1, 0), -1);
}

TEST(WorldBrush, ThicknessOfExactlyOneTenthIsKept) {
    TestCourse w;
    EXPECT_EQ(add(w, box(0, 0, 0, 1, 1, 0.1f)), 0);
}

TEST(WorldBrush, CubeKeepsItsPlanesAndCountsCornerChecks) {
    TestCourse w;
    int32_t contents = 0;
    ASSERT_EQ(add(w, box(-8, -16, 0, 8, 16, 64), ZVK_CONTENTS_PLAYERCLIP, ZVK_SURF_SLICK), 0);
    const float lo[3] = {-8, -16, 0}, hi[3] = {8, 16, 64};
    expect_bounds(w, 0, lo, hi, 0.0f);
    ASSERT_EQ(zvk_world_brush_get(w, 0, nullptr, nullptr, &contents), 1);
    EXPECT_EQ(contents, ZVK_CONTENTS_PLAYERCLIP);
    EXPECT_EQ(w->brushes[0].flags, ZVK_SURF_SLICK);
    const zvk_plane *planes = nullptr;
    EXPECT_EQ(zvk_world_brush_planes(w, 0, &planes), 6);
    ASSERT_NE(planes, nullptr);
    EXPECT_EQ(planes[0].dist, 8.0f);
    EXPECT_EQ(zvk_world_brush_first_plane(w, 0), 0);
    // 20 triples; the 8 triples of three axes meet in a corner that passes all 6 planes.
    EXPECT_EQ(zvk_world_corner_checks(w), 68.0);

    ASSERT_EQ(add(w, box(100, 0, 0, 101, 1, 1)), 1);
    EXPECT_EQ(zvk_world_brush_first_plane(w, 1), 6);
    EXPECT_EQ(zvk_world_corner_checks(w), 136.0);
}

TEST(WorldBrush, CornerChecksCountTheTestsUpToTheRejectingPlane) {
    // Unit cube with its (1,1,1) corner cut by x + y + z <= 2.5. Worked by hand:
    // 35 triples; 7 kept cube corners x 7 tests; the cut corner fails at the
    // 7th plane (7); of the 12 points on the cut, 3 are kept (3 x 7) and the
    // others fail at the +z plane (3 x 5), the +y plane (3 x 3) or the +x plane
    // (3 x 1). 35 + 49 + 7 + 21 + 15 + 9 + 3 = 139.
    std::vector<zvk_plane> p = box(0, 0, 0, 1, 1, 1);
    const float s = 1.0f / std::sqrt(3.0f);
    p.push_back({{s, s, s}, 2.5f * s});
    TestCourse w;
    ASSERT_EQ(add(w, p), 0);
    EXPECT_EQ(zvk_world_corner_checks(w), 139.0);
    EXPECT_EQ(zvk_world_brush_planes(w, 0, nullptr), 7);
    const float lo[3] = {0, 0, 0}, hi[3] = {1, 1, 1};
    expect_bounds(w, 0, lo, hi, 1e-5f);
}

TEST(WorldBrush, BoundsFunctionsCountOnACube) {
    std::vector<zvk_plane> p = box(0, 0, 0, 1, 1, 1);
    float mins[3], maxs[3];
    double checks = 0.0;
    ASSERT_EQ(zvk_brush_bounds_by_corners(p.data(), 6, mins, maxs, &checks), 1);
    EXPECT_EQ(checks, 68.0);
    // Clipping: each face's square is cut by the 5 other planes, 4 points
    // before every cut: 6 x 5 x 4.
    checks = 0.0;
    ASSERT_EQ(zvk_brush_bounds_by_clipping(p.data(), 6, mins, maxs, &checks), 1);
    EXPECT_EQ(checks, 120.0);
    for (int a = 0; a < 3; a++) {
        EXPECT_NEAR(mins[a], 0.0f, 1e-6f);
        EXPECT_NEAR(maxs[a], 1.0f, 1e-6f);
    }
}

TEST(WorldBrush, NormalsAreScaledToUnitLengthButDistancesKept) {
    std::vector<zvk_plane> p = box(0, 0, 0, 1, 1, 1);
    p[0] = {{2, 0, 0}, 1};  // still x <= 1 once the normal is unit length
    TestCourse w;
    ASSERT_EQ(add(w, p), 0);
    const zvk_plane *planes = nullptr;
    zvk_world_brush_planes(w, 0, &planes);
    EXPECT_EQ(planes[0].normal[0], 1.0f);
    EXPECT_EQ(planes[0].dist, 1.0f);
    const float lo[3] = {0, 0, 0}, hi[3] = {1, 1, 1};
    expect_bounds(w, 0, lo, hi, 0.0f);
}

TEST(WorldBrush, WedgeGetsTheMissingAxialBevelsInOrder) {
    // 0 <= z <= x <= 1, 0 <= y <= 1: the slope replaces both -x and +z.
    const float h = std::sqrt(0.5f);
    std::vector<zvk_plane> wedge = {{{1, 0, 0}, 1}, {{0, 1, 0}, 1}, {{0, -1, 0}, 0},
                                    {{0, 0, -1}, 0}, {{-h, 0, h}, 0}};
    TestCourse w;
    ASSERT_EQ(add(w, wedge), 0);
    const zvk_plane *p = nullptr;
    ASSERT_EQ(zvk_world_brush_planes(w, 0, &p), 7);
    EXPECT_EQ(p[5].normal[0], -1.0f);
    EXPECT_EQ(p[5].normal[2], 0.0f);
    EXPECT_EQ(p[5].dist, 0.0f);
    EXPECT_EQ(p[6].normal[2], 1.0f);
    EXPECT_EQ(p[6].normal[0], 0.0f);
    EXPECT_NEAR(p[6].dist, 1.0f, 1e-6f);
    for (int i = 0; i < 7; i++)
        EXPECT_EQ(zvk_world_plane_flags(w, i), 0);

    // A rhombus prism misses both sides of x and of y: -x, +x, -y, +y.
    std::vector<zvk_plane> rhombus = {{{h, h, 0}, 10 * h}, {{-h, h, 0}, 10 * h}, {{h, -h, 0}, 10 * h},
                                      {{-h, -h, 0}, 10 * h}, {{0, 0, 1}, 4}, {{0, 0, -1}, 0}};
    ASSERT_EQ(add(w, rhombus), 1);
    ASSERT_EQ(zvk_world_brush_planes(w, 1, &p), 10);
    const float bevel[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(p[6 + i].normal[0], bevel[i][0]) << i;
        EXPECT_EQ(p[6 + i].normal[1], bevel[i][1]) << i;
        EXPECT_NEAR(p[6 + i].dist, 10.0f, 1e-4f) << i;
    }

    // A corner tetrahedron misses +x, +y and +z, appended in that order.
    const float s = 1.0f / std::sqrt(3.0f);
    std::vector<zvk_plane> tetra = {{{-1, 0, 0}, 0}, {{0, -1, 0}, 0}, {{0, 0, -1}, 0}, {{s, s, s}, s}};
    ASSERT_EQ(add(w, tetra), 2);
    ASSERT_EQ(zvk_world_brush_planes(w, 2, &p), 7);
    for (int axis = 0; axis < 3; axis++) {
        EXPECT_EQ(p[4 + axis].normal[axis], 1.0f) << axis;
        EXPECT_NEAR(p[4 + axis].dist, 1.0f, 1e-5f) << axis;
    }
}

TEST(WorldBrush, BevelsNeverGrowABrushPast256Planes) {
    // The corner tetrahedron with its slope repeated: it misses +x, +y, +z.
    const float s = 1.0f / std::sqrt(3.0f);
    struct Case {
        int planes;
        int stored;
        int last_axis;  // axis of the last stored plane's normal
    } cases[] = {{253, 256, 2}, {254, 256, 1}, {255, 256, 0}, {256, 256, -1}};
    for (const Case &c : cases) {
        std::vector<zvk_plane> p = {{{-1, 0, 0}, 0}, {{0, -1, 0}, 0}, {{0, 0, -1}, 0}};
        while (static_cast<int>(p.size()) < c.planes)
            p.push_back({{s, s, s}, s});
        TestCourse w;
        ASSERT_EQ(add(w, p), 0) << c.planes;
        const zvk_plane *stored = nullptr;
        ASSERT_EQ(zvk_world_brush_planes(w, 0, &stored), c.stored) << c.planes;
        if (c.last_axis >= 0)
            EXPECT_EQ(stored[255].normal[c.last_axis], 1.0f) << c.planes;
        else
            EXPECT_NEAR(stored[255].normal[0], s, 1e-6f);
        const float lo[3] = {0, 0, 0}, hi[3] = {1, 1, 1};
        expect_bounds(w, 0, lo, hi, 1e-4f);
    }
}

// A round brush of n planes: normals toward lattice points picked by a
// fixed generator, each plane `radius` from `centre`.
std::vector<zvk_plane> lattice_ball(int n, uint64_t seed, float radius, const float centre[3]) {
    uint64_t state = seed;
    auto pick = [&state]() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return -100 + static_cast<int>((state >> 33) % 201u);
    };
    std::vector<zvk_plane> planes;
    while (static_cast<int>(planes.size()) < n) {
        const float a = static_cast<float>(pick()), b = static_cast<float>(pick()), c = static_cast<float>(pick());
        if (a == 0.0f && b == 0.0f && c == 0.0f)
            continue;
        const float len = std::sqrt(a * a + b * b + c * c);
        zvk_plane p{{a / len, b / len, c / len}, 0.0f};
        p.dist = radius + (p.normal[0] * centre[0] + p.normal[1] * centre[1] + p.normal[2] * centre[2]);
        planes.push_back(p);
    }
    return planes;
}

TEST(WorldBrush, ManySidedBrushesKeepTheirCornersAndCornerChecks) {
    // Corners and work as the triple search gave them before it was made
    // faster (the tree at 26e015e): the work decides which maps the corner
    // budget refuses, the corners decide the bevels. Four lanes and eight
    // must agree on both.
    struct Case {
        int planes;
        uint64_t seed;
        float radius;
        float centre[3];
        double checks;
        float lo[3], hi[3];
    } cases[] = {
        {64, 1, 200.0f, {1000.0f, -500.0f, 64.0f}, 195026.0,
         {0x1.87a42ap+9f, -0x1.6fbf4ap+9f, -0x1.49d6b6p+7f}, {0x1.2d2abcp+10f, -0x1.1d868ep+8f, 0x1.2dd04ap+8f}},
        {64, 2, 12.5f, {-3000.0f, 8000.0f, -250.0f}, 226291.0,
         {-0x1.78c984p+11f, 0x1.f3270ap+12f, -0x1.06d98ep+8f}, {-0x1.74ecfap+11f, 0x1.f4d468p+12f, -0x1.d91fdap+7f}},
        {48, 3, 640.0f, {0.0f, 0.0f, 0.0f}, 78478.0,
         {-0x1.6697f6p+9f, -0x1.73ca2p+9f, -0x1.a8bd36p+9f}, {0x1.4c4eb8p+9f, 0x1.61a5d2p+9f, 0x1.65d996p+9f}},
        {40, 4, 96.0f, {16384.0f, 16384.0f, 512.0f}, 18985.0,
         {0x1.fb804ep+13f, 0x1.fcd3fep+13f, 0x1.8fae1p+8f}, {0x1.01f186p+14f, 0x1.019f2ep+14f, 0x1.394b78p+9f}},
        {13, 5, 32.0f, {5.0f, 6.0f, 7.0f}, 1438.0,
         {-0x1.d5bdbep+5f, -0x1.4e1008p+5f, -0x1.b521a6p+5f}, {0x1.703bf6p+5f, 0x1.316c0cp+6f, 0x1.ca6d5p+5f}},
        {20, 6, 1.0f, {0.5f, 0.5f, 0.5f}, 5529.0,
         {-0x1.3245bep+0f, -0x1.53d66cp-1f, -0x1.2b0902p-1f}, {0x1.d1a89ep+0f, 0x1.cde766p+0f, 0x1.d5c6d6p+0f}},
    };
    const bool wide = zvk_brush_corners_have_wide_lanes() != 0;
    for (const Case &c : cases) {
        const std::vector<zvk_plane> planes = lattice_ball(c.planes, c.seed, c.radius, c.centre);
        TestCourse w;
        ASSERT_EQ(add(w, planes), 0) << c.planes << " planes, seed " << c.seed;
        EXPECT_EQ(zvk_world_corner_checks(w), c.checks) << c.planes << " planes, seed " << c.seed;
        expect_bounds(w, 0, c.lo, c.hi, 0.0f);
        // The planes as the world stored them (their normals made unit again).
        const zvk_plane *stored = nullptr;
        ASSERT_GE(zvk_world_brush_planes(w, 0, &stored), c.planes);
        for (int lanes_wide = 0; lanes_wide <= (wide ? 1 : 0); lanes_wide++) {
            float lo[3], hi[3];
            double checks = 0.0;
            ASSERT_EQ(zvk_brush_bounds_by_corners_in(stored, c.planes, lo, hi, &checks, lanes_wide), 1);
            EXPECT_EQ(checks, c.checks) << c.planes << " planes, wide " << lanes_wide;
            for (int a = 0; a < 3; a++) {
                EXPECT_EQ(lo[a], c.lo[a]) << c.planes << " planes, wide " << lanes_wide << ", axis " << a;
                EXPECT_EQ(hi[a], c.hi[a]) << c.planes << " planes, wide " << lanes_wide << ", axis " << a;
            }
        }
    }
}

TEST(WorldBrush, TriplesAndClippingBoundTheSameShape) {
    // 62-sided prism, inradius 100, z 0..50: a side faces +x, no side faces +y,
    // so x reaches the inradius and y the circumradius 100 / cos(pi / 62).
    const double circum = 100.0 / std::cos(M_PI / 62.0);
    const float lo[3] = {-100.0f, static_cast<float>(-circum), 0.0f};
    const float hi[3] = {100.0f, static_cast<float>(circum), 50.0f};
    std::vector<zvk_plane> by_triples = prism(62, 100, 0, 50);
    ASSERT_EQ(by_triples.size(), 64u);
    std::vector<zvk_plane> by_clipping = by_triples;
    const float s = 1.0f / std::sqrt(3.0f);
    by_clipping.push_back({{s, s, s}, 1000.0f});  // far outside: same shape

    TestCourse w;
    ASSERT_EQ(add(w, by_triples), 0);
    double after_triples = zvk_world_corner_checks(w);
    ASSERT_EQ(add(w, by_clipping), 1);
    expect_bounds(w, 0, lo, hi, 0.01f);
    expect_bounds(w, 1, lo, hi, 0.01f);
    float a0[3], b0[3], a1[3], b1[3];
    zvk_world_brush_get(w, 0, a0, b0, nullptr);
    zvk_world_brush_get(w, 1, a1, b1, nullptr);
    for (int a = 0; a < 3; a++) {
        EXPECT_NEAR(a0[a], a1[a], 0.01f);
        EXPECT_NEAR(b0[a], b1[a], 0.01f);
    }
    // C(64,3) triples at the very least.
    EXPECT_GE(after_triples, 41664.0);
}

// Every triple of planes intersected as zvk_planes_intersect does and kept
// when no plane has it more than 0.01 outside (the dot product summed in
// axis order): the corners' box by the plain definition.
bool corners_by_every_triple(const std::vector<zvk_plane> &p, float lo[3], float hi[3]) {
    bool found = false;
    for (size_t i = 0; i < p.size(); i++)
        for (size_t j = i + 1; j < p.size(); j++)
            for (size_t k = j + 1; k < p.size(); k++) {
                float c[3];
                if (!zvk_planes_intersect(&p[i], &p[j], &p[k], c))
                    continue;
                bool inside = true;
                for (const zvk_plane &m : p)
                    inside = inside && !(m.normal[0] * c[0] + m.normal[1] * c[1] + m.normal[2] * c[2] - m.dist > 0.01f);
                if (!inside)
                    continue;
                for (int a = 0; a < 3; a++) {
                    lo[a] = found && lo[a] <= c[a] ? lo[a] : c[a];
                    hi[a] = found && hi[a] >= c[a] ? hi[a] : c[a];
                }
                found = true;
            }
    return found;
}

// Planes touching a sphere at seeded directions, unit normals in floats.
std::vector<zvk_plane> round_brush(int count, uint32_t seed, float radius, const float centre[3]) {
    std::vector<zvk_plane> p;
    uint32_t state = seed;
    auto unit = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f * 2.0f - 1.0f;
    };
    while (static_cast<int>(p.size()) < count) {
        float n[3] = {unit(), unit(), unit()};
        const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        if (!(len > 0.1f && len <= 1.0f))
            continue;
        for (float &v : n)
            v /= len;
        p.push_back({{n[0], n[1], n[2]}, radius + n[0] * centre[0] + n[1] * centre[1] + n[2] * centre[2]});
    }
    // Capped on all six sides so that every shape is closed.
    for (int a = 0; a < 3; a++)
        for (float sign : {1.0f, -1.0f}) {
            zvk_plane cap{{0, 0, 0}, radius * 1.2f + sign * centre[a]};
            cap.normal[a] = sign;
            p.push_back(cap);
        }
    return p;
}

// A cone of `sides` faces: every side plane passes through the apex, which
// many triples meet in (with rounding of their own), then a floor.
std::vector<zvk_plane> cone(int sides, float height, float radius) {
    std::vector<zvk_plane> p;
    const float slope = radius / height;
    for (int k = 0; k < sides; k++) {
        const double a = 2.0 * M_PI * k / sides;
        float n[3] = {static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)), slope};
        const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        for (float &v : n)
            v /= len;
        p.push_back({{n[0], n[1], n[2]}, n[2] * height});
    }
    p.push_back({{0, 0, -1}, 0.0f});
    return p;
}

// A ball of latitude rings and longitude segments, as editors build round
// brushes, optionally tilted about x: no plane is axial unless a pole is.
std::vector<zvk_plane> ball(int rings, int segments, float radius, const float centre[3], double tilt) {
    std::vector<zvk_plane> p;
    for (int r = 0; r < rings; r++) {
        const double lat = M_PI * ((r + 0.5) / rings - 0.5);
        for (int s = 0; s < segments; s++) {
            const double lon = 2.0 * M_PI * s / segments;
            const double x = std::cos(lat) * std::cos(lon), y0 = std::cos(lat) * std::sin(lon), z0 = std::sin(lat);
            const double y = y0 * std::cos(tilt) - z0 * std::sin(tilt), z = y0 * std::sin(tilt) + z0 * std::cos(tilt);
            float n[3] = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
            const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            for (float &v : n)
                v /= len;
            p.push_back({{n[0], n[1], n[2]}, radius + n[0] * centre[0] + n[1] * centre[1] + n[2] * centre[2]});
        }
    }
    for (float sign : {1.0f, -1.0f})
        p.push_back({{0, 0, sign}, radius + sign * centre[2]});
    return p;
}

TEST(WorldBrush, ManySidedCornersMatchEveryTripleBitForBit) {
    const float origin[3] = {0, 0, 0}, far_off[3] = {91234.5f, -40321.25f, 777.125f};
    const float near_limit[3] = {987654.25f, -876543.5f, 12345.75f};
    std::vector<zvk_plane> sliver = prism(14, 200, 0, 64);
    sliver.push_back({{0.6f, 0.8f, 0.0f}, 0.3f});
    sliver.push_back({{-0.6f, -0.8f, 0.0f}, -0.2f});
    struct Case {
        const char *name;
        std::vector<zvk_plane> planes;
    } cases[] = {
        {"13 planes round", round_brush(7, 1u, 64.0f, origin)},
        {"30 planes round, far from the origin", round_brush(24, 2u, 300.0f, far_off)},
        {"64 planes round", round_brush(58, 3u, 1000.0f, origin)},
        {"62-sided prism", prism(62, 100, 0, 50)},
        {"15-sided tall prism", prism(15, 4096.5f, -8192, 8200)},
        {"40-sided cone", cone(40, 256, 128)},
        {"63-sided cone", cone(63, 96, 512)},
        {"ball of 62 faces", ball(6, 10, 64.0f, origin, 0.0)},
        {"tilted ball of 58 faces, far from the origin", ball(7, 8, 115.0f, far_off, 0.37)},
        {"ball of 50 faces near the coordinate limit", ball(6, 8, 32.0f, near_limit, 0.11)},
        {"small round brush near the coordinate limit", round_brush(20, 4u, 2.0f, near_limit)},
        {"sliver between two planes a hair apart", sliver},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GT(c.planes.size(), 12u);
        ASSERT_LE(c.planes.size(), 64u);
        float want_lo[3], want_hi[3], lo[3], hi[3];
        ASSERT_TRUE(corners_by_every_triple(c.planes, want_lo, want_hi));
        double checks = 0.0;
        ASSERT_EQ(zvk_brush_bounds_by_corners(c.planes.data(), static_cast<int32_t>(c.planes.size()), lo, hi, &checks), 1);
        EXPECT_EQ(std::memcmp(lo, want_lo, sizeof lo), 0) << lo[0] << " " << lo[1] << " " << lo[2];
        EXPECT_EQ(std::memcmp(hi, want_hi, sizeof hi), 0) << hi[0] << " " << hi[1] << " " << hi[2];
        // Every triple is counted at least once.
        const double n = static_cast<double>(c.planes.size());
        EXPECT_GE(checks, n * (n - 1) * (n - 2) / 6);
    }
}

TEST(WorldBrush, SixtyFivePlanesSwitchToClipping) {
    // Walls without floor or roof: no triple meets, but clipping keeps the
    // strips of the huge squares, so only the 65-plane brush finds corners.
    TestCourse w;
    std::vector<zvk_plane> walls64 = prism(64, 100, 0, 0, false);
    std::vector<zvk_plane> walls65 = prism(65, 100, 0, 0, false);
    EXPECT_EQ(add(w, walls64), -1);
    ASSERT_EQ(add(w, walls65), 0);
    float mins[3], maxs[3];
    zvk_world_brush_get(w, 0, mins, maxs, nullptr);
    EXPECT_LT(mins[2], -1.0e6f);
    EXPECT_GT(maxs[2], 1.0e6f);
    EXPECT_NEAR(maxs[0], 100.0f, 0.01f);  // the side facing +x
}

TEST(WorldNoImpact, MarksTheMatchingPlanes) {
    TestCourse w;
    std::vector<zvk_plane> p = box(0, 0, 0, 10, 10, 10);
    ASSERT_EQ(add(w, box(-50, -50, -50, -40, -40, -40)), 0);
    ASSERT_EQ(add(w, p, ZVK_CONTENTS_SOLID, ZVK_SURF_SLICK), 1);
    int32_t flags[6] = {0, 0, 0, 0, ZVK_SURF_NOIMPACT | ZVK_SURF_SLICK, 0};
    // The reader's side may come unnormalised: normal and distance both scale.
    std::vector<zvk_plane> sides = p;
    sides[4] = {{0, 0, 2}, 20};
    ASSERT_EQ(zvk_world_mark_noimpact_sides(w, 1, sides.data(), flags, 6), 1);
    int32_t first = zvk_world_brush_first_plane(w, 1);
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(zvk_world_plane_flags(w, first + i), i == 4 ? ZVK_SURF_NOIMPACT : 0) << i;
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(zvk_world_plane_flags(w, i), 0);
}

TEST(WorldNoImpact, FailuresMarkNothing) {
    std::vector<zvk_plane> p = box(0, 0, 0, 10, 10, 10);
    int32_t flags[257] = {ZVK_SURF_NOIMPACT, 0, 0, 0, 0, ZVK_SURF_NOIMPACT};
    std::vector<zvk_plane> off = p;
    off[5].dist += 0.01f;  // no stored plane within 0.001
    std::vector<zvk_plane> tilted = p;
    tilted[5].normal[0] = 0.001f;
    std::vector<zvk_plane> zero = p;
    zero[3] = {{0, 0, 0}, 0};
    std::vector<zvk_plane> many(257, p[0]);
    struct Case {
        const char *name;
        int32_t brush;
        const std::vector<zvk_plane> *sides;
        int32_t count;
    } cases[] = {
        {"no matching distance", 0, &off, 6}, {"no matching normal", 0, &tilted, 6},
        {"zero normal", 0, &zero, 6},         {"3 sides", 0, &p, 3},
        {"257 sides", 0, &many, 257},         {"brush -1", -1, &p, 6},
        {"brush out of range", 1, &p, 6},
    };
    for (const Case &c : cases) {
        TestCourse w;
        ASSERT_EQ(add(w, p), 0);
        EXPECT_EQ(zvk_world_mark_noimpact_sides(w, c.brush, c.sides->data(), flags, c.count), 0) << c.name;
        for (int i = 0; i < 6; i++)
            EXPECT_EQ(zvk_world_plane_flags(w, i), 0) << c.name << " plane " << i;
    }
    EXPECT_EQ(zvk_world_mark_noimpact_sides(nullptr, 0, p.data(), flags, 6), 0);
}

TEST(WorldRails, AddAndRead) {
    TestCourse w;
    const float a[3] = {1, 2, 3}, b[3] = {4, 5, 6}, c[3] = {-1, -2, -3};
    EXPECT_EQ(zvk_world_rail_count(w), 0);
    EXPECT_EQ(zvk_world_add_rail(w, a, b), 0);
    EXPECT_EQ(zvk_world_add_rail(w, b, c), 1);
    EXPECT_EQ(zvk_world_rail_count(w), 2);
    float s[3], e[3];
    ASSERT_EQ(zvk_world_rail_get(w, 1, s, e), 1);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(s[i], b[i]);
        EXPECT_EQ(e[i], c[i]);
    }
    EXPECT_EQ(zvk_world_rail_get(w, 0, nullptr, e), 1);
    EXPECT_EQ(e[2], 6.0f);
    EXPECT_EQ(zvk_world_rail_get(w, 2, s, e), 0);
    EXPECT_EQ(zvk_world_rail_get(w, -1, s, e), 0);
    EXPECT_EQ(zvk_world_add_rail(nullptr, a, b), -1);
    EXPECT_EQ(zvk_world_rail_get(nullptr, 0, s, e), 0);
    EXPECT_EQ(zvk_world_rail_count(nullptr), 0);
}

TEST(WorldQueries, NullWorldAndOutOfRangeAnswerEmpty) {
    TestCourse w;
    ASSERT_EQ(add(w, box(0, 0, 0, 1, 1, 1)), 0);
    float mins[3] = {7, 7, 7}, maxs[3] = {7, 7, 7};
    int32_t contents = 7;
    const zvk_plane *planes = reinterpret_cast<const zvk_plane *>(&contents);
    for (const zvk_world *world : {static_cast<const zvk_world *>(nullptr), static_cast<const zvk_world *>(w)}) {
        for (int32_t index : {-1, 1, 1000}) {
            if (world && index == 1000)
                continue;
            EXPECT_EQ(zvk_world_brush_get(world, index, mins, maxs, &contents), 0);
            EXPECT_EQ(zvk_world_brush_planes(world, index, &planes), 0);
            EXPECT_EQ(planes, nullptr);
            planes = reinterpret_cast<const zvk_plane *>(&contents);
            EXPECT_EQ(zvk_world_brush_first_plane(world, index), -1);
        }
        EXPECT_EQ(zvk_world_plane_flags(world, -1), 0);
        EXPECT_EQ(zvk_world_plane_flags(world, 6), 0);
    }
    EXPECT_EQ(mins[0], 7.0f);
    EXPECT_EQ(contents, 7);
    EXPECT_EQ(zvk_world_brush_count(nullptr), 0);
    EXPECT_EQ(zvk_world_corner_checks(nullptr), 0.0);
    const float p[3] = {0.5f, 0.5f, 0.5f};
    EXPECT_EQ(zvk_world_point_contents(nullptr, p, nullptr), 0u);
    EXPECT_EQ(zvk_world_point_contents(w, nullptr, nullptr), 0u);
    zvk_world_build_index(nullptr);
    zvk_world_free(nullptr);
}

TEST(WorldQueries, PointContentsOrsEveryBrushHoldingThePoint) {
    TestCourse w;
    ASSERT_EQ(add(w, box(0, 0, 0, 10, 10, 10), ZVK_CONTENTS_SOLID), 0);
    ASSERT_EQ(add(w, box(5, 0, 0, 20, 10, 10), ZVK_CONTENTS_WATER), 1);
    ASSERT_EQ(add(w, box(-5, -5, -5, 30, 30, 30), 0), 2);  // rail marker: never counts
    // Wedge 0 <= z <= x - 40 over x 40..50: its slope cuts the box corner.
    const float h = std::sqrt(0.5f);
    std::vector<zvk_plane> wedge = {{{1, 0, 0}, 50}, {{0, 1, 0}, 10}, {{0, -1, 0}, 0},
                                    {{0, 0, -1}, 0}, {{-h, 0, h}, -40 * h}};
    ASSERT_EQ(add(w, wedge, ZVK_CONTENTS_LAVA), 3);
    struct Case {
        float p[3];
        uint32_t contents;
    } cases[] = {
        {{2, 5, 5}, ZVK_CONTENTS_SOLID},
        {{7, 5, 5}, ZVK_CONTENTS_SOLID | ZVK_CONTENTS_WATER},
        {{15, 5, 5}, ZVK_CONTENTS_WATER},
        {{10, 10, 10}, ZVK_CONTENTS_SOLID | ZVK_CONTENTS_WATER},  // on faces: inside
        {{0, 0, 0}, ZVK_CONTENTS_SOLID},
        {{5, 5, 5}, ZVK_CONTENTS_SOLID | ZVK_CONTENTS_WATER},
        {{25, 5, 5}, 0},
        {{48, 5, 2}, ZVK_CONTENTS_LAVA},
        {{42, 5, 8}, 0},  // inside the wedge's bounds, above its slope
        {{0, 0, -0.001f}, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(zvk_world_point_contents(w, c.p, nullptr), c.contents) << c.p[0] << " " << c.p[2];
        zvk_world_build_index(w);
        EXPECT_EQ(zvk_world_point_contents(w, c.p, nullptr), c.contents) << "indexed " << c.p[0];
        zvk_brush_grid_free(&w->grid);
    }
}

TEST(WorldQueries, BoundsUniteAllBrushes) {
    TestCourse w;
    float mins[3] = {9, 9, 9}, maxs[3] = {9, 9, 9};
    EXPECT_EQ(zvk_world_bounds(w, mins, maxs), 0);
    for (int a = 0; a < 3; a++) {
        EXPECT_EQ(mins[a], 0.0f);
        EXPECT_EQ(maxs[a], 0.0f);
    }
    ASSERT_EQ(add(w, box(10, 20, 30, 11, 21, 31)), 0);
    EXPECT_EQ(zvk_world_bounds(w, mins, maxs), 1);
    EXPECT_EQ(mins[0], 10.0f);
    EXPECT_EQ(maxs[2], 31.0f);
    ASSERT_EQ(add(w, box(-5, 25, 0, 0, 40, 1), 0), 1);  // contents 0 still counts
    ASSERT_EQ(add(w, box(0, 0, 0, 1, 1, 2), ZVK_CONTENTS_TRIGGER), 2);
    EXPECT_EQ(zvk_world_bounds(w, mins, maxs), 1);
    const float lo[3] = {-5, 0, 0}, hi[3] = {11, 40, 31};
    for (int a = 0; a < 3; a++) {
        EXPECT_EQ(mins[a], lo[a]);
        EXPECT_EQ(maxs[a], hi[a]);
    }
    EXPECT_EQ(zvk_world_bounds(w, nullptr, nullptr), 1);
    EXPECT_EQ(zvk_world_bounds(nullptr, mins, maxs), 0);
    EXPECT_EQ(mins[0], 0.0f);
}

}  // namespace
