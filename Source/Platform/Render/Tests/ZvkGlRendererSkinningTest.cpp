#include "Platform/Public/World/ZvkAnimation.h"
#include "ZvkRenderTestScene.h"

namespace
{
constexpr double Quarter = 0.7071067811865476;
constexpr double Ahead = 50.0;
constexpr int32_t Centre = RenderTest::Size / 2;

// A bar across the view, Distance ahead (50 unless told), from y = -20 to 20 and z = -5 to 5,
// facing the camera: the root bone at y = -20, the second at y = 0.
// Rows of vertices at y = -20 and -10 follow the root, y = 0 both by
// half, y = 10 and 20 the second bone.
std::shared_ptr<hv::SkeletalMesh> BarAcrossTheView(std::string& OutError, double Distance = Ahead)
{
    hv::SkeletonBone Root{"root", -1, {}};
    Root.LocalReference.Location = {Distance, -20.0, 0.0};
    hv::SkeletonBone Tip{"tip", 0, {}};
    Tip.LocalReference.Location = {0.0, 20.0, 0.0};
    hv::SkeletalMeshSection Section;
    for (int32_t Row = 0; Row < 5; ++Row)
    {
        const double Y = -20.0 + 10.0 * Row;
        hv::SkinInfluence Influence;
        Influence.Bones = {Row < 2 ? 0 : 1, Row == 2 ? 1 : 0, 0, 0};
        Influence.Weights = {Row == 2 ? 0.5f : 1.0f, Row == 2 ? 0.5f : 0.0f, 0.0f, 0.0f};
        for (double Z : {-5.0, 5.0})
        {
            Section.Surface.Vertices.push_back({Distance, Y, Z});
            Section.Surface.Normals.push_back({-1.0, 0.0, 0.0});
            Section.Influences.push_back(Influence);
        }
        if (Row > 0)
        {
            const int32_t A = 2 * (Row - 1);
            Section.Surface.Triangles.insert(Section.Surface.Triangles.end(), {A, A + 2, A + 3, A, A + 3, A + 1});
        }
    }
    auto Mesh = hv::NewSharedObject<hv::SkeletalMesh>(nullptr, "Bar");
    if (!Mesh->Build({Root, Tip}, {Section}, {}, OutError))
        return nullptr;
    return Mesh;
}

// The second bone turned a quarter about x (y towards z): the bar's right
// half stands up from its middle.
void BendUp(hv::SkeletalMeshComponent& Component)
{
    hv::Transform Bent = Component.GetBoneSpaceTransforms()[1];
    Bent.Rotation = {Quarter, 0.0, 0.0, Quarter};
    Component.SetBoneSpaceTransform(1, Bent);
    Component.RefreshBoneTransforms();
}

std::vector<bool> Covered(const std::vector<uint8_t>& Rgba)
{
    std::vector<bool> Mask(Rgba.size() / 4);
    for (size_t Pixel = 0; Pixel < Mask.size(); ++Pixel)
        Mask[Pixel] = Rgba[4 * Pixel + 2] > 128;
    return Mask;
}
}

class SkinningRenderTest : public RenderTest
{
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        if (IsSkipped())
            return;
        WriteMaterial("M_Blue", R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [0, 0, 1]}}})");
        std::string Error;
        const std::shared_ptr<hv::SkeletalMesh> Mesh = BarAcrossTheView(Error);
        ASSERT_TRUE(Mesh) << Error;
        Skinned = hv::NewObject<hv::SkeletalMeshComponent>(nullptr, "Skinned");
        ASSERT_TRUE(Skinned->SetSkeletalMesh(Mesh, Error)) << Error;
        Skinned->SetMaterial(0, Material("M_Blue"));
    }

    void TearDown() override
    {
        Skinned.reset();
        RenderTest::TearDown();
    }

    std::vector<uint8_t> DrawOnly(const hv::PrimitiveComponent& Component) { return DrawOnly({&Component}); }

    // The components in the order given.
    std::vector<uint8_t> DrawOnly(std::initializer_list<const hv::PrimitiveComponent*> Components)
    {
        Scene.Primitives.clear();
        for (const hv::PrimitiveComponent* Component : Components)
        {
            hv::ScenePrimitive Entry;
            Entry.WorldTransform = Component->GetComponentTransform();
            Entry.Component = Component;
            Scene.Primitives.push_back(Entry);
        }
        Renderer->BeginFrame(++Frame);
        Renderer->RenderScene(Family, Scene);
        Renderer->EndFrame();
        EXPECT_EQ(glGetError(), 0u);
        std::vector<uint8_t> Rgba;
        int32_t W = 0, H = 0;
        EXPECT_TRUE(Renderer->ReadPixels(Rgba, W, H));
        return Rgba;
    }

    static bool IsCovered(const std::vector<uint8_t>& Rgba, int32_t X, int32_t Y) { return Rgba[4 * (static_cast<size_t>(Y) * Size + X) + 2] > 128; }

    std::unique_ptr<hv::SkeletalMeshComponent> Skinned;
};

// Worked from the projection (90 degrees across 64 pixels: a point (50, y,
// z) lands on pixel (32 + 0.64 y, 32 - 0.64 z)): unbent, the bar covers
// (50, 15, 0) and not (50, 0, 15); bent up, the right half covers the
// second and no longer the first. The GPU draws what the weights say.
TEST_F(SkinningRenderTest, TheShaderBendsTheBarWhereTheBonesGo)
{
    const std::vector<uint8_t> Straight = DrawOnly(*Skinned);
    EXPECT_TRUE(IsCovered(Straight, 32 + 10, 32)) << "the right half, lying";
    EXPECT_FALSE(IsCovered(Straight, 32, 32 - 10)) << "above the middle";
    EXPECT_TRUE(IsCovered(Straight, 32 - 10, 32)) << "the left half";

    BendUp(*Skinned);
    const std::vector<uint8_t> Bent = DrawOnly(*Skinned);
    EXPECT_FALSE(IsCovered(Bent, 32 + 10, 32)) << "the right half has left";
    EXPECT_TRUE(IsCovered(Bent, 32, 32 - 10)) << "the right half stands up";
    EXPECT_TRUE(IsCovered(Bent, 32 - 10, 32)) << "the left half stays";
    SavePicture("skinned-bar-bent");
}

// The CPU reference skinning, drawn as a plain mesh, covers the same
// pixels as the shader's skinning, to within one pixel of an edge.
TEST_F(SkinningRenderTest, TheShaderAgreesWithTheReferenceSkinningWithinAPixel)
{
    hv::Transform Turned;
    Turned.Location = {0, 0, 4};
    Turned.Rotation = {0.0, 0.0, 0.0499791692706783, 0.9987502603949663};
    Skinned->SetBoneSpaceTransform(0, hv::Transform{{Ahead, -20.0, 0.0}, {0, 6, 0}});
    hv::Transform Bent = Skinned->GetBoneSpaceTransforms()[1];
    Bent.Rotation = {0.5, 0.0, 0.0, 0.8660254037844386};
    Skinned->SetBoneSpaceTransform(1, Bent);
    Skinned->RefreshBoneTransforms();
    Skinned->SetRelativeTransform(Turned);

    hv::ProceduralMeshComponent& Reference = AddQuad(0, 0, 0, 0, Material("M_Blue"));
    Reference.CreateMeshSection(0, hv::SkinSection(Skinned->GetSkinPalette(), Skinned->GetSkeletalMesh()->GetSections()[0]));
    Reference.SetRelativeTransform(Turned);

    const std::vector<bool> Gpu = Covered(DrawOnly(*Skinned));
    const std::vector<bool> Cpu = Covered(DrawOnly(Reference));
    int32_t CoveredPixels = 0;
    for (int32_t Y = 0; Y < Size; ++Y)
        for (int32_t X = 0; X < Size; ++X)
        {
            const size_t At = static_cast<size_t>(Y) * Size + X;
            CoveredPixels += Cpu[At];
            if (Gpu[At] == Cpu[At])
                continue;
            bool bNeighbourAgrees = false;
            for (int32_t DY = -1; DY <= 1; ++DY)
                for (int32_t DX = -1; DX <= 1; ++DX)
                {
                    const int32_t NX = X + DX, NY = Y + DY;
                    if (NX >= 0 && NY >= 0 && NX < Size && NY < Size && Cpu[static_cast<size_t>(NY) * Size + NX] == Gpu[At])
                        bNeighbourAgrees = true;
                }
            EXPECT_TRUE(bNeighbourAgrees) << "pixel " << X << ", " << Y << " differs by more than a pixel";
        }
    EXPECT_GT(CoveredPixels, 100);
}

// A material section hidden on the component is not drawn.
TEST_F(SkinningRenderTest, AHiddenSectionIsNotDrawn)
{
    Skinned->ShowMaterialSection(0, false);
    const std::vector<uint8_t> Hidden = DrawOnly(*Skinned);
    EXPECT_FALSE(IsCovered(Hidden, 32 - 10, 32));
    Skinned->ShowMaterialSection(0, true);
    EXPECT_TRUE(IsCovered(DrawOnly(*Skinned), 32 - 10, 32));
}

// Two translucent bars, both components at the camera, their bones putting
// one 50 ahead (red) and one 80 ahead (blue), both half opaque, over black.
// Back to front the blue goes first and the red over it: red 0.5, blue
// 0.5 x 0.5 = 0.25, whatever order the scene lists them in (the other
// order would give red 0.25, blue 0.5).
TEST_F(SkinningRenderTest, TranslucentSkinnedSectionsBlendBackToFrontWhereTheirBonesPutThem)
{
    WriteMaterial("M_Black", R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [0, 0, 0, 1]}}})");
    WriteMaterial("M_HalfRed", R"({"Family": "Unlit", "Blend": "Translucent", "Inputs": {"Color": {"Default": [1, 0, 0, 0.5]}}})");
    WriteMaterial("M_HalfBlue", R"({"Family": "Unlit", "Blend": "Translucent", "Inputs": {"Color": {"Default": [0, 0, 1, 0.5]}}})");
    std::string Error;
    const std::shared_ptr<hv::SkeletalMesh> FarBar = BarAcrossTheView(Error, 80.0);
    ASSERT_TRUE(FarBar) << Error;
    hv::SkeletalMeshComponent Far;
    ASSERT_TRUE(Far.SetSkeletalMesh(FarBar, Error)) << Error;
    Far.SetMaterial(0, Material("M_HalfBlue"));
    Skinned->SetMaterial(0, Material("M_HalfRed"));
    const hv::ProceduralMeshComponent& Backdrop = AddQuad(200, 0, 0, 100, Material("M_Black"));

    for (const bool bNearFirst : {true, false})
    {
        const hv::PrimitiveComponent* Near = Skinned.get();
        const std::vector<uint8_t> Rgba = bNearFirst ? DrawOnly({&Backdrop, Near, &Far}) : DrawOnly({&Backdrop, &Far, Near});
        const size_t At = 4 * (static_cast<size_t>(Centre) * Size + Centre);
        ExpectColor({Rgba[At], Rgba[At + 1], Rgba[At + 2], Rgba[At + 3]}, Encoded(0.5f, 1.0f), 0, Encoded(0.25f, 1.0f),
                    bNearFirst ? "near listed first" : "far listed first");
        if (bNearFirst)
            SavePicture("skinned-translucent-order");
    }
}
