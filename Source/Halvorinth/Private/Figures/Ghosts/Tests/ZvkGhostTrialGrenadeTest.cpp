/*
 * Checks how a ghost actor spreads its projectiles over mesh sections: section 0 for its own
 * shapes, 1 and 2 for the trial grenade's shell and core. Each test fills a weapon state, applies
 * a frame and counts the vertices of each section, also after the trial is switched off or the
 * projectiles are gone.
 */
#include "Game/Figures/Public/Tests/ZvkFigureContentTest.h"
#include "Game/Figures/Public/ZvkFigures.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class FZvkGhostTrialGrenade : public FZvkFigureContentTest
{
protected:
    void SetUp() override
    {
        FZvkFigureContentTest::SetUp();
        Ghost = hv::NewObject<AZvkGhostFigure>(nullptr, "Ghost");
        Ghost->ApplyGhostLook(2.0f);
        Sample.bHasFlags = 1;
        Sample.bGrounded = 1;
    }

    // The looks and the weapon state are both set before ApplyFrame, which brings the mesh up to
    // date. Slots 3 and 5 leave free slots in front of them.
    void Fly(bool bGrenadeTrial, bool bWithRocket)
    {
        zvk_weapon_state Block{};
        Block.armed = 1;
        Block.projectiles[3].kind = 3;
        Block.projectiles[3].life_ms = 2000;
        Block.projectiles[3].velocity[0] = 600.0f;
        if (bWithRocket)
        {
            Block.projectiles[5].kind = 1;
            Block.projectiles[5].velocity[0] = 900.0f;
        }
        FZvkGhostProjectileLooks Looks;
        Looks.bGrenadeTrial = bGrenadeTrial;
        Ghost->SetProjectileLooks(Looks);
        Ghost->SetMovementState(Block);
        Ghost->ApplyFrame(Sample);
    }

    // A section that does not exist counts as empty. ProjectileMesh itself must exist, so the
    // tests assert it first.
    size_t Vertices(int32_t Section) const
    {
        const hv::ProceduralMeshSection* Found = Ghost->ProjectileMesh->GetSection(Section);
        return Found ? Found->Vertices.size() : 0;
    }

    std::unique_ptr<AZvkGhostFigure> Ghost;
    FZvkFigureMotionSample Sample;
};
}

TEST_F(FZvkGhostTrialGrenade, TheTrialGrenadeTakesSectionsOneAndTwoInTheGhostsMaterial)
{
    Fly(true, true);
    ASSERT_NE(Ghost->ProjectileMesh, nullptr);
    EXPECT_EQ(Vertices(0), 14u) << "only the rocket's spindle in the ghost's own section";
    EXPECT_GT(Vertices(1), 0u) << "the grenade's shell";
    EXPECT_GT(Vertices(2), 0u) << "the grenade's core";
    for (int32_t Section : {0, 1, 2})
        EXPECT_EQ(Ghost->ProjectileMesh->GetMaterial(Section), Ghost->ProjectileMesh->GetMaterial(0)) << "section " << Section;
    // The loop above would also pass if no section had a material.
    EXPECT_NE(Ghost->ProjectileMesh->GetMaterial(1), nullptr);

    // The trial switched off: the grenade is the ghost's sphere again, and
    // its sections are emptied.
    Fly(false, true);
    // The rocket's 14 vertices plus the sphere's 288, 302 in all.
    EXPECT_EQ(Vertices(0), 14u + 72u * 4u);
    EXPECT_EQ(Vertices(1), 0u);
    EXPECT_EQ(Vertices(2), 0u);
}

TEST_F(FZvkGhostTrialGrenade, AGrenadeAloneInFlightIsDrawnAndLeavesNothingWhenItIsGone)
{
    Fly(true, false);
    ASSERT_NE(Ghost->ProjectileMesh, nullptr);
    EXPECT_TRUE(Ghost->ProjectileMesh->IsVisible());
    // With section 0 empty, the mesh has to be shown for the grenade's sections alone.
    EXPECT_EQ(Vertices(0), 0u);
    EXPECT_GT(Vertices(1), 0u);
    Ghost->SetMovementState(zvk_weapon_state{});
    Ghost->ApplyFrame(Sample);
    // Once nothing is in flight the sections are removed altogether, not just emptied as when the
    // trial is switched off.
    EXPECT_EQ(Ghost->ProjectileMesh->GetNumSections(), 0);
}
