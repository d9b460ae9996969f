/*
 * Checks which base URLs a mirror may have, how the base and the file names are built, and which
 * bodies ZvkUnpackMirrorBody accepts for a job. The tests are mainly tables of inputs with the
 * expected answer beside them. The URL tests go from the plain address check, through the command
 * line and ini file that pick the base, to the name of one file below it. The unpack test damages,
 * cuts and mislabels bodies built in memory and compares the exact error text, so a body refused
 * for the wrong reason fails as well.
 */
#include "Game/Online/Mirror/ZvkMirrorUnpack.h"
#include "Game/Online/Public/Tests/ZvkTestGzip.h"
#include "Game/Online/Public/ZvkMirrorUrl.h"
#include "Game/Online/Public/ZvkOnlineAllowed.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/Services/ZvkIni.h"
#include "ZvkOpenSslDigest.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace
{
std::vector<uint8_t> Bytes(const std::string& Text) { return {Text.begin(), Text.end()}; }
std::string Sha(const std::vector<uint8_t>& Data) { return ZvkTestOpenSslSha256(Data.data(), Data.size()); }
std::string Upper(std::string Text)
{
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char above 127 may have.
    for (char& C : Text)
        C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
    return Text;
}

std::vector<uint8_t> Gzip(const std::vector<uint8_t>& Data)
{
    const std::string Packed = ZvkTestGzip(std::string(Data.begin(), Data.end()));
    return {Packed.begin(), Packed.end()};
}

// A gzip body ends with its unpacked length in four bytes, lowest first: 0x1234 is written as 34
// 12 00 00. Body must hold at least four bytes. The deflate data stays untouched, so the trailer
// can be made to disagree with it.
void SetTrailerLength(std::vector<uint8_t>& Body, uint32_t Length)
{
    for (int Byte = 0; Byte < 4; ++Byte)
        Body[Body.size() - 4 + Byte] = static_cast<uint8_t>(Length >> (8 * Byte));
}

TEST(MirrorUrl, AcceptsHttpsAnywhereAndPlainHttpOnlyToThisMachine)
{
    // Schemes are matched in lower case only, and a base must end in a slash and hold no query,
    // fragment, user name, backslash or space. The last two cases bracket the length limit: 8 +
    // 503 + 1 = 512 characters pass, 513 do not.
    const struct
    {
        std::string Url;
        bool bAllowed;
    } Cases[] = {
        {"https://mirror.example/maps/", true},
        {"https://a/", true},
        {"https://a", false},
        {"https:///", false},
        {"HTTPS://mirror.example/maps/", false},
        {"http://127.0.0.1:8080/maps/", true},
        {"http://127.0.0.1/", true},
        {"http://localhost:9/", true},
        {"http://127.0.0.10/", false},
        {"http://localhost.evil.example/", false},
        {"http://mirror.example/maps/", false},
        {"HTTP://127.0.0.1/", false},
        {"https://mirror.example/maps/?x=/", false},
        {"https://user@mirror.example/", false},
        {"https://mirror.example/#/", false},
        {"https://mirror.example\\maps/", false},
        {"https://mirror example/", false},
        {"https://mirror.example/maps", false},
        {"ftp://mirror.example/", false},
        {"https://" + std::string(503, 'a') + "/", true},
        {"https://" + std::string(504, 'a') + "/", false},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(ZvkIsAllowedMirrorUrl(Case.Url), Case.bAllowed) << Case.Url.substr(0, 60) << " of " << Case.Url.size();
}

TEST(MirrorUrl, TheSwitchNamesTheMirrorOrTurnsItOff)
{
    // The arguments outlive this test, so they are put back at the end. The assertion below can
    // only leave the test before they are first changed.
    const std::vector<std::string> Saved = hv::FZvkCommandLine::Arguments();
    hv::IniFile Ini;
    std::string Error;
    ASSERT_TRUE(Ini.Parse("[Halvorinth.Servers]\nUpdateHost=updates.example\n", Error)) << Error;
    // A missing final slash is added and spaces around the value are dropped. A refused value
    // gives no mirror at all instead of falling back to the update host, which serves only when
    // the switch is absent, and not with -ZvkOfflineOnly either.
    const struct
    {
        std::vector<std::string> Arguments;
        const char* Expected;
    } Cases[] = {
        {{"-ZvkMapMirror=https://m.example/files"}, "https://m.example/files/"},
        {{"-ZvkMapMirror=  https://m.example/files/  "}, "https://m.example/files/"},
        {{"-ZvkMapMirror=OFF"}, ""},
        {{"-ZvkMapMirror=http://m.example/"}, ""},
        {{"-ZvkMapMirror=https://m.example/?a"}, ""},
        {{"-ZvkMapMirror=http://127.0.0.1:8080"}, "http://127.0.0.1:8080/"},
        {{}, "https://updates.example/maps/"},
        {{"-ZvkOfflineOnly"}, ""},
    };
    for (const auto& Case : Cases)
    {
        hv::FZvkCommandLine::SetArguments(Case.Arguments);
        EXPECT_EQ(ZvkMapMirrorBaseUrl(Ini), Case.Expected) << (Case.Arguments.empty() ? "" : Case.Arguments[0]);
    }
    hv::FZvkCommandLine::SetArguments({});
    EXPECT_EQ(ZvkMapMirrorBaseUrl(hv::IniFile()), "") << "no update host named: no mirror";
    hv::FZvkCommandLine::SetArguments(Saved);
}

TEST(MirrorUrl, NamesFilesByTheirDigestAndCompressesOnlyMapsGeometryAndJson)
{
    // Letter case does not matter and the last extension decides: "hv_a.map.png" counts as a png,
    // and "json" without a dot has no extension.
    for (const char* Name : {"hv_a.map", "GEO/VERTICES.BIN", "package.json", "hv_a.original.JSON"})
        EXPECT_TRUE(ZvkIsMirrorFileName(Name)) << Name;
    for (const char* Name : {"textures/wall.png", "hv_a.map.png", "json", "a.jsonx", "sound.wav"})
        EXPECT_FALSE(ZvkIsMirrorFileName(Name)) << Name;
    const std::string Digest(64, 'A');
    // The digest is written in lower case, so a file has one URL however its digest was spelled.
    EXPECT_EQ(ZvkMirrorFileUrl("https://m/", Digest, true), "https://m/" + std::string(64, 'a') + ".gz");
    EXPECT_EQ(ZvkMirrorFileUrl("https://m/", Digest, false), "https://m/" + std::string(64, 'a'));
}

struct FUnpackCase
{
    const char* Name;
    std::vector<uint8_t> Body;
    bool bGzip;
    int64_t Size;
    std::string Sha256;
    const char* Error;
    // The file that must come out when the case succeeds.
    std::vector<uint8_t> File;
};

TEST(MirrorUnpack, KeepsOnlyABodyThatIsExactlyTheDescribedFile)
{
    const std::vector<uint8_t> Json = Bytes("{\"format\":\"halvorinth-map-package-1\",\"files\":[]}");
    std::vector<uint8_t> Map;
    for (int Line = 0; Line < 400; ++Line)
    {
        const std::string Text = "{ \"classname\" \"worldspawn\" } // line " + std::to_string(Line) + "\n";
        Map.insert(Map.end(), Text.begin(), Text.end());
    }
    const std::vector<uint8_t> Png = Bytes("\x89PNG\r\n\x1a\n some picture bytes that are not compressed here");
    const std::vector<uint8_t> GzMap = Gzip(Map);
    std::vector<uint8_t> OneByteOff = GzMap;
    // Flips a bit in the middle, inside the deflate data. Header and trailer stay intact, so the
    // error has to come from inflating.
    OneByteOff[OneByteOff.size() / 2] ^= 0x01;
    std::vector<uint8_t> RawOneByteOff = Json;
    RawOneByteOff[3] ^= 0x20;
    std::vector<uint8_t> RawOneLonger = Json;
    RawOneLonger.push_back('\n');
    // 16 MiB of zeros squeezed into a few kilobytes, its trailer claiming
    // the small size the job expects: inflating must stop at that size.
    std::vector<uint8_t> Bomb = Gzip(std::vector<uint8_t>(16u << 20, 0));
    SetTrailerLength(Bomb, static_cast<uint32_t>(Map.size()));
    std::vector<uint8_t> WrongTrailer = GzMap;
    // Here only the trailer is wrong, by one byte; the data itself would still inflate to Map.
    SetTrailerLength(WrongTrailer, static_cast<uint32_t>(Map.size() + 1));
    const std::vector<uint8_t> Cut(GzMap.begin(), GzMap.begin() + static_cast<std::ptrdiff_t>(GzMap.size() / 2));
    const std::vector<uint8_t> GzPng = Gzip(Png);
    const std::vector<uint8_t> Empty;

    // With bGzip set, a body that already is the expected file is accepted without unpacking:
    // plain Json passes, and so does GzPng when the archive itself is wanted. With bGzip clear
    // nothing is unpacked, so GzPng sent for Png is "another size". A size of 2,147,483,647 is
    // refused as too big; one less passes that check and fails only because Json is shorter.
    const FUnpackCase Cases[] = {
        {"gzip map", GzMap, true, static_cast<int64_t>(Map.size()), Sha(Map), nullptr, Map},
        {"json sent as it is", Json, true, static_cast<int64_t>(Json.size()), Sha(Json), nullptr, Json},
        {"expected digest in capitals", Json, false, static_cast<int64_t>(Json.size()), Upper(Sha(Json)), nullptr,
         Json},
        {"png as it is", Png, false, static_cast<int64_t>(Png.size()), Sha(Png), nullptr, Png},
        {"png sent compressed", GzPng, false, static_cast<int64_t>(Png.size()), Sha(Png), "another size", {}},
        {"png whose compressed form is the file", GzPng, false, static_cast<int64_t>(GzPng.size()), Sha(GzPng), nullptr,
         GzPng},
        {"gzip file that is itself the file", GzPng, true, static_cast<int64_t>(GzPng.size()), Sha(GzPng), nullptr, GzPng},
        {"gzip one byte off", OneByteOff, true, static_cast<int64_t>(Map.size()), Sha(Map), "it does not unpack", {}},
        {"raw one byte off", RawOneByteOff, true, static_cast<int64_t>(Json.size()), Sha(Json), "another SHA-256", {}},
        {"raw one byte longer", RawOneLonger, false, static_cast<int64_t>(Json.size()), Sha(Json), "another size", {}},
        {"raw one byte longer, gzip expected", RawOneLonger, true, static_cast<int64_t>(Json.size()), Sha(Json),
         "not gzip", {}},
        {"gzip of the right length but another file", GzPng, true, static_cast<int64_t>(Png.size()), Sha(Json),
         "another SHA-256", {}},
        {"gzip bomb", Bomb, true, static_cast<int64_t>(Map.size()), Sha(Map), "it does not unpack", {}},
        {"trailer names another length", WrongTrailer, true, static_cast<int64_t>(Map.size()), Sha(Map),
         "it unpacks to another size", {}},
        // Its last four bytes are deflate data, not the length.
        {"truncated gzip", Cut, true, static_cast<int64_t>(Map.size()), Sha(Map), "it unpacks to another size", {}},
        {"too big", GzMap, true, 2'147'483'647, Sha(Map), "a file too big", {}},
        {"largest allowed size, short body", Json, false, 2'147'483'646, Sha(Json), "another size", {}},
        {"empty file", Empty, false, 0, Sha(Empty), nullptr, Empty},
    };
    for (const FUnpackCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        std::vector<uint8_t> File;
        bool bBodyIsFile = false;
        std::string Error;
        const bool bKept = ZvkUnpackMirrorBody(Case.Body, Case.bGzip, Case.Size, Case.Sha256, File, bBodyIsFile, Error);
        const bool bExpectKept = Case.Error == nullptr;
        EXPECT_EQ(bKept, bExpectKept) << Error;
        // With bBodyIsFile set the file is Body itself, so a caller has to choose between the two
        // buffers, as KeepFile does.
        if (bExpectKept)
            EXPECT_EQ(bBodyIsFile ? Case.Body : File, Case.File);
        else
            EXPECT_EQ(Error, Case.Error);
    }
}
}
