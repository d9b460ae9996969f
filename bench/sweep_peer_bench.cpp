// The trace benchmarks' player-box sweeps (same worlds, sweeps and box, from
// bench_worlds.h) run through a general physics library's convex sweep,
// Bullet's btCollisionWorld::convexSweepTest over a btDbvtBroadphase, as a
// yardstick for zvk_trace_box: BM_PeerTraceShort/brushes:N pairs with
// trace_bench's BM_TraceShort/brushes:N/indexed:1, and so on. The game does
// not need Bullet: install Debian's libbullet-dev by hand, or this program is
// not built.
#include <benchmark/benchmark.h>

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_worlds.h"
#include "zvk.h"

namespace {

using namespace zvkbench;
using namespace zvkbench::traceworld;

// Triggers and water stay in the broad phase, as in ours, and the sweep's
// filter passes them over, as the player mask does.
constexpr int kPlayerSolid = 1 << 6;
constexpr int kNotPlayerSolid = 1 << 7;

const btVector3 kHalfExtents((kPlayerMaxs[0] - kPlayerMins[0]) * 0.5f, (kPlayerMaxs[1] - kPlayerMins[1]) * 0.5f,
                             (kPlayerMaxs[2] - kPlayerMins[2]) * 0.5f);
// Our box is not centred on its origin (mins z -24, maxs z 32).
const btVector3 kBoxCentre((kPlayerMaxs[0] + kPlayerMins[0]) * 0.5f, (kPlayerMaxs[1] + kPlayerMins[1]) * 0.5f,
                           (kPlayerMaxs[2] + kPlayerMins[2]) * 0.5f);

class PeerWorld {
  public:
    explicit PeerWorld(int32_t count)
        : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &config_) {
        const std::vector<Brush> brushes = make_brushes(count);
        shapes_.reserve(brushes.size());
        objects_.reserve(brushes.size());
        for (const Brush &b : brushes) {
            const btVector3 lo(b.lo[0], b.lo[1], b.lo[2]), hi(b.hi[0], b.hi[1], b.hi[2]);
            const btVector3 centre = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
            if (b.ramp) {
                // add_ramp's wedge: the slope runs from the bottom at lo x
                // to the top at hi x.
                auto hull = std::make_unique<btConvexHullShape>();
                for (float y : {lo.y(), hi.y()}) {
                    hull->addPoint(btVector3(lo.x(), y, lo.z()) - centre, false);
                    hull->addPoint(btVector3(hi.x(), y, lo.z()) - centre, false);
                    hull->addPoint(btVector3(hi.x(), y, hi.z()) - centre, false);
                }
                hull->recalcLocalAabb();
                shapes_.push_back(std::move(hull));
            } else {
                shapes_.push_back(std::make_unique<btBoxShape>(half));
            }
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shapes_.back().get());
            object->setWorldTransform(btTransform(btMatrix3x3::getIdentity(), centre));
            object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            const bool solid = (b.contents & ZVK_MASK_PLAYER) != 0;
            world_.addCollisionObject(object.get(), solid ? kPlayerSolid : kNotPlayerSolid,
                                      btBroadphaseProxy::AllFilter);
            objects_.push_back(std::move(object));
        }
        // A tree built top-down once, the best the broad phase offers a
        // world that never moves.
        broadphase_.optimize();
    }
    ~PeerWorld() {
        for (auto &object : objects_)
            world_.removeCollisionObject(object.get());
    }
    PeerWorld(const PeerWorld &) = delete;
    PeerWorld &operator=(const PeerWorld &) = delete;

    // The fraction of the way the box goes before it hits, 1 for none.
    float sweep(const Segment &s) const {
        const btVector3 from = btVector3(s.start[0], s.start[1], s.start[2]) + kBoxCentre;
        const btVector3 to = btVector3(s.end[0], s.end[1], s.end[2]) + kBoxCentre;
        btCollisionWorld::ClosestConvexResultCallback hit(from, to);
        hit.m_collisionFilterMask = kPlayerSolid;
        world_.convexSweepTest(&box_, btTransform(btMatrix3x3::getIdentity(), from),
                               btTransform(btMatrix3x3::getIdentity(), to), hit);
        return hit.hasHit() ? hit.m_closestHitFraction : 1.0f;
    }

  private:
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btBoxShape box_{kHalfExtents};
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    btCollisionWorld world_;  // last, so it goes first, while its objects live
};

const PeerWorld &peer_for(int32_t count) {
    static std::map<int32_t, std::unique_ptr<PeerWorld>> cache;
    auto &slot = cache[count];
    if (!slot)
        slot = std::make_unique<PeerWorld>(count);
    return *slot;
}

// Before timing a case, its sweeps through both, so the figures compare like
// with like: starts in a brush are left out (we report them as start solid,
// Bullet's sweep has no such answer), the rest must agree on hit or miss and
// on where, within 3% of the sweep or a quarter unit. A few in thousands
// do not: grazes within a tenth of a unit, which our surface epsilon counts
// as hits and Bullet's hull margin rounds the other way, and now and then a
// box face Bullet's sweep passes through.
void check_against_ours(const char *name, int32_t count, const std::vector<Segment> &segments) {
    static std::map<std::pair<std::string, int32_t>, bool> checked;
    if (checked[{name, count}])
        return;
    checked[{name, count}] = true;
    const PeerWorld &peer = peer_for(count);
    WorldPtr ours = make_world(count, true);
    int start_solid = 0, start_solid_hit = 0, compared = 0, both_hit = 0, disagree = 0;
    double worst = 0.0;
    for (const Segment &s : segments) {
        zvk_trace_result r;
        zvk_trace_box(ours.get(), &r, s.start, s.end, kPlayerMins, kPlayerMaxs, ZVK_MASK_PLAYER);
        const float theirs = peer.sweep(s);
        if (r.startsolid) {
            start_solid++;
            start_solid_hit += theirs < 1.0f;
            continue;
        }
        const float dx = s.end[0] - s.start[0], dy = s.end[1] - s.start[1], dz = s.end[2] - s.start[2];
        const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
        const bool we_hit = r.fraction < 1.0f, they_hit = theirs < 1.0f;
        compared++;
        if (we_hit != they_hit) {
            disagree++;
            continue;
        }
        if (!we_hit)
            continue;
        both_hit++;
        const double off = std::fabs(static_cast<double>(r.fraction) - theirs);
        worst = std::max(worst, off * length);
        if (off > 0.03 && off * length > 0.25)
            disagree++;
    }
    std::fprintf(stderr,
                 "%s brushes:%d: %d sweeps against ours, %d hit in both, %d disagree, "
                 "largest gap %.3f units; %d starts in a brush left out, Bullet hits %d of them\n",
                 name, count, compared, both_hit, disagree, worst, start_solid, start_solid_hit);
    if (disagree * 50 > compared)
        std::fprintf(stderr, "warning: %s brushes:%d: Bullet and ours disagree on %d of %d sweeps; "
                             "the timings may not compare like with like\n",
                     name, count, disagree, compared);
}

void run_sweeps(benchmark::State &state, const char *name, int32_t count, const std::vector<Segment> &segments) {
    check_against_ours(name, count, segments);
    const PeerWorld &peer = peer_for(count);
    size_t i = 0;
    int64_t hits = 0;
    for (auto _ : state) {
        const float fraction = peer.sweep(segments[i++ & (segments.size() - 1)]);
        hits += fraction < 1.0f;
        benchmark::DoNotOptimize(fraction);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hit_share"] =
        benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
}

void BM_PeerTraceShort(benchmark::State &state) {
    const int32_t count = static_cast<int32_t>(state.range(0));
    run_sweeps(state, "short", count, make_segments(count, false));
}

void BM_PeerTraceLong(benchmark::State &state) {
    const int32_t count = static_cast<int32_t>(state.range(0));
    run_sweeps(state, "long", count, make_segments(count, true));
}

void BM_PeerTraceSweepLength(benchmark::State &state) {
    const float length = static_cast<float>(state.range(0));
    char name[32];
    std::snprintf(name, sizeof name, "units:%d", static_cast<int>(length));
    run_sweeps(state, name, 10000, make_segments_of_length(10000, length));
}

}  // namespace

BENCHMARK(BM_PeerTraceShort)->Arg(1000)->Arg(10000)->Arg(100000)->ArgName("brushes");
BENCHMARK(BM_PeerTraceLong)->Arg(1000)->Arg(10000)->Arg(100000)->ArgName("brushes");
BENCHMARK(BM_PeerTraceSweepLength)->RangeMultiplier(2)->Range(64, 2048)->ArgName("units");
