/*
 * Runs remote racers' figures from received tracks to what is drawn. Place or Armed puts one
 * sample in Tracks, Update hands a frame with world, camera, collision and time to
 * FZvkRemoteRacerFigures, and the tests then read figures, labels and held weapons. Those follow
 * the latest Update, so it has to run after a change of track, camera or clock. Three free
 * functions that decide opacity, stance bits and weapon model are tested without the fixture. The
 * last tests load small courses to block the view to a head.
 */
#include "Game/Figures/Public/Tests/ZvkFigureContentTest.h"
#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Figures/Public/ZvkRacerPresence.h"
#include "Game/Figures/Public/ZvkRemoteRacerFigures.h"
#include "Game/Figures/Remote/Tests/ZvkFigureLabelNames.h"
#include "Game/Figures/Remote/ZvkRacerHeldWeapons.h"
#include "Game/Profile/Public/ZvkQuakeArsenal.h"
#include "Game/Weapons/Public/ZvkFigureHeldWeapon.h"
#include "Game/Weapons/Public/ZvkHeldWeapon.h"
#include "Platform/Public/World/ZvkWorld.h"
#include "ZvkPawnTestFixture.h"
#include "zvk.h"

#include <gtest/gtest.h>

namespace
{
FZvkRacerState Racing(double X, double Y, double ReceivedAt)
{
    FZvkRacerState State;
    State.ReceivedAt = ReceivedAt;
    State.Position[0] = X;
    State.Position[1] = Y;
    State.RunState = 1;
    State.bHasFlags = true;
    State.Flags = 0x0001u;
    return State;
}

class FZvkRemoteRacerFiguresTest : public FZvkFigureContentTest
{
protected:
    // One fresh sample per racer, taken at Now.
    void Place(const std::string& Id, double X, double Y)
    {
        // Clearing first leaves a single sample, so the track can only hold it and the figure
        // stands at X, Y rather than partway from its earlier place.
        FZvkRacerTrack& Track = Tracks[Id];
        Track.Samples.clear();
        Track.AddSample(Racing(X, Y, Now), ZvkRaceTrackDelay);
    }

    void Update(const hv::Vector3& Camera = {}, const zvk_world* Collision = nullptr)
    {
        FZvkRemoteFigureFrame Frame;
        Frame.World = &World;
        Frame.Collision = Collision;
        Frame.Camera = Camera;
        Frame.Now = Now;
        Figures.Update(Frame, Tracks, LookUp());
    }

    bool Shown(const std::string& Id) const
    {
        // False both for a hidden figure and for none at all; tests that need to tell them apart
        // call FindFigure.
        const AZvkRacerFigure* Figure = Figures.FindFigure(Id);
        return Figure && !Figure->IsHidden();
    }

    // Declared before Figures so that it is destroyed after them: each Update gives them a pointer
    // to this world.
    hv::World World;
    FZvkRacerTracks Tracks;
    FZvkRemoteRacerFigures Figures;
    double Now = 100.0;
};
}

TEST(ZvkRacerPresence, OpacityFollowsTheRunAndTheFinish)
{
    const struct
    {
        const char* What;
        int32_t RunState;
        uint32_t Flags;
        bool bClear;
        double SinceFinish;
        bool bVisible;
        float Opacity;
        bool bFading;
    } Cases[] = {
        {"racing", 1, 1, true, -1.0, true, 1.0f, false},
        {"not racing", 0, 1, true, -1.0, true, 0.3f, false},
        {"camera at the box", 1, 1, false, -1.0, false, 0.0f, false},
        {"idle", 1, 0x0008, true, -1.0, false, 0.0f, false},
        {"just finished", 2, 1, true, 0.0, true, 1.0f, false},
        {"0.375 s after the finish", 2, 1, true, 0.375, true, 0.65f, false},
        {"1.125 s after the finish", 2, 1, true, 1.125, true, 0.15f, true},
        {"1.5 s after the finish", 2, 1, true, 1.5, false, 0.0f, false},
    };
    // After the finish opacity falls from 1.0 to 0.3 in 0.75 s, then to 0 in another 0.75 s: half
    // of the first part gives 0.65, half of the second 0.15. Only the second part counts as
    // fading, and -1 stands for no finish.
    for (const auto& Case : Cases)
    {
        FZvkRacerState State = Racing(0.0, 0.0, 0.0);
        State.RunState = Case.RunState;
        State.Flags = Case.Flags;
        const FZvkRacerPresence Presence = ZvkRacerPresence(State, 50.0, Case.bClear, Case.SinceFinish);
        EXPECT_EQ(Presence.bVisible, Case.bVisible) << Case.What;
        EXPECT_NEAR(Presence.Opacity, Case.Opacity, 1e-6) << Case.What;
        EXPECT_EQ(Presence.bFading, Case.bFading) << Case.What;
    }
}

TEST(ZvkRacerPresence, StanceBits)
{
    const struct
    {
        bool bHasFlags;
        uint32_t Flags;
        bool bAsk;
        int32_t Stance;
    } Cases[] = {
        {true, 0x40, true, 1}, {true, 0x40, false, 0}, {true, 0x80, false, 2}, {true, 0xC0, true, 1},
        {true, 0x48, true, 0}, {true, 0x90, false, 0}, {false, 0x40, true, 0}, {true, 0x0340, true, 0x0301},
    };
    // Bit 0x40 gives 1 only when bAsk is set, 0x80 gives 2, and with both set and bAsk true the 1
    // wins. Adding 0x08 to 0x40, or 0x10 to 0x80, gives 0. The 0x0300 bits pass through, so 0x0340
    // becomes 0x0301. Without bHasFlags the Flags value is ignored.
    for (const auto& Case : Cases)
    {
        FZvkRacerState State;
        State.bHasFlags = Case.bHasFlags;
        State.Flags = Case.Flags;
        EXPECT_EQ(ZvkRacerStanceBits(State, Case.bAsk), Case.Stance) << std::hex << Case.Flags;
    }
}

TEST_F(FZvkRemoteRacerFiguresTest, TheEightNearestVisibleRacersGetFigures)
{
    // Ten racers for eight figures: r0 at 1000 and r1 at 900 are left without a shown one.
    for (int Index = 0; Index < 10; ++Index)
        Place("r" + std::to_string(Index), 100.0 * (10 - Index), 0.0);
    Update();
    // r9 is nearest at 100, r0 farthest at 1000.
    for (int Index = 0; Index < 10; ++Index)
        EXPECT_EQ(Shown("r" + std::to_string(Index)), Index >= 2) << Index;
    const AZvkRacerFigure* Near = Figures.FindFigure("r9");
    ASSERT_NE(Near, nullptr);
    EXPECT_EQ(Near->GetActorLocation(), (hv::Vector3{100.0, 0.0, 0.0}));
    EXPECT_EQ(Near->GetCharacterId(), "relay") << "no roster entry";

    // r0 comes nearest, r9 goes farthest: r9 keeps a hidden figure.
    Place("r0", 50.0, 0.0);
    // r9 is now beyond the eight nearest but its sample is still fresh, so its figure is hidden
    // and not destroyed.
    Place("r9", 2000.0, 0.0);
    Update();
    EXPECT_TRUE(Shown("r0"));
    ASSERT_NE(Figures.FindFigure("r9"), nullptr);
    EXPECT_TRUE(Figures.FindFigure("r9")->IsHidden());

    // Silent for 3.1 s: every figure and status goes.
    Now += 3.1;
    Update();
    EXPECT_EQ(Figures.FindFigure("r0"), nullptr);
    EXPECT_TRUE(Figures.IsEmpty());
}

TEST_F(FZvkRemoteRacerFiguresTest, TheCameraAtARacersBoxHidesItUntilClear)
{
    Place("a", 500.0, 0.0);
    // The box reaches 15 each side: 10 units from it, then 14, then 17.
    const struct
    {
        double CameraX;
        bool bShown;
    } Steps[] = {{475.0, false}, {471.0, false}, {468.0, true}, {471.0, true}, {475.0, false}};
    // No new sample comes between steps, and the order matters: 471 leaves 14 units, which keeps
    // whatever the step before decided, hidden after 475 and shown after 468.
    for (const auto& Step : Steps)
    {
        Update({Step.CameraX, 0.0, 0.0});
        EXPECT_EQ(Shown("a"), Step.bShown) << Step.CameraX;
    }
}

TEST_F(FZvkRemoteRacerFiguresTest, LabelsNameTheRosterRacersNearestFirst)
{
    FZvkLobbyPlayer Far;
    Far.Name = "Far";
    Far.Character = "android";
    Roster["far"] = Far;
    FZvkLobbyPlayer Near;
    Near.Name = "Near";
    Roster["near"] = Near;
    Place("far", 900.0, 0.0);
    Place("near", 300.0, 40.0);
    Place("stranger", 200.0, 0.0);
    Update();
    EXPECT_EQ(Figures.FindFigure("far")->GetCharacterId(), "android");
    const std::vector<FZvkFigureLabel> Labels = Figures.GetLabels(LookUp(), 1.0f);
    ASSERT_EQ(Labels.size(), 2u) << "the racer outside the roster has no name to show";
    EXPECT_EQ(Labels[0].Name, "Near");
    EXPECT_EQ(Labels[1].Name, "Far");
    // Distance is taken to the racer's origin, not the head: the root of 90000 + 1600 is about
    // 302.65.
    EXPECT_NEAR(Labels[0].Distance, std::hypot(300.0, 40.0), 1e-3);
    EXPECT_NEAR(Labels[0].Opacity, 0.95f, 1e-6) << "a racer at full opacity";
    const AZvkRacerFigure* Figure = Figures.FindFigure("near");
    EXPECT_NEAR(Labels[0].Anchor.Z, Figure->GetHeadHeight(), 1e-9) << "above the head";
    EXPECT_EQ(Labels[0].Anchor.Y, -40.0) << "engine axes";

    Figures.Hide();
    EXPECT_FALSE(Shown("near"));
    EXPECT_TRUE(Figures.GetLabels(nullptr, 1.0f).empty());
    Figures.Destroy();
    EXPECT_TRUE(Figures.IsEmpty());
}

TEST(ZvkRemoteHeldModelKind, WhatARacersFigureHolds)
{
    const struct
    {
        const char* What;
        FZvkRacerHeldWeapon Held;
        bool bFading;
        bool bHoldingBody;
        bool bQuakeModels;
        int32_t Kind;
    } Cases[] = {
        {"rocket launcher", {1, 0, true}, false, true, false, 1},
        {"plasma gun, not in use", {2, 0, false}, false, true, false, 2},
        {"grenade launcher", {3, 0, true}, false, true, true, 3},
        {"the BFG's own model", {5, 0, true}, false, true, false, 12},
        {"nothing held", {-1, 0, false}, false, true, true, -1},
        {"fading after the finish", {1, 0, true}, true, true, false, -1},
        {"a plain body holds nothing", {1, 0, true}, false, false, true, -1},
        {"a catalogue gun without the Quake III models", {0, 0, true}, false, true, false, ZvkQuakeArsenalOnly() ? -1 : ZvkWeaponModelKind(0, 0)},
    };
    // Kinds 1 to 3 keep their number and 5 becomes 12, outside the 4 to 11 used by catalogue guns;
    // -1 means no model. Fading or a plain body overrides a held weapon. The last row depends on
    // ZvkQuakeArsenalOnly, so its expected value is worked out at run time.
    for (const auto& Case : Cases)
        EXPECT_EQ(ZvkRemoteHeldModelKind(Case.Held, Case.bFading, Case.bHoldingBody, Case.bQuakeModels), Case.Kind) << Case.What;
    const int32_t Gun = ZvkRemoteHeldModelKind({0, 0, true}, false, true, true);
    EXPECT_GE(Gun, 4) << "a catalogue gun shows with the Quake III models loaded";
    EXPECT_LE(Gun, 11);
}

// A racer's weapon from its state line sits in its figure's hand, goes
// when the racer puts it away or fades out after the finish, and a plain
// body never holds one.
TEST_F(FZvkRemoteRacerFiguresTest, FiguresHoldTheWeaponTheirStateLinesCarry)
{
    const auto Armed = [this](const std::string& Id, int32_t RunState, int32_t Kind) {
        FZvkRacerState State = Racing(300.0, 0.0, Now);
        State.RunState = RunState;
        State.bHasWeapon = true;
        State.Weapon.Kind = Kind;
        State.Weapon.bActive = true;
        FZvkRacerTrack& Track = Tracks[Id];
        Track.Samples.clear();
        Track.AddSample(State, ZvkRaceTrackDelay);
    };
    const auto Held = [this](const std::string& Id) -> const hv::ProceduralMeshComponent* {
        // Null when the racer has no entry, no mesh or an invisible mesh, so callers can treat all
        // three as an empty hand.
        const FZvkFigureHeldWeapon* Weapon = Figures.GetHeldWeapons().Find(Id);
        const hv::ProceduralMeshComponent* Mesh = Weapon ? Weapon->GetMesh() : nullptr;
        return Mesh && Mesh->IsVisible() ? Mesh : nullptr;
    };

    Armed("ada", 1, 1);
    Update();
    // Runs after Update, because the weapon mesh is owned by the figure that Update creates.
    Figures.PlaceHeldWeapons(nullptr);
    const hv::ProceduralMeshComponent* Rocket = Held("ada");
    ASSERT_NE(Rocket, nullptr) << "the rocket launcher in hand";
    EXPECT_EQ(Figures.GetHeldWeapons().Find("ada")->GetBuiltKind(), 1);
    EXPECT_EQ(Rocket->GetOwner(), Figures.FindFigure("ada"));
    EXPECT_GT(Rocket->GetNumSections(), 0);
    EXPECT_LT((Rocket->GetComponentLocation() - Figures.FindFigure("ada")->GetActorLocation()).Length(), 64.0) << "in reach of the figure";

    Armed("ada", 1, 5);
    Update();
    Figures.PlaceHeldWeapons(nullptr);
    EXPECT_EQ(Figures.GetHeldWeapons().Find("ada")->GetBuiltKind(), 12) << "the BFG";

    Armed("ada", 1, -1);
    Update();
    Figures.PlaceHeldWeapons(nullptr);
    EXPECT_EQ(Held("ada"), nullptr) << "put away";

    // Finished a second ago: fading from 0.75 s on, without the weapon.
    Armed("ada", 2, 1);
    Update();
    Figures.PlaceHeldWeapons(nullptr);
    ASSERT_NE(Held("ada"), nullptr) << "just finished";
    // The finish moment has to be kept from the Update before: at 1.0 s the racer is in the fading
    // part, opacity 0.3 * 0.5 / 0.75 = 0.2, so the figure still shows while the weapon is gone.
    Now += 1.0;
    Armed("ada", 2, 1);
    Update();
    Figures.PlaceHeldWeapons(nullptr);
    ASSERT_TRUE(Shown("ada")) << "still fading out";
    EXPECT_EQ(Held("ada"), nullptr);

    Figures.Destroy();
    // Set after Destroy so that figures are built afresh with kind 0, the plain body.
    Figures.FigureKind = 0;
    Armed("bo", 1, 1);
    Update();
    Figures.PlaceHeldWeapons(nullptr);
    ASSERT_TRUE(Shown("bo"));
    EXPECT_EQ(Held("bo"), nullptr) << "a plain body";
}

namespace
{
// The course of a map's text; the caller frees it.
zvk_course CourseOf(const std::string& Map)
{
    zvk_course Loaded{};
    zvk_map Parsed{};
    char Error[256] = {0};
    EXPECT_TRUE(zvk_course_load(&Loaded, Map.c_str(), &Parsed, nullptr, nullptr, Error, sizeof Error)) << Error;
    // The map is needed only while the course loads, so it is freed here; the course lives on
    // until the caller's zvk_course_free.
    zvk_map_free(&Parsed);
    return Loaded;
}

// A wall across x = 200..220 for |y| <= 50, from below the floor to well
// above a figure's head.
const std::string Wall = ZvkTestBox(200, -50, -100, 220, 50, 200);
}

// Labels go only where the camera sees a head: not behind a wall, not past
// 2,500 units, and for at most the five nearest seen.
TEST_F(FZvkRemoteRacerFiguresTest, LabelsNeedALineOfSightToTheHead)
{
    for (const char* Id : {"behind", "beside", "r1", "r2", "r3", "r4", "r5", "far"})
    {
        FZvkLobbyPlayer Player;
        Player.Name = Id;
        Roster[Id] = Player;
    }
    zvk_course Loaded = CourseOf("{\n\"classname\" \"worldspawn\"\n" + Wall + "}\n");
    // The line to "behind" meets the wall at y 0, while the one to "beside" passes x 220 at about
    // y 147, well clear of the wall's end at 50.
    Place("behind", 300.0, 0.0);
    Place("beside", 300.0, 200.0);
    Update({}, Loaded.world);
    EXPECT_TRUE(Shown("behind")) << "the figure is drawn, only its label needs sight";
    EXPECT_EQ(ZvkLabelNames(Figures.GetLabels(LookUp(), 1.0f)), std::vector<std::string>{"beside"});
    // Freed only once the labels have been read; the next Update passes no collision world, so the
    // freed one is not handed on again.
    zvk_course_free(&Loaded);

    Tracks.clear();
    Place("far", 2600.0, 0.0);
    Update();
    EXPECT_TRUE(Shown("far"));
    EXPECT_TRUE(Figures.GetLabels(LookUp(), 1.0f).empty()) << "past 2,500 units";

    // With "beside" at 50, six racers are in sight within range, so r5 at 500 loses its label;
    // "far" is still tracked but past the limit.
    for (int Index = 1; Index <= 5; ++Index)
        Place("r" + std::to_string(Index), 100.0 * Index, 0.0);
    Place("beside", 50.0, 0.0);
    Update();
    EXPECT_EQ(ZvkLabelNames(Figures.GetLabels(LookUp(), 1.0f)), (std::vector<std::string>{"beside", "r1", "r2", "r3", "r4"}));
}

// The wall as a bobbing block 3,000 units high: at the player's clock of one
// second (a quarter of its period) it stands at the top, out of the way.
TEST_F(FZvkRemoteRacerFiguresTest, AMoverBlocksTheLabelOnlyWhereItStandsNow)
{
    FZvkLobbyPlayer Player;
    Player.Name = "behind";
    Roster["behind"] = Player;
    zvk_course Loaded = CourseOf("{\n\"classname\" \"worldspawn\"\n\"quake_entities\" \"1\"\n}\n" +
                                 ZvkTestEntity({{"classname", "func_bobbing"}, {"height", "3000"}}, Wall));
    zvk_rules Rules{};
    zvk_rules_defaults(&Rules, 0);
    zvk_rules_bind_gameplay(&Rules, &Loaded);
    zvk_player_state Mover{};
    const float Origin[3] = {0.0f, 0.0f, 0.0f};
    zvk_ps_reset(&Mover, Origin);
    zvk_gp_reset(&Loaded, &Mover, &Rules, 0);
    Place("behind", 300.0, 0.0);
    FZvkRemoteFigureFrame Frame;
    Frame.World = &World;
    Frame.Collision = Loaded.world;
    // Held by pointer, so advancing Mover below changes what the second Update sees with the same
    // frame and the same Now.
    Frame.MoverState = &Mover;
    Frame.Now = Now;
    Figures.Update(Frame, Tracks, LookUp());
    EXPECT_TRUE(Figures.GetLabels(LookUp(), 1.0f).empty()) << "the block at its place";
    // A quarter period lifts the block by its whole height of 3000, from -100..200 to 2900..3200,
    // far above the sight line.
    zvk_gp_advance(&Loaded, &Mover, 1000);
    Figures.Update(Frame, Tracks, LookUp());
    EXPECT_EQ(ZvkLabelNames(Figures.GetLabels(LookUp(), 1.0f)), std::vector<std::string>{"behind"}) << "the block risen";
    zvk_course_free(&Loaded);
}
