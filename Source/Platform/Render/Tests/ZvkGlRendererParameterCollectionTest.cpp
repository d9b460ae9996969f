/*
 * Draws a quad through a material input bound to a parameter collection and reads the middle pixel
 * back, then feeds input texts straight to the material parser. The drawing test runs the same
 * scene in three states that differ only in the world's values, so a change of colour can come
 * from nothing else. The parsing test writes no collection file, as it judges only the text of the
 * binding.
 */
#include "ZvkRenderTestScene.h"

#include "Platform/Scene/ZvkMaterialParameterCollection.h"

namespace
{
constexpr int32_t Centre = RenderTest::Size / 2;
const char* const LookPath = "/Game/Materials/MPC_Look.MPC_Look";
}

// An unlit quad whose colour is the collection's "Glow": the world's value
// when the scene carries one, else the file's default; an instance of the
// material cannot override it, as the value is the world's.
TEST_F(RenderTest, AnInputBoundToACollectionShowsTheWorldsValue)
{
    ZvkTestWriteFile(Project / "Content/Materials/MPC_Look.json", R"({"Vectors": {"Glow": [0, 0, 1, 1]}})");
    // The input's own white default differs from the collection's blue, so the picture tells which
    // of the two was used.
    WriteMaterial("M_Glow", R"({"Family": "Unlit", "Inputs": {"Color": {"Collection": "/Game/Materials/MPC_Look.MPC_Look", "Parameter": "Glow", "Default": [1, 1, 1, 1]}}})");
    std::shared_ptr<hv::MaterialInstanceDynamic> Instance = hv::MaterialInstanceDynamic::Create(Material("M_Glow"), nullptr);
    // Yellow under the same name "Glow": had the instance won, the pixel would show red and green.
    Instance->SetVectorParameterValue("Glow", {1.0f, 1.0f, 0.0f, 1.0f});
    AddQuad(100, 0, 0, 50, Instance);
    const std::shared_ptr<hv::MaterialParameterCollection> Look = hv::LoadAsset<hv::MaterialParameterCollection>(LookPath);
    ASSERT_TRUE(Look);
    hv::MaterialParameterCollectionInstance Values(Look);

    DrawFrame();
    ExpectColor(PixelAt(Centre, Centre), 0, 0, 255, "no world values: the collection's default");

    // The scene holds a pointer to Values, so the value set below reaches the next frame without
    // listing it again.
    Scene.ParameterCollections = {&Values};
    DrawFrame();
    ExpectColor(PixelAt(Centre, Centre), 0, 0, 255, "world values at their defaults");

    ASSERT_TRUE(Values.SetVectorParameterValue("Glow", {1.0f, 0.25f, 0.0f, 1.0f}));
    DrawFrame();
    // 0.25 x 255 = 63.75, hence 64.
    ExpectColor(PixelAt(Centre, Centre), 255, 64, 0, "the world's value");
}

TEST_F(RenderTest, ACollectionBindingNeedsAPathAndAParameter)
{
    struct FCase
    {
        const char* Input;
        bool bValid;
    } Cases[] = {
        {R"({"Collection": "/Game/Materials/MPC_Look.MPC_Look", "Parameter": "Glow"})", true},
        {R"({"Collection": "/Game/Materials/MPC_Look.MPC_Look"})", false},
        {R"({"Collection": "", "Parameter": "Glow"})", false},
        {R"({"Collection": 4, "Parameter": "Glow"})", false},
    };
    for (const FCase& Case : Cases)
    {
        hv::MaterialDefinition Read;
        std::string Error;
        const std::string Text = std::string(R"({"Family": "Unlit", "Inputs": {"Color": )") + Case.Input + "}}";
        EXPECT_EQ(hv::ParseMaterialDefinition(Text, Read, Error), Case.bValid) << Case.Input;
        if (Case.bValid)
            EXPECT_EQ(Read.ColorCollections[0], LookPath);
        else
            EXPECT_NE(Error.find("reads a collection only"), std::string::npos) << Error;
    }
    // A texture input refuses a collection even with both path and parameter given.
    hv::MaterialDefinition Read;
    std::string Error;
    EXPECT_FALSE(hv::ParseMaterialDefinition(R"({"Family": "Unlit", "Inputs": {"Texture": {"Collection": "/Game/M.M", "Parameter": "T"}}})", Read, Error));
}
