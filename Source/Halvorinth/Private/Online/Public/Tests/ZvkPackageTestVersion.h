/*
 * Builds a consistent map package in memory and the folders to install it in. FPackageVersion
 * makes the files first, then the manifest from their sizes and digests, then the description from
 * the manifest, so a change to one file carries through to the description's digest. A test calls
 * Stage with the Staging path of FCourses, then Install, and looks at the result with Has.
 */
#pragma once

#include "Game/Online/Public/ZvkPackageInstall.h"
#include "ZvkOpenSslDigest.h"
#include "ZvkPawnTestFixture.h"
#include "ZvkTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// A small map package worked out by hand for the download and install tests.
namespace ZvkPackageTest
{
inline const std::string GoodMap = "{\n\"classname\" \"worldspawn\"\n" + ZvkTestBox(-256, -256, -16, 256, 256, 0) + "}\n" +
                            ZvkTestEntity({{"classname", "info_player_start"}, {"origin", "0 0 24"}});

inline std::string Sha(const std::string& Bytes) { return ZvkTestOpenSslSha256(Bytes.data(), Bytes.size()); }

// One version of package hv_x: its files, the package.json listing them and
// the description a server would send, all worked out here.
struct FPackageVersion
{
    std::map<std::string, std::string> Files;
    std::string ManifestText;
    FZvkPackageDescriptor Description;

    // Texture is both a path in the package and the source of that file's bytes, so another name
    // gives another version. It must differ from the four fixed paths, or Files would hold fewer
    // entries than the manifest lists. A MapHashShift other than 0 gives a hash that does not fit
    // the map's bytes.
    explicit FPackageVersion(const std::string& Texture, const std::string& Map = GoodMap, uint32_t MapHashShift = 0)
    {
        Files["hv_x.map"] = Map;
        Files["hv_x.geo/vertices.bin"] = std::string(96, 'v');
        Files["hv_x.geo/indices.bin"] = std::string(24, 'i');
        Files[Texture] = "png bytes of " + Texture;
        Files["hv_x.original.json"] = hv::FZvkJson{{"format", "zvk-original-render-v7"},
                                               {"collisionMapSha256", Sha(Map)},
                                               {"vertices", {{"file", "hv_x.geo/vertices.bin"}}},
                                               {"indices", {{"file", "hv_x.geo/indices.bin"}}},
                                               {"textures", hv::FZvkJson::array({{{"file", Texture}}})},
                                               {"surfaces", hv::FZvkJson::array()}}
                                          .dump();
        hv::FZvkJson List = hv::FZvkJson::array();
        int64_t Total = 0;
        // Listed in this fixed order with the texture last, not in the sorted order of Files.
        for (const char* Path : {"hv_x.map", "hv_x.original.json", "hv_x.geo/vertices.bin", "hv_x.geo/indices.bin"})
            List.push_back({{"path", Path}, {"size", Files[Path].size()}, {"sha256", Sha(Files[Path])}});
        List.push_back({{"path", Texture}, {"size", Files[Texture].size()}, {"sha256", Sha(Files[Texture])}});
        for (const auto& [Path, Bytes] : Files)
            Total += static_cast<int64_t>(Bytes.size());
        // The shifted hash goes into both the manifest and the description, so the two still agree
        // with each other and only the map itself disagrees.
        const uint32_t MapHash = ZvkTestFnv1a(Map) + MapHashShift;
        ManifestText = hv::FZvkJson{{"format", "halvorinth-map-package-1"}, {"id", "hv_x"}, {"title", "Crane Yard"},
                                {"credit", "Wren"}, {"description", ""}, {"license", "CC0"}, {"weapons", false},
                                {"gameplay", true}, {"patches", false}, {"map_hash", MapHash}, {"map", "hv_x.map"},
                                {"render", "hv_x.original.json"}, {"render_format", "ZVK-Original-Render-v11"},
                                {"files", List}}
                           .dump();
        Description.Id = "hv_x";
        // This is the manifest's digest; the manifest in turn holds the digest of each listed
        // file.
        Description.Sha256 = Sha(ManifestText);
        Description.ManifestSize = static_cast<int64_t>(ManifestText.size());
        // Size counts package.json as well, while the file count below leaves it out: five files
        // with a distinct texture.
        Description.Size = Total + Description.ManifestSize;
        Description.Files = static_cast<int32_t>(Files.size());
        Description.MapHash = MapHash;
        Description.MapSha256 = Sha(Map);
        Description.MapSize = static_cast<int64_t>(Map.size());
    }

    // Paths in Leave are not written, which gives an incomplete package; package.json is written
    // regardless.
    void Stage(const std::string& Staging, const std::vector<std::string>& Leave = {}) const
    {
        ZvkTestWriteFile(Staging + "/package.json", ManifestText);
        for (const auto& [Path, Bytes] : Files)
            if (std::find(Leave.begin(), Leave.end(), Path) == Leave.end())
                ZvkTestWriteFile(Staging + "/" + Path, Bytes);
    }
};

struct FCourses
{
    FZvkTestFolder Folder;
    // Members are initialised in the order declared: Dir needs Folder, and Staging needs Dir.
    std::string Dir = Folder / "maps";
    std::string Staging = Dir + "/.package-staging/hv_x-0123456789abcdef";

    bool Install(const FPackageVersion& Version, std::string& Error, const std::string& Server = "Harbour")
    {
        // Only the description is handed over; the files must already be in Staging.
        return ZvkInstallMapPackage(Dir, Version.Description, Staging, Server, Error);
    }
    bool Has(const std::string& Path) const { return std::filesystem::exists(Dir + "/" + Path); }
};

}
