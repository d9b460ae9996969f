#pragma once

#include <cstdint>
#include <string>

// The built-in model of the kind (clamped to 0..12) as OBJ text: a header
// with the kind and muzzle, then per section a group of its vertices,
// normals and faces numbered over the whole text from 1.
std::string ZvkWeaponModelText(int32_t Kind);

// Writes the text into the saved folder's "WeaponDumps" under the given
// file name; a name with a folder in it is refused, since a console line
// must not choose where on the disk the program writes.
bool ZvkWriteWeaponDump(int32_t Kind, const std::string& FileName, std::string& OutWritten, std::string& OutError);
