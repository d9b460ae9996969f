/*
 * Turns a game server's name into the short coloured tag that goes before chat and presence lines.
 * A name first loses the product prefix and is then compared, ignoring letter case, with two fixed
 * tables; a name in neither gets the global tag. The chat and presence functions only decide
 * whether a tag is wanted and leave the lookup to ZvkRoomTag.
 */
#include "Game/Lobby/Notices/ZvkRoomTags.h"

#include "Platform/Public/Text/ZvkAsciiText.h"

#include <cstdio>

namespace
{
constexpr std::string_view ProductPrefix = "Halvorinth ";
constexpr std::string_view GlobalTag = "^xf93[Global] ";
constexpr std::string_view ServerTag = "^xf93[Server] ";

struct FSingleRoom
{
    std::string_view Name;
    std::string_view Tag;
};

struct FNumberedRooms
{
    std::string_view Base;
    std::string_view AlternativeBase;
    // "%d" takes the room number.
    const char* TagPattern;
};

constexpr FSingleRoom SingleRooms[] = {
    {"Harbour", "^2[HB] "},
    {"Lighthouse", "^3[LH] "},
    {"Europe \xC2\xB7 Frankfurt", "^5[EU] "},
    {"North America \xC2\xB7 Chicago", "^5[NA] "},
};

constexpr FNumberedRooms NumberedRooms[] = {
    {"Sprint", "Velocity", "^2[SP%d] "},
    {"Asia", "Tokyo", "^3[AS%d] "},
    {"Oceania", "Sydney", "^5[OC%d] "},
};

bool IsNumberedRoom(std::string_view Name, std::string_view Base, int Number)
{
    return hv::ZvkEqualsIgnoreCase(Name, std::string(Base) + " #" + std::to_string(Number));
}
}

std::string_view ZvkRoomName(std::string_view ServerName)
{
    // The result is a view into ServerName, so it lives no longer than the caller's characters.
    return hv::ZvkStartsWithIgnoreCase(ServerName, ProductPrefix) ? ServerName.substr(ProductPrefix.size()) : ServerName;
}

std::string ZvkGlobalChatRoomTag(std::string_view Room, std::string_view OwnServer)
{
    if (!OwnServer.empty() && hv::ZvkEqualsIgnoreCase(ZvkRoomName(Room), ZvkRoomName(OwnServer)))
        return {};
    return ZvkRoomTag(Room);
}

std::string ZvkRoomTag(std::string_view ServerName)
{
    const std::string_view Name = ZvkRoomName(ServerName);
    for (const FSingleRoom& Room : SingleRooms)
        if (hv::ZvkEqualsIgnoreCase(Name, Room.Name))
            return std::string(Room.Tag);
    // Only rooms 1 and 2 are known: "Tokyo #2" gives "^3[AS2] ", while "Tokyo #3" falls through to
    // the global tag.
    for (int Number = 1; Number <= 2; ++Number)
        for (const FNumberedRooms& Family : NumberedRooms)
            if (IsNumberedRoom(Name, Family.Base, Number) || IsNumberedRoom(Name, Family.AlternativeBase, Number))
            {
                char Tag[32];
                std::snprintf(Tag, sizeof Tag, Family.TagPattern, Number);
                return Tag;
            }
    return std::string(GlobalTag);
}

std::string ZvkPresenceRoomTag(std::string_view Event, std::string_view EventServer, std::string_view OwnServer)
{
    const bool bLeft = hv::ZvkEqualsIgnoreCase(Event, "left");
    if (!bLeft && !hv::ZvkEqualsIgnoreCase(Event, "connected") && !hv::ZvkEqualsIgnoreCase(Event, "entered"))
        return {};
    const std::string_view Tagged = EventServer.empty() ? OwnServer : EventServer;
    // Joining the own room gets no tag, but leaving it does. An event without a server counts as
    // the own room.
    if (!bLeft && (EventServer.empty() || hv::ZvkEqualsIgnoreCase(ZvkRoomName(EventServer), ZvkRoomName(OwnServer))))
        return {};
    if (Tagged.empty())
        return {};
    const std::string Tag = ZvkRoomTag(Tagged);
    // The global fallback means an unlisted server here, so a presence shows the server tag
    // instead.
    return Tag == GlobalTag ? std::string(ServerTag) : Tag;
}
