// libFuzzer target: any bytes as the JSON a game server lists courses and
// map packages with, and as a package.json with its renderer sidecar.
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Profile/Public/ZvkMapPackage.h"
#include "Platform/Public/Services/ZvkJson.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
    hv::FZvkJson Message;
    if (hv::ZvkParseJson(Text, Message) && Message.is_object())
    {
        FZvkLobbyClient Client;
        std::vector<FZvkCourseDescriptor> Courses;
        std::vector<FZvkPackageDescriptor> Packages;
        Client.ParseCourseList(Message, Courses);
        Client.ParsePackageList(Message, Packages);
        FZvkPackageDescriptor Package;
        ZvkParsePackageDescriptor(Message, Package);
    }
    FZvkPackageManifest Manifest;
    std::string Error;
    if (FZvkPackageManifest::Parse(Text, "hv_x", Manifest, Error))
        ZvkCheckRenderSidecar(Text, Manifest, std::string(64, '0'), Error);
    for (const std::string_view Path : {Text.substr(0, 64), Text})
        ZvkCheckPackagePath(Path, "hv_x");
    return 0;
}
