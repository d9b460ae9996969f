/*
 * Loads a small course with two items and a moving platform, then drives the pawn's map gameplay
 * by hand and checks the meshes, clocks and volume it leaves behind. SetUp runs one frame, so a
 * test starts with visuals in place. The tests fill in a player state, their own or the running
 * simulation's, or switch the pawn's mode, call an update with chosen seconds and read the result
 * through the getters. Ring ages, the preview clock and the underwater volume carry over from one
 * update to the next, so the order of calls within a test matters.
 */
#include "ZvkPawnTestFixture.h"

#include "Game/Pawn/MapGameplay/ZvkGameplayLines.h"
#include "Game/Pawn/Public/ZvkChaseView.h"
#include "Game/Pawn/Public/ZvkMapGameplay.h"

namespace
{
// Map gameplay's visuals on a course of its own: items, a mover, the hook
// and teleport rings, the preview and the underwater ambience.
class FZvkMapGameplayVisualsTest : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        StartGame();
        LeaveMenu();
        // A Quake III course: suspended items stay where they are put; the bobbing platform
        // names inline model 3.
        ZvkTestWriteFile(Courses / "items.map",
                         ZvkTestEntity({{"classname", "worldspawn"}, {"quake_entities", "1"}}, ZvkTestBox(-512, -512, -16, 512, 512, 0)) +
                             ZvkTestEntity({{"classname", "info_player_start"}, {"origin", "-300 0 24"}}) +
                             ZvkTestEntity({{"classname", "item_health"}, {"origin", "200 64 40"}, {"spawnflags", "1"}}) +
                             ZvkTestEntity({{"classname", "ITEM_QUAD"}, {"origin", "-200 -100 48"}, {"spawnflags", "1"}}) +
                             ZvkTestEntity({{"classname", "func_bobbing"}, {"model", "*3"}}, ZvkTestBox(0, 200, 0, 64, 264, 16)));
        Level->MapFile = Courses / "items.map";
        Level->RebuildFromMap();
        // A fatal failure inside SetUp makes the test framework skip the test body, so the tests
        // below can use the course and Gameplay without checking them again.
        ASSERT_NE(Level->LoadedCourse.world, nullptr) << Level->GetLoadError();
        Pawn->Run().BindLoadoutToLevel();
        Gameplay = Pawn->MapGameplay;
        // One frame of 8 ms has to pass before the visuals are asserted. The test of shaded
        // sections makes no update of its own and reads what this frame left.
        Game->Step(1, 0.008f);
        ASSERT_TRUE(Gameplay->HasVisuals());
    }

    // Reads a section's colour back from its dynamic material. A missing material, one of another
    // type or a missing parameter is recorded as a failure, but the test goes on with a default
    // colour, so a failed comparison may follow from the same cause.
    static hv::LinearColor GlowOf(const hv::ProceduralMeshComponent& Mesh, int32_t Section)
    {
        hv::LinearColor Colour;
        const auto* Glow = dynamic_cast<const hv::MaterialInstanceDynamic*>(Mesh.GetMaterial(Section).get());
        EXPECT_TRUE(Glow && Glow->GetVectorParameterValue("LightColor", Colour)) << "section " << Section;
        return Colour;
    }

    // Alpha is compared as well, because shading scales the whole colour: a lit side is expected
    // to have 0.62 in A, not 1. The checks are non-fatal, so one wrong channel does not hide the
    // others.
    static void ExpectColour(const hv::LinearColor& Seen, const hv::LinearColor& Expected, const std::string& What)
    {
        EXPECT_NEAR(Seen.R, Expected.R, 1e-5) << What;
        EXPECT_NEAR(Seen.G, Expected.G, 1e-5) << What;
        EXPECT_NEAR(Seen.B, Expected.B, 1e-5) << What;
        EXPECT_NEAR(Seen.A, Expected.A, 1e-5) << What;
    }

    // Holds items.map while the fixture lives; the level is pointed at a path inside it.
    FZvkTestFolder Courses;
    // Borrowed from the pawn in SetUp and not owned here.
    UZvkMapGameplay* Gameplay = nullptr;
};
}

TEST_F(FZvkMapGameplayVisualsTest, ItemsGetShadedSectionsAndARingAtTheirOrigin)
{
    const std::vector<FZvkItemVisual>& Items = Gameplay->GetItemVisuals();
    // Visuals follow the order of the item entities in the map, health first and quad second. The
    // other tests rely on this when they take index 0 for the health.
    ASSERT_EQ(Items.size(), 2u);
    const hv::ProceduralMeshComponent* Health = Items[0].Body.Get();
    const hv::ProceduralMeshComponent* Halo = Items[0].Halo.Get();
    ASSERT_TRUE(Health && Halo);
    // The cross has top, lit and shadow faces: 6, 12 and 18 triangles, at
    // the colour times 1, 0.62 and 0.34; its ring 48 triangles at 0.22.
    ASSERT_EQ(Health->GetNumSections(), 3);
    // Three indices make a triangle. The cross is three overlapping boxes whose hidden faces are
    // kept: 3 upward faces of 2 triangles give 6, the +x and +y faces give 12, and the -x, -y and
    // downward faces give 18.
    EXPECT_EQ(Health->GetSection(0)->Triangles.size(), 3u * 6u);
    EXPECT_EQ(Health->GetSection(2)->Triangles.size(), 3u * 18u);
    ExpectColour(GlowOf(*Health, 0), {0.35f, 1.7f, 0.55f, 1.0f}, "top");
    ExpectColour(GlowOf(*Health, 1), {0.35f * 0.62f, 1.7f * 0.62f, 0.55f * 0.62f, 0.62f}, "lit side");
    ExpectColour(GlowOf(*Health, 2), {0.35f * 0.34f, 1.7f * 0.34f, 0.55f * 0.34f, 0.34f}, "shadow side");
    ExpectColour(GlowOf(*Halo, 0), {0.35f * 0.22f, 1.7f * 0.22f, 0.55f * 0.22f, 0.22f}, "ring");
    EXPECT_EQ(Halo->GetComponentLocation(), (hv::Vector3{200.0, -64.0, 40.0})) << "map y turns over";

    // Present, the body bobs 0..8 above its origin; the ring stays.
    EXPECT_TRUE(Health->IsVisible());
    EXPECT_TRUE(Halo->IsVisible());
    // The bob depends on the time at which the frame ran, which this test does not fix, so height
    // is checked against the whole range of the motion.
    const hv::Vector3 Body = Health->GetComponentLocation();
    EXPECT_EQ(Body.X, 200.0);
    EXPECT_EQ(Body.Y, -64.0);
    EXPECT_GE(Body.Z, 40.0 - 1e-9);
    EXPECT_LE(Body.Z, 48.0 + 1e-9);

    // ITEM_QUAD in capitals is the power-up: no faces on top, so its first
    // section is the lit side of (0.5, 0.8, 2.6).
    const hv::ProceduralMeshComponent* Quad = Items[1].Body.Get();
    ASSERT_TRUE(Quad);
    // An upper face of this six-sided double pyramid has a normal of Z = 0.545, just below the
    // 0.55 that counts as top. With the top list empty, two sections remain and the lit side moves
    // up to index 0.
    ASSERT_EQ(Quad->GetNumSections(), 2);
    ExpectColour(GlowOf(*Quad, 0), {0.5f * 0.62f, 0.8f * 0.62f, 2.6f * 0.62f, 0.62f}, "power-up lit side");
    EXPECT_EQ(Quad->GetComponentScale(), (hv::Vector3{1.0, 1.0, 1.0}));

    EXPECT_EQ(Gameplay->GetMoverModels(), std::vector<int32_t>{3});
    EXPECT_EQ(Gameplay->GetMoverPoses().size(), 1u);
}

TEST_F(FZvkMapGameplayVisualsTest, AbsentItemsKeepTheirRingOnlyWhileTheyWaitToRespawn)
{
    struct FCase
    {
        const char* What;
        int32_t Ready;
        bool bBody;
        bool bRing;
    };
    const FCase Cases[] = {
        {"present", 500, true, true},
        {"waiting", 5000, false, true},
        {"never again", 0x7FFFFFFF, false, false},
    };
    for (const FCase& Each : Cases)
    {
        // A fresh state for each case, so nothing but item_ready differs. Against a clock of 1000,
        // 500 has already passed, 5000 is still to come, and the largest 32-bit value stands for
        // an item that will not return.
        zvk_player_state State{};
        State.gameplay_section.active = 1;
        State.gameplay_section.clock = 1000;
        State.gameplay_section.item_ready[0] = Each.Ready;
        Gameplay->UpdateItems(Level->GetLoadedCourse(), State, 0.5);
        const FZvkItemVisual& Health = Gameplay->GetItemVisuals()[0];
        EXPECT_EQ(Health.Body->IsVisible(), Each.bBody) << Each.What;
        EXPECT_EQ(Health.Halo->IsVisible(), Each.bRing) << Each.What;
    }
    // At 0.5 s item 0 spins 110 x 0.5 = 55 degrees and rises
    // sin(0.5 pi) x 4 + 4 = 8.
    zvk_player_state State{};
    State.gameplay_section.active = 1;
    Gameplay->UpdateItems(Level->GetLoadedCourse(), State, 0.5);
    const hv::ProceduralMeshComponent& Body = *Gameplay->GetItemVisuals()[0].Body;
    EXPECT_NEAR(Body.GetComponentLocation().Z, 48.0, 1e-9);
    // The sign is negative because turning map y over also reverses the sense of rotation.
    EXPECT_NEAR(Body.GetComponentRotation().Yaw, -55.0, 1e-6);
}

TEST_F(FZvkMapGameplayVisualsTest, TeleportRingsAgeOutAndLeaveNoSections)
{
    zvk_player_state Teleported{};
    Teleported.gameplay_section.clock = 100;
    zvk_event& Event = Teleported.events[Teleported.event_count++];
    Event.kind = ZVK_EV_TELEPORT;
    Event.origin[0] = 64.0f;
    Event.origin[1] = 32.0f;
    Event.origin[2] = 24.0f;
    Gameplay->ProcessEvents(Teleported);
    // The event only starts a ring; this update both ages it to 0.2 s and builds its mesh. The
    // later calls add to the same age: 0.4 s is still within the 0.42 s life, 0.43 s is past it.
    Gameplay->UpdateEffects(0.2f, 1.0);
    ASSERT_NE(Gameplay->GetEffects(), nullptr);
    const hv::ProceduralMeshSection* Rings = Gameplay->GetEffects()->GetSection(1);
    ASSERT_NE(Rings, nullptr);
    // A ring is 24 quads of four vertices that are not shared between neighbours. Vertex 0 is the
    // inner corner at angle 0, which is why only X carries the radius below.
    EXPECT_EQ(Rings->Vertices.size(), 4u * 24u);
    // At (64, -32, 24 - 23) in the game's axes, aged 0.2 s: u = 0.476, inner
    // radius 46u + 14 = 35.905 along +x.
    EXPECT_NEAR(Rings->Vertices[0].X, 64.0 + 46.0 * 0.2 / 0.42 + 14.0, 1e-4);
    EXPECT_NEAR(Rings->Vertices[0].Y, -32.0, 1e-4);
    EXPECT_NEAR(Rings->Vertices[0].Z, 1.0, 1e-4);
    Gameplay->UpdateEffects(0.2f, 1.0);
    EXPECT_EQ(Gameplay->GetTeleportRings().size(), 1u) << "0.4 s old";
    Gameplay->UpdateEffects(0.03f, 1.0);
    EXPECT_TRUE(Gameplay->GetTeleportRings().empty()) << "past 0.42 s";
    EXPECT_EQ(Gameplay->GetEffects()->GetNumSections(), 0) << "no hook, no rings: no sections";
}

TEST_F(FZvkMapGameplayVisualsTest, TheAttachedHookIsDrawnFromAboveThePawnInThirdPerson)
{
    // The pawn's root at map (x, y, z) is (x, -y, z) in the game; the hook
    // starts 18 above it and is attached 100 units further along map x:
    // cable, eight links and a circle of ten.
    auto ChaseView = std::make_shared<FZvkChaseView>(*Pawn);
    ChaseView->SetThirdPerson(true);
    Pawn->ViewHelpers.Set(ChaseView);
    const hv::Vector3 Root = Pawn->GetActorLocation();
    // Both snapshots get the same hook, so the result does not depend on how far the frame lies
    // between them. State 2 differs from the flying state 1, which draws a cross instead of a
    // circle.
    for (zvk_player_state* State : {&Pawn->Run().EditSim().previous, &Pawn->Run().EditSim().current})
    {
        State->gameplay_section.active = 1;
        State->gameplay_section.hook_state = 2;
        State->gameplay_section.hook_point[0] = static_cast<float>(Root.X + 100.0);
        State->gameplay_section.hook_point[1] = static_cast<float>(-Root.Y);
        State->gameplay_section.hook_point[2] = static_cast<float>(Root.Z + 18.0);
    }
    Gameplay->UpdateEffects(0.008f, 1.0);
    // On a cable of 100 units the links sit at 5, 15 and so on up to 75. One at 85 would need a
    // cable longer than 85 + 15, so there are eight.
    EXPECT_EQ(Gameplay->GetHookQuadCount(), 1 + 8 + 10);
    const hv::ProceduralMeshSection* Hook = Gameplay->GetEffects()->GetSection(0);
    ASSERT_NE(Hook, nullptr);
    // The first two vertices lie half a width to either side of the cable's start, so their mean
    // is the start itself, whichever way the band is turned.
    EXPECT_NEAR((Hook->Vertices[0] + Hook->Vertices[1]).X / 2.0, Root.X, 1e-3) << "the cable starts at the pawn";
    EXPECT_NEAR((Hook->Vertices[0] + Hook->Vertices[1]).Z / 2.0, Root.Z + 18.0, 1e-3);

    Pawn->EnterMode(EZvkPawnMode::Editor);
    Gameplay->UpdateEffects(0.008f, 1.0);
    EXPECT_EQ(Gameplay->GetHookQuadCount(), 0) << "no hook lines in the course editor";
}

TEST_F(FZvkMapGameplayVisualsTest, SpectatingPlaysTheMapOnAPreviewClockOfItsOwn)
{
    Pawn->EnterMode(EZvkPawnMode::Spectate);
    Gameplay->Update(0.1f);
    ASSERT_TRUE(Gameplay->IsPreviewing());
    // The clock counts milliseconds: 0.1 s gives 100, and the capped long frame below adds 250 to
    // make 350.
    EXPECT_EQ(Gameplay->GetPreviewState().gameplay_section.clock, 100);
    // A long frame counts 0.25 s at most.
    Gameplay->Update(2.0f);
    EXPECT_EQ(Gameplay->GetPreviewState().gameplay_section.clock, 350);
    Pawn->LeaveMode(EZvkPawnMode::Spectate);
    Gameplay->Update(0.1f);
    EXPECT_FALSE(Gameplay->IsPreviewing());
}

TEST_F(FZvkMapGameplayVisualsTest, TheCourseEditorAndAWorldWithoutGameplayHideItAll)
{
    Pawn->EnterMode(EZvkPawnMode::Editor);
    Gameplay->Update(0.008f);
    EXPECT_FALSE(Gameplay->GetItemVisuals()[0].Body->IsVisible());
    EXPECT_FALSE(Gameplay->GetItemVisuals()[0].Halo->IsVisible());
    // The editor is left before the course changes, so that the second half tests the missing
    // gameplay alone and not the editor's hiding.
    Pawn->LeaveMode(EZvkPawnMode::Editor);

    // The handle is copied out because the list that holds it is emptied by the change of course.
    // It can then show that the component itself is gone.
    const hv::Handle<hv::ProceduralMeshComponent> Body = Gameplay->GetItemVisuals()[0].Body;
    Level->MapFile = ZvkFirstStepsMap;
    Level->RebuildFromMap();
    Gameplay->Update(0.008f);
    EXPECT_FALSE(Gameplay->HasVisuals());
    EXPECT_TRUE(Gameplay->GetItemVisuals().empty());
    EXPECT_EQ(Body.Get(), nullptr) << "the old course's meshes are destroyed";
}

TEST_F(FZvkMapGameplayVisualsTest, UnderwaterAmbienceFadesTowardsItsLevelWhileTheHeadIsUnder)
{
    // The target is 0.32 with the head under (water level 3); the volume
    // moves 3 per second towards it.
    struct FStep
    {
        const char* What;
        int32_t Water;
        bool bNoclip;
        float Seconds;
        float Volume;
    };
    const FStep Steps[] = {
        {"dipping in", 3, false, 0.05f, 0.15f},
        {"still under", 3, false, 1.0f, 0.32f},
        {"waist deep", 2, false, 0.05f, 0.17f},
        {"noclip silences", 3, true, 1.0f, 0.0f},
    };
    // Each row starts from the volume the row before left, so the rows cannot be reordered. From
    // 0, 3 x 0.05 gives 0.15; a full second would overshoot and stops at 0.32; with the target
    // back at 0, 0.32 - 0.15 leaves 0.17.
    for (const FStep& Each : Steps)
    {
        // The last row keeps the water at 3, so that only noclip can account for the silence.
        Pawn->Run().EditSim().current.gameplay_section.water = Each.Water;
        Each.bNoclip ? Pawn->EnterMode(EZvkPawnMode::Noclip) : Pawn->LeaveMode(EZvkPawnMode::Noclip);
        Gameplay->UpdateUnderwater(Each.Seconds);
        EXPECT_NEAR(Gameplay->GetUnderwaterVolume(), Each.Volume, 1e-5) << Each.What;
    }
    ASSERT_NE(Gameplay->GetUnderwaterBed(), nullptr) << "the ambience's sound is the game's own recipe";
    EXPECT_FALSE(Gameplay->GetUnderwaterBed()->IsPlaying()) << "noclip silenced it";
}
