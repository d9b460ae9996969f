/*
 * Runs ZvkHoldOwnFigureWeapon on a standing figure and checks what it leaves behind: the mesh in
 * Look, whether that mesh shows, and the figure's hold pose. The view frame is the only input that
 * changes besides the kind. It points to the figure and, for the Quake III look, to the runtime of
 * a mounted archive whose launcher is a single triangle, so a vertex count tells the two models
 * apart.
 */
#include "Game/Weapons/Public/Tests/ZvkOneTriangleQuakeWeapons.h"

#include "Game/Figures/Public/Tests/ZvkStandingFigure.h"
#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Figures/Public/ZvkOwnFigureWeapon.h"
#include "Game/Weapons/Public/ZvkFigureHeldWeapon.h"
#include "Game/Weapons/Public/ZvkGunCatalog.h"
#include "Game/Weapons/Public/ZvkWeaponViewFrame.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr int32_t RocketKind = 1;

size_t VertexCount(const hv::ProceduralMeshComponent& Mesh)
{
    size_t Count = 0;
    for (int32_t Section = 0; Section < Mesh.GetNumSections(); ++Section)
        if (const hv::ProceduralMeshSection* Found = Mesh.GetSection(Section))
            Count += Found->Vertices.size();
    return Count;
}

class FZvkOwnFigureWeaponTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Only the rocket launcher's slot is filled; the gun index is there because the slot
        // lookup asks for one.
        Archive.Mount(ZvkOneTriangleQuakeWeapons({ZvkQ3WeaponSlotForKind(RocketKind, ZvkGunIndexFromId("pistol_9mm"))}));
        ASSERT_TRUE(Archive.Runtime);
        Figure = hv::NewObject<AZvkRacerFigure>(nullptr, "OwnFigure");
        Figure->RefreshBody(1.0f, ZvkRelayFigureKind);
        ZvkStandStill(*Figure);
        Frame.bThirdPerson = true;
        Frame.OwnFigure = Figure.get();
        Frame.bOwnFigureShown = true;
    }

    FZvkQ3ScriptArchive Archive;
    std::unique_ptr<AZvkRacerFigure> Figure;
    FZvkFigureHeldWeapon Look{"OwnWeapon"};
    // Declared last and so destroyed first, before the figure and the archive runtime it points
    // to.
    FZvkWeaponViewFrame Frame;
};
}

TEST_F(FZvkOwnFigureWeaponTest, TheOwnFigureHoldsTheShownWeaponInItsHoldPose)
{
    struct FCase
    {
        const char* What;
        bool bThirdPerson;
        bool bFigureShown;
        bool bShowGun;
        int32_t Kind;
        bool bVisible;
        int32_t PoseKind;
        // Defaults to true, so only the last row has to name it.
        bool bFigure = true;
    };
    // The rows run in order on one Look and one figure, so each also checks the change from the
    // row before. The last one drops the figure while its weapon is still showing: the mesh must
    // hide and the pose fall back to -1.
    for (const FCase& Case : {FCase{"third person", true, true, true, RocketKind, true, RocketKind},
                              FCase{"the figure hidden by the camera", true, false, true, RocketKind, false, RocketKind},
                              FCase{"held weapons not shown", true, true, false, RocketKind, false, RocketKind},
                              FCase{"no weapon", true, true, true, -1, false, -1},
                              FCase{"first person, the figure kept for mirrors", false, true, true, RocketKind, true, RocketKind},
                              FCase{"first person without a figure", false, true, true, RocketKind, false, -1, false}})
    {
        Frame.OwnFigure = Case.bFigure ? Figure.get() : nullptr;
        Frame.bThirdPerson = Case.bThirdPerson;
        Frame.bOwnFigureShown = Case.bFigureShown;
        Frame.bShowGun = Case.bShowGun;
        ZvkHoldOwnFigureWeapon(Frame, Look, Case.Kind);
        // The figure's frame ends: what nobody held this frame is put away.
        Figure->EndHeldWeaponFrame();
        const hv::ProceduralMeshComponent* Held = Look.GetMesh();
        // A mesh that was never built counts as not visible.
        EXPECT_EQ(Held && Held->IsVisible(), Case.bVisible) << Case.What;
        EXPECT_EQ(Figure->GetHoldPoseKind(), Case.PoseKind) << Case.What;
        EXPECT_EQ(Figure->GetPose().bHoldWeapon != 0, Case.PoseKind >= 0) << Case.What;
        if (Held && Case.bVisible)
        {
            // In first person the mesh stays visible for mirrors but is left out of the main pass.
            EXPECT_EQ(Held->GetRenderInMainPass(), Case.bThirdPerson) << Case.What << ": the first-person eye never sees its own weapon";
        }
    }
}

TEST_F(FZvkOwnFigureWeaponTest, TheQuakeIIILookPutsItsOwnModelInTheFiguresHand)
{
    ZvkHoldOwnFigureWeapon(Frame, Look, RocketKind);
    ASSERT_NE(Look.GetMesh(), nullptr);
    // More than three vertices here is what makes the count of 3 below proof of another model.
    const size_t BuiltIn = VertexCount(*Look.GetMesh());
    EXPECT_GT(BuiltIn, 3u) << "the built-in rocket launcher without the look";

    Frame.QuakeRuntime = Archive.Runtime.get();
    // The kind is the same as before, so the change of look alone has to rebuild the mesh.
    ZvkHoldOwnFigureWeapon(Frame, Look, RocketKind);
    EXPECT_EQ(VertexCount(*Look.GetMesh()), 3u) << "the archive's one-triangle launcher";
    EXPECT_TRUE(Look.GetMesh()->IsVisible());
    EXPECT_EQ(Figure->GetHoldPoseKind(), RocketKind);

    Frame.QuakeRuntime = nullptr;
    ZvkHoldOwnFigureWeapon(Frame, Look, RocketKind);
    EXPECT_EQ(VertexCount(*Look.GetMesh()), BuiltIn) << "the look switched off builds the built-in model again";
}
