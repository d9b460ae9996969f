#include "Game/Figures/Body/ZvkFigurePoseOps.h"
#include "Game/Figures/Body/ZvkRelaySkeletalMesh.h"
#include "Game/Figures/Public/Tests/ZvkFigureContentTest.h"
#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Figures/Public/ZvkHeldWeaponPose.h"
#include "Game/Figures/Public/ZvkRelaySkeleton.h"
#include "Game/Figures/Racers/ZvkRelayBoneNames.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr const char* RelayPath = "/Game/Characters/Relay/SK_Relay.SK_Relay";

void ExpectNear(const hv::Vector3& Seen, const hv::Vector3& Wanted, const std::string& What, double Tolerance = 1e-6)
{
    EXPECT_NEAR(Seen.X, Wanted.X, Tolerance) << What;
    EXPECT_NEAR(Seen.Y, Wanted.Y, Tolerance) << What;
    EXPECT_NEAR(Seen.Z, Wanted.Z, Tolerance) << What;
}

// A stand-in for SK_Relay: one small triangle on every joint, the joints
// at the relay skeleton's rest positions, as a content author would make
// it; Change bends the skeleton first.
std::shared_ptr<hv::SkeletalMesh> StandInRelay(const std::function<void(std::vector<hv::SkeletonBone>&)>& Change = {})
{
    std::vector<hv::SkeletonBone> Bones;
    for (int Bone = 0; Bone < ZvkRelayBoneTotal; ++Bone)
    {
        const FZvkRelayBone& Relay = ZvkRelayBones[static_cast<size_t>(Bone)];
        hv::SkeletonBone Made{"j" + std::to_string(Bone), Relay.Parent, {}};
        Made.LocalReference.Location = Relay.Parent < 0 ? Relay.StandardRest : Relay.StandardRest - ZvkRelayBones[static_cast<size_t>(Relay.Parent)].StandardRest;
        Bones.push_back(Made);
    }
    if (Change)
        Change(Bones);
    hv::SkeletalMeshSection Section;
    Section.SlotName = "Body";
    Section.Surface.Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    Section.Surface.Triangles = {0, 1, 2};
    Section.Influences.resize(3);
    auto Mesh = hv::NewSharedObject<hv::SkeletalMesh>(nullptr, "SK_Relay");
    std::string Error;
    EXPECT_TRUE(Mesh->Build(std::move(Bones), {Section}, {}, Error)) << Error;
    return Mesh;
}

// The local reference of bone Bone moved by Offset along x.
std::function<void(std::vector<hv::SkeletonBone>&)> Shifted(int Bone, double Offset)
{
    return [Bone, Offset](std::vector<hv::SkeletonBone>& Bones) { Bones[static_cast<size_t>(Bone)].LocalReference.Location.X += Offset; };
}

// A circuit character of two bones, the hand 20 to the side of the hips.
void WriteNativeCharacter(const FZvkTestFolder& Project)
{
    ZvkTestWriteFile(Project / "Content/Characters/CircuitNative/M_CircuitColors.json",
                     R"({"Family": "Unlit", "Inputs": {"Color": {"Parameter": "SuitColor"}}})");
    ZvkTestWriteFile(Project / "Content/Characters/CircuitNative/SK_CircuitNative.json",
                     R"({"bones": [{"name": "Hips", "location": [0, 0, 50]}, {"name": "RightHand", "parent": 0, "location": [0, 20, 0]}],
                         "sections": [{"positions": [0, 0, 0, 10, 0, 100, 0, 10, 50], "indices": [0, 1, 2],
                                       "bones": [0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0], "weights": [1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0]}]})");
}

std::unique_ptr<AZvkRacerFigure> RunnerFigure(const char* Character = "relay")
{
    std::unique_ptr<AZvkRacerFigure> Figure = hv::NewObject<AZvkRacerFigure>(nullptr, "Figure");
    Figure->SetCharacter(Character);
    Figure->RefreshBody(1.0f, ZvkRelayFigureKind);
    return Figure;
}
}

// Under RelayGpu, as the switch is given to the game.
class ZvkRacerFigureSkeletal : public FZvkFigureContentTest
{
protected:
    void SetUp() override
    {
        FZvkFigureContentTest::SetUp();
        std::vector<std::string> Arguments = hv::FZvkCommandLine::Arguments();
        Arguments.push_back("-RelayGpu");
        hv::FZvkCommandLine::SetArguments(Arguments);
    }
    void TearDown() override
    {
        hv::AssetRegistry::Get().Reset();
        FZvkFigureContentTest::TearDown();
    }
};

TEST(ZvkRelayBoneNames, NamesOfJointsAndOthers)
{
    const struct
    {
        const char* Name;
        bool bJoint;
        int32_t Number;
    } Cases[] = {{"j0", true, 0},     {"J16", true, 16},  {"j17", true, 17},  {"j-1", true, -1}, {"j+3", true, 3}, {"j5.5", true, 5},
                 {"j.5", true, 0},    {"j1.2.3", false, 0}, {"j", false, 0}, {"jx", false, 0},  {"k3", false, 0}, {"j3a", false, 0},
                 {"RightHand", false, 0}, {"j-", false, 0}, {"j99999999999", true, 2147483647}};
    for (const auto& Case : Cases)
    {
        int32_t Number = -42;
        EXPECT_EQ(ZvkRelayBoneNumber(Case.Name, Number), Case.bJoint) << Case.Name;
        if (Case.bJoint)
        {
            EXPECT_EQ(Number, Case.Number) << Case.Name;
        }
    }
}

// The code-built skeletal relay body: 17 joints named j0 to j16 on the rest
// positions of the skeleton's table, the body, lines and visor sections
// the procedural body shows, every vertex's weights summing to one (the
// build would refuse them otherwise).
TEST(ZvkRelaySkeletalMesh, TheCodeBuiltMeshCarriesTheRelayTables)
{
    const std::shared_ptr<hv::SkeletalMesh> Mesh = ZvkRelaySkeletalMesh();
    ASSERT_TRUE(Mesh);
    ASSERT_EQ(Mesh->GetBoneCount(), 17);
    // From the skeleton's table: the right hand rests at (-0.2, 7.0, 1.4), the left foot at (-0.4, -3.4, -21.3).
    ExpectNear(Mesh->GetReferenceComponentSpace()[static_cast<size_t>(Mesh->FindBone("j10"))].Location, {-0.2, 7.0, 1.4}, "right hand");
    ExpectNear(Mesh->GetReferenceComponentSpace()[static_cast<size_t>(Mesh->FindBone("j13"))].Location, {-0.4, -3.4, -21.3}, "left foot");
    EXPECT_EQ(Mesh->GetBones()[10].Parent, 9);
    ASSERT_EQ(Mesh->GetSections().size(), 3u);
    EXPECT_EQ(Mesh->FindMaterialSlot("Body"), 0);
    EXPECT_EQ(Mesh->FindMaterialSlot("Lines"), 1);
    EXPECT_EQ(Mesh->FindMaterialSlot("Visor"), 2);
    // The counts the procedural body's sections 0, 2 and 3 have.
    EXPECT_EQ(Mesh->GetSections()[0].Surface.Vertices.size(), 424u);
    EXPECT_EQ(Mesh->GetSections()[1].Surface.Vertices.size(), 1344u);
    EXPECT_EQ(Mesh->GetSections()[2].Surface.Vertices.size(), 20u);
}

// Without any skeletal content the runner's figure takes the code-built
// skeletal body and hides the procedural one; a crowd figure, whose
// character is never set, keeps the procedural body, and so does every
// figure without the switch.
TEST_F(ZvkRacerFigureSkeletal, TheRunnersFigureTakesTheSkeletalBodyBuiltInCode)
{
    {
        const std::vector<std::string> WithSwitch = hv::FZvkCommandLine::Arguments();
        hv::FZvkCommandLine::SetArguments({std::string("-ZvkProjectDir=") + ZvkSourceRootDir()});
        const std::unique_ptr<AZvkRacerFigure> Plain = RunnerFigure();
        EXPECT_EQ(Plain->RelayBody, nullptr);
        EXPECT_EQ(Plain->GetBodyComponent(), Plain->Body);
        EXPECT_TRUE(Plain->GetSkeletalRefusal().empty());
        hv::FZvkCommandLine::SetArguments(WithSwitch);
    }
    const std::unique_ptr<AZvkRacerFigure> Figure = RunnerFigure();
    ASSERT_NE(Figure->RelayBody, nullptr);
    EXPECT_EQ(Figure->GetBodyComponent(), Figure->RelayBody);
    EXPECT_EQ(Figure->RelayBody->GetSkeletalMesh(), ZvkRelaySkeletalMesh());
    EXPECT_FALSE(Figure->Body->IsVisible());
    EXPECT_TRUE(Figure->RelayBody->GetCastShadow());
    EXPECT_FALSE(Figure->RelayBody->GetVisibleInReflectionCaptures());
    EXPECT_FLOAT_EQ(Figure->RelayBody->BoundsScale, 1.8f);
    // Slots Body, Lines and Visor take the body materials 0, 2 and 3.
    const auto& Materials = Figure->GetBodyMaterials();
    ASSERT_EQ(Materials.size(), 4u);
    EXPECT_EQ(Figure->RelayBody->GetMaterial(0), Materials[0]);
    EXPECT_EQ(Figure->RelayBody->GetMaterial(1), Materials[2]);
    EXPECT_EQ(Figure->RelayBody->GetMaterial(2), Materials[3]);

    std::unique_ptr<AZvkRacerFigure> Crowd = hv::NewObject<AZvkRacerFigure>(nullptr, "Crowd");
    Crowd->RefreshBody(1.0f, ZvkRelayFigureKind);
    EXPECT_EQ(Crowd->RelayBody, nullptr);
    EXPECT_EQ(Crowd->GetBodyComponent(), Crowd->Body);
}

// A pose from the poser lands on the same joints and the same vertices,
// in the world, on the skeletal body (skinned as the shader skins it) as
// on the procedural body the CPU skins.
TEST_F(ZvkRacerFigureSkeletal, APoseGivesTheSameJointsAndVerticesOnBothBodies)
{
    const std::unique_ptr<AZvkRacerFigure> Skeletal = RunnerFigure();
    std::unique_ptr<AZvkRacerFigure> Procedural = hv::NewObject<AZvkRacerFigure>(nullptr, "Procedural");
    Procedural->RefreshBody(1.0f, ZvkRelayFigureKind);
    ASSERT_NE(Skeletal->RelayBody, nullptr);

    FZvkFigurePose Running;
    Running.UpperArmRSwing = 70.0f;
    Running.ElbowR = 60.0f;
    Running.ThighLSwing = -40.0f;
    Running.KneeL = 55.0f;
    Running.TorsoYaw = 15.0f;
    Running.HeadPitch = -10.0f;
    Running.RootOffset = {1.5, -0.5, -2.0};
    for (const FZvkFigurePose& Pose : {ZvkPresetFigurePose(0), ZvkPresetFigurePose(2), Running})
    {
        Skeletal->SetPose(Pose);
        Procedural->SetPose(Pose);
        const FZvkFigurePose& Shown = Skeletal->GetPose();
        std::vector<hv::Transform> Joints;
        ZvkRelayBoneTransforms(Shown, Joints);
        for (int Bone = 0; Bone < ZvkRelayBoneTotal; ++Bone)
            ExpectNear(Skeletal->RelayBody->GetBoneComponentTransform(Skeletal->RelayBody->GetBoneIndex("j" + std::to_string(Bone))).Location,
                       Joints[static_cast<size_t>(Bone)].Location, "joint " + std::to_string(Bone), 1e-9);

        const hv::Transform SkeletalWorld = Skeletal->RelayBody->GetComponentTransform();
        const hv::Transform ProceduralWorld = Procedural->Body->GetComponentTransform();
        const std::pair<int32_t, int32_t> Sections[] = {{0, 0}, {1, 2}, {2, 3}};
        for (const auto& [Skinned, Section] : Sections)
        {
            const hv::ProceduralMeshSection Posed =
                hv::SkinSection(Skeletal->RelayBody->GetSkinPalette(), Skeletal->RelayBody->GetSkeletalMesh()->GetSections()[static_cast<size_t>(Skinned)]);
            const hv::ProceduralMeshSection& Cpu = *Procedural->Body->GetSection(Section);
            ASSERT_EQ(Posed.Vertices.size(), Cpu.Vertices.size());
            for (size_t Vertex = 0; Vertex < Cpu.Vertices.size(); Vertex += 7)
                ExpectNear(SkeletalWorld.TransformPosition(Posed.Vertices[Vertex]), ProceduralWorld.TransformPosition(Cpu.Vertices[Vertex]),
                           "section " + std::to_string(Section) + " vertex " + std::to_string(Vertex), 1e-4);
        }
        EXPECT_NEAR(Skeletal->GetHeadHeight(), ZvkRelayHeadTop(Shown), 1e-5);
    }
}

// Only the joints count: a mesh with j0 to j16 within 0.02 of their rest
// positions becomes the body, whatever other bones it has; a joint too
// many, one missing or one 0.03 away keeps the procedural body, with a
// sentence that names the fault.
TEST_F(ZvkRacerFigureSkeletal, SkRelayIsTakenOnlyWhenItsJointsMatchTheSkeleton)
{
    const struct
    {
        const char* What;
        std::function<void(std::vector<hv::SkeletonBone>&)> Change;
        const char* Refusal;
    } Cases[] = {
        {"the rest joints", {}, nullptr},
        {"a joint 0.015 away", Shifted(7, 0.015), nullptr},
        {"an extra bone of another name", [](auto& Bones) { Bones.push_back({"Twist", 3, {}}); }, nullptr},
        {"a bone j17", [](auto& Bones) { Bones.push_back({"j17", 16, {}}); }, "has the bone \"j17\", but the relay skeleton has joints j0 to j16 only."},
        {"no j5", [](auto& Bones) { Bones[5].Name = "Shoulder"; }, "has no bone j5 for the relay joint."},
        {"a joint 0.03 away", Shifted(7, 0.03), "puts its bone \"j7\" more than 0.02 away from the relay joint."},
        {"a child 0.03 away through its parent", Shifted(6, 0.03), "puts its bone \"j6\" more than 0.02 away"},
    };
    for (const auto& Case : Cases)
    {
        hv::AssetRegistry::Get().Reset();
        hv::AssetRegistry::Get().AddInMemory(RelayPath, StandInRelay(Case.Change));
        const std::unique_ptr<AZvkRacerFigure> Figure = RunnerFigure();
        if (!Case.Refusal)
        {
            ASSERT_NE(Figure->RelayBody, nullptr) << Case.What;
            EXPECT_EQ(Figure->RelayBody->GetSkeletalMesh()->GetPath(), RelayPath) << Case.What;
            EXPECT_FALSE(Figure->Body->IsVisible()) << Case.What;
            EXPECT_TRUE(Figure->GetSkeletalRefusal().empty()) << Case.What;
            continue;
        }
        EXPECT_EQ(Figure->RelayBody, nullptr) << Case.What;
        EXPECT_EQ(Figure->GetBodyComponent(), Figure->Body) << Case.What;
        EXPECT_TRUE(Figure->Body->IsVisible()) << Case.What;
        EXPECT_NE(Figure->GetSkeletalRefusal().find(Case.Refusal), std::string::npos) << Case.What << ": " << Figure->GetSkeletalRefusal();
    }
}

// Content that breaks the skeletal rules is refused with its sentence and
// the figure shows the procedural body, posed as ever: the mesh built in
// code does not stand in for content that is there.
TEST_F(ZvkRacerFigureSkeletal, BrokenSkeletalContentLeavesTheProceduralBody)
{
    FZvkTestFolder Project;
    const std::string Bones = R"("bones": [{"name": "j0"}, {"name": "j1", "parent": 0}])";
    const struct
    {
        const char* What;
        std::string Json;
        const char* Sentence;
    } Cases[] = {
        {"a cycle", R"({"bones": [{"name": "j0", "parent": 1}, {"name": "j1", "parent": 0}]})", "make a cycle"},
        {"a weight off", "{" + Bones + R"(, "sections": [{"positions": [0, 0, 0], "bones": [0, 0, 0, 0], "weights": [0.9, 0, 0, 0]}]})", "sum to 0.9"},
        {"a bone out of range", "{" + Bones + R"(, "sections": [{"positions": [0, 0, 0], "bones": [5, 0, 0, 0], "weights": [1, 0, 0, 0]}]})",
         "to bone 5, but the skeleton has 2 bones"},
        {"too many bones", [] {
             std::string Many = R"({"bones": [{"name": "root"})";
             for (int Bone = 1; Bone <= hv::SkinMaxBones; ++Bone)
                 Many += R"(, {"name": "b", "parent": 0})";
             return Many + "]}";
         }(),
         "129 bones; at most 128 can be drawn"},
    };
    for (const auto& Case : Cases)
    {
        hv::FZvkCommandLine::SetArguments({"-ZvkProjectDir=" + Project.Path, "-RelayGpu"});
        hv::AssetRegistry::Get().Reset();
        ZvkTestWriteFile(Project / "Content/Characters/Relay/SK_Relay.json", Case.Json);
        const std::unique_ptr<AZvkRacerFigure> Figure = RunnerFigure();
        EXPECT_EQ(Figure->RelayBody, nullptr) << Case.What;
        EXPECT_EQ(Figure->GetBodyComponent(), Figure->Body) << Case.What;
        EXPECT_NE(Figure->GetSkeletalRefusal().find(Case.Sentence), std::string::npos) << Case.What << ": " << Figure->GetSkeletalRefusal();
        FZvkFigurePose Waving;
        Waving.UpperArmRSwing = 120.0f;
        const uint64_t Before = Figure->Body->GetMeshRevision();
        Figure->SetPose(Waving);
        EXPECT_NE(Figure->Body->GetMeshRevision(), Before) << Case.What;
    }
}

// A new character rebuilds the skeletal body once: the old one goes, and
// no second one is left behind; the pose shown is kept.
TEST_F(ZvkRacerFigureSkeletal, ChangingCharacterReplacesTheSkeletalBody)
{
    const std::unique_ptr<AZvkRacerFigure> Figure = RunnerFigure();
    FZvkFigurePose Waving;
    Waving.UpperArmRSwing = 120.0f;
    Figure->SetPose(Waving);
    hv::SkeletalMeshComponent* First = Figure->RelayBody;
    ASSERT_NE(First, nullptr);
    Figure->SetCharacter("Relay");
    EXPECT_EQ(Figure->RelayBody, First) << "the same character changes nothing";
    Figure->SetCharacter("android");
    ASSERT_NE(Figure->RelayBody, nullptr);
    EXPECT_NE(Figure->RelayBody, First);
    EXPECT_TRUE(First->IsBeingDestroyed());
    int32_t Alive = 0;
    for (hv::ActorComponent* Component : Figure->GetComponents())
        if (dynamic_cast<hv::SkeletalMeshComponent*>(Component) && !Component->IsBeingDestroyed())
            ++Alive;
    EXPECT_EQ(Alive, 1);
    std::vector<hv::Transform> Joints;
    ZvkRelayBoneTransforms(Figure->GetPose(), Joints);
    ExpectNear(Figure->RelayBody->GetBoneComponentTransform(10).Location, Joints[10].Location, "the raised hand", 1e-9);
}

// A character's own mesh in the content folder, with its colour material,
// becomes the native body: 54 figure units tall with its lowest point on
// the floor (a mesh from z = 0 to 100: k = 27 / 50, raised by -24), turned
// a quarter, retargeted from the relay pose (the hips ride the pelvis);
// the head height is the native one and the suit colours reach its material.
TEST_F(ZvkRacerFigureSkeletal, ACharactersOwnMeshBecomesTheNativeBody)
{
    FZvkTestFolder Project;
    hv::FZvkCommandLine::SetArguments({"-ZvkProjectDir=" + Project.Path});
    hv::AssetRegistry::Get().Reset();
    WriteNativeCharacter(Project);
    const std::unique_ptr<AZvkRacerFigure> Figure = RunnerFigure();
    ASSERT_NE(Figure->NativeBody, nullptr);
    EXPECT_EQ(Figure->RelayBody, nullptr);
    EXPECT_EQ(Figure->GetBodyComponent(), Figure->NativeBody);
    EXPECT_FALSE(Figure->Body->IsVisible());
    ExpectNear(Figure->NativeBody->GetRelativeScale3D(), {0.54, 0.54, 0.54}, "scale");
    ExpectNear(Figure->NativeBody->GetRelativeLocation(), {0, 0, -24}, "floor");
    EXPECT_NEAR(Figure->NativeBody->GetRelativeRotation().Yaw, -90.0, 1e-9);
    EXPECT_FLOAT_EQ(Figure->GetHeadHeight(), 32.0f);

    FZvkFigurePose Lifted;
    Lifted.RootOffset = {0.0, 0.0, 2.0};
    Figure->SetPose(Lifted);
    std::vector<hv::Transform> Joints, Rest;
    ZvkRelayBoneTransforms(Figure->GetPose(), Joints);
    ZvkRelayBoneTransforms(FZvkFigurePose{}, Rest);
    // Mesh units per figure unit: 1 / 0.54.
    const double Rise = (Joints[0].Location.Z - Rest[0].Location.Z) / 0.54;
    EXPECT_NEAR(Figure->NativeBody->GetBoneComponentTransform(0).Location.Z, 50.0 + Rise, 1e-6);

    FZvkSurfaceColors Red;
    Red.fabric = "#ff0000";
    Figure->SetSurfaceColors(Red);
    float Custom = 0.0f;
    ASSERT_TRUE(Figure->NativeMaterial->GetScalarParameterValue("CustomSuit", Custom));
    EXPECT_EQ(Custom, 1.0f);
    hv::LinearColor Suit;
    ASSERT_TRUE(Figure->NativeMaterial->GetVectorParameterValue("SuitColor", Suit));
    EXPECT_NEAR(Suit.R, 1.0f, 1e-6);
    EXPECT_NEAR(Suit.G, 0.0f, 1e-6);
}

// A weapon placed for the relay hand moves onto the native mesh's hand,
// the built-in look as much as a trial model; without a native body it
// stays where the relay hand holds it.
TEST_F(ZvkRacerFigureSkeletal, TheBuiltInHeldWeaponSitsInTheNativeHand)
{
    constexpr int32_t Rocket = 1;
    FZvkTestFolder Project;
    hv::FZvkCommandLine::SetArguments({"-ZvkProjectDir=" + Project.Path});
    hv::AssetRegistry::Get().Reset();
    const std::unique_ptr<AZvkRacerFigure> Procedural = RunnerFigure();
    ASSERT_EQ(Procedural->NativeBody, nullptr);
    WriteNativeCharacter(Project);
    hv::AssetRegistry::Get().Reset();
    const std::unique_ptr<AZvkRacerFigure> Native = RunnerFigure();
    ASSERT_NE(Native->NativeBody, nullptr);

    for (AZvkRacerFigure* Figure : {Procedural.get(), Native.get()})
    {
        Figure->SetActorHiddenInGame(false);
        Figure->HoldWeapon(Rocket, true, nullptr);
        ASSERT_NE(Figure->GetBuiltInWeapon().GetMesh(), nullptr);
    }
    EXPECT_EQ(Procedural->GetNativeHandOffset(), hv::Vector3{});
    const hv::Vector3 Offset = Native->GetNativeHandOffset();
    ASSERT_GT(Offset.Length(), 1.0) << "the mesh's hand is not the relay hand";
    hv::Transform Relay;
    ZvkHeldWeaponTransform(Relay, Native->GetPose(), Rocket, 1.0, false);
    ExpectNear(Procedural->GetBuiltInWeapon().GetMesh()->GetRelativeLocation(), Relay.Location, "relay hand");
    ExpectNear(Native->GetBuiltInWeapon().GetMesh()->GetRelativeLocation(), Relay.Location + Offset, "native hand");
}
