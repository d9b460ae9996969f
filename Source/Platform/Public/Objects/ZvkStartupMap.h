#pragma once

#include <string>
#include <string_view>

namespace hv
{
class World;

// The start-up map: a JSON object whose "actors" array lists the actors to
// spawn, in order:
//   {"actors": [{"class": "/Script/Game.Pawn", "name": "Player",
//                "location": [0, 0, 0], "rotation": [0, 90, 0],
//                "properties": {"WorldScale": 2.0, "Level": "Level"}}]}
// "class" is a class path or a class name only one package uses; "name",
// "location" (x, y, z), "rotation" (pitch, yaw, roll) and "properties" may
// be left out. Properties are set through the class's registered editable
// properties; an object reference names another actor of the map. Every
// actor is spawned and its properties set before any finishes spawning.
// False with a sentence on the first fault; the actors spawned so far are
// destroyed again.
bool LoadStartupMap(World& Into, std::string_view JsonText, std::string& OutError);
bool LoadStartupMapFile(World& Into, const std::string& Path, std::string& OutError);
}
