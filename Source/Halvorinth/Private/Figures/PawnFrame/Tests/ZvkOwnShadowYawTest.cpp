// The player's own landing shadow turns with the racer's lower body, which
// turns towards the way the racer runs, as the pawn races on a wide floor.
#include "Game/Figures/Public/ZvkPawnRacerFigures.h"
#include "Game/Pawn/Public/ZvkChaseView.h"
#include "Game/Pawn/Public/ZvkPawnRacers.h"
#include "Game/Quake3/Public/ZvkPawnLandingShadows.h"
#include "Game/Quake3/Public/ZvkQ3ShadowComponent.h"
#include "ZvkPawnTestFixture.h"

#include <cmath>
#include <numbers>

namespace
{
class FZvkOwnShadowYawTest : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        ZvkTestWriteFile(Courses / "flat.map", ZvkTestFlatCourse("0 0 24"));
        StartGame(ZvkStartupMapJson(Courses / "flat.map"));
        ASSERT_NE(Level->LoadedCourse.world, nullptr) << Level->GetLoadError();
        LeaveMenu();
        ASSERT_NE(Pawn->Racers, nullptr);
    }

    // The yaw the shadow's mark is turned to, in the library's degrees, read
    // back from its mesh. On a floor the mark's texture runs along
    // B = (cos a, sin a) and across A = (-sin a, cos a): a vertex offset d
    // from another has (v, u) differences (d.B, d.A) over the mark's span,
    // so d's angle less the angle of (v, u) is a.
    double ShadowYaw() const
    {
        const UZvkQ3ShadowComponent* Shadow = ZvkPawnRacerFiguresOf(*Pawn->Racers)->GetShadows().GetOwn();
        EXPECT_NE(Shadow, nullptr);
        if (!Shadow || Shadow->GetPieces().empty() || !Shadow->GetPieces().front().Get())
            return NAN;
        const hv::ProceduralMeshSection* Mesh = Shadow->GetPieces().front()->GetSection(0);
        EXPECT_TRUE(Mesh && Mesh->Vertices.size() >= 3);
        if (!Mesh || Mesh->Vertices.size() < 3)
            return NAN;
        size_t Far = 1;
        for (size_t Index = 1; Index < Mesh->Vertices.size(); ++Index)
            if ((Mesh->Vertices[Index] - Mesh->Vertices[0]).Length() > (Mesh->Vertices[Far] - Mesh->Vertices[0]).Length())
                Far = Index;
        const hv::Vector3 Along = Mesh->Vertices[Far] - Mesh->Vertices[0];
        const double Du = Mesh->UV0[Far].X - Mesh->UV0[0].X;
        const double Dv = Mesh->UV0[Far].Y - Mesh->UV0[0].Y;
        // The game's y is the library's turned over.
        const double Degrees = (std::atan2(-Along.Y, Along.X) - std::atan2(Du, Dv)) * 180.0 / std::numbers::pi;
        return std::remainder(Degrees, 360.0);
    }

    // Runs with the keys held for 1.5 s: the lower body has long settled.
    void Run(const std::vector<const char*>& Keys)
    {
        for (const char* Key : Keys)
            ASSERT_TRUE(Game->PressKey(Key)) << Key;
        Game->Step(190, 0.008f);
        ASSERT_TRUE(Pawn->IsOnGround());
        ASSERT_GT(Pawn->GetSpeed(), 200.0f);
    }

    void ExpectTurnedFromTheView(double Turn, const std::string& What) const
    {
        EXPECT_NEAR(std::remainder(ShadowYaw() - (Pawn->View().Yaw() - Turn), 360.0), 0.0, 0.05) << What;
    }

    FZvkTestFolder Courses;
};
}

// The lower body faces the run within 60 degrees of the view: running right
// it turns the full 60 to the right (the library's yaw goes down), forward
// and right 45; running backwards the legs face away from the run, so back
// and right turns them 45 to the left and straight back not at all.
TEST_F(FZvkOwnShadowYawTest, TheShadowTurnsWithTheLowerBodyTowardsTheRun)
{
    struct FCase
    {
        const char* What;
        std::vector<const char*> Keys;
        double Turn;
    };
    const FCase Cases[] = {
        {"right", {"D"}, 60.0},
        {"forward and right", {"W", "D"}, 45.0},
        {"back and right", {"S", "D"}, -45.0},
        {"back", {"S"}, 0.0},
    };
    for (const FCase& Case : Cases)
    {
        Pawn->ResetToStart();
        Game->Step(1, 0.008f);
        Run(Case.Keys);
        ExpectTurnedFromTheView(Case.Turn, Case.What);
        for (const char* Key : Case.Keys)
            Game->ReleaseKey(Key);
    }
}

// In third person the shadow takes the shown figure's own lower body.
TEST_F(FZvkOwnShadowYawTest, TheChaseViewsFigureTurnsTheShadow)
{
    auto* View = dynamic_cast<FZvkChaseView*>(&Pawn->ViewHelpers.Get());
    ASSERT_NE(View, nullptr);
    View->SetThirdPerson(true);
    Run({"D"});
    ASSERT_NE(View->GetOwnFigure().GetFigure(), nullptr);
    ASSERT_TRUE(Pawn->ViewHelpers->GetOwnFigureBodyYawOffset().has_value());
    EXPECT_NEAR(*Pawn->ViewHelpers->GetOwnFigureBodyYawOffset(), 60.0, 1e-3);
    ExpectTurnedFromTheView(60.0, "running right in third person");
    // Standing, the body faces the view again.
    Game->ReleaseKey("D");
    Game->Step(190, 0.008f);
    ExpectTurnedFromTheView(0.0, "standing");
}
