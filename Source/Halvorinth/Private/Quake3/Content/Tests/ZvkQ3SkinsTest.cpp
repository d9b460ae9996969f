/*
 * Exercises the skin catalogue from JSON text to mounted files: parsing it, refusing it, picking
 * the skins named in the preferences, and laying their files over a stock archive. Skin and
 * SkinsText assemble the JSON, so a test can vary one field of an otherwise valid catalogue. The
 * parser and chooser tests work purely in memory. The mount test needs a temporary folder that
 * holds both a PK3 and a skins directory, because file sizes are checked against the catalogue
 * only when a skin is mounted.
 */
#include "Game/Quake3/Public/ZvkQ3Skins.h"

#include "Game/Profile/Public/ZvkPreferences.h"
#include "Game/Quake3/Content/Tests/ZvkContentTempFolder.h"
#include "Game/Quake3/Content/Tests/ZvkZipFixture.h"

#include <gtest/gtest.h>

namespace
{
// Skins is pasted between the brackets as it stands: the caller writes the commas between entries,
// and an empty string gives an empty list.
std::string SkinsText(const std::string& Skins, const std::string& Format = "halvorinth-q3-skins-1")
{
    return R"({"format": ")" + Format + R"(", "skins": [)" + Skins + "]}";
}

// Extra lands right after the name, so it has to begin with its own comma. The default size of 3
// matches the three bytes "new" that the mount test writes for this path.
std::string Skin(const std::string& Id, const std::string& Kind = "rocket", const std::string& Extra = "",
                 const std::string& Files = R"([{"path": "models/a.md3", "size": 3}])")
{
    return R"({"id": ")" + Id + R"(", "kind": ")" + Kind + R"(", "name": "Neon")" + Extra + R"(, "files": )" + Files + "}";
}
}

TEST(Q3Skins, ParsesACatalogueInFileOrder)
{
    std::vector<FZvkQ3Skin> Skins;
    std::string Error;
    // The upper-case kind and format must be accepted, so both are matched without regard to case.
    // The fractional size 12.75 is expected back as 12, and a size of 0 is allowed.
    ASSERT_TRUE(ZvkParseSkinsJson(SkinsText(Skin("rocket-neon", "ROCKET", R"(, "credit": "by someone")") + "," +
                                                Skin("ring", "marker", "", R"([{"path": "gfx/ring.tga", "size": 12.75}, {"path": "scripts/r.shader", "size": 0}])"),
                                            "HALVORINTH-Q3-SKINS-1"),
                                  Skins, Error))
        << Error;
    ASSERT_EQ(Skins.size(), 2u);
    EXPECT_EQ(Skins[0].Id, "rocket-neon");
    EXPECT_EQ(Skins[0].Kind, EZvkQ3SkinKind::Rocket);
    EXPECT_EQ(Skins[0].Credit, "by someone");
    EXPECT_EQ(Skins[1].Kind, EZvkQ3SkinKind::Marker);
    EXPECT_EQ(Skins[1].Files, (std::vector<std::string>{"gfx/ring.tga", "scripts/r.shader"}));
    EXPECT_EQ(Skins[1].FileSizes, (std::vector<int64_t>{12, 0}));

    // Skins still holds the two entries from above, so this passes only if a successful parse
    // replaces the old list instead of adding to it.
    ASSERT_TRUE(ZvkParseSkinsJson(SkinsText(""), Skins, Error));
    EXPECT_TRUE(Skins.empty());
    EXPECT_TRUE(Error.empty());
}

TEST(Q3Skins, RefusesTheWholeFileWithTheFirstBrokenRule)
{
    const std::string FortyOne(41, 'n');
    // The expected sentences are compared exactly, so rewording a message in the parser means
    // changing it here too. Length cases sit just past a limit: 41 characters for an id or a name,
    // 81 for a credit. In the last case the two entries differ in kind, which shows that an id
    // must be unique in the whole catalogue and not just within its kind.
    const std::pair<std::string, const char*> Cases[] = {
        {"[1, 2]", "skins.json is not JSON."},
        {"{\"format\": ", "skins.json is not JSON."},
        {SkinsText("", "halvorinth-q3-skins-2"), "skins.json has another format."},
        {R"({"format": "halvorinth-q3-skins-1"})", "skins.json lists no skins."},
        {R"({"format": "halvorinth-q3-skins-1", "skins": {}})", "skins.json lists no skins."},
        {SkinsText("7"), "A skin entry is not an object."},
        {SkinsText(Skin("Rocket-Neon")), "A skin has a bad id, name or credit."},
        {SkinsText(Skin("rocket_neon")), "A skin has a bad id, name or credit."},
        {SkinsText(Skin("")), "A skin has a bad id, name or credit."},
        {SkinsText(Skin(std::string(41, 'a'))), "A skin has a bad id, name or credit."},
        {SkinsText(R"({"id": "a", "kind": "rocket", "name": ")" + FortyOne + R"(", "files": [{"path": "a", "size": 1}]})"),
         "A skin has a bad id, name or credit."},
        {SkinsText(Skin("a", "rocket", R"(, "credit": ")" + std::string(81, 'c') + "\"")), "A skin has a bad id, name or credit."},
        {SkinsText(Skin("a", "railgun")), "A skin has an unknown kind."},
        {SkinsText(Skin("a", "rocket", "", "[]")), "A skin lists no files."},
        {SkinsText(Skin("a", "rocket", "", R"([{"path": "Models/a.md3", "size": 1}])")), "A skin file entry has no lower-case path or no size."},
        {SkinsText(Skin("a", "rocket", "", R"([{"path": "models/a.md3"}])")), "A skin file entry has no lower-case path or no size."},
        {SkinsText(Skin("a", "rocket", "", R"([{"path": "models/a.md3", "size": -1}])")), "A skin file entry has no lower-case path or no size."},
        {SkinsText(Skin("a", "rocket", "", R"([{"path": "", "size": 1}])")), "A skin file entry has no lower-case path or no size."},
        {SkinsText(Skin("rocket-neon") + "," + Skin("rocket-neon", "plasma")), "Two skins share an id."},
    };
    for (const auto& [Text, Sentence] : Cases)
    {
        // Fresh outputs for each case keep a message left by an earlier one from satisfying the
        // check.
        std::vector<FZvkQ3Skin> Skins;
        std::string Error;
        EXPECT_FALSE(ZvkParseSkinsJson(Text, Skins, Error)) << Text;
        EXPECT_EQ(Error, Sentence) << Text;
    }
    // Forty characters of a name count code points, not bytes.
    std::vector<FZvkQ3Skin> Skins;
    std::string Error;
    std::string Umlauts;
    // Each step adds one two-byte UTF-8 character, so the finished name is 80 bytes long but still
    // 40 characters.
    for (int Index = 0; Index < 40; ++Index)
        Umlauts += "\xc3\xbc";
    EXPECT_TRUE(ZvkParseSkinsJson(SkinsText(R"({"id": "a", "kind": "rocket", "name": ")" + Umlauts + R"(", "files": [{"path": "a", "size": 1}]})"),
                                  Skins, Error))
        << Error;
}

TEST(Q3Skins, ChoicesFindOnlySkinsOfTheirOwnKind)
{
    std::vector<FZvkQ3Skin> Catalog;
    std::string Error;
    ASSERT_TRUE(ZvkParseSkinsJson(SkinsText(Skin("neon", "plasma") + "," + Skin("gold", "machinegun") + "," + Skin("chrome", "gauntlet")),
                                  Catalog, Error));
    FZvkPreferences Preferences;
    // "neon" exists but is a plasma skin, so the rocket choice must yield nothing, and "missing"
    // matches no id at all. "GOLD" must still find "gold", since ids are looked up without regard
    // to case. That leaves two of the four choices.
    Preferences.q3RocketSkin = "neon";
    Preferences.q3MachinegunSkin = "GOLD";
    Preferences.q3GauntletSkin = "chrome";
    Preferences.q3BfgSkin = "missing";
    const std::vector<FZvkQ3Skin> Chosen = ZvkChosenSkins(Catalog, Preferences);
    ASSERT_EQ(Chosen.size(), 2u);
    // The catalogue lists gold before chrome, yet chrome comes first here: the result has the
    // gauntlet before the machinegun, like the slot numbers below, and does not follow catalogue
    // order.
    EXPECT_EQ(Chosen[0].Id, "chrome");
    EXPECT_EQ(Chosen[1].Id, "gold");
    // An empty id finds nothing, even though the catalogue does hold a plasma skin.
    EXPECT_EQ(ZvkFindSkin(Catalog, "", EZvkQ3SkinKind::Plasma), nullptr);
    EXPECT_EQ(ZvkListSkinsOfKind(Catalog, EZvkQ3SkinKind::Plasma).size(), 1u);

    // Six kinds map to the slots 0 to 5, while Marker gets -1, which callers must not use as an
    // index.
    const std::pair<EZvkQ3SkinKind, int32_t> Slots[] = {{EZvkQ3SkinKind::Gauntlet, 0}, {EZvkQ3SkinKind::Machinegun, 1}, {EZvkQ3SkinKind::Rocket, 2},
                                                        {EZvkQ3SkinKind::Plasma, 3},   {EZvkQ3SkinKind::Grenade, 4},    {EZvkQ3SkinKind::Bfg, 5},
                                                        {EZvkQ3SkinKind::Marker, -1}};
    for (const auto& [Kind, Slot] : Slots)
        EXPECT_EQ(ZvkQ3SlotForSkinKind(Kind), Slot) << int(Kind);
}

TEST(Q3Skins, MountedSkinFilesOverrideStockMembersAndAResizedFileRefusesThePack)
{
    FContentTempFolder Folder;
    BuildZipFixture({{"models/a.md3", "stock", 0}}).Write(Folder.Sub("q3/baseq3/pak0.pk3"));
    // Both entries promise a size of 3. The file of "neon" has three bytes, but that of "grown"
    // has four ("four"), so only the second breaks its promise.
    Folder.Put("Q3Skins/skins.json", SkinsText(Skin("neon") + "," + Skin("grown", "plasma")));
    Folder.Put("Q3Skins/neon/models/a.md3", "new");
    Folder.Put("Q3Skins/grown/models/a.md3", "four");
    const std::vector<FZvkQ3Skin> Catalog = ZvkLoadSkinCatalogFrom(Folder.Sub("Q3Skins"));
    // The wrong size does not keep "grown" out of the catalogue; loading reads the list, and the
    // mismatch surfaces at the mount.
    ASSERT_EQ(Catalog.size(), 2u);

    FZvkPk3Archives Archives;
    std::string Error;
    ASSERT_TRUE(Archives.Mount(Folder.Sub("q3"), true, Error)) << Error;
    // The refused skin goes first and the good one follows into the same archives, so the test
    // also shows that a failed mount leaves them usable.
    EXPECT_FALSE(ZvkMountSkinFrom(Archives, Folder.Sub("Q3Skins"), Catalog[1], Error));
    EXPECT_EQ(Error, "A skin file is damaged (not the size it was built at).");
    ASSERT_TRUE(ZvkMountSkinFrom(Archives, Folder.Sub("Q3Skins"), Catalog[0], Error)) << Error;
    std::vector<uint8_t> Bytes;
    // The stock archive and the skin both hold this path. Reading "new" and not "stock" proves
    // that the skin mounted later wins.
    ASSERT_TRUE(Archives.ReadMember("models/a.md3", Bytes, Error)) << Error;
    EXPECT_EQ(std::string(Bytes.begin(), Bytes.end()), "new");

    // The catalogue loader has no error output: broken JSON and an absent folder both come back as
    // an empty list.
    Folder.Put("Q3Skins/skins.json", "{broken");
    EXPECT_TRUE(ZvkLoadSkinCatalogFrom(Folder.Sub("Q3Skins")).empty());
    EXPECT_TRUE(ZvkLoadSkinCatalogFrom(Folder.Sub("none")).empty());
}
