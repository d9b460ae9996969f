// libFuzzer target: any bytes as a reply from outside: a game server's
// status, the master server's list, or the update channel's release
// envelope, whole or as the payload inside a well-formed envelope. The
// first byte picks the reader.
#include "Game/Online/Services/ZvkServerBrowser.h"
#include "Game/Online/Services/ZvkServerStatus.h"
#include "Game/Online/Updates/ZvkReleaseEnvelope.h"
#include "Game/Profile/Public/ZvkBase64.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size == 0)
        return 0;
    const std::string Text(reinterpret_cast<const char*>(Data + 1), Size - 1);
    switch (Data[0] % 4)
    {
    case 0:
    {
        // A second reply lands on the row the first one filled.
        FZvkServerStatus Row;
        ZvkReadServerStatus(Text, Row);
        ZvkReadServerStatus(Text, Row);
        break;
    }
    case 1:
    {
        std::vector<FZvkServerAddress> Servers;
        std::string Status;
        ZvkReadMasterList(Text, Servers, Status);
        break;
    }
    case 2:
    {
        FZvkRelease Release;
        std::string Error;
        ZvkParseReleaseEnvelope(Text, "win-x64", Release, Error);
        break;
    }
    default:
    {
        const std::string Envelope = "{\"payload\":\"" + ZvkEncodeBase64(Data + 1, Size - 1) + "\"}";
        FZvkRelease Release;
        std::string Error;
        ZvkParseReleaseEnvelope(Envelope, "win-x64", Release, Error);
        break;
    }
    }
    return 0;
}
