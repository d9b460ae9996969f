#pragma once

// A build switch: the Quake III weapons replace the catalogue guns. With it
// on the preferences always carry the Quake III weapon style and the gun
// table's first gun.
constexpr bool ZvkQuakeArsenalOnly()
{
    return true;
}
