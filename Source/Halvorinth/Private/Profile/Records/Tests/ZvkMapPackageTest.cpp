/*
 * Checks how a map package is described, parsed and tied to its renderer sidecar, mostly by
 * patching one valid JSON text per table row. A descriptor is the short listing of a package and
 * can be turned into a course descriptor. The manifest is package.json itself, parsed with path,
 * size and duplicate rules, and the parsed manifest is then what a sidecar is checked against.
 * Refusals come with the message of the first failing step, so the tables fix the order of the
 * checks as well as the rules. Rows with two faults are there for that order.
 */
#include "Game/Profile/Public/ZvkMapPackage.h"
#include "ZvkOpenSslDigest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Any well-formed digest will do where only the form is checked.
const std::string DigestA(64, 'a');
// Differs from DigestA so that swapped digest fields show up. BaseDescription spells out both
// values again, and those copies must stay in step with these constants.
const std::string DigestB = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

// Each field is valid here, so a patch that breaks one value tests that rule alone. The size of
// 9000 leaves room above map_size plus manifest_size, 4000 + 1200 = 5200, and map_hash is above
// 2147483647, which a signed 32-bit field could not hold.
const char* const BaseDescription = R"({
    "id": "hv_crane_yard", "format": "halvorinth-map-package-1",
    "size": 9000, "files": 5, "manifest_size": 1200, "map_hash": 3735928559, "map_size": 4000,
    "sha256": "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef",
    "map_sha256": "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "title": "Crane Yard", "credit": "map by Wren", "description": "Climb the harbour cranes.",
    "license": "CC BY 4.0", "weapons": true, "gameplay": false, "patches": true, "map_weapons": true,
    "extra": "ignored"})";

// Follows JSON merge-patch rules: a null in the patch removes the key, nested objects are merged,
// and arrays are replaced whole. That is why rows with null test a missing key, and why a patch
// for "files" must give the complete list.
hv::FZvkJson Patched(const std::string& Base, const std::string& Patch)
{
    hv::FZvkJson Object = hv::FZvkJson::parse(Base);
    Object.merge_patch(hv::FZvkJson::parse(Patch));
    return Object;
}

// "@" in a literal stands for a well-formed digest, keeping the tables short.
std::string WithDigests(std::string Text)
{
    // The search includes the quotes, so an '@' inside a longer string is left alone. It goes on
    // from the place just replaced, which ends because the digest put there contains no "@".
    for (size_t At = Text.find("\"@\""); At != std::string::npos; At = Text.find("\"@\"", At))
        Text.replace(At, 3, "\"" + DigestA + "\"");
    return Text;
}

// Its files add up to 1000 + 500 + 250 + 120 + 30 = 1900 bytes.
const char* const BaseManifest = R"({
    "format": "halvorinth-map-package-1", "id": "hv_x",
    "title": "  Crane\tYard  ", "credit": "", "description": "Climb the\ncranes.", "license": "CC BY 4.0",
    "weapons": true, "gameplay": false, "patches": true,
    "map_hash": 3735928559, "map": "hv_x.map", "render": "hv_x.original.json",
    "render_format": "ZVK-Original-Render-v11", "comment": "ignored",
    "files": [
        {"path": "hv_x.map", "size": 1000, "sha256": "@"},
        {"path": "hv_x.original.json", "size": 500, "sha256": "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"},
        {"path": "hv_x.geo/vertices.bin", "size": 250, "sha256": "@"},
        {"path": "hv_x.geo/indices.bin", "size": 120.0, "sha256": "@"},
        {"path": "hv_x.tex/wall.png", "size": 30, "sha256": "@"}]})";

// Digests are filled in on both sides before the patch is applied. The result is the compact dump
// and not the literal above, so a test that needs the size of package.json must measure the
// returned string.
std::string ManifestText(const std::string& Patch)
{
    return Patched(WithDigests(BaseManifest), WithDigests(Patch)).dump();
}

FZvkPackageManifest ParsedBaseManifest()
{
    FZvkPackageManifest Manifest;
    std::string Error;
    // Uses EXPECT because a fatal assertion cannot leave a function that returns a value; on
    // failure the test goes on with the manifest as Parse left it.
    EXPECT_TRUE(FZvkPackageManifest::Parse(ManifestText("{}"), "hv_x", Manifest, Error)) << Error;
    return Manifest;
}

// A manifest with a filled field, to show that a failure empties it.
FZvkPackageManifest StaleManifest()
{
    FZvkPackageManifest Stale;
    Stale.Id = "hv_stale";
    Stale.Files.push_back({"hv_stale.map", 1, DigestA});
    Stale.TotalSize = 7;
    return Stale;
}

// Gives a patch that replaces the whole "files" array with these paths and sizes, all under the
// same digest.
std::string FileList(const std::vector<std::pair<std::string, int64_t>>& Files)
{
    hv::FZvkJson List = hv::FZvkJson::array();
    for (const auto& [Path, Size] : Files)
        List.push_back({{"path", Path}, {"size", Size}, {"sha256", DigestA}});
    return hv::FZvkJson{{"files", List}}.dump();
}
}

TEST(MapPackageDescriptor, ReadsEveryField)
{
    FZvkPackageDescriptor Package;
    ASSERT_TRUE(ZvkParsePackageDescriptor(hv::FZvkJson::parse(BaseDescription), Package));
    EXPECT_EQ(Package.Id, "hv_crane_yard");
    EXPECT_EQ(Package.Title, "Crane Yard");
    EXPECT_EQ(Package.Credit, "map by Wren");
    EXPECT_EQ(Package.Description, "Climb the harbour cranes.");
    EXPECT_EQ(Package.License, "CC BY 4.0");
    EXPECT_TRUE(Package.bWeapons);
    EXPECT_FALSE(Package.bGameplay);
    EXPECT_TRUE(Package.bPatches);
    EXPECT_TRUE(Package.bMapWeapons);
    EXPECT_EQ(Package.Size, 9000);
    EXPECT_EQ(Package.Files, 5);
    EXPECT_EQ(Package.ManifestSize, 1200);
    EXPECT_EQ(Package.MapHash, 3735928559u);
    EXPECT_EQ(Package.MapSize, 4000);
    EXPECT_EQ(Package.Sha256, DigestB);
    EXPECT_EQ(Package.MapSha256, DigestA);

    // The package's own size and digest, 9000 and DigestB, differ from its map's, 4000 and
    // DigestA, so a conversion that takes the wrong pair fails below.
    const FZvkCourseDescriptor Course = ZvkPackageToCourseDescriptor(Package);
    EXPECT_EQ(Course.Id, "hv_crane_yard");
    EXPECT_EQ(Course.Title, "Crane Yard");
    EXPECT_EQ(Course.Credit, "map by Wren");
    EXPECT_EQ(Course.Description, "Climb the harbour cranes.");
    EXPECT_TRUE(Course.bWeapons && Course.bPatches && Course.bMapWeapons);
    EXPECT_FALSE(Course.bGameplay);
    EXPECT_EQ(Course.Size, 4000) << "the course's size is its map's";
    EXPECT_EQ(Course.MapHash, 3735928559u);
    EXPECT_EQ(Course.Sha256, DigestA) << "the course's digest is its map's, not package.json's";
    EXPECT_FALSE(Course.Theme);
}

TEST(MapPackageDescriptor, FillsDefaultsAndCleansTexts)
{
    FZvkPackageDescriptor Package;
    // Text is cleaned before defaults are chosen: the blank credit becomes empty and then gets the
    // default, the missing title becomes the id, and the two line breaks shrink to one space.
    // Flags of the wrong type read as false here, whereas a manifest with the same flags is
    // refused.
    ASSERT_TRUE(ZvkParsePackageDescriptor(
        Patched(BaseDescription, R"({"title": null, "credit": " \t ", "description": "two\n\nlines",
                                     "license": null, "weapons": 1, "gameplay": "true", "patches": null, "map_weapons": false})"),
        Package));
    EXPECT_EQ(Package.Title, "hv_crane_yard");
    EXPECT_EQ(Package.Credit, "original author unknown");
    EXPECT_EQ(Package.Description, "two lines");
    EXPECT_EQ(Package.License, "");
    EXPECT_FALSE(Package.bWeapons) << "a flag that is no JSON boolean reads false";
    EXPECT_FALSE(Package.bGameplay);
    EXPECT_FALSE(Package.bPatches);
    EXPECT_FALSE(Package.bMapWeapons);

    // The tab becomes a space and the title is cut to 40 characters, which ends it at "Small Co";
    // the license keeps 240 of its 300.
    ASSERT_TRUE(ZvkParsePackageDescriptor(
        Patched(BaseDescription, R"({"title": "An\tExceedingly Long Title For A Small Course Indeed", "license": ")" +
                                     std::string(300, 'l') + R"("})"),
        Package));
    EXPECT_EQ(Package.Title, "An Exceedingly Long Title For A Small Co");
    EXPECT_EQ(Package.License, std::string(240, 'l'));
}

TEST(MapPackageDescriptor, AcceptsTheEdgesOfEveryRange)
{
    // 5200 is the smallest size that holds the map and the manifest, 4000 + 1200. The largest
    // values are 192 MiB for the package, 1 MiB for the manifest and 64 MiB for the map; they are
    // raised together because the package must cover the other two. 9000.0 passes as a whole
    // number, and the format name is compared ignoring case.
    const char* const Patches[] = {
        R"({"size": 5200})",
        R"({"files": 2})",
        R"({"files": 4096})",
        R"({"map_hash": 0})",
        R"({"map_hash": 4294967295})",
        R"({"size": 201326592, "manifest_size": 1048576, "map_size": 67108864})",
        R"({"size": 9000.0, "map_size": 1, "manifest_size": 1})",
        R"({"format": "HALVORINTH-MAP-PACKAGE-1"})",
    };
    for (const char* Patch : Patches)
    {
        FZvkPackageDescriptor Package;
        EXPECT_TRUE(ZvkParsePackageDescriptor(Patched(BaseDescription, Patch), Package)) << Patch;
    }
}

TEST(MapPackageDescriptor, RefusesEveryBrokenRuleAndStaysEmpty)
{
    // Many rows sit one step past an accepted edge: 5199 is one byte short of 4000 + 1200, and
    // 4097 is one file too many. The row with the oversized map also raises the package size, so
    // the sum still fits and the map limit alone refuses it. hv_vector and hv_skysplice are
    // well-formed ids but belong to built-in courses. Digests must be lower case, unlike the
    // format name.
    const char* const Patches[] = {
        R"({"id": null})",
        R"({"id": 5})",
        R"({"id": "hv_vector"})",
        R"({"id": "hv_skysplice"})",
        R"({"id": "hv_Crane"})",
        R"({"id": "crane_yard"})",
        R"({"format": null})",
        R"({"format": "halvorinth-map-package-2"})",
        R"({"size": "9000"})",
        R"({"size": 9000.5})",
        R"({"size": 201326593})",
        R"({"size": 5199})",
        R"({"files": 1})",
        R"({"files": 4097})",
        R"({"files": null})",
        R"({"manifest_size": 0})",
        R"({"manifest_size": 1048577})",
        R"({"map_hash": -1})",
        R"({"map_hash": 4294967296})",
        R"({"map_hash": "3735928559"})",
        R"({"map_size": 0})",
        R"({"map_size": 67108865, "size": 201326592})",
        R"({"sha256": "0123456789ABCDEF0123456789abcdef0123456789abcdef0123456789abcdef"})",
        R"({"sha256": "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcde"})",
        R"({"sha256": null})",
        R"({"map_sha256": "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"})",
        R"({"map_sha256": "gaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"})",
    };
    for (const char* Patch : Patches)
    {
        FZvkPackageDescriptor Package;
        // Filled beforehand so that the checks below prove a refusal clears the descriptor instead
        // of leaving old values in it.
        Package.Id = "hv_stale";
        Package.Size = 3;
        EXPECT_FALSE(ZvkParsePackageDescriptor(Patched(BaseDescription, Patch), Package)) << Patch;
        EXPECT_TRUE(Package.Id.empty()) << Patch;
        EXPECT_EQ(Package.Size, 0) << Patch;
    }
    FZvkPackageDescriptor Package;
    EXPECT_FALSE(ZvkParsePackageDescriptor(hv::FZvkJson(), Package)) << "null";
    EXPECT_FALSE(ZvkParsePackageDescriptor(hv::FZvkJson::parse("[1]"), Package)) << "array";
}

TEST(MapPackagePath, AcceptsNamesUnderThePackagesOwnId)
{
    // A device name counts when it is the whole stem before the first dot, so auxiliary, com10 and
    // console pass while aux, com0 and con are refused in the next test. The last path uses both
    // limits: 9 + 80 + 1 + 70 = 160 characters, with a part of 80.
    const std::string Accepted[] = {
        "hv_x.map",
        "hv_x.original.json",
        "hv_x.tex/wall.png",
        "hv_x.geo/a/b.bin",
        "hv_x.tex/a/b.png",
        "hv_x.tex/9_a-b.c-d",
        "hv_x.tex/auxiliary.png",
        "hv_x.tex/com10.png",
        "hv_x.tex/console",
        "hv_x.tex/" + std::string(80, 'a') + "/" + std::string(70, 'b'),
    };
    // Guards the row itself: if the path were shorter, the test would still pass without touching
    // the limit.
    ASSERT_EQ(Accepted[9].size(), 160u);
    for (const std::string& Path : Accepted)
        EXPECT_EQ(ZvkCheckPackagePath(Path, "hv_x"), "") << Path;
}

TEST(MapPackagePath, RefusesWithTheFirstRuleBroken)
{
    // The checks run in a fixed order: length and ASCII, number of parts, then characters and
    // device names part by part, then the package's own id, the game's note names and temporary
    // names. Control characters fall under the first message.
    const std::string Ascii = "a path must be 1 to 160 ASCII characters";
    const std::string Parts = "a path has at most three parts";
    const auto Chars = [](const std::string& Path) {
        return "'" + Path + "' is not lowercase letters, digits, '_', '.' and '-' in parts separated by '/'";
    };
    const auto Device = [](const std::string& Path) { return "'" + Path + "' names a device"; };
    const auto Foreign = [](const std::string& Path) { return "'" + Path + "' is not one of hv_x's own names (hv_x.something)"; };
    const auto Note = [](const std::string& Path) { return "'" + Path + "' is the game's own note of the course"; };
    const auto Temporary = [](const std::string& Path) { return "'" + Path + "' looks like a transfer's temporary file"; };
    // One character over the whole-path limit, 161, while each part is within its own limit of 80.
    const std::string TooLong = "hv_x.tex/" + std::string(80, 'a') + "/" + std::string(71, 'b');
    // All its characters are allowed, but the second part has 81 of them; that limit is reported
    // with the same message as a bad character.
    const std::string LongPart = "hv_x.tex/" + std::string(81, 'a');
    // Rows with two faults show which rule speaks first. "hv_x.tex/../../evil.dll" has four parts
    // and fails on the count, while the version with one ".." reaches the character rule. Empty
    // parts count too, so "hv_x.tex//a/b" also has four. "hv_x.tex/aux/B.png" reports the device
    // because aux is looked at before the capital B. "hv_x.particles" counts as temporary because
    // it contains ".part".
    const struct
    {
        std::string Path;
        std::string Error;
    } Cases[] = {
        {"", Ascii},
        {TooLong, Ascii},
        {"hv_x.tex/\xC3\xA9.png", Ascii},
        {"hv_x.tex/a\tb", Ascii},
        {"hv_x.tex/a\x7F", Ascii},
        {"hv_x.tex/a/b/c.png", Parts},
        {"hv_x.tex//a/b", Parts},
        {"/hv_x.map", Chars("/hv_x.map")},
        {"../hv_x.map", Chars("../hv_x.map")},
        {"hv_x.tex/../../evil.dll", Parts},
        {"hv_x.tex/../evil.dll", Chars("hv_x.tex/../evil.dll")},
        {"hv_x.tex/..", Chars("hv_x.tex/..")},
        {"hv_x.tex/a..b", Chars("hv_x.tex/a..b")},
        {"hv_x.tex/", Chars("hv_x.tex/")},
        {"hv_x.tex//a.png", Chars("hv_x.tex//a.png")},
        {"hv_x.tex\\..\\a.png", Chars("hv_x.tex\\..\\a.png")},
        {"c:/hv_x.map", Chars("c:/hv_x.map")},
        {"hv_x.tex/a.png:stream", Chars("hv_x.tex/a.png:stream")},
        {"hv_x.tex/a.", Chars("hv_x.tex/a.")},
        {"hv_x.tex/a ", Chars("hv_x.tex/a ")},
        {"hv_x.tex/.hidden", Chars("hv_x.tex/.hidden")},
        {"hv_x.tex/-x.png", Chars("hv_x.tex/-x.png")},
        {"hv_x.tex/Wall.png", Chars("hv_x.tex/Wall.png")},
        {"HV_X.map", Chars("HV_X.map")},
        {"hv_x.tex/~1.png", Chars("hv_x.tex/~1.png")},
        {LongPart, Chars(LongPart)},
        {"hv_x.tex/aux.png", Device("hv_x.tex/aux.png")},
        {"hv_x.tex/lpt1.dds", Device("hv_x.tex/lpt1.dds")},
        {"hv_x.tex/com0", Device("hv_x.tex/com0")},
        {"hv_x.tex/con", Device("hv_x.tex/con")},
        {"hv_x.tex/prn.a.b", Device("hv_x.tex/prn.a.b")},
        {"hv_x.tex/nul/a.png", Device("hv_x.tex/nul/a.png")},
        {"hv_x.tex/aux/B.png", Device("hv_x.tex/aux/B.png")},
        {"other.map", Foreign("other.map")},
        {"hv_.map", Foreign("hv_.map")},
        {"hv_xy.map", Foreign("hv_xy.map")},
        {"hv_x", Foreign("hv_x")},
        {"hv_x_map", Foreign("hv_x_map")},
        {"hv_x.json", Note("hv_x.json")},
        {"hv_x.package.json", Note("hv_x.package.json")},
        {"hv_x.json/a.png", Note("hv_x.json/a.png")},
        {"hv_x.package.json/a", Note("hv_x.package.json/a")},
        {"hv_x.particles/fire.png", Temporary("hv_x.particles/fire.png")},
        {"hv_x.map.part-0123456789abcdef", Temporary("hv_x.map.part-0123456789abcdef")},
        {"hv_x.map.part", Temporary("hv_x.map.part")},
        {"hv_x.tex/a.tmp", Temporary("hv_x.tex/a.tmp")},
        {"hv_x.map.mirror-1-2.tmp", Temporary("hv_x.map.mirror-1-2.tmp")},
        {"hv_x.staging", Temporary("hv_x.staging")},
        {"hv_x.tex/a.staging/b.png", Temporary("hv_x.tex/a.staging/b.png")},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(ZvkCheckPackagePath(Case.Path, "hv_x"), Case.Error) << Case.Path;
}

TEST(MapPackageManifest, ParsesEveryField)
{
    const std::string Bytes = ManifestText("{}");
    // Both outputs start with old content, so the checks also prove that a successful parse
    // replaces the manifest and empties the error.
    FZvkPackageManifest Manifest = StaleManifest();
    std::string Error = "stale";
    ASSERT_TRUE(FZvkPackageManifest::Parse(Bytes, "hv_x", Manifest, Error)) << Error;
    EXPECT_EQ(Error, "");
    EXPECT_EQ(Manifest.Id, "hv_x");
    EXPECT_EQ(Manifest.Title, "Crane Yard");
    EXPECT_EQ(Manifest.Credit, "original author unknown");
    EXPECT_EQ(Manifest.Description, "Climb the cranes.");
    EXPECT_EQ(Manifest.License, "CC BY 4.0");
    // The manifest writes this name in mixed case and the parser stores it in lower case.
    EXPECT_EQ(Manifest.RenderFormat, "zvk-original-render-v11");
    EXPECT_TRUE(Manifest.bWeapons);
    EXPECT_FALSE(Manifest.bGameplay);
    EXPECT_TRUE(Manifest.bPatches);
    EXPECT_FALSE(Manifest.bMapWeapons) << "absent";
    EXPECT_EQ(Manifest.MapHash, 3735928559u);
    // Files keep the order of the JSON list, and the size written as 120.0 is taken as the whole
    // number 120.
    const std::vector<std::string> Paths = {"hv_x.map", "hv_x.original.json", "hv_x.geo/vertices.bin", "hv_x.geo/indices.bin",
                                            "hv_x.tex/wall.png"};
    const std::vector<int64_t> Sizes = {1000, 500, 250, 120, 30};
    ASSERT_EQ(Manifest.Files.size(), Paths.size());
    for (size_t Index = 0; Index < Paths.size(); ++Index)
    {
        EXPECT_EQ(Manifest.Files[Index].Path, Paths[Index]);
        EXPECT_EQ(Manifest.Files[Index].Size, Sizes[Index]);
    }
    EXPECT_EQ(Manifest.Files[0].Sha256, DigestA);
    EXPECT_EQ(Manifest.Files[1].Sha256, DigestB);
    // The total covers the listed files, 1900 bytes, plus the length of package.json as it was
    // received.
    EXPECT_EQ(Manifest.TotalSize, static_cast<int64_t>(Bytes.size()) + 1900);

    const std::string License(9000, 'l');
    ASSERT_TRUE(FZvkPackageManifest::Parse(ManifestText("{\"license\": \"" + License + "\"}"), "hv_x", Manifest, Error));
    EXPECT_EQ(Manifest.License, std::string(4000, 'l')) << "package.json's license runs longer than a description's";
}

TEST(MapPackageManifest, RefusesWithTheFirstFailingStep)
{
    const std::string Path = "'hv_x.tex/Wall.png' is not lowercase letters, digits, '_', '.' and '-' in parts separated by '/'";
    // The rows follow the order of the checks: format, id, title, flags, map_hash, map and render
    // names, render format, file count, then each file, and last the rules over the whole list. An
    // empty title together with a bad flag reports the title. "v03" is refused although v3 is
    // drawn, so the version is not simply read as a number. Unlike the top level, a file entry may
    // hold no extra key. A map listed twice is reported before the bad path after it, so each
    // entry is finished before the next. A file inside another is reported even when the sidecar
    // is missing too.
    const struct
    {
        const char* Patch;
        std::string Error;
    } Cases[] = {
        {R"({"format": null})", "package.json is of another format"},
        {R"({"format": "halvorinth-map-package-2"})", "package.json is of another format"},
        {R"({"id": null})", "package.json does not describe hv_x"},
        {R"({"id": "hv_y"})", "package.json does not describe hv_x"},
        {R"({"id": "HV_X"})", "package.json does not describe hv_x"},
        {R"({"title": null})", "package.json has no title"},
        {R"({"title": " \t\r\n "})", "package.json has no title"},
        {R"({"title": 7})", "package.json has no title"},
        {R"({"title": "", "weapons": 1})", "package.json has no title"},
        {R"({"weapons": 1})", "package.json's rules flags must be true or false"},
        {R"({"map_weapons": "true"})", "package.json's rules flags must be true or false"},
        {R"({"gameplay": [], "map_hash": -1})", "package.json's rules flags must be true or false"},
        {R"({"map_hash": null})", "package.json has no map_hash"},
        {R"({"map_hash": "3735928559"})", "package.json has no map_hash"},
        {R"({"map_hash": 1.5})", "package.json has no map_hash"},
        {R"({"map_hash": -1})", "package.json has no map_hash"},
        {R"({"map_hash": 4294967296})", "package.json has no map_hash"},
        {R"({"map_hash": -1, "map": "x"})", "package.json has no map_hash"},
        {R"({"map": "hv_y.map"})", "package.json's map and render must be ID.map and ID.original.json"},
        {R"({"map": null})", "package.json's map and render must be ID.map and ID.original.json"},
        {R"({"render": "hv_x.json"})", "package.json's map and render must be ID.map and ID.original.json"},
        {R"({"render_format": null})", "package.json names a renderer format this build cannot draw"},
        {R"({"render_format": "zvk-original-render-v2"})", "package.json names a renderer format this build cannot draw"},
        {R"({"render_format": "zvk-original-render-v12"})", "package.json names a renderer format this build cannot draw"},
        {R"({"render_format": "zvk-original-render-v03"})", "package.json names a renderer format this build cannot draw"},
        {R"({"render_format": 11})", "package.json names a renderer format this build cannot draw"},
        {R"({"files": {}})", "package.json must list 2 to 4096 files"},
        {R"({"files": []})", "package.json must list 2 to 4096 files"},
        {R"({"files": [{"path": "hv_x.map", "size": 1, "sha256": "@"}]})", "package.json must list 2 to 4096 files"},
        {R"({"files": ["hv_x.map", "hv_x.original.json"]})", "each file is {path, size, sha256}"},
        {R"({"files": [{"path": "hv_x.map", "size": 1, "sha256": "@", "comment": "x"},
                       {"path": "hv_x.original.json", "size": 1, "sha256": "@"}]})",
         "each file is {path, size, sha256}"},
        {R"({"files": [{"path": "hv_x.map", "size": 1}, {"path": "hv_x.original.json", "size": 1, "sha256": "@"}]})",
         "each file is {path, size, sha256}"},
        {R"({"files": [{"path": "hv_x.map", "size": 1, "digest": "@"},
                       {"path": "hv_x.original.json", "size": 1, "sha256": "@"}]})",
         "each file is {path, size, sha256}"},
        {R"({"files": [{"path": 7, "size": 1, "sha256": "@"}, {"path": "hv_x.original.json", "size": 1, "sha256": "@"}]})",
         "each file is {path, size, sha256}"},
        {R"({"files": [{"path": "hv_x.map", "size": 0, "sha256": "@"}, {"path": "hv_x.original.json", "size": 1, "sha256": "@"}]})",
         "each file is {path, size, sha256}"},
        {R"({"files": [{"path": "hv_x.map", "size": "1", "sha256": "@"}, {"path": "hv_x.original.json", "size": 1, "sha256": "@"}]})",
         "each file is {path, size, sha256}"},
        {R"({"files": [{"path": "hv_x.map", "size": 2.5, "sha256": "@"}, {"path": "hv_x.original.json", "size": 1, "sha256": "@"}]})",
         "each file is {path, size, sha256}"},
        {R"({"files": [{"path": "hv_x.map", "size": 201326593, "sha256": "@"},
                       {"path": "hv_x.original.json", "size": 1, "sha256": "@"}]})",
         "each file is {path, size, sha256}"},
        {R"({"files": [{"path": "hv_x.map", "size": 1, "sha256": "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"},
                       {"path": "hv_x.original.json", "size": 1, "sha256": "@"}]})",
         "each file is {path, size, sha256}"},
        {R"({"files": [{"path": "hv_x.map", "size": 1, "sha256": "@"}, {"path": "hv_x.tex/Wall.png", "size": 1, "sha256": "@"},
                       {"path": "hv_x.original.json", "size": 1, "sha256": "@"}]})",
         Path},
        {R"({"files": [{"path": "hv_x.map", "size": 1, "sha256": "@"}, {"path": "hv_x.map", "size": 1, "sha256": "@"},
                       {"path": "hv_x.tex/Wall.png", "size": 1, "sha256": "@"}]})",
         "hv_x.map is listed twice"},
        {R"({"files": [{"path": "hv_x.map", "size": 1, "sha256": "@"}, {"path": "hv_x.tex/a.png", "size": 1, "sha256": "@"},
                       {"path": "hv_x.tex", "size": 1, "sha256": "@"}]})",
         "hv_x.tex/a.png lies inside the file hv_x.tex"},
        {R"({"files": [{"path": "hv_x.map", "size": 1, "sha256": "@"}, {"path": "hv_x.geo/a", "size": 1, "sha256": "@"},
                       {"path": "hv_x.geo/a/b.bin", "size": 1, "sha256": "@"}, {"path": "hv_x.original.json", "size": 1, "sha256": "@"}]})",
         "hv_x.geo/a/b.bin lies inside the file hv_x.geo/a"},
        {R"({"files": [{"path": "hv_x.map", "size": 1, "sha256": "@"}, {"path": "hv_x.tex/wall.png", "size": 1, "sha256": "@"}]})",
         "package.json must list the map and the renderer's sidecar"},
        {R"({"files": [{"path": "hv_x.original.json", "size": 1, "sha256": "@"}, {"path": "hv_x.tex/wall.png", "size": 1, "sha256": "@"}]})",
         "package.json must list the map and the renderer's sidecar"},
        {R"({"files": [{"path": "hv_x.map", "size": 67108865, "sha256": "@"},
                       {"path": "hv_x.original.json", "size": 1, "sha256": "@"}]})",
         "the map or the renderer's sidecar is too large"},
        {R"({"files": [{"path": "hv_x.map", "size": 1, "sha256": "@"},
                       {"path": "hv_x.original.json", "size": 33554433, "sha256": "@"}]})",
         "the map or the renderer's sidecar is too large"},
    };
    for (const auto& Case : Cases)
    {
        // Starts filled, so the last check in this loop shows that a refusal at any of these steps
        // empties the manifest.
        FZvkPackageManifest Manifest = StaleManifest();
        std::string Error;
        EXPECT_FALSE(FZvkPackageManifest::Parse(ManifestText(Case.Patch), "hv_x", Manifest, Error)) << Case.Patch;
        EXPECT_EQ(Error, Case.Error) << Case.Patch;
        EXPECT_TRUE(Manifest.Id.empty() && Manifest.Files.empty() && Manifest.TotalSize == 0) << Case.Patch;
    }
}

TEST(MapPackageManifest, RefusesTextThatIsNoPackage)
{
    // The row with two zero bytes needs an explicit length, since a plain literal would end at the
    // first of them. The last two rows have the id that was asked for and are still refused,
    // because built-in course ids cannot be packages.
    const struct
    {
        std::string Bytes;
        std::string ExpectedId;
        std::string Error;
    } Cases[] = {
        {"", "hv_x", "package.json is empty or over 1 MiB"},
        {"[1, 2]", "hv_x", "package.json is not a JSON object"},
        {"{\"format\": ", "hv_x", "package.json is not a JSON object"},
        {"\"halvorinth-map-package-1\"", "hv_x", "package.json is not a JSON object"},
        {std::string("{}\0\0", 4), "hv_x", "package.json is not a JSON object"},
        {"{\"id\": \"hv_x\"}", "hv_x", "package.json is of another format"},
        {ManifestText(R"({"id": "hv_vector"})"), "hv_vector", "package.json does not describe hv_vector"},
        {ManifestText(R"({"id": "hv_aperture"})"), "hv_aperture", "package.json does not describe hv_aperture"},
    };
    for (const auto& Case : Cases)
    {
        FZvkPackageManifest Manifest;
        std::string Error;
        EXPECT_FALSE(FZvkPackageManifest::Parse(Case.Bytes, Case.ExpectedId, Manifest, Error)) << Case.Bytes;
        EXPECT_EQ(Error, Case.Error) << Case.Bytes;
    }
}

TEST(MapPackageManifest, SizeLimitsCountPackageJsonItself)
{
    FZvkPackageManifest Manifest;
    std::string Error;

    std::string Padded = ManifestText("{}");
    // Fills package.json to exactly 1 MiB. Trailing spaces are valid JSON, so the content stays
    // the same and just the size limit is tested.
    Padded.append(1048576 - Padded.size(), ' ');
    ASSERT_TRUE(FZvkPackageManifest::Parse(Padded, "hv_x", Manifest, Error)) << Error;
    EXPECT_EQ(Manifest.TotalSize, 1048576 + 1900);
    std::string Terminated = Padded;
    // The zero byte takes the place of the last space, so the length remains 1 MiB and the
    // terminator alone is being tested.
    Terminated.back() = '\0';
    EXPECT_TRUE(FZvkPackageManifest::Parse(Terminated, "hv_x", Manifest, Error)) << "one trailing zero byte is allowed";
    EXPECT_FALSE(FZvkPackageManifest::Parse(Padded + ' ', "hv_x", Manifest, Error));
    EXPECT_EQ(Error, "package.json is empty or over 1 MiB");

    // 67,108,864 + 33,554,432 + 120 + 30 leave 100,663,146 bytes for the
    // vertices and package.json together.
    const auto Package = [](int64_t Extra) {
        // The draft uses a nine-digit placeholder for the vertices so that its length is known
        // before the real number is chosen. That number is what remains after the draft's own
        // length, plus Extra.
        const std::string Draft = ManifestText(R"({"files": [{"path": "hv_x.map", "size": 67108864, "sha256": "@"},
            {"path": "hv_x.original.json", "size": 33554432, "sha256": "@"},
            {"path": "hv_x.geo/vertices.bin", "size": 100000000, "sha256": "@"},
            {"path": "hv_x.geo/indices.bin", "size": 120, "sha256": "@"},
            {"path": "hv_x.tex/wall.png", "size": 30, "sha256": "@"}]})");
        std::string Text = Draft;
        Text.replace(Text.find("100000000"), 9, std::to_string(100663146 - static_cast<int64_t>(Draft.size()) + Extra));
        // The sum holds only if the new number also has nine digits; a change in length would
        // shift the total by the same amount.
        EXPECT_EQ(Text.size(), Draft.size());
        return Text;
    };
    ASSERT_TRUE(FZvkPackageManifest::Parse(Package(0), "hv_x", Manifest, Error)) << Error;
    EXPECT_EQ(Manifest.TotalSize, 201326592);
    // One byte over the limit still prints as 192.0 MB after rounding, so the message can name the
    // same figure twice. The next case adds 50 MiB and prints 242.0.
    EXPECT_FALSE(FZvkPackageManifest::Parse(Package(1), "hv_x", Manifest, Error));
    EXPECT_EQ(Error, "the package is 192.0 MB, over 192 MB");
    EXPECT_FALSE(FZvkPackageManifest::Parse(Package(52428800), "hv_x", Manifest, Error));
    EXPECT_EQ(Error, "the package is 242.0 MB, over 192 MB");
}

TEST(MapPackageManifest, ListsUpTo4096Files)
{
    // The map and the sidecar count as files, so 0, 4094 and 4095 textures make lists of 2, 4096
    // and 4097. Each entry takes well under 256 bytes, which keeps the longest list below 1 MiB
    // and leaves the count as the reason for refusal.
    const auto Listing = [](int Textures) {
        std::vector<std::pair<std::string, int64_t>> Files = {{"hv_x.map", 10}, {"hv_x.original.json", 10}};
        for (int Index = 0; Index < Textures; ++Index)
            Files.push_back({"hv_x.tex/t" + std::to_string(Index) + ".png", 1});
        return ManifestText(FileList(Files));
    };
    FZvkPackageManifest Manifest;
    std::string Error;
    EXPECT_TRUE(FZvkPackageManifest::Parse(Listing(0), "hv_x", Manifest, Error)) << Error;
    ASSERT_TRUE(FZvkPackageManifest::Parse(Listing(4094), "hv_x", Manifest, Error)) << Error;
    EXPECT_EQ(Manifest.Files.size(), 4096u);
    EXPECT_FALSE(FZvkPackageManifest::Parse(Listing(4095), "hv_x", Manifest, Error));
    EXPECT_EQ(Error, "package.json must list 2 to 4096 files");
}

TEST(MapPackageSidecar, AcceptsASidecarNamingEveryOtherFile)
{
    const std::string MapBytes = "// hv_x\n{\n\"classname\" \"worldspawn\"\n}\n";
    // Computed with OpenSSL, independently of the code under test. The manifest lists another
    // digest for hv_x.map, yet the sidecar is accepted, so it is compared with the digest passed
    // in and not with the manifest's entry.
    const std::string MapSha256 = ZvkTestOpenSslSha256(MapBytes.data(), MapBytes.size());
    const FZvkPackageManifest Manifest = ParsedBaseManifest();
    // The format need not equal the manifest's v11, a texture may be named twice, and keys such as
    // "width" are ignored. Together the names cover every packaged file except the map and the
    // sidecar.
    const std::string Sidecar = R"({"format": "zvk-original-render-v7", "collisionMapSha256": ")" + MapSha256 + R"(",
        "qaOmittedSurfaces": 0, "vertices": {"file": "hv_x.geo/vertices.bin"}, "indices": {"file": "hv_x.geo/indices.bin"},
        "textures": [{"file": "hv_x.tex/wall.png", "width": 64}, {"file": "hv_x.tex/wall.png"}], "surfaces": []})";
    std::string Error = "stale";
    EXPECT_TRUE(ZvkCheckRenderSidecar(Sidecar, Manifest, MapSha256, Error)) << Error;
    EXPECT_EQ(Error, "");

    std::string Upper = MapSha256;
    for (char& C : Upper)
        C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
    EXPECT_TRUE(ZvkCheckRenderSidecar(Sidecar, Manifest, Upper, Error)) << "digests compare ignoring case";

    // A package without textures is complete as long as its vertex and index files are named. The
    // sidecar for it also leaves out qaOmittedSurfaces, so a missing count passes like 0.
    FZvkPackageManifest Bare;
    ASSERT_TRUE(FZvkPackageManifest::Parse(
        ManifestText(R"({"files": [{"path": "hv_x.map", "size": 1, "sha256": "@"}, {"path": "hv_x.original.json", "size": 1, "sha256": "@"},
                                   {"path": "hv_x.v", "size": 1, "sha256": "@"}, {"path": "hv_x.i", "size": 1, "sha256": "@"}]})"),
        "hv_x", Bare, Error))
        << Error;
    const std::string Untextured = R"({"format": "zvk-original-render-v3", "collisionMapSha256": ")" + MapSha256 +
                                   R"(", "vertices": {"file": "hv_x.v"}, "indices": {"file": "hv_x.i"}, "textures": []})";
    EXPECT_TRUE(ZvkCheckRenderSidecar(Untextured, Bare, MapSha256, Error)) << Error;
}

TEST(MapPackageSidecar, RefusesWithTheFirstFailingStep)
{
    const std::string MapBytes = "{\n}\n";
    const std::string MapSha256 = ZvkTestOpenSslSha256(MapBytes.data(), MapBytes.size());
    const std::string OtherSha256 = ZvkTestOpenSslSha256("x", 1);
    const FZvkPackageManifest Manifest = ParsedBaseManifest();
    // Each row patches a copy of this accepted sidecar. The textures are parsed from text, which
    // leaves no doubt that they are an array holding one object; nested braces could be read
    // either way.
    const hv::FZvkJson Base = {{"format", "zvk-original-render-v11"},
                           {"collisionMapSha256", MapSha256},
                           {"vertices", {{"file", "hv_x.geo/vertices.bin"}}},
                           {"indices", {{"file", "hv_x.geo/indices.bin"}}},
                           {"textures", hv::FZvkJson::parse(R"([{"file": "hv_x.tex/wall.png"}])")}};
    const std::string NoFormat = "the renderer's sidecar has no format this build draws";
    const std::string OtherMap = "the renderer's sidecar belongs to another map";
    const std::string Calibration = "a QA calibration export (surfaces left out) is never a course";
    const std::string NoGeometry = "the renderer's sidecar names no geometry or textures";
    const std::string NoTextureFile = "a texture of the renderer's sidecar names no file";
    const std::string Lacks = "the renderer's sidecar names files the package lacks";
    // Rows with two faults fix the order: format, map digest, omitted surfaces, geometry and
    // textures, then the file names. An omitted-surfaces value must be the number 0 if present;
    // "0" and false are refused. A bad path puts the sentence from ZvkCheckPackagePath after
    // "names", which explains the odd wording. hv_x.map is in the package but does not count as a
    // geometry file, and an empty texture list leaves wall.png unused.
    const struct
    {
        std::string Patch;
        std::string Error;
    } Cases[] = {
        {R"({"format": null})", NoFormat},
        {R"({"format": "zvk-original-render-v2"})", NoFormat},
        {R"({"format": 11})", NoFormat},
        {R"({"format": "zvk-original-render-v1", "collisionMapSha256": null})", NoFormat},
        {R"({"collisionMapSha256": null})", OtherMap},
        {R"({"collisionMapSha256": ")" + OtherSha256 + R"("})", OtherMap},
        {R"({"collisionMapSha256": 0, "qaOmittedSurfaces": 3})", OtherMap},
        {R"({"qaOmittedSurfaces": 3})", Calibration},
        {R"({"qaOmittedSurfaces": "0"})", Calibration},
        {R"({"qaOmittedSurfaces": false, "vertices": null})", Calibration},
        {R"({"vertices": null})", NoGeometry},
        {R"({"vertices": "hv_x.geo/vertices.bin"})", NoGeometry},
        {R"({"indices": {"file": null}})", NoGeometry},
        {R"({"indices": {"file": 4}})", NoGeometry},
        {R"({"textures": null})", NoGeometry},
        {R"({"textures": {"file": "hv_x.tex/wall.png"}})", NoGeometry},
        {R"({"textures": [{"file": "hv_x.tex/wall.png"}, 5]})", NoTextureFile},
        {R"({"textures": [{"name": "hv_x.tex/wall.png"}]})", NoTextureFile},
        {R"({"textures": [{"file": "../evil.dll"}]})",
         "the renderer's sidecar names '../evil.dll' is not lowercase letters, digits, '_', '.' and '-' in parts separated by '/'"},
        {R"({"textures": [{"file": "../../system32/evil.dll"}]})", "the renderer's sidecar names a path has at most three parts"},
        {R"({"textures": [{"file": "hv_y.tex/wall.png"}]})",
         "the renderer's sidecar names 'hv_y.tex/wall.png' is not one of hv_x's own names (hv_x.something)"},
        {R"({"vertices": {"file": "hv_x.tex/con.bin"}})", "the renderer's sidecar names 'hv_x.tex/con.bin' names a device"},
        {R"({"textures": [{"file": "hv_x.tex/wall.png"}, {"file": "hv_x.tex/roof.png"}]})", Lacks},
        {R"({"vertices": {"file": "hv_x.map"}})", Lacks},
        {R"({"textures": []})", "the package holds files nothing uses"},
    };
    for (const auto& Case : Cases)
    {
        hv::FZvkJson Sidecar = Base;
        Sidecar.merge_patch(hv::FZvkJson::parse(Case.Patch));
        std::string Error;
        EXPECT_FALSE(ZvkCheckRenderSidecar(Sidecar.dump(), Manifest, MapSha256, Error)) << Case.Patch;
        EXPECT_EQ(Error, Case.Error) << Case.Patch;
    }
    std::string Error;
    // Text that is not JSON gets the same message as a sidecar without a usable format.
    EXPECT_FALSE(ZvkCheckRenderSidecar("not json", Manifest, MapSha256, Error));
    EXPECT_EQ(Error, NoFormat);
    hv::FZvkJson Blank = Base;
    Blank["collisionMapSha256"] = "";
    EXPECT_FALSE(ZvkCheckRenderSidecar(Blank.dump(), Manifest, "", Error)) << "a missing digest never matches";
    EXPECT_EQ(Error, OtherMap);
}

TEST(MapPackage, BuiltInCourseIds)
{
    // The whole id is compared ignoring case, so HV_Vector matches, while hv_vectors and the bare
    // "vector" do not.
    for (const char* Id : {"hv_vector", "hv_aperture", "hv_undercurrent", "hv_skysplice", "HV_Vector"})
        EXPECT_TRUE(ZvkIsBuiltInCourseId(Id)) << Id;
    for (const char* Id : {"", "hv_vectors", "hv_slipstream", "hv_arcwell", "vector"})
        EXPECT_FALSE(ZvkIsBuiltInCourseId(Id)) << Id;
}

TEST(MapPackage, ParsesOnlyAJsonObject)
{
    ASSERT_TRUE(ZvkParseJsonObject("{\"a\": 1}"));
    // The length of 9 keeps the zero byte: eight characters of JSON and the terminator.
    EXPECT_EQ((*ZvkParseJsonObject(std::string("{\"a\": 2}\0", 9)))["a"], 2) << "one trailing zero byte";
    // One zero byte is dropped at the very end and nowhere else, so a second one, or one followed
    // by more JSON, makes the text invalid. The byte FF can never occur in UTF-8, so a string
    // holding it is refused as well. The explicit lengths keep the zero bytes in the test strings.
    for (const std::string& Text : {std::string(), std::string("[]"), std::string("1"), std::string("null"), std::string("{"),
                                    std::string("{}\0\0", 4), std::string("{}\0{\"a\": 1}", 11), std::string("{}{}"),
                                    std::string("{\"a\": \"\xFF\"}")})
        EXPECT_FALSE(ZvkParseJsonObject(Text)) << Text;
}
