/*
 * Checks the list of font credits against a made-up cache folder and then against the machine's
 * own font cache. The first test pins the row order, the files and the texts, including the
 * sentence used when a licence is absent. The second checks that fetched licences are complete.
 * Both search for the words "not on this machine", so a change to that sentence has to be made in
 * both.
 */
#include "Game/Kit/Style/ZvkFontCredits.h"
#include "Platform/Canvas/ZvkFontFiles.h"
#include "ZvkTestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

TEST(FontCredits, TenFamiliesInOrderWithTheirPackagesLicences)
{
    FZvkTestFolder Cache;
    // Only Orbitron and DejaVu get a licence file here, which leaves ChakraPetch to show the
    // sentence for an absent one.
    ZvkTestWriteFile(Cache / "orbitron/LICENSE", "Copyright Orbitron\n\tSIL OPEN FONT LICENSE Version 1.1\n");
    ZvkTestWriteFile(Cache / "Copyright-dejavu", "Bitstream Vera and Arev\n");
    const std::vector<FZvkFontCredit> Credits = ZvkReadFontCredits(Cache.Path, Cache / "Copyright-dejavu");
    // The row numbers used below refer to this order: 0 is Orbitron, 2 DejaVu, 9 Xolonium. A
    // family inserted in the middle shifts them.
    const char* const Families[] = {"Orbitron", "ChakraPetch", "DejaVu", "Doto", "VT323", "Archivo Black", "HV Serif", "HV Sprint", "Zen Dots", "Xolonium"};
    ASSERT_EQ(Credits.size(), 10u);
    for (size_t Row = 0; Row < Credits.size(); ++Row)
        EXPECT_EQ(Credits[Row].Family, Families[Row]);
    EXPECT_EQ(Credits[0].LicenseText, "Copyright Orbitron\n\tSIL OPEN FONT LICENSE Version 1.1\n") << "tabs and line breaks kept";
    EXPECT_EQ(Credits[2].LicenseText, "Bitstream Vera and Arev\n");
    EXPECT_EQ(Credits[2].Files.size(), 6u);
    for (size_t Row : {0u, 1u, 3u, 4u, 5u, 6u, 8u})
    {
        EXPECT_TRUE(Credits[Row].Files.size() == 1 || Credits[Row].Files.size() == 2) << Families[Row];
        EXPECT_TRUE(Credits[Row].Credit.ends_with("SIL OFL 1.1") || Credits[Row].Credit.find("SIL OFL 1.1;") != std::string::npos) << Families[Row];
    }
    EXPECT_NE(Credits[1].LicenseText.find("not on this machine"), std::string::npos) << "no package fetched: a sentence says so";
    EXPECT_TRUE(Credits[9].Files.empty()) << "no package supplies Xolonium";

    const std::string About = ZvkFontCreditText(Credits[0]);
    EXPECT_EQ(About, Credits[0].Credit + "\norbitron-latin-700-normal.woff, orbitron-latin-900-normal.woff\n\n" + Credits[0].LicenseText);
}

TEST(FontCredits, FetchedPackagesCarryTheFullOpenFontLicence)
{
    const std::vector<FZvkFontCredit> Credits = ZvkReadFontCredits(hv::FontCacheDir(), "/usr/share/doc/fonts-dejavu-core/copyright");
    size_t Checked = 0;
    for (const FZvkFontCredit& Credit : Credits)
    {
        // DejaVu is passed over because its licence is a different one.
        if (Credit.Files.empty() || Credit.Family == "DejaVu" || Credit.LicenseText.find("not on this machine") != std::string::npos)
            continue;
        ++Checked;
        EXPECT_NE(Credit.LicenseText.find("SIL OPEN FONT LICENSE Version 1.1"), std::string::npos) << Credit.Family;
        // The bounds refuse a text cut down to its heading as well as one with much else appended.
        EXPECT_GE(Credit.LicenseText.size(), 4300u) << Credit.Family;
        EXPECT_LE(Credit.LicenseText.size(), 8800u) << Credit.Family;
    }
    // With nothing checked the loop would pass without proving anything, so the test reports a
    // skip.
    if (Checked == 0)
        GTEST_SKIP() << "no font package in " << hv::FontCacheDir() << " (scripts/setup fetches them)";
}
