/*
 * Checks how a recorded racer's state becomes an engine motion sample and a figure with a weapon
 * in hand. The first test fills a state by hand and compares the sample field by field. The second
 * keeps one demo figure in a bare world and shows it repeatedly, so every call after the first
 * starts from what the call before it left. Releasing the figure and flushing the world then force
 * a new one.
 */
#include "Game/Demos/Public/ZvkDemoFigure.h"

#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Weapons/Public/ZvkGunCatalog.h"
#include "Game/Weapons/Public/ZvkWeaponModel.h"
#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <gtest/gtest.h>

TEST(ZvkDemoFigure, SampleTurnsTheFrameIntoEngineAxes)
{
    FZvkDemoFigureState State;
    State.Position[0] = 10.0f;
    State.Position[1] = 20.0f;
    State.Position[2] = -5.0f;
    State.Velocity[0] = 300.0f;
    State.Velocity[1] = -40.0f;
    State.Velocity[2] = 270.0f;
    State.Pitch = 12.0f;
    State.Yaw = 80.0f;
    State.bCrouched = true;
    // Each flag must raise its own result and leave the other two down; the last row has no flag
    // and raises none.
    const struct
    {
        int32_t Flags;
        bool bGrounded;
        bool bJumped;
        bool bSurfing;
    } Rows[] = {{1, true, false, false}, {0x10000, false, true, false}, {4, false, false, true}, {0, false, false, false}};
    for (const auto& Row : Rows)
    {
        State.Flags = Row.Flags;
        const FZvkFigureMotionSample Sample = ZvkDemoFigureSample(State, 2.0f);
        // (x, -y, z) times the world scale; yaw and pitch negated.
        EXPECT_EQ(Sample.Position, hv::Vector3(20.0, -40.0, -10.0));
        // The sign flip on y holds for velocity too: -40 turns to 40, times 2 gives 80. The angles
        // change sign but are not scaled.
        EXPECT_EQ(Sample.Velocity, hv::Vector3(600.0, 80.0, 540.0));
        EXPECT_EQ(Sample.Yaw, -80.0f);
        EXPECT_EQ(Sample.ViewPitch, -12.0f);
        EXPECT_EQ(Sample.bHasFlags, 1);
        EXPECT_EQ(Sample.bExactGround, 1) << "a recorded simulation's own ground";
        EXPECT_EQ(Sample.bCrouched, 1);
        EXPECT_EQ(Sample.bGrounded != 0, Row.bGrounded) << Row.Flags;
        EXPECT_EQ(Sample.bJumped != 0, Row.bJumped) << Row.Flags;
        EXPECT_EQ(Sample.bSurfing != 0, Row.bSurfing) << Row.Flags;
        EXPECT_FALSE(Sample.Action.bActive);
    }
}

// The recorded racer holds the weapon of the frame shown, in third person only.
TEST(ZvkDemoFigure, TheFigureHoldsTheFramesWeapon)
{
    std::string Error;
    ASSERT_TRUE(hv::ClassRegistry::Get().ProcessRecords(Error)) << Error;
    hv::World Universe;
    Universe.BeginPlay();
    FZvkDemoFigure Demo;
    FZvkDemoFigureState State;
    struct FRow
    {
        const char* Name;
        int32_t Weapon;
        int32_t GunIndex;
        bool bThirdPerson;
        bool bShown;
        // The kind of the mesh last built, which is not always the weapon's number: weapon 5
        // builds kind 12, and weapon 0 takes its kind from the catalogue entry at GunIndex. Row
        // order matters, because empty hands only hide the mesh, so the last row still expects the
        // kind of the row before it.
        int32_t Kind;
    } Rows[] = {
        {"rocket launcher, third person", 1, 0, true, true, 1},
        {"the same in first person", 1, 0, false, false, 1},
        {"plasma gun", 2, 0, true, true, 2},
        {"BFG", 5, 0, true, true, 12},
        {"a catalogue gun", 0, 3, true, true, ZvkGunInfoAt(3).ModelKind},
        {"nothing held", -1, 0, true, false, ZvkGunInfoAt(3).ModelKind},
    };
    for (const FRow& Row : Rows)
    {
        State.Weapon = Row.Weapon;
        State.GunIndex = Row.GunIndex;
        Demo.Show(&Universe, {}, State, 1.0, 2.0f, Row.bThirdPerson, {});
        const hv::ProceduralMeshComponent* Mesh = Demo.GetHeldWeapon().GetMesh();
        ASSERT_NE(Mesh, nullptr) << Row.Name;
        EXPECT_EQ(Mesh->IsVisible(), Row.bShown) << Row.Name;
        EXPECT_EQ(Demo.GetHeldWeapon().GetBuiltKind(), Row.Kind) << Row.Name;
        EXPECT_EQ(Mesh->GetOwner(), Demo.GetFigure()) << Row.Name;
    }

    // A new demo's figure builds its weapon afresh, though the kind is the same.
    State.Weapon = 1;
    // Makes kind 1 the last one built, so that the second call asks for the same kind and only the
    // new figure can be a reason to build.
    Demo.Show(&Universe, {}, State, 1.0, 2.0f, true, {});
    Demo.Release();
    Universe.FlushDestroyed();
    Demo.Show(&Universe, {}, State, 1.0, 2.0f, true, {});
    const hv::ProceduralMeshComponent* Mesh = Demo.GetHeldWeapon().GetMesh();
    ASSERT_NE(Mesh, nullptr);
    EXPECT_EQ(Mesh->GetOwner(), Demo.GetFigure());
    // A full set of sections shows that the geometry was built again, not just an empty component
    // attached to the new figure.
    EXPECT_EQ(Mesh->GetNumSections(), ZvkWeaponModelSectionCount);
    EXPECT_TRUE(Mesh->IsVisible());
    Universe.EndPlay(hv::EndPlayReason::Quit);
}
