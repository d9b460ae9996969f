#pragma once

#include <string>
#include <string_view>

// The tags that mark which of the network's official rooms a line or a
// presence comes from, in name colour codes followed by one blank.
std::string ZvkRoomTag(std::string_view ServerName);
// A server's name without the product's name in front.
std::string_view ZvkRoomName(std::string_view ServerName);
// Empty for a line from the player's own server, else the room's tag.
std::string ZvkGlobalChatRoomTag(std::string_view Room, std::string_view OwnServer);
// Empty where the event needs no tag: the player's own room, or an event
// other than connected, entered and left.
std::string ZvkPresenceRoomTag(std::string_view Event, std::string_view EventServer, std::string_view OwnServer);
