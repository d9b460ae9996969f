#include "Game/Hud/Public/ZvkHudFonts.h"
#include "Game/Kit/Public/Tests/ZvkUiKitTestFaces.h"
#include "Game/Kit/Public/ZvkUiStyle.h"

#include <gtest/gtest.h>

#include <array>

// The HUD's own fonts are the interface's Xolonium family where the style
// set has one: Bold for the display, head and label fonts, Regular for the
// small and race fonts. Without the Xolonium faces the family is Chakra's;
// without either, the faces of their own.
TEST(ZvkHudFonts, TheStartUpSetTakesTheXoloniumFamily)
{
    const char* const XoloniumBold = "/Game/UI/FF_XoloniumBold.FF_XoloniumBold";
    const char* const XoloniumRegular = "/Game/UI/FF_XoloniumRegular.FF_XoloniumRegular";
    const char* const ChakraSemiBold = "/Game/UI/FF_ChakraSemiBold.FF_ChakraSemiBold";
    const char* const ChakraRegular = "/Game/UI/FF_ChakraRegular.FF_ChakraRegular";
    struct FCase
    {
        const char* What;
        FZvkChosenFaces Faces;
        std::array<const char*, 5> Paths;
    };
    const FCase Cases[] = {
        {"every face", FZvkChosenFaces::All(), {XoloniumBold, XoloniumBold, XoloniumBold, XoloniumRegular, XoloniumRegular}},
        {"no Xolonium", FZvkChosenFaces::All().Without({EZvkUiFace::XoloniumRegular, EZvkUiFace::XoloniumBold}),
         {ChakraSemiBold, ChakraSemiBold, ChakraSemiBold, ChakraRegular, ChakraRegular}},
        {"no family", FZvkChosenFaces::All().Without({EZvkUiFace::XoloniumRegular, EZvkUiFace::XoloniumBold, EZvkUiFace::ChakraSemiBold}),
         {"/Game/UI/FF_OrbitronBlack.FF_OrbitronBlack", "/Game/UI/FF_OrbitronBold.FF_OrbitronBold", ChakraSemiBold, ChakraRegular, ChakraRegular}},
    };
    for (FCase Case : Cases)
    {
        const FZvkUiStyle Style(Case.Faces, true);
        const FZvkHudFonts Fonts = FZvkHudFonts::MakeDefault(Style.Families().Xolonium);
        const std::array<const std::shared_ptr<hv::Font>*, 5> Made{&Fonts.DisplayFont, &Fonts.HeadFont, &Fonts.LabelFont, &Fonts.SmallFont, &Fonts.RaceFont};
        const std::array<float, 5> Sizes{40, 24, 16, 14, 40};
        for (size_t Index = 0; Index < Made.size(); ++Index)
        {
            ASSERT_TRUE(*Made[Index]) << Case.What << " font " << Index;
            EXPECT_EQ((*Made[Index])->GetPath(), Case.Paths[Index]) << Case.What << " font " << Index;
            EXPECT_FLOAT_EQ((*Made[Index])->Size, Sizes[Index]) << Case.What << " font " << Index;
        }
    }
}
