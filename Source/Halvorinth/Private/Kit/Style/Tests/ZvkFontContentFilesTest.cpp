/*
 * Follows each font asset path in the table to its content file, then to a font file, then to a
 * face opened by FreeType and one loaded by the game. A path marked as not supplied must stop at
 * the start, with no content file and no face. The fixture points the project directory at the
 * source tree while the test runs. Font files absent from the machine are collected and turn the
 * result into a skip, after the other faces have been checked.
 */
#include "Game/Kit/Public/Slots/ZvkUiFontFamilies.h"
#include "Platform/Canvas/ZvkFontFiles.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "ZvkGameTestPaths.h"

#include <filesystem>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

namespace
{
// Every face the interface and the HUD name, and whether a package supplies it.
const std::pair<const char*, bool> FacePaths[] = {
    {"/Game/UI/FF_DejaVuSansCondensed.FF_DejaVuSansCondensed", true},
    {"/Game/UI/FF_DejaVuSansCondensedBold.FF_DejaVuSansCondensedBold", true},
    {"/Game/UI/FF_DejaVuSans.FF_DejaVuSans", true},
    {"/Game/UI/FF_DejaVuSansBold.FF_DejaVuSansBold", true},
    {"/Game/UI/FF_DejaVuSansMono.FF_DejaVuSansMono", true},
    {"/Game/UI/FF_DejaVuSansMonoBold.FF_DejaVuSansMonoBold", true},
    {"/Game/UI/FF_ChakraRegular.FF_ChakraRegular", true},
    {"/Game/UI/FF_ChakraSemiBold.FF_ChakraSemiBold", true},
    {"/Game/UI/FF_OrbitronBold.FF_OrbitronBold", true},
    {"/Game/UI/FF_OrbitronBlack.FF_OrbitronBlack", true},
    {"/Game/UI/FF_DotoHVBold.FF_DotoHVBold", true},
    {"/Game/UI/FF_VT323.FF_VT323", true},
    {"/Game/UI/FF_ArchivoBlack.FF_ArchivoBlack", true},
    {"/Game/UI/FF_ZenDots.FF_ZenDots", true},
    {"/Game/UI/FF_HVSerif.FF_HVSerif", true},
    {"/Game/UI/FF_HVSprint.FF_HVSprint", false},
    {"/Game/UI/FF_XoloniumRegular.FF_XoloniumRegular", false},
    {"/Game/UI/FF_XoloniumBold.FF_XoloniumBold", false},
};

class FontContentFiles : public testing::Test
{
protected:
    void SetUp() override { hv::FZvkCommandLine::SetArguments({std::string("-ZvkProjectDir=") + ZVK_SOURCE_ROOT}); }
    // The arguments are static state, so they are cleared to keep this project directory from
    // reaching later tests.
    void TearDown() override { hv::FZvkCommandLine::SetArguments({}); }
};
}

TEST_F(FontContentFiles, EveryNamedFaceResolvesToAFontFileThatFreeTypeOpens)
{
    FT_Library Library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&Library), 0);
    std::vector<std::string> Absent;
    for (const auto& [Path, bSupplied] : FacePaths)
    {
        const std::string ContentFile = hv::AssetRegistry::ContentFileFor(Path);
        if (!bSupplied)
        {
            EXPECT_TRUE(ContentFile.empty()) << Path << " has no package, so its fallback applies";
            EXPECT_EQ(FZvkFontFaceFiles().LoadFace(Path), nullptr) << Path;
            continue;
        }
        ASSERT_FALSE(ContentFile.empty()) << Path;
        std::string File;
        std::string Error;
        ASSERT_TRUE(hv::ResolveFontFile(Path, File, Error)) << Error;
        // Only DejaVu Sans may resolve to the default file; for another face that would mean its
        // own file was not named. The string_view makes this a comparison of text, not of
        // pointers.
        if (std::string_view(Path) != "/Game/UI/FF_DejaVuSans.FF_DejaVuSans")
        {
            EXPECT_NE(File, hv::DefaultFontFile) << Path << " names its own file";
        }
        // The error_code overload does not throw, so a path that cannot be examined counts as
        // absent.
        std::error_code Missing;
        if (!std::filesystem::is_regular_file(File, Missing))
        {
            Absent.push_back(File);
            continue;
        }
        // WOFF included: Debian's FreeType reads it directly.
        FT_Face Opened = nullptr;
        EXPECT_EQ(FT_New_Face(Library, File.c_str(), 0, &Opened), 0) << File;
        // The check above does not end the test when it fails, so Opened may still be null here.
        if (Opened)
        {
            // FreeType gives glyph 0 for a character the face does not map.
            EXPECT_NE(FT_Get_Char_Index(Opened, 'A'), 0u) << File;
            FT_Done_Face(Opened);
        }
        const std::shared_ptr<const FZvkFontFace> Face = FZvkFontFaceFiles().LoadFace(Path);
        ASSERT_NE(Face, nullptr) << Path;
        EXPECT_EQ(Face->File, File);
    }
    // Must come before the skip, because GTEST_SKIP returns from the test. A failure recorded
    // earlier still counts as a failure.
    FT_Done_FreeType(Library);
    if (!Absent.empty())
        GTEST_SKIP() << Absent.size() << " font files are not on this machine, first " << Absent.front()
                     << " (scripts/setup fetches the npm families; DejaVu comes from fonts-dejavu-core and fonts-dejavu-extra)";
}
