#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/World/ZvkAnimation.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

namespace
{
constexpr double Quarter = 0.7071067811865476;

void ExpectNear(const hv::Vector3& Seen, const hv::Vector3& Wanted, const std::string& What, double Tolerance = 1e-4)
{
    EXPECT_NEAR(Seen.X, Wanted.X, Tolerance) << What;
    EXPECT_NEAR(Seen.Y, Wanted.Y, Tolerance) << What;
    EXPECT_NEAR(Seen.Z, Wanted.Z, Tolerance) << What;
}

hv::SkinInfluence Rigid(int32_t Bone)
{
    hv::SkinInfluence Influence;
    Influence.Bones = {Bone, 0, 0, 0};
    return Influence;
}

hv::SkinInfluence Shared(int32_t A, int32_t B, float WeightA)
{
    hv::SkinInfluence Influence;
    Influence.Bones = {A, B, 0, 0};
    Influence.Weights = {WeightA, 1.0f - WeightA, 0.0f, 0.0f};
    return Influence;
}

// A bar along x: the root bone at the origin, the second 10 along it.
// Vertices at x = 0 (root only), 5 (half each), 10 and 20 (second only),
// each with normal +y.
std::vector<hv::SkeletonBone> BarBones()
{
    hv::SkeletonBone Root{"root", -1, {}};
    hv::SkeletonBone Tip{"tip", 0, {}};
    Tip.LocalReference.Location = {10.0, 0.0, 0.0};
    return {Root, Tip};
}

hv::SkeletalMeshSection BarSection()
{
    hv::SkeletalMeshSection Section;
    Section.SlotName = "Body";
    Section.Surface.Vertices = {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {20, 0, 0}};
    Section.Surface.Normals.assign(4, {0, 1, 0});
    Section.Surface.Triangles = {0, 1, 2, 1, 3, 2};
    Section.Influences = {Rigid(0), Shared(0, 1, 0.5f), Rigid(1), Rigid(1)};
    return Section;
}

std::shared_ptr<hv::SkeletalMesh> BuiltBar(std::vector<hv::MeshSocket> Sockets = {})
{
    auto Mesh = hv::NewSharedObject<hv::SkeletalMesh>(nullptr, "Bar");
    std::string Error;
    EXPECT_TRUE(Mesh->Build(BarBones(), {BarSection()}, std::move(Sockets), Error)) << Error;
    return Mesh;
}

// The second bone turned a quarter about z (x towards y) at its joint.
hv::Transform BentTip()
{
    hv::Transform Bent;
    Bent.Location = {10.0, 0.0, 0.0};
    Bent.Rotation = {0.0, 0.0, Quarter, Quarter};
    return Bent;
}
}

// Worked by hand: the tip bone turns a quarter about z at x = 10. A vertex
// on it 10 beyond the joint goes to (10, 10, 0); the joint's own vertex
// stays; the vertex shared half and half is the mean of (5, 0, 0) (root)
// and (10, -5, 0) (tip: 5 before the joint, turned); the tip's normal +y
// turns to -x, the shared one to the unit mean of +y and -x.
TEST(SkeletalMeshTest, ATwoBoneBarBentAQuarterPutsItsVerticesWhereTheWeightsSay)
{
    hv::SkeletalMeshComponent Component;
    std::string Error;
    ASSERT_TRUE(Component.SetSkeletalMesh(BuiltBar(), Error)) << Error;
    ASSERT_TRUE(Component.SetBoneSpaceTransform(1, BentTip()));
    Component.RefreshBoneTransforms();

    const hv::ProceduralMeshSection Posed = hv::SkinSection(Component.GetSkinPalette(), Component.GetSkeletalMesh()->GetSections()[0]);
    ExpectNear(Posed.Vertices[0], {0, 0, 0}, "root vertex");
    ExpectNear(Posed.Vertices[1], {7.5, -2.5, 0}, "shared vertex");
    ExpectNear(Posed.Vertices[2], {10, 0, 0}, "joint vertex");
    ExpectNear(Posed.Vertices[3], {10, 10, 0}, "tip vertex");
    ExpectNear(Posed.Normals[0], {0, 1, 0}, "root normal");
    ExpectNear(Posed.Normals[1], {-Quarter, Quarter, 0}, "shared normal");
    ExpectNear(Posed.Normals[3], {-1, 0, 0}, "tip normal");
    ExpectNear(Component.GetBoneComponentTransform(1).TransformPosition({10, 0, 0}), {10, 10, 0}, "the bone's own frame");
}

// A parent bone moved carries its child: the child's component transform
// composes the two, and the palette moves the reference pose along.
TEST(SkeletalMeshTest, AMovedRootCarriesItsChildrenAndTheirVertices)
{
    hv::SkeletalMeshComponent Component;
    std::string Error;
    ASSERT_TRUE(Component.SetSkeletalMesh(BuiltBar(), Error)) << Error;
    hv::Transform Lifted;
    Lifted.Location = {0, 0, 7};
    Lifted.Rotation = {0.0, 0.0, Quarter, Quarter};
    Component.SetBoneSpaceTransform(0, Lifted);
    Component.RefreshBoneTransforms();
    ExpectNear(Component.GetBoneComponentTransform(1).Location, {0, 10, 7}, "the child joint");
    const hv::ProceduralMeshSection Posed = hv::SkinSection(Component.GetSkinPalette(), Component.GetSkeletalMesh()->GetSections()[0]);
    ExpectNear(Posed.Vertices[3], {0, 20, 7}, "the far vertex");
}

// The same bend handed over whole in component space (the root lifted 7
// and turned a quarter, the tip 10 along the turned bar, turned a second
// quarter): the vertices go where the weights say, worked by hand, and
// the bone-space transforms read back are the parent-relative ones, the
// tip's being the bend of the first test. A wrong bone count changes nothing.
TEST(SkeletalMeshTest, APoseHandedOverInComponentSpaceSkinsAndReadsBackInBoneSpace)
{
    hv::SkeletalMeshComponent Component;
    std::string Error;
    ASSERT_TRUE(Component.SetSkeletalMesh(BuiltBar(), Error)) << Error;
    hv::Transform Root;
    Root.Location = {0, 0, 7};
    Root.Rotation = {0.0, 0.0, Quarter, Quarter};
    hv::Transform Tip;
    Tip.Location = {0, 10, 7};
    Tip.Rotation = {0.0, 0.0, 1.0, 0.0};
    const uint64_t Revision = Component.GetPoseRevision();
    ASSERT_TRUE(Component.SetComponentSpaceTransforms(std::vector<hv::Transform>{Root, Tip}));
    EXPECT_GT(Component.GetPoseRevision(), Revision);

    const hv::ProceduralMeshSection Posed = hv::SkinSection(Component.GetSkinPalette(), Component.GetSkeletalMesh()->GetSections()[0]);
    ExpectNear(Posed.Vertices[0], {0, 0, 7}, "root vertex");
    // Half (0, 5, 7) from the root, half (5, 10, 7) from the tip.
    ExpectNear(Posed.Vertices[1], {2.5, 7.5, 7}, "shared vertex");
    ExpectNear(Posed.Vertices[2], {0, 10, 7}, "joint vertex");
    ExpectNear(Posed.Vertices[3], {-10, 10, 7}, "tip vertex");
    ExpectNear(Posed.Normals[3], {0, -1, 0}, "tip normal");

    const hv::Transform Local = Component.GetBoneSpaceTransforms()[1];
    ExpectNear(Local.Location, BentTip().Location, "tip joint relative to the root");
    ExpectNear(Local.Rotation.Rotate({1, 0, 0}), {0, 1, 0}, "tip turn relative to the root");
    // A bone set afterwards in bone space starts from the pose handed over.
    Component.SetBoneSpaceTransform(1, hv::Transform{});
    Component.RefreshBoneTransforms();
    ExpectNear(Component.GetBoneComponentTransform(0).Location, {0, 0, 7}, "root kept");
    ExpectNear(Component.GetBoneComponentTransform(1).Location, {0, 0, 7}, "tip on the root");

    EXPECT_FALSE(Component.SetComponentSpaceTransforms(std::vector<hv::Transform>{Root}));
    ExpectNear(Component.GetBoneComponentTransform(1).Location, {0, 0, 7}, "nothing changed");
}

// The reference pose itself is the identity palette, whatever the bones'
// reference transforms are (scaled, turned, far from the origin).
TEST(SkeletalMeshTest, TheReferencePoseLeavesEveryVertexWhereItIs)
{
    std::vector<hv::SkeletonBone> Bones = BarBones();
    Bones[0].LocalReference = hv::Transform({3, -4, 5}, {10, 20, 30}, {2, 2, 2});
    auto Mesh = hv::NewSharedObject<hv::SkeletalMesh>(nullptr, "Bar");
    std::string Error;
    ASSERT_TRUE(Mesh->Build(Bones, {BarSection()}, {}, Error)) << Error;
    hv::SkeletalMeshComponent Component;
    ASSERT_TRUE(Component.SetSkeletalMesh(Mesh, Error)) << Error;
    const hv::ProceduralMeshSection Posed = hv::SkinSection(Component.GetSkinPalette(), Mesh->GetSections()[0]);
    for (size_t Vertex = 0; Vertex < Posed.Vertices.size(); ++Vertex)
        ExpectNear(Posed.Vertices[Vertex], BarSection().Surface.Vertices[Vertex], "vertex " + std::to_string(Vertex));
}

// What would crash the shader or garble the mesh is refused with a
// sentence naming the fault, and a mesh that was built keeps what it had.
TEST(SkeletalMeshTest, BrokenSkeletonsAndWeightsAreRefusedWithASentence)
{
    struct FCase
    {
        const char* What;
        void (*Break)(std::vector<hv::SkeletonBone>&, hv::SkeletalMeshSection&);
        const char* Sentence;
    };
    const FCase Cases[] = {
        {"a cycle", [](auto& Bones, auto&) { Bones[0].Parent = 1; }, "make a cycle"},
        {"a bone its own parent", [](auto& Bones, auto&) { Bones[1].Parent = 1; }, "make a cycle"},
        {"a parent out of range", [](auto& Bones, auto&) { Bones[1].Parent = 2; }, "names parent 2, but the skeleton has 2 bones"},
        {"an influence out of range", [](auto&, auto& Section) { Section.Influences[3].Bones[0] = 2; }, "to bone 2, but the skeleton has 2 bones"},
        {"a negative influence", [](auto&, auto& Section) { Section.Influences[3].Bones[0] = -1; }, "to bone -1"},
        {"weights below one", [](auto&, auto& Section) { Section.Influences[1].Weights = {0.5f, 0.25f, 0, 0}; }, "sum to 0.75"},
        {"weights above one", [](auto&, auto& Section) { Section.Influences[1].Weights = {1.0f, 1.0f, 0, 0}; }, "sum to 2"},
        {"a negative weight", [](auto&, auto& Section) { Section.Influences[1].Weights = {1.5f, -0.5f, 0, 0}; }, "negative or not a number"},
        {"a weight not a number", [](auto&, auto& Section) { Section.Influences[1].Weights[1] = std::nanf(""); }, "negative or not a number"},
        {"influences missing", [](auto&, auto& Section) { Section.Influences.pop_back(); }, "3 bone influences for 4 vertices"},
        {"an index past the vertices", [](auto&, auto& Section) { Section.Surface.Triangles[5] = 4; }, "points past its 4 vertices"},
        {"too many bones",
         [](auto& Bones, auto&) {
             while (Bones.size() < static_cast<size_t>(hv::SkinMaxBones) + 1)
                 Bones.push_back({"extra", 0, {}});
         },
         "129 bones; at most 128 can be drawn"},
        {"a reference not finite", [](auto& Bones, auto&) { Bones[1].LocalReference.Location.X = INFINITY; }, "not finite"},
    };
    for (const FCase& Case : Cases)
    {
        const std::shared_ptr<hv::SkeletalMesh> Mesh = BuiltBar();
        std::vector<hv::SkeletonBone> Bones = BarBones();
        hv::SkeletalMeshSection Section = BarSection();
        Case.Break(Bones, Section);
        std::string Error;
        EXPECT_FALSE(Mesh->Build(Bones, {Section}, {}, Error)) << Case.What;
        EXPECT_NE(Error.find(Case.Sentence), std::string::npos) << Case.What << ": " << Error;
        EXPECT_EQ(Error.back(), '.') << Case.What;
        EXPECT_EQ(Mesh->GetBoneCount(), 2) << Case.What;
        EXPECT_EQ(Mesh->GetSections()[0].Influences.size(), 4u) << Case.What;
    }
}

// Exactly the shader's limit is drawn; parents may come after their
// children in the list, and still pose first.
TEST(SkeletalMeshTest, ParentsListedAfterTheirChildrenStillPoseFirst)
{
    std::vector<hv::SkeletonBone> Bones(static_cast<size_t>(hv::SkinMaxBones));
    // A chain from the last bone to the first: bone i's parent is i + 1.
    for (size_t Index = 0; Index < Bones.size(); ++Index)
    {
        Bones[Index].Parent = Index + 1 < Bones.size() ? static_cast<int32_t>(Index + 1) : -1;
        Bones[Index].LocalReference.Location = {1.0, 0.0, 0.0};
    }
    hv::SkeletalMeshSection Section;
    Section.Surface.Vertices = {{static_cast<double>(hv::SkinMaxBones), 0, 0}};
    Section.Influences = {Rigid(0)};
    auto Mesh = hv::NewSharedObject<hv::SkeletalMesh>(nullptr, "Chain");
    std::string Error;
    ASSERT_TRUE(Mesh->Build(Bones, {Section}, {}, Error)) << Error;
    ExpectNear(Mesh->GetReferenceComponentSpace()[0].Location, {128, 0, 0}, "the chain's end");
    hv::SkeletalMeshComponent Component;
    ASSERT_TRUE(Component.SetSkeletalMesh(Mesh, Error)) << Error;
    // Turning the chain's root a quarter about z swings its far end to +y.
    hv::Transform Turned = Bones.back().LocalReference;
    Turned.Rotation = {0.0, 0.0, Quarter, Quarter};
    Component.SetBoneSpaceTransform(hv::SkinMaxBones - 1, Turned);
    Component.RefreshBoneTransforms();
    ExpectNear(Component.GetBoneComponentTransform(0).Location, {1, 127, 0}, "the chain's end turned");
}

// A socket rides its bone; the bounds hold every posed vertex, grown by
// the bounds scale about their middle.
TEST(SkeletalMeshTest, SocketsFollowTheirBoneAndBoundsHoldThePosedMesh)
{
    hv::MeshSocket Grip{"Grip", "tip", {}};
    Grip.Relative.Location = {4, 0, 0};
    hv::SkeletalMeshComponent Component;
    std::string Error;
    ASSERT_TRUE(Component.SetSkeletalMesh(BuiltBar({Grip}), Error)) << Error;
    Component.SetBoneSpaceTransform(1, BentTip());
    Component.RefreshBoneTransforms();
    EXPECT_TRUE(Component.DoesSocketExist("Grip"));
    EXPECT_TRUE(Component.DoesSocketExist("tip"));
    EXPECT_FALSE(Component.DoesSocketExist("Hand"));
    ExpectNear(Component.GetSocketTransform("Grip").Location, {10, 4, 0}, "socket");
    ExpectNear(Component.GetSocketTransform("tip").Location, {10, 0, 0}, "a bone's name as a socket");

    hv::Vector3 Low, High;
    Component.GetLocalBounds(Low, High);
    const hv::ProceduralMeshSection Posed = hv::SkinSection(Component.GetSkinPalette(), Component.GetSkeletalMesh()->GetSections()[0]);
    for (const hv::Vector3& Vertex : Posed.Vertices)
    {
        EXPECT_TRUE(Vertex.X >= Low.X && Vertex.Y >= Low.Y && Vertex.Z >= Low.Z) << Vertex.X << " " << Vertex.Y;
        EXPECT_TRUE(Vertex.X <= High.X && Vertex.Y <= High.Y && Vertex.Z <= High.Z) << Vertex.X << " " << Vertex.Y;
    }
    // The tip bone reaches 10 from its joint, so the bent box runs to y = 10.
    EXPECT_NEAR(High.Y, 10.0, 1e-9);
    Component.BoundsScale = 2.0f;
    hv::Vector3 GrownLow, GrownHigh;
    Component.GetLocalBounds(GrownLow, GrownHigh);
    EXPECT_NEAR(GrownHigh.Y - GrownLow.Y, 2.0 * (High.Y - Low.Y), 1e-9);
}

TEST(SkeletalMeshTest, HiddenMaterialSectionsAndBonesOutOfRange)
{
    hv::SkeletalMeshComponent Component;
    std::string Error;
    ASSERT_TRUE(Component.SetSkeletalMesh(BuiltBar(), Error)) << Error;
    EXPECT_TRUE(Component.IsMaterialSectionShown(0));
    Component.ShowMaterialSection(0, false);
    EXPECT_FALSE(Component.IsMaterialSectionShown(0));
    EXPECT_FALSE(Component.IsMaterialSectionShown(1));
    EXPECT_FALSE(Component.SetBoneSpaceTransform(2, {}));
    EXPECT_FALSE(Component.SetBoneSpaceTransform(-1, {}));
    EXPECT_EQ(Component.GetBoneIndex("tip"), 1);
    EXPECT_EQ(Component.GetBoneIndex("Tip"), -1);
    EXPECT_EQ(Component.GetSkeletalMesh()->FindMaterialSlot("Body"), 0);
    EXPECT_EQ(Component.GetSkeletalMesh()->FindMaterialSlot("Lines"), -1);
}

// A skeletal mesh in the content folder is read from its JSON file; a
// file that breaks the rules is refused once, with its sentence, and a
// component does not take it.
TEST(SkeletalMeshTest, ContentFilesLoadThroughTheSameChecks)
{
    FZvkTestFolder Project;
    std::string Error;
    ASSERT_TRUE(hv::ClassRegistry::Get().ProcessRecords(Error)) << Error;
    hv::FZvkCommandLine::SetArguments({"-ZvkProjectDir=" + Project.Path});
    hv::AssetRegistry::Get().Reset();
    const std::string Bones = R"("bones": [{"name": "root"}, {"name": "tip", "parent": 0, "location": [10, 0, 0]}])";
    ZvkTestWriteFile(Project / "Content/Characters/SK_Bar.json",
                     "{" + Bones + R"(, "sections": [{"slot": "Body", "positions": [0, 0, 0, 20, 0, 0, 20, 0, 1],
                     "indices": [0, 1, 2], "bones": [0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0],
                     "weights": [1, 0, 0, 0, 1, 0, 0, 0, 0.5, 0.5, 0, 0]}], "sockets": [{"name": "Grip", "bone": "tip"}]})");
    ZvkTestWriteFile(Project / "Content/Characters/SK_Heavy.json",
                     "{" + Bones + R"(, "sections": [{"positions": [0, 0, 0], "bones": [0, 0, 0, 0], "weights": [0.5, 0, 0, 0]}]})");
    ZvkTestWriteFile(Project / "Content/Characters/SK_Garbled.json", "{\"bones\": [");

    const auto Good = hv::LoadAsset<hv::SkeletalMesh>("/Game/Characters/SK_Bar.SK_Bar");
    ASSERT_TRUE(Good);
    hv::SkeletalMeshComponent Component;
    ASSERT_TRUE(Component.SetSkeletalMesh(Good, Error)) << Error;
    EXPECT_EQ(Good->GetBoneCount(), 2);
    EXPECT_EQ(Good->GetTriangleCount(), 1);
    Component.SetBoneSpaceTransform(1, BentTip());
    Component.RefreshBoneTransforms();
    ExpectNear(hv::SkinSection(Component.GetSkinPalette(), Good->GetSections()[0]).Vertices[1], {10, 10, 0}, "file vertex");
    ExpectNear(Component.GetSocketTransform("Grip").Location, {10, 0, 0}, "file socket");

    const struct
    {
        const char* Path;
        const char* Sentence;
    } Bad[] = {{"/Game/Characters/SK_Heavy.SK_Heavy", "sum to 0.5"}, {"/Game/Characters/SK_Garbled.SK_Garbled", "is not valid JSON"}};
    for (const auto& Case : Bad)
    {
        const auto Mesh = hv::LoadAsset<hv::SkeletalMesh>(Case.Path);
        ASSERT_TRUE(Mesh) << Case.Path;
        hv::SkeletalMeshComponent Refusing;
        std::string Why;
        EXPECT_FALSE(Refusing.SetSkeletalMesh(Mesh, Why)) << Case.Path;
        EXPECT_NE(Why.find(Case.Sentence), std::string::npos) << Why;
        EXPECT_NE(Why.find(Case.Path), std::string::npos) << Why;
        EXPECT_FALSE(Refusing.GetSkeletalMesh());
    }
    hv::AssetRegistry::Get().Reset();
    hv::FZvkCommandLine::SetArguments({});
}
