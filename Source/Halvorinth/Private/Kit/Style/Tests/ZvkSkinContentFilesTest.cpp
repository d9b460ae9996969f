/*
 * Loads the interface's textures from the source tree through a real style set and checks that
 * they exist and have the sizes that drawing relies on. The fixture processes the class records,
 * sets the project directory, resets the asset registry and builds the style, in that order;
 * TearDown undoes the last three in reverse. Most lookups go through Skin, so the style set's own
 * name handling is tested along with the files.
 */
#include "Game/Kit/Public/Tests/ZvkUiKitTestFaces.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Style/ZvkUiStyleTables.h"
#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "ZvkGameTestPaths.h"

#include <gtest/gtest.h>
#include <optional>

namespace
{
class SkinContentFiles : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string Error;
        // A fatal failure in SetUp keeps the test body from running, so Skin does not reach into
        // an empty Style.
        ASSERT_TRUE(hv::ClassRegistry::Get().ProcessRecords(Error)) << Error;
        hv::FZvkCommandLine::SetArguments({std::string("-ZvkProjectDir=") + ZVK_SOURCE_ROOT});
        hv::AssetRegistry::Get().Reset();
        Style.emplace(Faces, true);
    }
    void TearDown() override
    {
        Style.reset();
        hv::AssetRegistry::Get().Reset();
        hv::FZvkCommandLine::SetArguments({});
    }
    // Through the style set, as the interface finds them.
    std::shared_ptr<hv::Texture2D> Skin(const std::string& Name) { return Style->SkinTexture(Name); }
    // Style is optional because it can be built only after SetUp has prepared the registries.
    // Faces is declared before it and so outlives it.
    FZvkChosenFaces Faces = FZvkChosenFaces::All();
    std::optional<FZvkUiStyle> Style;
};
}

TEST_F(SkinContentFiles, EveryPreloadedTextureShipsWithTheGame)
{
    // The names come from the style tables, so a texture added to the preload list is checked
    // without a change here.
    for (const char* Name : ZvkUiSkinPreloadList())
        EXPECT_NE(Skin(Name), nullptr) << Name;
}

TEST_F(SkinContentFiles, TexturesWhoseSizeTheInterfaceReliesOnHaveIt)
{
    // The small dials are drawn at their own width, the number in their
    // name; the shadows are nine-sliced 60 and 108 texels in from each side.
    const struct
    {
        const char* Name;
        int32_t Width;
        int32_t Height;
    } Exact[] = {{"T_Dial16_16", 16, 16}, {"T_Dial16_18", 18, 18}, {"T_Dial16_20", 20, 20}, {"T_Dial16_22", 22, 22}, {"T_Dial16_24", 24, 24},
                 {"T_Mod_rl_16", 16, 16}, {"T_Mod_hook_24", 24, 24}, {"T_Mod_fj_32", 32, 32}};
    for (const auto& Each : Exact)
    {
        const std::shared_ptr<hv::Texture2D> Texture = Skin(Each.Name);
        ASSERT_NE(Texture, nullptr) << Each.Name;
        EXPECT_EQ(Texture->SizeX, Each.Width) << Each.Name;
        EXPECT_EQ(Texture->SizeY, Each.Height) << Each.Name;
    }
    // A texture must be larger than both margins together, or no centre is left to stretch: a
    // margin of 60 needs at least 121 texels, one of 108 at least 217.
    for (const auto& [Name, Margin] : {std::pair{"T_Shadow_B20", 60}, std::pair{"T_Shadow_B36", 108}})
    {
        const std::shared_ptr<hv::Texture2D> Shadow = Skin(Name);
        ASSERT_NE(Shadow, nullptr) << Name;
        EXPECT_GT(Shadow->SizeX, 2 * Margin) << Name;
        EXPECT_GT(Shadow->SizeY, 2 * Margin) << Name;
    }
}

TEST_F(SkinContentFiles, NamedLampsModifiersAndIconsResolveWhateverTheCaseOfTheName)
{
    // T_Led_green and T_Led_Green are two spellings of one name, and both must resolve, even where
    // the file system tells letter case apart.
    const char* Names[] = {"T_Led_green", "T_Led_Green", "T_Led_off", "T_Led_cyan", "T_Led_red", "T_Mod_hs_16", "T_Mod_pg_16",
                           "T_Mod_gl_16", "T_Mod_hook_16", "T_Mod_none_32_Smooth", "T_Mod_rl_32_Smooth", "T_Px_person", "T_Px_chat",
                           "T_Px_sdb_board", "T_Px_quit", "T_Px_film", "T_Px_note", "T_Px_term", "T_Px_search", "T_Px_refresh",
                           "T_Px_help", "T_Px_flag", "T_Px_door0", "T_Px_door1", "T_Px_eye", "T_Px_map", "T_Px_globe",
                           "T_Px_gear", "T_Px_clock", "T_Px_bell", "T_Px_speaker", "T_Px_trophy"};
    for (const char* Name : Names)
        EXPECT_NE(Skin(Name), nullptr) << Name;
    // Loaded by its full asset path, not through the style set.
    EXPECT_NE(hv::LoadAsset<hv::Texture2D>("/Game/UI/HUD/T_MovementArrow.T_MovementArrow"), nullptr);
    // Shows that an unknown name gives null and no placeholder, which is what gives the non-null
    // checks above their meaning.
    EXPECT_EQ(Skin("T_Px_star"), nullptr) << "star is not a pixel icon";
}
