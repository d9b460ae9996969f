// The stand-in's map packages: its package list and pkg_get answered with
// every file of the run asked for, in base64 pieces of at most 8 KiB.
#include "ZvkStandInServer.h"

#include "ZvkStandInCodec.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace
{
using FJson = nlohmann::ordered_json;
constexpr size_t PieceBytes = 8192;

// The manifest is hashed, measured and sent as exactly these bytes, never as re-dumped JSON, so
// its digest stays the same.
std::vector<uint8_t> BytesOf(const std::string& Text) { return {Text.begin(), Text.end()}; }

// package.json first, then the files in the order it lists them.
std::vector<const std::vector<uint8_t>*> ListedFiles(const FZvkStandInServer::FPackage& Package,
                                                     const std::vector<uint8_t>& Manifest)
{
    // The result points into Manifest and Package.Files, so both must outlive it and stay
    // unchanged. A file's place in it is the number used by pkg_get, with package.json as 0.
    std::vector<const std::vector<uint8_t>*> Files = {&Manifest};
    const FJson Parsed = FJson::parse(Package.Manifest, nullptr, false);
    // A manifest that cannot be read still leaves package.json itself to send.
    if (!Parsed.is_object() || !Parsed.contains("files") || !Parsed["files"].is_array())
        return Files;
    for (const FJson& Entry : Parsed["files"])
    {
        const auto Found = Package.Files.find(Entry.value("path", ""));
        // A listed path the package does not hold takes no number: with a, b and c listed and b
        // absent, a is 1 and c is 2.
        if (Found != Package.Files.end())
            Files.push_back(&Found->second);
    }
    return Files;
}
}

void FZvkStandInServer::AddPackage(const FPackage& Package)
{
    // One package per id; a package added again moves to the end of the list.
    std::erase_if(Packages, [&](const FPackage& Kept) { return Kept.Id == Package.Id; });
    Packages.push_back(Package);
}

std::string FZvkStandInServer::PackageListJson() const
{
    FJson List = FJson::array();
    for (const FPackage& Package : Packages)
    {
        const std::vector<uint8_t> Manifest = BytesOf(Package.Manifest);
        // The map is the file named after the package id. Without it the map fields describe empty
        // bytes, with size 0.
        const auto Map = Package.Files.find(Package.Id + ".map");
        const std::vector<uint8_t> MapBytes = Map != Package.Files.end() ? Map->second : std::vector<uint8_t>();
        // The size counts the manifest and all held files, while "files" below leaves the manifest
        // out.
        size_t Size = Manifest.size();
        for (const auto& [Path, Bytes] : Package.Files)
            Size += Bytes.size();
        List.push_back({{"id", Package.Id},
                        {"format", "halvorinth-map-package-1"},
                        {"title", Package.Title},
                        {"size", Size},
                        {"files", Package.Files.size()},
                        {"manifest_size", Manifest.size()},
                        {"map_hash", ZvkStandInFnv1a(MapBytes)},
                        {"map_size", MapBytes.size()},
                        {"sha256", ZvkStandInSha256Hex(Manifest)},
                        {"map_sha256", ZvkStandInSha256Hex(MapBytes)}});
    }
    return List.dump();
}

void FZvkStandInServer::SendPackageFiles(FPeer& Peer, const std::string& Line)
{
    // Kept before any check, so refused and broken requests are recorded too.
    PackageRequests.push_back(Line);
    const FJson Message = FJson::parse(Line, nullptr, false);
    const std::string Id = Message.is_object() ? Message.value("course", "") : "";
    const auto Found = std::find_if(Packages.begin(), Packages.end(), [&](const FPackage& Package) { return Package.Id == Id; });
    if (Found == Packages.end())
    {
        Send(Peer, FJson{{"type", "pkg_error"}, {"course", Id}, {"code", "unknown"}, {"message", "No such package here"}}.dump());
        return;
    }
    const std::vector<uint8_t> Manifest = BytesOf(Found->Manifest);
    // The peer must name the manifest digest from the package list. File numbers follow the
    // manifest's order, so under another manifest they could mean other files.
    if (Message.value("sha256", "") != ZvkStandInSha256Hex(Manifest))
    {
        Send(Peer, FJson{{"type", "pkg_error"}, {"course", Id}, {"code", "changed"}, {"message", "The package has changed"}}.dump());
        return;
    }
    const std::vector<const std::vector<uint8_t>*> Files = ListedFiles(*Found, Manifest);
    const int64_t First = Message.value("file", int64_t{0});
    // Without "last" just the one file is sent. With five files, a request for 1 to 9 is cut to 1
    // to 4, and a first file past the end sends nothing.
    const int64_t Last = std::min<int64_t>(Message.value("last", First), static_cast<int64_t>(Files.size()) - 1);
    for (int64_t File = First; File >= 0 && File <= Last; ++File)
    {
        const std::vector<uint8_t>& Bytes = *Files[static_cast<size_t>(File)];
        // The offset applies to the first file alone, where a broken transfer resumes; the later
        // ones start at 0.
        size_t At = File == First ? Message.value("offset", size_t{0}) : 0;
        for (; At < Bytes.size(); At += PieceBytes)
        {
            const size_t Length = std::min(PieceBytes, Bytes.size() - At);
            // A negative budget means no limit. Otherwise the transfer stops without pkg_done or
            // an error at the first piece that does not fit: with 10000 left, one piece of 8192
            // goes out, 1808 remain and the next full piece ends it. The budget is not reset here,
            // so it carries over to later requests.
            if (PackageByteBudget >= 0 && static_cast<int64_t>(Length) > PackageByteBudget)
                return;
            if (PackageByteBudget >= 0)
                PackageByteBudget -= static_cast<int64_t>(Length);
            Send(Peer, FJson{{"type", "pkg_chunk"},
                             {"course", Id},
                             {"file", File},
                             {"offset", At},
                             {"size", Bytes.size()},
                             {"data", ZvkStandInBase64(Bytes.data() + At, Length)}}
                           .dump());
        }
        // Sent for an empty file as well, which has no chunks.
        Send(Peer, FJson{{"type", "pkg_done"},
                         {"course", Id},
                         {"file", File},
                         {"size", Bytes.size()},
                         {"sha256", ZvkStandInSha256Hex(Bytes)}}
                       .dump());
    }
}
