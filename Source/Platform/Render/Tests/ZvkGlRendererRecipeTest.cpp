#include "ZvkRenderTestScene.h"

#include <string>

namespace
{
constexpr int32_t Centre = RenderTest::Size / 2;

std::shared_ptr<hv::Texture2D> Pixels(int32_t Width, int32_t Height, const std::vector<std::array<uint8_t, 3>>& Colours)
{
    auto Texture = hv::Texture2D::CreateTransient(Width, Height);
    std::vector<uint8_t> Rgba;
    for (const auto& Colour : Colours)
        Rgba.insert(Rgba.end(), {Colour[0], Colour[1], Colour[2], 255});
    Texture->WritePixels(std::move(Rgba));
    Texture->bClampAddress = true;
    Texture->bSingleLevel = true;
    return Texture;
}

std::shared_ptr<hv::Texture2D> One(uint8_t R, uint8_t G, uint8_t B)
{
    return Pixels(1, 1, {{R, G, B}});
}
}

// A wall facing the eye draws two stages: a base of grey 0.25, then a
// lightmap stage of white filtering it (destination colour, zero). Each
// case adds a part of the lighting recipe, worked by hand at the middle of
// the picture, where the view meets the wall straight on (the view, the
// wall's normal and the deluxe direction all along -x).
TEST_F(RenderTest, TheLightingRecipeAddsItsImages)
{
    WriteMaterial("M_Recipe", R"({"Family": "StageStack", "Inputs": {"Stages": {"Parameter": "Layer"}, "Recipe": {"Parameter": "Xonotic"}}})");
    // The deluxe texel: 0.5 + 0.5 x (-1, 0, 0).
    const auto TowardsTheEye = One(0, 128, 128);
    // Cube faces +x, +y, -x, -y, +z, -z, and two unused.
    const auto Cube = Pixels(4, 2, {{10, 20, 30}, {0, 0, 0}, {40, 200, 80}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    // Tilted 0.6 along s, out of the surface 0.8: (0.6, 0, 0.8) as bytes.
    const auto Tilted = One(204, 128, 230);
    struct Case
    {
        const char* What;
        hv::LinearColor Stages;
        hv::LinearColor Gloss;
        hv::LinearColor Reflection;
        float Fullbright;
        std::array<std::shared_ptr<hv::Texture2D>, 6> Images;
        int Red, Green, Blue;
    } Cases[] = {
        {"no recipe part in use", {0, 1, 0, 0}, {1, 1, 0, 0}, {0, 0, 0, 0}, 0.0f, {}, 64, 64, 64},
        {"glow adds (0.5, 0, 0)", {0, 1, 0, 0}, {1, 1, 0, 1}, {0, 0, 0, 0}, 0.0f, {nullptr, nullptr, nullptr, One(128, 0, 0)}, 192, 64, 64},
        // The view reflected off the wall goes back along -x: the third face.
        {"the cube's -x face times the reflect map",
         {0, 1, 0, 0},
         {1, 1, 0, 0},
         {1, 1, 0, 0},
         0.0f,
         {nullptr, nullptr, nullptr, nullptr, One(128, 128, 128), Cube},
         64 + 20,
         64 + 100,
         64 + 40},
        // Light, view and normal agree: the half vector lies on the normal,
        // so 0.5 x white gloss x the white lightmap stage.
        {"gloss towards the eye", {0, 1, 0, 1}, {0.5f, 8, 1, 0}, {0, 0, 0, 0}, 0.0f, {nullptr, TowardsTheEye, One(255, 255, 255)}, 191, 191, 191},
        // The bent normal faces the light by 0.8 where the wall faces it by 1.
        {"a tilted normal darkens", {0, 1, 1, 1}, {1, 1, 0, 0}, {0, 0, 0, 0}, 0.0f, {Tilted, TowardsTheEye}, 51, 51, 51},
        {"full-bright ignores the light", {0, 1, 1, 1}, {1, 1, 0, 0}, {0, 0, 0, 0}, 1.0f, {Tilted, TowardsTheEye}, 64, 64, 64},
    };
    for (const Case& Each : Cases)
    {
        const auto Instance = hv::MaterialInstanceDynamic::Create(Material("M_Recipe"), nullptr);
        Instance->SetScalarParameterValue("LayerCount", 2.0f);
        Instance->SetVectorParameterValue("Layer0Color", {0.25f, 0.25f, 0.25f, 1.0f});
        Instance->SetVectorParameterValue("Layer1Blend", {4.0f, 0.0f, 0.0f, 0.0f});
        Instance->SetVectorParameterValue("XonoticStages", Each.Stages);
        Instance->SetVectorParameterValue("XonoticGloss", Each.Gloss);
        Instance->SetVectorParameterValue("XonoticReflection", Each.Reflection);
        Instance->SetScalarParameterValue("XonoticFullbright", Each.Fullbright);
        const char* const Roles[] = {"Normal", "Deluxe", "Gloss", "Glow", "Reflect", "Cube"};
        for (size_t Role = 0; Role < 6; ++Role)
            if (Each.Images[Role])
                Instance->SetTextureParameterValue(std::string("Xonotic") + Roles[Role] + "Texture", Each.Images[Role]);
        Meshes.clear();
        AddQuad(100, 0, 0, 50, Instance);
        DrawFrame();
        ExpectColor(PixelAt(Centre, Centre), Each.Red, Each.Green, Each.Blue, Each.What, 3);
    }
    SavePicture("recipe_last_case");
    EXPECT_TRUE(Renderer->GetProblems().empty());
}
