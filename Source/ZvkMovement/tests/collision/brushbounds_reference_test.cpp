// The stored brush bounds against a plain, unhurried computation of the same
// rule: up to 64 planes every plane triple's corner that no plane cuts off,
// above that each plane's face cut out of a huge square plane by plane. The
// bounds must be the same floats, bit for bit: traces and digests read them;
// the corner checks the same count, as the reader's budget reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "zvk_test_paths.h"

#include "collision/brush_internal.h"
#include "test_support.h"
#include "zvk.h"

namespace {

// Float arithmetic written out term by term, in the order the rule states it
// (a baseline x86-64 build has no fused multiply-add to blur it).
void cross(const float a[3], const float b[3], float out[3])
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

float dot(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

struct Box {
    bool found = false;
    float lo[3] = {INFINITY, INFINITY, INFINITY};
    float hi[3] = {-INFINITY, -INFINITY, -INFINITY};
    // The corner checks counted as the rule counts them: a triple's one and
    // the planes its point was tested against, or each clip's points.
    double checks = 0.0;
};

bool same_bits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

Box reference_by_corners(const std::vector<zvk_plane> &planes)
{
    Box box;
    const size_t n = planes.size();
    for (size_t i = 0; i < n; i++)
        for (size_t j = i + 1; j < n; j++)
            for (size_t k = j + 1; k < n; k++) {
                const zvk_plane &a = planes[i], &b = planes[j], &c = planes[k];
                float bc[3], ca[3], ab[3];
                cross(b.normal, c.normal, bc);
                const float det = dot(a.normal, bc);
                box.checks += 1.0;
                if (det > -1e-6f && det < 1e-6f)
                    continue;
                cross(c.normal, a.normal, ca);
                cross(a.normal, b.normal, ab);
                float p[3];
                for (int e = 0; e < 3; e++)
                    p[e] = (a.dist * bc[e] + b.dist * ca[e] + c.dist * ab[e]) / det;
                bool inside = true;
                for (size_t m = 0; m < n && inside; m++) {
                    inside = !(dot(planes[m].normal, p) - planes[m].dist > 0.01f);
                    box.checks += 1.0;
                }
                if (!inside)
                    continue;
                box.found = true;
                for (int e = 0; e < 3; e++) {
                    if (p[e] < box.lo[e])
                        box.lo[e] = p[e];
                    if (p[e] > box.hi[e])
                        box.hi[e] = p[e];
                }
            }
    return box;
}

using Polygon = std::vector<std::array<double, 3>>;

Box reference_by_clipping(const std::vector<zvk_plane> &planes)
{
    const double epsilon = 0.01, half = 4000000.0;
    double lo[3] = {INFINITY, INFINITY, INFINITY}, hi[3] = {-INFINITY, -INFINITY, -INFINITY};
    bool found = false;
    double checks = 0.0;
    const size_t n = planes.size();
    for (size_t p = 0; p < n; p++) {
        const double nn[3] = {planes[p].normal[0], planes[p].normal[1], planes[p].normal[2]};
        // A square of the plane, centred on its point nearest the origin.
        double up[3] = {0.0, 0.0, 0.0};
        if (std::fabs(nn[2]) >= std::fabs(nn[0]) && std::fabs(nn[2]) >= std::fabs(nn[1]))
            up[0] = 1.0;
        else
            up[2] = 1.0;
        const double along = up[0] * nn[0] + up[1] * nn[1] + up[2] * nn[2];
        for (int a = 0; a < 3; a++)
            up[a] -= nn[a] * along;
        const double len = std::sqrt(up[0] * up[0] + up[1] * up[1] + up[2] * up[2]);
        if (len > 0.0)
            for (int a = 0; a < 3; a++)
                up[a] /= len;
        double right[3] = {up[1] * nn[2] - up[2] * nn[1], up[2] * nn[0] - up[0] * nn[2],
                           up[0] * nn[1] - up[1] * nn[0]};
        double centre[3];
        for (int a = 0; a < 3; a++) {
            centre[a] = nn[a] * static_cast<double>(planes[p].dist);
            up[a] *= half;
            right[a] *= half;
        }
        Polygon poly(4);
        for (int a = 0; a < 3; a++) {
            poly[0][a] = centre[a] - right[a] + up[a];
            poly[1][a] = centre[a] + right[a] + up[a];
            poly[2][a] = centre[a] + right[a] - up[a];
            poly[3][a] = centre[a] - right[a] - up[a];
        }
        for (size_t q = 0; q < n && !poly.empty(); q++) {
            if (q == p)
                continue;
            checks += static_cast<double>(poly.size());
            const double m[3] = {planes[q].normal[0], planes[q].normal[1], planes[q].normal[2]};
            const double d = planes[q].dist;
            std::vector<double> v(poly.size());
            bool front = false, back_or_on = false;
            for (size_t i = 0; i < poly.size(); i++) {
                v[i] = m[0] * poly[i][0] + m[1] * poly[i][1] + m[2] * poly[i][2] - d;
                (v[i] > epsilon ? front : back_or_on) = true;
            }
            if (!front)
                continue; // nothing in front: the polygon stands
            Polygon kept;
            if (back_or_on)
                for (size_t i = 0; i < poly.size(); i++) {
                    const size_t j = i + 1 == poly.size() ? 0 : i + 1;
                    if (v[i] <= epsilon && kept.size() < n + 2)
                        kept.push_back(poly[i]);
                    const bool crosses =
                        (v[i] > epsilon && v[j] < -epsilon) || (v[i] < -epsilon && v[j] > epsilon);
                    if (crosses && kept.size() < n + 2) {
                        const double t = v[i] / (v[i] - v[j]);
                        std::array<double, 3> at;
                        for (int a = 0; a < 3; a++)
                            at[a] = poly[i][a] + (poly[j][a] - poly[i][a]) * t;
                        kept.push_back(at);
                    }
                }
            poly = kept;
        }
        for (const auto &point : poly) {
            found = true;
            for (int a = 0; a < 3; a++) {
                if (point[a] < lo[a])
                    lo[a] = point[a];
                if (point[a] > hi[a])
                    hi[a] = point[a];
            }
        }
    }
    Box box;
    box.found = found;
    box.checks = checks;
    for (int a = 0; a < 3; a++) {
        box.lo[a] = static_cast<float>(lo[a]);
        box.hi[a] = static_cast<float>(hi[a]);
    }
    return box;
}

Box reference_bounds(const std::vector<zvk_plane> &planes)
{
    return planes.size() <= ZVK_BRUSH_MAX_TRIPLE_PLANES ? reference_by_corners(planes)
                                                         : reference_by_clipping(planes);
}

// The library's bounds of the same planes, by the form the world picks
// (the corners in eight lanes where the processor has them, or in four).
Box library_bounds(const std::vector<zvk_plane> &planes, int wide_lanes)
{
    Box box;
    const int32_t n = static_cast<int32_t>(planes.size());
    box.found = (n <= ZVK_BRUSH_MAX_TRIPLE_PLANES
                     ? zvk_brush_bounds_by_corners_in(planes.data(), n, box.lo, box.hi, &box.checks, wide_lanes)
                     : zvk_brush_bounds_by_clipping(planes.data(), n, box.lo, box.hi, &box.checks)) != 0;
    return box;
}

// Brushes of 13 to 64 planes count fewer checks than the plain rule (their
// search passes over points it proves cut off): their counts are held by the
// world's and the reader's tests instead.
bool counts_by_the_rule(size_t planes)
{
    return planes <= 12 || planes > ZVK_BRUSH_MAX_TRIPLE_PLANES;
}

void expect_same_checks(const Box &got, const Box &want, size_t planes, const std::string &what)
{
    if (counts_by_the_rule(planes)) {
        EXPECT_EQ(got.checks, want.checks) << what << ": corner checks";
    }
}

// The plane counts a stored brush may have been given: its stored planes
// less the axial bevels the world appended, which sit last, in axis and
// side order, on the brush's bounds where no plane of that side was
// present. A brush whose last given planes look just like bevels leaves
// more than one count possible.
std::vector<int32_t> given_counts(const zvk_plane *stored, int32_t total, const float mins[3], const float maxs[3])
{
    std::vector<int32_t> counts;
    for (int32_t count = std::max(4, total - 6); count <= total; count++) {
        std::vector<zvk_plane> planes(stored, stored + count);
        for (int axis = 0; axis < 3; axis++)
            for (int side = 0; side < 2; side++) {
                const float sign = side ? 1.0f : -1.0f;
                bool present = false;
                for (const zvk_plane &p : planes)
                    present = present || sign * p.normal[axis] > 0.999f;
                if (present)
                    continue;
                zvk_plane bevel{{0.0f, 0.0f, 0.0f}, side ? maxs[axis] : -mins[axis]};
                bevel.normal[axis] = sign;
                planes.push_back(bevel);
            }
        if (static_cast<int32_t>(planes.size()) == total &&
            std::memcmp(planes.data(), stored, static_cast<size_t>(total) * sizeof *stored) == 0)
            counts.push_back(count);
    }
    return counts;
}

bool same_box(const Box &a, const Box &b)
{
    if (a.found != b.found)
        return false;
    for (int e = 0; e < 3 && a.found; e++)
        if (!same_bits(a.lo[e], b.lo[e]) || !same_bits(a.hi[e], b.hi[e]))
            return false;
    return true;
}

std::string read_text(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void expect_same_box(const Box &got, const Box &want, const std::string &what)
{
    ASSERT_EQ(got.found, want.found) << what;
    if (!want.found)
        return;
    for (int a = 0; a < 3; a++) {
        EXPECT_TRUE(same_bits(got.lo[a], want.lo[a])) << what << " axis " << a << ": min " << got.lo[a] << " against "
                                                      << want.lo[a];
        EXPECT_TRUE(same_bits(got.hi[a], want.hi[a])) << what << " axis " << a << ": max " << got.hi[a] << " against "
                                                      << want.hi[a];
    }
}

TEST(BrushBoundsReference, EveryBrushOfEveryRealMapHasTheReferenceBounds)
{
    const std::filesystem::path folder = std::filesystem::path(ZVK_SHARED_TESTDATA) / "maps";
    if (!std::filesystem::is_directory(folder))
        GTEST_SKIP() << "no shared course files at " << folder << " (set ZVK_SHARED_TESTDATA)";
    int maps = 0, brushes = 0, many_sided = 0;
    for (const auto &item : std::filesystem::directory_iterator(folder)) {
        if (item.path().extension() != ".map")
            continue;
        const std::string name = item.path().filename().string();
        const std::string text = read_text(item.path());
        zvktest::TestCourse course;
        zvk_map map;
        char err[256] = {0};
        ASSERT_EQ(zvk_course_load(course, text.c_str(), &map, nullptr, nullptr, err, sizeof err), 1) << name << ": " << err;
        const zvk_world *world = course;
        for (int32_t b = 0; b < zvk_world_brush_count(world); b++) {
            const std::string what = name + " brush " + std::to_string(b);
            float mins[3], maxs[3];
            ASSERT_EQ(zvk_world_brush_get(world, b, mins, maxs, nullptr), 1) << what;
            const zvk_plane *stored = nullptr;
            const int32_t total = zvk_world_brush_planes(world, b, &stored);
            const std::vector<int32_t> counts = given_counts(stored, total, mins, maxs);
            ASSERT_FALSE(counts.empty()) << what << ": its bevels could not be told from its planes";
            Box kept;
            kept.found = true;
            std::memcpy(kept.lo, mins, sizeof mins);
            std::memcpy(kept.hi, maxs, sizeof maxs);
            int32_t given = -1;
            Box want;
            for (int32_t count : counts) {
                want = reference_bounds(std::vector<zvk_plane>(stored, stored + count));
                if (same_box(kept, want)) {
                    given = count;
                    break;
                }
            }
            if (given < 0) {
                expect_same_box(kept, reference_bounds(std::vector<zvk_plane>(stored, stored + counts.front())), what);
            } else {
                // The same planes bounded again on their own: the checks too.
                const std::vector<zvk_plane> planes(stored, stored + given);
                const Box again = library_bounds(planes, zvk_brush_corners_have_wide_lanes());
                expect_same_box(again, want, what + ", bounded again");
                expect_same_checks(again, want, planes.size(), what);
            }
            many_sided += counts.front() > 12;
            brushes++;
        }
        zvk_map_free(&map);
        maps++;
    }
    if (maps == 0)
        GTEST_SKIP() << "no .map files in " << folder;
    EXPECT_GT(brushes, 0);
    RecordProperty("brushes", brushes);
    RecordProperty("many_sided", many_sided);
}

// Brushes of many planes at awkward places, as round pillars, domes and
// facetted balls are built, on both sides of the form switch.
std::vector<zvk_plane> facetted_ball(int rings, int segments, const double centre[3], double radius)
{
    std::vector<zvk_plane> planes;
    for (int r = 0; r < rings; r++) {
        const double lat = 3.14159265358979323846 * ((r + 0.5) / rings - 0.5);
        for (int s = 0; s < segments; s++) {
            const double lon = 2.0 * 3.14159265358979323846 * (s + 0.25 * (r % 2)) / segments;
            const double n[3] = {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
            zvk_plane p{{static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2])}, 0.0f};
            p.dist = static_cast<float>(radius + n[0] * centre[0] + n[1] * centre[1] + n[2] * centre[2]);
            planes.push_back(p);
        }
    }
    return planes;
}

std::vector<zvk_plane> tilted_prism(int sides, const double centre[3], double radius, double height, double tilt)
{
    std::vector<zvk_plane> planes;
    const double ct = std::cos(tilt), st = std::sin(tilt);
    auto add = [&](double x, double y, double z, double d) {
        // Turned about the x axis by the tilt.
        const double n[3] = {x, ct * y - st * z, st * y + ct * z};
        const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        zvk_plane p{{static_cast<float>(n[0] / len), static_cast<float>(n[1] / len), static_cast<float>(n[2] / len)}, 0.0f};
        p.dist = static_cast<float>(d + (n[0] * centre[0] + n[1] * centre[1] + n[2] * centre[2]) / len);
        planes.push_back(p);
    };
    for (int i = 0; i < sides; i++) {
        const double angle = 2.0 * 3.14159265358979323846 * i / sides;
        add(std::cos(angle), std::sin(angle), 0.0, radius);
    }
    add(0.0, 0.0, 1.0, height);
    add(0.0, 0.0, -1.0, 0.0);
    return planes;
}

TEST(BrushBoundsReference, ManySidedShapesHaveTheReferenceBounds)
{
    const double origin[3] = {0.0, 0.0, 0.0}, far_off[3] = {-1250.85, -6633.37, -3911.68},
                 very_far[3] = {120000.5, -98000.25, 30000.75};
    struct Case {
        const char *name;
        std::vector<zvk_plane> planes;
    } cases[] = {
        {"prism 4 tilted", tilted_prism(4, far_off, 40.0, 16.0, 0.4)},
        {"prism 10", tilted_prism(10, very_far, 300.0, 64.0, 0.0)},
        {"ball 8x8", facetted_ball(8, 8, far_off, 64.0)},
        {"ball 5x13", facetted_ball(5, 13, origin, 300.0)},
        {"ball 9x16", facetted_ball(9, 16, far_off, 96.0)},
        {"ball 12x21", facetted_ball(12, 21, very_far, 2000.0)},
        {"ball 16x16", facetted_ball(16, 16, origin, 8.0)},
        {"prism 62", tilted_prism(62, far_off, 256.0, 128.0, 0.0)},
        {"prism 63 tilted", tilted_prism(63, far_off, 40.0, 900.0, 0.3)},
        {"prism 142", tilted_prism(142, origin, 256.0, 128.0, 0.0)},
        {"prism 200 tilted", tilted_prism(200, very_far, 1500.0, 16.0, 1.1)},
        {"prism 254 thin", tilted_prism(254, far_off, 4.0, 0.5, 0.7)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_LE(c.planes.size(), static_cast<size_t>(ZVK_BRUSH_MAX_PLANES));
        const Box want = reference_bounds(c.planes);
        ASSERT_TRUE(want.found);
        for (int wide = 0; wide <= 1; wide++) {
            const std::string what = std::string(c.name) + (wide ? ", wide lanes" : ", four lanes");
            const Box got = library_bounds(c.planes, wide);
            expect_same_box(got, want, what);
            expect_same_checks(got, want, c.planes.size(), what);
        }
    }
}

// Prisms standing on the origin, their floor among their sides in any order:
// the floor's corners have a height of zero, and the sign of that zero comes
// from the order in which the formula adds its terms (the first kept corner
// of a bound gives it), so a search that takes the terms another way shows
// here.
TEST(BrushBoundsReference, ManySidedBrushesOnTheOriginKeepTheirZerosSigns)
{
    const double origin[3] = {0.0, 0.0, 0.0};
    uint32_t seed = 777u;
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int trial = 0; trial < 400; trial++) {
        const int sides = 11 + static_cast<int>(next() % 30);
        const double radius = 8.0 + static_cast<double>(next() % 200), height = 8.0 + static_cast<double>(next() % 64);
        std::vector<zvk_plane> planes = tilted_prism(sides, origin, radius, height, 0.0);
        for (size_t m = planes.size() - 1; m > 0; m--)
            std::swap(planes[m], planes[next() % static_cast<uint32_t>(m + 1)]);
        const Box want = reference_by_corners(planes);
        ASSERT_TRUE(want.found);
        for (int wide = 0; wide <= 1; wide++) {
            const std::string what = "prism " + std::to_string(trial) + (wide ? ", wide lanes" : ", four lanes");
            expect_same_box(library_bounds(planes, wide), want, what);
        }
    }
}

// Every plane count the triples take eight lanes at a time: a pair's last
// block of eight runs past the last plane by each possible number of lanes,
// and the table of cross products ends on and off a multiple of eight. The
// eight-lane search must find the four-lane one's checks and the plain
// rule's bounds, whatever lies past the last plane.
TEST(BrushBoundsReference, EveryManySidedCountHasTheReferenceBounds)
{
    const double far_off[3] = {-1250.85, -6633.37, -3911.68};
    for (int n = 13; n <= ZVK_BRUSH_MAX_TRIPLE_PLANES; n++) {
        const std::string what = std::to_string(n) + " planes";
        // A prism of n - 2 sides, tilted so that no side faces along an axis.
        const std::vector<zvk_plane> planes = tilted_prism(n - 2, far_off, 96.0, 40.0, 0.35);
        ASSERT_EQ(planes.size(), static_cast<size_t>(n));
        const Box want = reference_by_corners(planes);
        ASSERT_TRUE(want.found) << what;
        const Box four = library_bounds(planes, 0);
        expect_same_box(four, want, what + ", four lanes");
        if (zvk_brush_corners_have_wide_lanes()) {
            const Box eight = library_bounds(planes, 1);
            expect_same_box(eight, want, what + ", eight lanes");
            EXPECT_EQ(eight.checks, four.checks) << what;
        }
    }
}

// Brushes whose planes all face along the axes, as most hand-built blocks
// are: their corners are taken without the triple formula, which the plain
// rule must not notice, down to the corner checks. Zero distances, signed
// zero normals and duplicated or loose planes are among them.
zvk_plane axial(int axis, float sign, float dist)
{
    zvk_plane p{{0.0f, 0.0f, 0.0f}, dist};
    p.normal[axis] = sign;
    return p;
}

std::vector<zvk_plane> axial_box(const float lo[3], const float hi[3])
{
    std::vector<zvk_plane> planes;
    for (int a = 0; a < 3; a++) {
        planes.push_back(axial(a, 1.0f, hi[a]));
        planes.push_back(axial(a, -1.0f, -lo[a]));
    }
    return planes;
}

TEST(BrushBoundsReference, AxialBrushesHaveTheReferenceBounds)
{
    const float unit_lo[3] = {-8.0f, -8.0f, -8.0f}, unit_hi[3] = {8.0f, 8.0f, 8.0f};
    const float far_lo[3] = {-1250.85f, -6633.37f, -3911.68f}, far_hi[3] = {-1100.25f, -6600.5f, -3900.125f};
    const float huge_lo[3] = {-999936.0f, 250000.5f, -0.75f}, huge_hi[3] = {-999935.0f, 999999.0f, 0.25f};
    const float thin_lo[3] = {0.5f, 16.0f, -3.0f}, thin_hi[3] = {0.505f, 48.0f, 5.0f};
    const float flat_lo[3] = {4.0f, 4.0f, 4.0f}, flat_hi[3] = {3.98f, 12.0f, 12.0f};
    const float zero_lo[3] = {0.0f, -4.0f, 2.0f}, zero_hi[3] = {16.0f, 0.0f, 9.0f};
    std::vector<zvk_plane> shuffled = axial_box(far_lo, far_hi);
    std::swap(shuffled[0], shuffled[5]);
    std::swap(shuffled[1], shuffled[3]);
    std::vector<zvk_plane> tighter = axial_box(unit_lo, unit_hi);
    tighter.insert(tighter.begin() + 2, axial(0, 1.0f, 2.5f));
    std::vector<zvk_plane> repeated = axial_box(far_lo, far_hi);
    repeated.push_back(repeated[3]);
    std::vector<zvk_plane> loose = axial_box(unit_lo, unit_hi);
    for (int a = 0; a < 3; a++) {
        loose.push_back(axial(a, -1.0f, 9.0f + static_cast<float>(a)));
        loose.push_back(axial(a, 1.0f, 30.0f));
    }
    std::vector<zvk_plane> signed_zeros = axial_box(far_lo, far_hi);
    for (zvk_plane &p : signed_zeros)
        for (float &c : p.normal)
            if (c == 0.0f)
                c = -0.0f;
    const std::vector<zvk_plane> open_side = {axial(0, 1.0f, 8.0f), axial(0, -1.0f, 8.0f), axial(1, 1.0f, 8.0f),
                                              axial(1, -1.0f, 8.0f), axial(2, 1.0f, 8.0f)};
    const std::vector<zvk_plane> one_sided = {axial(0, 1.0f, 8.0f), axial(0, 1.0f, 2.0f), axial(1, 1.0f, 8.0f),
                                              axial(2, -1.0f, 3.0f)};
    struct Case {
        const char *name;
        std::vector<zvk_plane> planes;
    } cases[] = {
        {"unit box", axial_box(unit_lo, unit_hi)},
        {"far box", axial_box(far_lo, far_hi)},
        {"far box, planes shuffled", shuffled},
        {"huge box", axial_box(huge_lo, huge_hi)},
        {"thin box", axial_box(thin_lo, thin_hi)},
        {"box turned inside out", axial_box(flat_lo, flat_hi)},
        {"box on zero distances", axial_box(zero_lo, zero_hi)},
        {"box with a tighter plane inside", tighter},
        {"box with a plane twice", repeated},
        {"box with loose planes", loose},
        {"box with signed zero normals", signed_zeros},
        {"box open on one side", open_side},
        {"planes on one side of two axes", one_sided},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Box want = reference_by_corners(c.planes);
        for (int wide = 0; wide <= 1; wide++) {
            const Box got = library_bounds(c.planes, wide);
            expect_same_box(got, want, c.name);
            expect_same_checks(got, want, c.planes.size(), c.name);
        }
    }

    // Many more, each a box whose sides come in any order, with some
    // repeated or doubled and distances of every kind.
    uint32_t seed = 12345u;
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    int kept = 0;
    for (int trial = 0; trial < 400; trial++) {
        std::vector<zvk_plane> planes;
        const int count = 4 + static_cast<int>(next() % 9);
        for (int m = 0; m < count; m++) {
            const int axis = m < 6 ? m / 2 : static_cast<int>(next() % 3);
            const float sign = (m < 6 ? m % 2 == 0 : next() % 2 == 0) ? 1.0f : -1.0f;
            float dist = static_cast<float>(static_cast<int>(next() % 4001) - 1000) / 8.0f;
            if (next() % 4 == 0)
                dist = static_cast<float>(next() % 100000) * 0.0137f + 3.0f;
            if (next() % 16 == 0)
                dist = 0.0f;
            planes.push_back(axial(axis, sign, dist));
        }
        for (int m = count - 1; m > 0; m--)
            std::swap(planes[static_cast<size_t>(m)], planes[next() % static_cast<uint32_t>(m + 1)]);
        const std::string what = "axial brush " + std::to_string(trial);
        const Box want = reference_by_corners(planes);
        kept += want.found;
        const Box got = library_bounds(planes, zvk_brush_corners_have_wide_lanes());
        expect_same_box(got, want, what);
        expect_same_checks(got, want, planes.size(), what);
    }
    // Both outcomes are well represented.
    EXPECT_GT(kept, 100);
    EXPECT_LT(kept, 400);
}

// Brushes of more than 64 planes whose faces the later planes cut at every
// place: a run of points in the middle of a face, at its first point, across
// its last and first, one point or many at once, through points they only
// touch (repeated planes, planes through a box's edges and corners). The
// clipped faces must come out as the plain rule's, down to the checks.
std::vector<zvk_plane> box_with_planes_through_edges(const double centre[3], double half, int repeats)
{
    std::vector<zvk_plane> planes;
    auto add = [&](double x, double y, double z, double reach) {
        const double len = std::sqrt(x * x + y * y + z * z);
        const double n[3] = {x / len, y / len, z / len};
        zvk_plane p{{static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2])}, 0.0f};
        p.dist = static_cast<float>(reach / len + n[0] * centre[0] + n[1] * centre[1] + n[2] * centre[2]);
        planes.push_back(p);
    };
    for (int r = 0; r < repeats; r++) {
        for (int a = 0; a < 3; a++)
            for (double sign : {1.0, -1.0}) {
                double n[3] = {0.0, 0.0, 0.0};
                n[a] = sign;
                add(n[0], n[1], n[2], half);
            }
        // Through the twelve edges, then the eight corners.
        for (int a = 0; a < 3; a++)
            for (double s : {1.0, -1.0})
                for (double t : {1.0, -1.0}) {
                    double n[3] = {0.0, 0.0, 0.0};
                    n[(a + 1) % 3] = s;
                    n[(a + 2) % 3] = t;
                    add(n[0], n[1], n[2], 2.0 * half);
                }
        for (double x : {1.0, -1.0})
            for (double y : {1.0, -1.0})
                for (double z : {1.0, -1.0})
                    add(x, y, z, 3.0 * half);
    }
    return planes;
}

std::vector<zvk_plane> random_ball(uint32_t seed, int count, const double centre[3], double radius)
{
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<double>(seed >> 8) / 16777216.0;
    };
    std::vector<zvk_plane> planes;
    while (static_cast<int>(planes.size()) < count) {
        const double n[3] = {2.0 * next() - 1.0, 2.0 * next() - 1.0, 2.0 * next() - 1.0};
        const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        if (len < 0.1 || len > 1.0)
            continue;
        zvk_plane p{{static_cast<float>(n[0] / len), static_cast<float>(n[1] / len), static_cast<float>(n[2] / len)},
                    0.0f};
        p.dist = static_cast<float>(radius * (0.9 + 0.2 * next()) +
                                    (n[0] * centre[0] + n[1] * centre[1] + n[2] * centre[2]) / len);
        planes.push_back(p);
    }
    return planes;
}

TEST(BrushBoundsReference, ClippedBrushesCutAnywhereHaveTheReferenceBounds)
{
    const double origin[3] = {0.0, 0.0, 0.0}, far_off[3] = {-1250.85, -6633.37, -3911.68};
    struct Case {
        std::string name;
        std::vector<zvk_plane> planes;
    };
    std::vector<Case> cases = {
        {"box with planes through its edges and corners, three times", box_with_planes_through_edges(origin, 64.0, 3)},
        {"far box with planes through its edges and corners, four times",
         box_with_planes_through_edges(far_off, 24.0, 4)},
    };
    std::vector<zvk_plane> split = facetted_ball(9, 8, far_off, 120.0);
    for (const zvk_plane &p : facetted_ball(9, 8, far_off, 120.0))
        split.push_back(p);
    cases.push_back({"ball 9x8, every plane twice", split});
    for (uint32_t trial = 0; trial < 24; trial++) {
        const int count = 65 + static_cast<int>((trial * 37u) % 190u);
        cases.push_back({"random ball " + std::to_string(trial) + " of " + std::to_string(count) + " planes",
                         random_ball(977u + trial, count, trial % 2 ? far_off : origin, 40.0 + 30.0 * trial)});
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GT(c.planes.size(), static_cast<size_t>(ZVK_BRUSH_MAX_TRIPLE_PLANES));
        ASSERT_LE(c.planes.size(), static_cast<size_t>(ZVK_BRUSH_MAX_PLANES));
        const Box want = reference_by_clipping(c.planes);
        ASSERT_TRUE(want.found);
        const Box got = library_bounds(c.planes, 0);
        expect_same_box(got, want, c.name);
        EXPECT_EQ(got.checks, want.checks) << c.name;
    }
}

} // namespace
