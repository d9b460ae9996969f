#include "ZvkRenderTestScene.h"

#include <string>

namespace
{
// Face k of the far box: 2 x 2 texels, red 30 + 40 k, green by the quarter
// (30 top left, 90 top right, 150 bottom left, 210 bottom right), blue 200.
constexpr std::array<int, 4> QuarterGreen{30, 90, 150, 210};

int FaceRed(size_t Face)
{
    return 30 + 40 * static_cast<int>(Face);
}

std::shared_ptr<hv::Texture2D> FaceTexture(size_t Face)
{
    auto Texture = hv::Texture2D::CreateTransient(2, 2);
    std::vector<uint8_t> Rgba;
    for (const int Green : QuarterGreen)
        Rgba.insert(Rgba.end(), {static_cast<uint8_t>(FaceRed(Face)), static_cast<uint8_t>(Green), 200, 255});
    Texture->WritePixels(std::move(Rgba));
    Texture->bClampAddress = true;
    Texture->bSingleLevel = true;
    return Texture;
}

class FarBoxTest : public RenderTest
{
protected:
    // A box around the eye, 100 to each side, drawn with the material.
    void AddBoxAroundTheEye(std::shared_ptr<hv::MaterialInterface> Used)
    {
        hv::ProceduralMeshSection Section;
        for (int Axis = 0; Axis < 3; ++Axis)
            for (const double Side : {-100.0, 100.0})
            {
                const int32_t First = static_cast<int32_t>(Section.Vertices.size());
                const double Square[4][2] = {{-100.0, -100.0}, {100.0, -100.0}, {100.0, 100.0}, {-100.0, 100.0}};
                for (const auto& [A, B] : Square)
                {
                    double Corner[3];
                    Corner[Axis] = Side;
                    Corner[(Axis + 1) % 3] = A;
                    Corner[(Axis + 2) % 3] = B;
                    Section.Vertices.push_back({Corner[0], Corner[1], Corner[2]});
                    Section.Normals.push_back({0, 0, 1});
                    Section.UV0.push_back({0, 0});
                }
                for (const int32_t Corner : {0, 1, 2, 0, 2, 3})
                    Section.Triangles.push_back(First + Corner);
            }
        Meshes.push_back(hv::NewObject<hv::ProceduralMeshComponent>(nullptr, "Box"));
        Meshes.back()->CreateMeshSection(0, std::move(Section));
        Meshes.back()->SetMaterial(0, std::move(Used));
    }
};
}

// The eye at the middle looks along each face of the far box in turn (the
// engine's y is Quake III's -y): the face fills the view, its top left
// quarter in the view's top left, whichever way the view is turned.
TEST_F(FarBoxTest, EachFaceShowsWhereTheViewLooks)
{
    WriteMaterial("M_FarBox", R"({"Family": "StageStack", "Inputs": {"Stages": {"Parameter": "Layer"}, "FarBox": {"Parameter": "FarBox"}}})");
    const auto Instance = hv::MaterialInstanceDynamic::Create(Material("M_FarBox"), nullptr);
    for (size_t Face = 0; Face < 6; ++Face)
        Instance->SetTextureParameterValue("FarBox" + std::to_string(Face), FaceTexture(Face));
    AddBoxAroundTheEye(Instance);
    struct Case
    {
        const char* What;
        hv::Rotator Look;
        size_t Face;
    } Cases[] = {
        {"forward, +x", {0, 0, 0}, 0},       {"engine -y, Quake's +y", {0, -90, 0}, 1}, {"back, -x", {0, 180, 0}, 2},
        {"engine +y, Quake's -y", {0, 90, 0}, 3}, {"up", {90, 0, 0}, 4},                {"down", {-90, 0, 0}, 5},
    };
    for (const Case& Each : Cases)
    {
        Family.Views[0].Rotation = Each.Look;
        DrawFrame();
        SavePicture(std::string("far_box_") + std::to_string(Each.Face));
        // Pixel 16 samples 0.258 across the face, a texel's 0.016 past the
        // centre of the first: the filter mixes in up to 3 of the next.
        const int Red = FaceRed(Each.Face);
        ExpectColor(PixelAt(16, 16), Red, QuarterGreen[0], 200, std::string(Each.What) + ", top left", 4);
        ExpectColor(PixelAt(47, 16), Red, QuarterGreen[1], 200, std::string(Each.What) + ", top right", 4);
        ExpectColor(PixelAt(16, 47), Red, QuarterGreen[2], 200, std::string(Each.What) + ", bottom left", 4);
        ExpectColor(PixelAt(47, 47), Red, QuarterGreen[3], 200, std::string(Each.What) + ", bottom right", 4);
    }
    EXPECT_TRUE(Renderer->GetProblems().empty());
}

// Stages blend over the far box as over what lies behind; a missing face
// leaves the box out, so an opaque draw takes black behind again.
TEST_F(FarBoxTest, StagesBlendOverTheBoxAndAMissingFaceLeavesItOut)
{
    WriteMaterial("M_FarBox", R"({"Family": "StageStack", "Inputs": {"Stages": {"Parameter": "Layer"}, "FarBox": {"Parameter": "FarBox"}}})");
    const auto Instance = hv::MaterialInstanceDynamic::Create(Material("M_FarBox"), nullptr);
    for (size_t Face = 0; Face < 6; ++Face)
        Instance->SetTextureParameterValue("FarBox" + std::to_string(Face), FaceTexture(Face));
    // One stage: white x (0.5, 0.5, 0.5, 0.5), blended by its alpha
    // (source alpha, one minus source alpha).
    Instance->SetScalarParameterValue("LayerCount", 1.0f);
    Instance->SetVectorParameterValue("Layer0Color", {0.5f, 0.5f, 0.5f, 0.5f});
    Instance->SetVectorParameterValue("Layer0Blend", {6.0f, 7.0f, 0.0f, 0.0f});
    AddBoxAroundTheEye(Instance);
    DrawFrame();
    // 0.25 + 0.5 x the face: red 30 / 255 gives 64 + 15, green 30 gives 79.
    ExpectColor(PixelAt(16, 16), 79, 79, 164, "half the stage over the forward face");
    Instance->SetTextureParameterValue("FarBox3", nullptr);
    DrawFrame();
    ExpectColor(PixelAt(16, 16), 64, 64, 64, "the stage alone, over black");
    EXPECT_TRUE(Renderer->GetProblems().empty());
}
