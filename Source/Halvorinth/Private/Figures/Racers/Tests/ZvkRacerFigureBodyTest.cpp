#include "Game/Figures/Body/ZvkFigurePoseOps.h"
#include "Game/Figures/Public/ZvkFigures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

TEST(ZvkRacerFigureBody, RelayBodyShowsTheSkinnedSections)
{
    std::unique_ptr<AZvkRacerFigure> Figure = hv::NewObject<AZvkRacerFigure>(nullptr, "Figure");
    EXPECT_EQ(Figure->Body, nullptr) << "no body until asked for";
    Figure->BuildRelayBody();
    ASSERT_NE(Figure->Body, nullptr);
    ASSERT_EQ(Figure->Body->GetNumSections(), 4);
    // Body, outline, trim and visor, as counted from the part list and the design.
    const struct
    {
        size_t Vertices;
        size_t Triangles;
    } Expected[] = {{424, 652}, {360, 652}, {1344, 672}, {20, 10}};
    for (int32_t Index = 0; Index < 4; ++Index)
    {
        const hv::ProceduralMeshSection* Section = Figure->Body->GetSection(Index);
        ASSERT_NE(Section, nullptr);
        EXPECT_EQ(Section->Vertices.size(), Expected[Index].Vertices) << Index;
        EXPECT_EQ(Section->Triangles.size(), 3 * Expected[Index].Triangles) << Index;
        EXPECT_EQ(Section->VertexColors.size(), Expected[Index].Vertices) << Index;
    }
    // The pelvis corner (2.7, 2.9, 0.6) turned -90 degrees about z into the component's space.
    const hv::ProceduralMeshSection& Body = *Figure->Body->GetSection(0);
    EXPECT_NEAR(Body.Vertices[0].X, 2.9, 1e-9);
    EXPECT_NEAR(Body.Vertices[0].Y, -2.7, 1e-9);
    EXPECT_NEAR(Body.Vertices[0].Z, 0.6, 1e-9);
    // The skinned body keeps its head and suit marks; the component draws
    // untinted, since our materials multiply by the vertex colour.
    EXPECT_EQ(Figure->GetSkinnedBody().Sections[0].Colors[0], (hv::Color{0, 0, 0, 255}));
    EXPECT_EQ(Body.VertexColors[0], (hv::LinearColor{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(Figure->Body->GetSection(3)->VertexColors[0], (hv::LinearColor{1.0f, 1.0f, 1.0f, 1.0f}));
}

TEST(ZvkRacerFigureBody, SamePoseIsNotSkinnedAgain)
{
    std::unique_ptr<AZvkRacerFigure> Figure = hv::NewObject<AZvkRacerFigure>(nullptr, "Figure");
    Figure->BuildRelayBody();
    const uint64_t Shown = Figure->Body->GetMeshRevision();
    Figure->SetPose(FZvkFigurePose{});
    EXPECT_EQ(Figure->Body->GetMeshRevision(), Shown);
    FZvkFigurePose Waving;
    Waving.UpperArmRSwing = 120.0f;
    Figure->SetPose(Waving);
    EXPECT_NE(Figure->Body->GetMeshRevision(), Shown);
    // The raised right hand now stands above the shoulders, which sit at 19.2.
    double Highest = -1e9;
    for (const hv::Vector3& Vertex : Figure->Body->GetSection(0)->Vertices)
    {
        Highest = std::max(Highest, Vertex.Z);
    }
    EXPECT_GT(Highest, 29.5) << "the hand reaches over the head";
}

TEST(ZvkRacerFigureBody, AHiddenShellWaitsAndShowsTheCurrentPoseWhenShownAgain)
{
    std::unique_ptr<AZvkRacerFigure> Figure = hv::NewObject<AZvkRacerFigure>(nullptr, "Figure");
    Figure->BuildRelayBody();
    Figure->Body->SetMeshSectionVisible(1, false);
    const std::vector<hv::Vector3> Resting = Figure->Body->GetSection(1)->Vertices;
    FZvkFigurePose Waving;
    Waving.UpperArmRSwing = 120.0f;
    Figure->SetPose(Waving);
    EXPECT_EQ(Figure->Body->GetSection(1)->Vertices, Resting) << "the hidden shell is left as it was";

    // Shown by a character, it takes the pose the body shows, to the bit.
    Figure->SetCharacter("relay");
    FZvkSkinnedRelayMesh Expected;
    ZvkSkinRelayMesh(Figure->GetPose(), Figure->FigureScale, Expected, Figure->LineWidth, ZvkAllRelaySections, ZvkRelayComponentRotation);
    ASSERT_TRUE(Figure->Body->GetSection(1)->bVisible);
    EXPECT_EQ(Figure->Body->GetSection(1)->Vertices, Expected.Sections[1].Positions);
    EXPECT_EQ(Figure->Body->GetSection(0)->Vertices, Expected.Sections[0].Positions);
}

TEST(ZvkRacerFigureBody, TheHeadHeightFollowsThePoseWhetherTheShellIsShownOrNot)
{
    // Never given a character, a figure wears its outline shell; given one
    // before its body is built, the shell stays hidden and unskinned.
    std::unique_ptr<AZvkRacerFigure> Shown = hv::NewObject<AZvkRacerFigure>(nullptr, "Shown");
    Shown->RefreshBody(1.0f, ZvkRelayFigureKind);
    std::unique_ptr<AZvkRacerFigure> Hidden = hv::NewObject<AZvkRacerFigure>(nullptr, "Hidden");
    Hidden->SetCharacter("relay");
    Hidden->RefreshBody(1.0f, ZvkRelayFigureKind);
    ASSERT_TRUE(Shown->Body->GetSection(1)->bVisible);
    ASSERT_FALSE(Hidden->Body->GetSection(1)->bVisible);

    for (AZvkRacerFigure* Figure : {Shown.get(), Hidden.get()})
    {
        const char* What = Figure == Shown.get() ? "shell shown" : "shell hidden";
        // At rest the head's top strip gives 29.5 + 0.5; the shell's top ring
        // stands 0.4 x 7.5 / sqrt(0.5^2 + 7.5^2) above the cap at 29.4.
        EXPECT_NEAR(Figure->GetHeadHeight(), 30.0, 1e-5) << What;
        Figure->SetLineWidth(4.0f);
        EXPECT_NEAR(Figure->GetHeadHeight(), 29.4 + 4.0 * 7.5 / std::sqrt(56.5), 1e-5) << What << ", thick outline";
        Figure->SetLineWidth(0.4f);
        // The crouch bends until the eyes are at 12, so the head is far
        // below the standing shell's top.
        Figure->ApplyStaticPose(FZvkFigureMotionSample{}, 3);
        EXPECT_LT(Figure->GetHeadHeight(), 20.0f) << What << ", crouched";
    }
    EXPECT_EQ(Hidden->GetHeadHeight(), Shown->GetHeadHeight()) << "the hidden shell measured as if skinned";
}

TEST(ZvkRacerFigureBody, PosesNobodyReadsAreSkinnedOnceWhenTheBodyIsRead)
{
    // A figure posed at every tick: the body is skinned only when read, and
    // then shows the last pose, to the bit, as a figure given that pose alone.
    std::unique_ptr<AZvkRacerFigure> Posed = hv::NewObject<AZvkRacerFigure>(nullptr, "Posed");
    Posed->BuildRelayBody();
    const uint64_t Built = Posed->Body->GetMeshRevision();
    FZvkFigurePose Last;
    for (int32_t Tick = 1; Tick <= 30; ++Tick)
    {
        Last.UpperArmRSwing = 4.0f * static_cast<float>(Tick);
        Last.ThighLSwing = -2.0f * static_cast<float>(Tick);
        Posed->SetPose(Last);
    }
    EXPECT_EQ(Posed->GetPose().UpperArmRSwing, 120.0f) << "the pose itself is kept at once";

    std::unique_ptr<AZvkRacerFigure> Once = hv::NewObject<AZvkRacerFigure>(nullptr, "Once");
    Once->BuildRelayBody();
    Once->SetPose(Last);
    FZvkSkinnedRelayMesh Expected;
    ZvkSkinRelayMesh(Once->GetPose(), Once->FigureScale, Expected, Once->LineWidth, ZvkAllRelaySections, ZvkRelayComponentRotation);

    const uint64_t Read = Posed->Body->GetMeshRevision();
    EXPECT_NE(Read, Built) << "the read skins the pose left";
    for (int32_t Index = 0; Index < 4; ++Index)
        EXPECT_EQ(Posed->Body->GetSection(Index)->Vertices, Expected.Sections[Index].Positions) << Index;
    EXPECT_EQ(Posed->Body->GetMeshRevision(), Read) << "skinned once, not again at the next read";
    EXPECT_EQ(Posed->GetHeadHeight(), Once->GetHeadHeight());

    // The head's height is a read too: it follows a pose nothing else read.
    FZvkFigurePose Crouched = ZvkPresetFigurePose(3);
    Posed->SetPose(Crouched);
    Once->SetPose(Crouched);
    (void)Once->Body->GetSection(0);
    EXPECT_EQ(Posed->GetHeadHeight(), Once->GetHeadHeight());
    EXPECT_EQ(Posed->GetSkinnedBody().HeadTop, Once->GetSkinnedBody().HeadTop);
}

TEST(ZvkRacerFigureBody, APoseLeftForTheReadIsThePosersAtItsFrame)
{
    // Two figures run the same strides and hops; one is read at every
    // frame, the other only now and then, long after its poser moved on,
    // and between given poses. What the second shows when read is what the
    // first shows, to the bit: the pose of the last frame posed.
    std::unique_ptr<AZvkRacerFigure> Watched = hv::NewObject<AZvkRacerFigure>(nullptr, "Watched");
    std::unique_ptr<AZvkRacerFigure> Unwatched = hv::NewObject<AZvkRacerFigure>(nullptr, "Unwatched");
    for (AZvkRacerFigure* Figure : {Watched.get(), Unwatched.get()})
        Figure->RefreshBody(1.0f, ZvkRelayFigureKind);
    int32_t Compared = 0;
    for (int32_t Frame = 0; Frame < 400; ++Frame)
    {
        const double Time = Frame * 0.008;
        FZvkFigureMotionSample Sample;
        Sample.bHasFlags = 1;
        const bool bAir = Frame % 90 > 60;
        Sample.bGrounded = bAir ? 0 : 1;
        Sample.bExactGround = Sample.bGrounded;
        Sample.bJumped = Frame % 90 == 61 ? 1 : 0;
        Sample.Position = {Time * 320.0, 0.0, bAir ? 20.0 : 0.0};
        Sample.Velocity = {320.0, 40.0 * std::sin(Time), bAir ? 270.0 - 800.0 * (Frame % 90 - 61) * 0.008 : 0.0};
        Sample.Yaw = static_cast<float>(10.0 * std::sin(Time));
        // Now and then the owner hands a pose in, the same one twice running.
        const bool bGiven = Frame % 50 == 20 || Frame % 50 == 21;
        const FZvkFigurePose Given = ZvkPresetFigurePose(3);
        for (AZvkRacerFigure* Figure : {Watched.get(), Unwatched.get()})
        {
            Figure->ApplyMotionState(Sample, Time);
            Figure->ApplyPoseFrame(Time, bGiven ? &Given : nullptr);
        }
        (void)Watched->Body->GetSection(0);
        // The unwatched one moves its poser on before it is read.
        if (Frame % 37 != 0 && Frame % 50 != 22)
            continue;
        ++Compared;
        FZvkFigureMotionSample Next = Sample;
        Next.Position.X += 3.0;
        Next.bGrounded = Next.bExactGround = 0;
        Next.Velocity.Z = 300.0;
        for (AZvkRacerFigure* Figure : {Watched.get(), Unwatched.get()})
            Figure->ApplyMotionState(Next, Time + 0.004);
        EXPECT_TRUE(ZvkFigurePosesEqual(Unwatched->GetPose(), Watched->GetPose())) << "frame " << Frame;
        for (int32_t Index = 0; Index < 4; ++Index)
            EXPECT_EQ(Unwatched->Body->GetSection(Index)->Vertices, Watched->Body->GetSection(Index)->Vertices) << "frame " << Frame << ", section " << Index;
        EXPECT_EQ(Unwatched->GetHeadHeight(), Watched->GetHeadHeight()) << "frame " << Frame;
    }
    EXPECT_GT(Compared, 10);
}
