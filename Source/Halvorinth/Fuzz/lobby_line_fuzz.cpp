// libFuzzer target: any bytes, as a game server would send them: taken
// through the receive queue line by line and into the client's dispatcher,
// before and after a welcome.
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Lobby/Public/ZvkLobbyReceiveQueue.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size == 0)
        return 0;
    FZvkLobbyClient Client;
    Client.IsCourseOnThisPc = [](const std::string& Course) { return Course == "hv_first_steps"; };
    // The first byte picks the session the lines meet.
    const uint8_t Setup = Data[0];
    FZvkLobbyReceiveQueue Queue;
    Queue.Append(Data + 1, Size - 1);
    if (Setup & 1)
        Queue.DropStateLines();
    if (Setup & 2)
    {
        const std::string Welcome = R"({"type":"welcome","protocol":1,"course":"hv_first_steps","mode":"cpm",)"
                                    R"("features":["roster","live_hide","hide_quota","segmented_runs","speed_records","records_db"]})";
        Client.HandleLine(reinterpret_cast<const uint8_t*>(Welcome.data()), Welcome.size());
    }
    if (Setup & 4)
        Client.RequestRecords("hv_first_steps", "cpm", 1, 2, "");
    std::string_view Line;
    for (int Count = 0; Count < 64 && Queue.PeekLine(Line) == EZvkLineTake::Line; ++Count)
    {
        const std::string Copy(Line);
        Client.HandleLine(reinterpret_cast<const uint8_t*>(Copy.data()), Copy.size());
        Queue.PopLine();
    }
    return 0;
}
