// The capture section of a render manifest: its rules, the captures it
// makes, and where they look from.
#include "Game/Quake3/Public/ZvkOriginalMirrors.h"

#include "Game/Quake3/Map/Tests/ZvkOriginalTestProject.h"
#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// A mirror 4 wide in the plane x = 10 of the map, facing -x.
hv::FZvkJson Mirror()
{
    // A plane holds the points whose dot product with the normal equals the distance: -1 x 10 =
    // -10.
    return hv::FZvkJson::parse(R"({"positions": [[10, 0, 0], [10, 4, 0], [10, 4, 4], [10, 0, 4]], "indices": [0, 1, 2, 0, 2, 3],
                               "normal": [-1, 0, 0], "distance": -10})");
}

// A portal in the plane x = 0 facing +x whose view comes out of the plane
// y = 100 facing -y: a quarter turn about z.
hv::FZvkJson Portal()
{
    // The rotation turns the way in through the source, (-1, 0, 0), into (0, -1, 0), the way out
    // along the destination's normal. The destination distance follows the same rule as a
    // mirror's: -1 x 100 = -100.
    hv::FZvkJson Entry = hv::FZvkJson::parse(R"({"positions": [[0, 0, 0], [0, 4, 0], [0, 4, 4]], "indices": [0, 1, 2], "normal": [1, 0, 0], "distance": 0,
        "sourceOrigin": [0, 2, 2], "destinationOrigin": [0, 100, 2], "destinationNormal": [0, -1, 0], "destinationDistance": -100,
        "rotationRows": [[0, -1, 0], [1, 0, 0], [0, 0, 1]]})");
    return Entry;
}

// A single triangle in the plane z = 0, with one uv pair for each position. The broken cases below
// each spoil one of these entries.
hv::FZvkJson Water()
{
    hv::FZvkJson Entry = hv::FZvkJson::parse(R"({"positions": [[0, 0, 0], [8, 0, 0], [8, 8, 0]], "indices": [0, 1, 2], "normal": [0, 0, 1], "distance": 0,
        "parameters": [0.1, 0.5, 10, 20, 1, 1, 1, 0.5, 0.5, 0.5, 0.3], "uvTransform": [1, 0, 0, 1], "uv": [[0, 0], [1, 0], [1, 1]],
        "normalTexture": "$WHITE"})");
    return Entry;
}

class FZvkOriginalMirrorsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Owner = World.AddActor(std::make_unique<hv::Actor>(), {}, {});
        Mirrors = Owner->NewComponent<UZvkOriginalMirrors>("Mirrors");
        Mirrors->RegisterComponent();
        // The one image the loads can find, under a lower-case key; a name such as ripples
        // therefore has nothing to resolve to.
        Images.emplace("$white", hv::Texture2D::CreateTransient(1, 1));
    }

    void TearDown() override
    {
        World.EndPlay(hv::EndPlayReason::Quit);
    }

    // Applies one change to a new manifest with a single valid mirror, so changes do not add up
    // from case to case. It returns the error and also checks that the refused load left no
    // captures.
    std::string LoadError(const std::function<void(hv::FZvkJson&)>& Change)
    {
        hv::FZvkJson Manifest = {{"mirrors", {Mirror()}}};
        Change(Manifest);
        std::string Error;
        EXPECT_FALSE(Mirrors->LoadFromManifest(Manifest, 2.0f, Error, &Images));
        EXPECT_EQ(Mirrors->GetCaptureCount(), 0);
        return Error;
    }

    FZvkOriginalTestProject Project;
    hv::World World;
    hv::Actor* Owner = nullptr;
    UZvkOriginalMirrors* Mirrors = nullptr;
    FZvkOriginalTextureMap Images;
};
}

TEST_F(FZvkOriginalMirrorsTest, RefusesEachBrokenRuleWithItsSentence)
{
    using FChange = std::function<void(hv::FZvkJson&)>;
    // Several cases stand just past a limit that the next test stays within: a point 0.07 off the
    // plane against 0.05, a normal of length 1.001 against 1.0004. Index 4 is one past the four
    // vertices. The identity rows are a proper rotation, but they leave -x as -x and so do not
    // lead out of the destination plane.
    const std::pair<FChange, std::string> Cases[] = {
        {[](hv::FZvkJson& M) { M["mirrors"] = hv::FZvkJson::array({Mirror(), Mirror(), Mirror(), Mirror(), Mirror()}); },
         "Invalid original mirror/portal/water count"},
        {[](hv::FZvkJson& M) { M["portals"] = hv::FZvkJson::array(); }, "Invalid original mirror/portal/water count"},
        {[](hv::FZvkJson& M) { M.erase("mirrors"); }, "Original manifest has no planar captures"},
        {[](hv::FZvkJson& M) { M["mirrors"][0]["positions"][2] = {10.07, 4, 4}; }, "Invalid original mirror geometry"},
        {[](hv::FZvkJson& M) { M["mirrors"][0]["normal"] = {-1.001, 0, 0}; }, "Invalid original mirror geometry"},
        {[](hv::FZvkJson& M) { M["mirrors"][0]["indices"][5] = 4; }, "Invalid original mirror geometry"},
        {[](hv::FZvkJson& M) { M["mirrors"][0]["indices"][5] = 2.5; }, "Invalid original mirror geometry"},
        {[](hv::FZvkJson& M) { M["mirrors"][0]["distance"] = 100001; }, "Invalid original mirror geometry"},
        {[](hv::FZvkJson& M) { M["portals"] = {Portal()}; M["portals"][0]["rotationRows"][0] = {0, -1, 0.1}; }, "Invalid original portal mapping"},
        {[](hv::FZvkJson& M) { M["portals"] = {Portal()}; M["portals"][0]["rotationRows"] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}; },
         "Portal mapping does not match its planes"},
        {[](hv::FZvkJson& M) { M["water"] = {Water()}; M["water"][0]["uv"].erase(2); }, "Invalid Xonotic water parameters"},
        {[](hv::FZvkJson& M) { M["water"] = {Water()}; M["water"][0]["parameters"][0] = 0.6; }, "Invalid Xonotic water parameters"},
        {[](hv::FZvkJson& M) { M["water"] = {Water()}; M["water"][0]["parameters"][7] = 17; }, "Invalid water tint"},
        {[](hv::FZvkJson& M) { M["water"] = {Water()}; M["water"][0]["uv"][1] = {70000, 0}; }, "Invalid original water UV"},
        {[](hv::FZvkJson& M) { M["water"] = {Water()}; M["water"][0]["normalTexture"] = "ripples"; }, "Invalid Xonotic water parameters"},
    };
    for (const auto& [Change, Sentence] : Cases)
        EXPECT_EQ(LoadError(Change), Sentence);
    std::string Error;
    // An array in place of an object is refused before any entry is read.
    EXPECT_FALSE(Mirrors->LoadFromManifest(hv::FZvkJson::array(), 1.0f, Error, &Images));
    EXPECT_EQ(Error, "Missing original capture manifest");
}

// Points 0.05 off the plane and a normal of length 1.0004 are within the
// export's rounding.
TEST_F(FZvkOriginalMirrorsTest, BuildsASurfaceAndACaptureForEachEntry)
{
    // Captures are numbered mirrors first, then portals, then water, so the indices 0, 1 and 2
    // below are these three in turn.
    hv::FZvkJson Manifest = {{"mirrors", {Mirror()}}, {"portals", {Portal()}}, {"water", {Water()}}};
    Manifest["mirrors"][0]["positions"][2] = {10.05, 4, 4};
    std::string Error;
    hv::FZvkJson Rounded = Mirror();
    Rounded["normal"] = {-1.0004, 0, 0};
    std::vector<hv::Vector3> Points;
    std::vector<int32_t> Triangles;
    FZvkCapturePlane Plane;
    EXPECT_TRUE(ZvkReadMirrorGeometry(Rounded, 2.0f, Points, Triangles, Plane, Error)) << Error;
    // The same mirror is valid at scale 2, so the scale of zero alone is refused.
    EXPECT_FALSE(ZvkReadMirrorGeometry(Mirror(), 0.0f, Points, Triangles, Plane, Error)) << "no usable world scale";
    ASSERT_TRUE(Mirrors->LoadFromManifest(Manifest, 2.0f, Error, &Images)) << Error;
    ASSERT_EQ(Mirrors->GetCaptureCount(), 3);
    EXPECT_TRUE(Mirrors->IsComponentTickEnabled());
    // Map (10, 4, 0) at scale 2 is the engine's (20, -8, 0), pushed 0.02 behind the plane.
    const hv::ProceduralMeshSection* Surface = Mirrors->GetMesh(0)->GetSection(0);
    ASSERT_NE(Surface, nullptr);
    // The mirror faces -x, so behind it is +x: 10 x 2 + 0.02 = 20.02.
    EXPECT_NEAR(Surface->Vertices[1].X, 20.02, 1e-3);
    EXPECT_EQ(Surface->Vertices[1].Y, -8.0);
    // The clip plane of the mirror: base n (d + 0.05 s) = (-1, 0, 0)(-20 + 0.1).
    const hv::SceneCaptureComponent2D* Capture = Mirrors->GetCapture(0);
    EXPECT_NEAR(Capture->ClipPlaneBase.X, 19.9, 1e-9);
    EXPECT_EQ(Capture->ClipPlaneNormal, (hv::Vector3{-1, 0, 0}));
    // Every capture hides all three surfaces, its own and the other two.
    EXPECT_EQ(Capture->HiddenComponents.size(), 3u) << "no capture sees a capture surface";
    // Starts at a value neither kind of capture uses, so a parameter that was not written would
    // show.
    float Flip = -1.0f;
    EXPECT_TRUE(Mirrors->GetMaterial(0)->GetScalarParameterValue("MirrorFlip", Flip));
    EXPECT_EQ(Flip, 1.0f);
    EXPECT_TRUE(Mirrors->GetMaterial(1)->GetScalarParameterValue("MirrorFlip", Flip));
    EXPECT_EQ(Flip, 0.0f) << "a portal's view is not mirrored";
    // Only water has a second capture for what is seen through it; a mirror has none.
    EXPECT_EQ(Mirrors->GetRefraction(0), nullptr);
    ASSERT_NE(Mirrors->GetRefraction(2), nullptr);
    float HasNormal = -1.0f;
    EXPECT_TRUE(Mirrors->GetMaterial(2)->GetScalarParameterValue("HasNormal", HasNormal));
    EXPECT_EQ(HasNormal, 0.0f) << "$WHITE is the white image whatever its case";

    Mirrors->Clear();
    // Destroyed components stay on the owner until the world is flushed, so the search below has
    // to come after this.
    World.FlushDestroyed();
    EXPECT_EQ(Mirrors->GetCaptureCount(), 0);
    for (hv::ActorComponent* Each : Owner->GetComponents())
        EXPECT_EQ(dynamic_cast<hv::SceneCaptureComponent2D*>(Each), nullptr) << "captures go with the clear";
}

// A Xonotic map at scale 2 with a water hint of 0.5: the mirror stands in
// the engine's plane x = 20 facing -x, the water high above it in z = 1000
// facing up (out of every level view of the mirror), both seen through a
// 2560 x 1440 viewport.
TEST_F(FZvkOriginalMirrorsTest, CapturesOnlyWhatTheViewSeesFromItsSide)
{
    hv::FZvkJson High = Water();
    High["positions"] = {{0, 0, 500}, {8, 0, 500}, {8, 8, 500}};
    // The distance has to move with the points, or they would lie off their plane and the load
    // would be refused.
    High["distance"] = 500;
    const hv::FZvkJson Manifest = {{"sourceEngine", "Xonotic"},
                               {"xonoticClientHints", {{"r_water_resolutionmultiplier", 0.5}}},
                               {"mirrors", {Mirror()}},
                               {"water", {High}}};
    std::string Error;
    ASSERT_TRUE(Mirrors->LoadFromManifest(Manifest, 2.0f, Error, &Images)) << Error;
    hv::SceneCaptureComponent2D* Mirror = Mirrors->GetCapture(0);
    // With no portals in this manifest the water follows the mirror directly, as capture 1.
    hv::SceneCaptureComponent2D* Reflection = Mirrors->GetCapture(1);
    hv::SceneCaptureComponent2D* Refraction = Mirrors->GetRefraction(1);
    ASSERT_NE(Refraction, nullptr);
    // Pitch, yaw and roll in degrees: a yaw of 180 turns away from the mirror, and a pitch of -90
    // looks straight down.
    const hv::Rotator TowardsMirror{0, 0, 0}, AwayFromMirror{0, 180, 0}, Down{-90, 0, 0}, Up{90, 0, 0};
    struct FCase
    {
        const char* What;
        hv::Vector3 View;
        hv::Rotator Facing;
        // The mirror counts from its front alone, and only beyond 0.1 x 2 = 0.2 from its plane:
        // 0.3 passes, 0.1 does not. Water counts from both sides, so it is captured from below as
        // well. The view from above also sees the mirror, which lies far below but within the
        // field of view.
        bool bMirror, bWater;
    } Cases[] = {
        {"facing the mirror from 20 in front, the water below", {0, -4, 4}, TowardsMirror, true, false},
        {"0.3 in front: more than 0.1 of the world scale", {19.7, -4, 4}, TowardsMirror, true, false},
        {"0.1 in front: within 0.1 of the world scale", {19.9, -4, 4}, TowardsMirror, false, false},
        {"behind the mirror", {30, -4, 4}, AwayFromMirror, false, false},
        {"turned away from the mirror", {0, -4, 4}, AwayFromMirror, false, false},
        {"above the water looking down on it and on the mirror", {8, -8, 1050}, Down, true, true},
        {"below the water looking up", {8, -8, 950}, Up, false, true},
    };
    for (const FCase& Case : Cases)
    {
        // The request counts keep growing from case to case, so each case compares with the counts
        // just before its own update.
        const uint64_t Before[] = {Mirror->GetCaptureRequests(), Reflection->GetCaptureRequests(), Refraction->GetCaptureRequests()};
        Mirrors->UpdateCaptures(Case.View, hv::Quat::FromRotator(Case.Facing), 90.0f, 2560, 1440);
        EXPECT_EQ(Mirror->GetCaptureRequests() - Before[0], Case.bMirror ? 1u : 0u) << Case.What;
        EXPECT_EQ(Reflection->GetCaptureRequests() - Before[1], Case.bWater ? 1u : 0u) << Case.What;
        EXPECT_EQ(Refraction->GetCaptureRequests() - Before[2], Case.bWater ? 1u : 0u) << Case.What;
    }

    // The first view again: the mirrored eye is (0, -4, 4) moved twice its
    // 20 in front of x = 20, and Xonotic mirrors draw at a quarter of the
    // viewport, its water at the hint's half.
    Mirrors->UpdateCaptures({0, -4, 4}, hv::Quat::FromRotator(TowardsMirror), 90.0f, 2560, 1440);
    // The eye at x = 0 is 20 in front of the plane x = 20, so its image is 20 behind it: 0 + 2 x
    // 20 = 40. The other coordinates lie along the plane and stay.
    EXPECT_NEAR(Mirror->GetComponentLocation().X, 40.0, 1e-9);
    EXPECT_NEAR(Mirror->GetComponentLocation().Y, -4.0, 1e-9);
    // 2560 / 4 = 640 and 1440 / 4 = 360. The hint of 0.5 does not touch the mirror; it sets the
    // water's 1280 x 720 below.
    EXPECT_EQ(Mirrors->GetTarget(0)->SizeX, 640);
    EXPECT_EQ(Mirrors->GetTarget(0)->SizeY, 360);
    EXPECT_EQ(Mirrors->GetTarget(1)->SizeX, 1280);
    EXPECT_EQ(Mirrors->GetTarget(1)->SizeY, 720);

    // From below, the reflection keeps what lies under the water (clip
    // plane 0.05 x 2 below z = 1000, facing down) and the refraction what
    // lies above.
    Mirrors->UpdateCaptures({8, -8, 950}, hv::Quat::FromRotator(Up), 90.0f, 2560, 1440);
    // The two water captures keep opposite sides: the reflection the eye's side, the refraction
    // the far one. Each clip plane is moved 0.05 x 2 = 0.1 towards the side it keeps.
    EXPECT_NEAR(Reflection->ClipPlaneBase.Z, 999.9, 1e-9);
    EXPECT_EQ(Reflection->ClipPlaneNormal, (hv::Vector3{0, 0, -1}));
    EXPECT_NEAR(Refraction->ClipPlaneBase.Z, 1000.1, 1e-9);
    EXPECT_EQ(Refraction->ClipPlaneNormal, (hv::Vector3{0, 0, 1}));
    EXPECT_NEAR(Refraction->GetComponentLocation().Z, 950.0, 1e-9) << "the refraction looks from the eye itself";
    Mirrors->UpdateCaptures({8, -8, 1050}, hv::Quat::FromRotator(Down), 90.0f, 2560, 1440);
    // With the eye above the water both sides change over, so the clip planes have to be set again
    // on every update and not just at load.
    EXPECT_NEAR(Reflection->ClipPlaneBase.Z, 1000.1, 1e-9);
    EXPECT_EQ(Reflection->ClipPlaneNormal, (hv::Vector3{0, 0, 1}));
    EXPECT_EQ(Refraction->ClipPlaneNormal, (hv::Vector3{0, 0, -1}));

    // A mirror surface that is not drawn gets no capture.
    Mirrors->GetMesh(0)->SetVisibility(false);
    // Read after the surface is hidden. The view below is one that did capture the mirror, so the
    // visibility is all that differs.
    const uint64_t Hidden = Mirror->GetCaptureRequests();
    Mirrors->UpdateCaptures({0, -4, 4}, hv::Quat::FromRotator(TowardsMirror), 90.0f, 2560, 1440);
    EXPECT_EQ(Mirror->GetCaptureRequests(), Hidden);
}

// At 3840 x 2160 both sides are halved to fit 1920 x 1080, which keeps the shape. A quarter of 3 x
// 1 is less than a pixel each way and is raised to 1 x 1, since a target cannot have an empty
// side.
TEST(OriginalCaptureTargets, FollowTheViewportWithinTheirCap)
{
    struct FCase
    {
        int32_t Width, Height;
        float Scale;
        std::array<int32_t, 2> Expected;
    } Cases[] = {
        {1280, 720, 1.0f, {1280, 720}}, {3840, 2160, 1.0f, {1920, 1080}}, {2560, 1440, 0.5f, {1280, 720}},
        {2560, 1440, 0.25f, {640, 360}}, {3, 1, 0.25f, {1, 1}},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkCaptureTargetSize(Case.Width, Case.Height, Case.Scale), Case.Expected) << Case.Width << " x " << Case.Height;
}

TEST(OriginalCaptureViews, MirrorAndPortalViewsAndTheFrustumTest)
{
    // The view at (0, 0, 50) looking along +x at the mirror x = 100 (n = -x, d = -100).
    const hv::Quat Ahead = hv::Quat::FromRotator({0, 0, 0});
    // The eye is 100 in front of the plane x = 100, so its image stands at x = 200 at the same
    // height. The yaw of 30 gives the forward direction a part along the mirror, which must keep
    // its sign.
    const hv::Transform Mirrored = ZvkMirroredView({0, 0, 50}, hv::Quat::FromRotator({0, 30, 0}), {{-1, 0, 0}, -100});
    EXPECT_NEAR(Mirrored.Location.X, 200.0, 1e-9);
    EXPECT_NEAR(Mirrored.Location.Z, 50.0, 1e-9);
    const hv::Vector3 Forward = Mirrored.Rotation.Rotate({1, 0, 0});
    // Forward (cos 30, sin 30, 0) reflected in x: (-cos 30, sin 30, 0).
    EXPECT_NEAR(Forward.X, -std::sqrt(3.0) / 2, 1e-9);
    EXPECT_NEAR(Forward.Y, 0.5, 1e-9);
    // Up lies along the mirror and so stays up; the mirrored view is not rolled over.
    EXPECT_NEAR(Mirrored.Rotation.Rotate({0, 0, 1}).Z, 1.0, 1e-9);

    struct FCase
    {
        hv::Vector3 Centre;
        double Radius;
        // A sphere is seen if any of it reaches inside the planes. At x = 100 the side plane is at
        // y = 100: 100.5 is about 0.35 outside, less than the radius 1, and 140 is about 28
        // outside. The top is at z = 56.25, so 56 is inside and 58 about 1.5 outside. A centre 100
        // behind the eye still counts with radius 150.
        bool bSeen;
    } Cases[] = {
        {{100, 0, 0}, 1, true},      {{-100, 0, 0}, 1, false}, {{-100, 0, 0}, 150, true},
        {{100, 140, 0}, 1, false},   {{100, 100.5, 0}, 1, true},
        {{100, 0, 58}, 1, false},    {{100, 0, 56}, 1, true},
    };
    for (const FCase& Case : Cases)
    {
        FZvkCaptureBounds Bounds;
        Bounds.Centre = Case.Centre;
        Bounds.Radius = Case.Radius;
        // Fov 90 across 16 : 9: the side planes at 45 degrees, the top at tan = 0.5625.
        EXPECT_EQ(Bounds.IsInView({0, 0, 0}, Ahead, 90.0f, 1600, 900), Case.bSeen) << Case.Centre.X << ", " << Case.Centre.Y << ", " << Case.Centre.Z;
    }
    // The centre is the one seen in the first case, so the refusals come from the field of view of
    // 171 degrees and from the viewport of no width.
    FZvkCaptureBounds Any;
    Any.Centre = {100, 0, 0};
    EXPECT_FALSE(Any.IsInView({0, 0, 0}, Ahead, 171.0f, 1600, 900));
    EXPECT_FALSE(Any.IsInView({0, 0, 0}, Ahead, 90.0f, 0, 900));

    std::string Error;
    hv::Transform Carry;
    FZvkCapturePlane Destination;
    ASSERT_TRUE(ZvkReadPortalMapping(Portal(), 1.0f, Carry, Destination, Error)) << Error;
    // The source point (0, 2, 2) of the map lands on the destination (0, 100, 2): engine (0, -100, 2).
    const hv::Vector3 Landed = Carry.TransformPosition({0, -2, 2});
    EXPECT_NEAR(Landed.X, 0.0, 1e-9);
    EXPECT_NEAR(Landed.Y, -100.0, 1e-9);
    EXPECT_NEAR(Landed.Z, 2.0, 1e-9);
    EXPECT_EQ(Destination.Normal, (hv::Vector3{0, 1, 0}));
    // The sign of the distance survives the change of axes: the normal (0, 1, 0) with the point
    // (0, -100, 2) still gives -100.
    EXPECT_EQ(Destination.Distance, -100.0);
}
