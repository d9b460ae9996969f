/*
 * Runs one table of shader names through the city surface parameters and reads back the colours
 * and scalars set on the material, so that each kind of surface is checked against its share of
 * the palette.
 */
#include "Game/Level/City/ZvkCitySurfaceParameters.h"

#include <gtest/gtest.h>

namespace
{
hv::LinearColor Times(const hv::LinearColor& C, float Factor)
{
    return {C.R * Factor, C.G * Factor, C.B * Factor, C.A * Factor};
}

// Floor, ramp and landing keep the palette's pattern and full detail;
// wall-like kinds get pattern 0, scale x 0.35, detail x 0.45, emission x
// 0.4 and a secondary colour of road x 0.3.
TEST(ZvkCitySurfaceParameters, EachKindTakesItsColourAndItsShareOfThePattern)
{
    // A copy, so the numbers can be overwritten without touching the palette that the lookup
    // points to.
    FZvkCityPalette Palette = *ZvkFindCityPalette("vector");
    // The four numbers in use all differ, so a mixed-up pair would show. Walls then expect a scale
    // of 1.5 x 0.35 = 0.525, a detail of 0.36 and an emission of 0.2.
    Palette.Numbers = {2.0f, 1.5f, 0.8f, 0.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const auto& C = Palette.Colors;
    struct FCase
    {
        const char* Shader;
        hv::LinearColor Base;
        bool bWallLike;
        float Facade;
    };
    // The mixed-case ramp shows that case doesn't matter, the landing's side that it counts as a
    // wall and not as a landing, and the last row what an unlisted name falls back to.
    const FCase Cases[] = {
        {"city/floor", Times(C[0], 1.0f), false, 0.0f},       {"CITY/Ramp", Times(C[2], 1.0f), false, 0.0f},
        {"city/landing", Times(C[3], 1.0f), false, 0.0f},     {"city/tower", Times(C[4], 1.0f), true, 1.0f},
        {"city/glass", Times(C[5], 1.0f), true, 0.65f},       {"city/landing_side", Times(C[1], 1.5f), true, 0.0f},
        {"city/anything", Times(C[1], 1.0f), true, 0.0f},
    };
    for (const FCase& Case : Cases)
    {
        // A fresh instance per case, so no parameter set for an earlier shader can satisfy a later
        // check.
        auto Material = hv::MaterialInstanceDynamic::Create(nullptr, nullptr);
        ZvkApplyCitySurfaceParameters(*Material, Case.Shader, Palette);
        hv::LinearColor Colour;
        float Value = 0.0f;
        ASSERT_TRUE(Material->GetVectorParameterValue("BaseColor", Colour)) << Case.Shader;
        EXPECT_EQ(Colour, Case.Base) << Case.Shader;
        ASSERT_TRUE(Material->GetVectorParameterValue("SecondaryColor", Colour));
        EXPECT_EQ(Colour, Case.bWallLike ? Times(C[0], 0.3f) : Times(C[7], 1.0f)) << Case.Shader;
        ASSERT_TRUE(Material->GetVectorParameterValue("AccentColor", Colour));
        EXPECT_EQ(Colour, Times(C[6], 1.0f)) << Case.Shader;
        const struct
        {
            const char* Name;
            float Expected;
        } Scalars[] = {{"PatternStyle", Case.bWallLike ? 0.0f : 2.0f},
                       {"TextureScale", Case.bWallLike ? 1.5f * 0.35f : 1.5f},
                       {"DetailStrength", Case.bWallLike ? 0.8f * 0.45f : 0.8f},
                       {"EmissionStrength", Case.bWallLike ? 0.5f * 0.4f : 0.5f},
                       {"FacadeAmount", Case.Facade}};
        for (const auto& Scalar : Scalars)
        {
            ASSERT_TRUE(Material->GetScalarParameterValue(Scalar.Name, Value)) << Scalar.Name;
            EXPECT_FLOAT_EQ(Value, Scalar.Expected) << Case.Shader << " " << Scalar.Name;
        }
    }
}
}
