/*
 * Turns a built weapon model into OBJ text and stores it on disk. ZvkWriteWeaponDump checks the
 * file name first, has ZvkWeaponModelText build the whole text in memory, and then makes the
 * folder and writes the text in one call. A failure comes back as false with a sentence in
 * OutError.
 */
#include "Game/Weapons/Tools/ZvkWeaponDump.h"

#include "Game/Weapons/Public/ZvkWeaponModel.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"

#include <algorithm>
#include <cstdio>

namespace
{
std::string Line(const char* Format, double X, double Y, double Z)
{
    char Buffer[128];
    std::snprintf(Buffer, sizeof Buffer, Format, X, Y, Z);
    return Buffer;
}
}

std::string ZvkWeaponModelText(int32_t Kind)
{
    const int32_t Shown = std::clamp(Kind, 0, ZvkWeaponModelKindCount - 1);
    const FZvkWeaponModel Model = ZvkBuildWeaponModel(Shown);
    std::string Text = "# ZvkWeaponModel kind " + std::to_string(Shown) + "\n";
    Text += Line("#muzzle %.4f %.4f %.4f\n", Model.Muzzle.X, Model.Muzzle.Y, Model.Muzzle.Z);
    // OBJ counts vertices from 1 over the whole text while a section's triangles count from 0, so
    // Base carries the vertices already written: after a first section of 24, index 0 of the next
    // one becomes 25.
    int32_t Base = 1;
    for (int32_t Section = 0; Section < ZvkWeaponModelSectionCount; ++Section)
    {
        const FZvkWeaponMeshSection& Mesh = Model.Sections[static_cast<size_t>(Section)];
        Text += "g slot_" + std::to_string(Section) + "\n";
        for (const hv::Vector3& V : Mesh.Vertices)
            Text += Line("v %.4f %.4f %.4f\n", V.X, V.Y, V.Z);
        for (const hv::Vector3& N : Mesh.Normals)
            Text += Line("vn %.4f %.4f %.4f\n", N.X, N.Y, N.Z);
        // At + 2 < size leaves out an incomplete last triple and also holds for an empty list,
        // where size - 2 would wrap round.
        for (size_t At = 0; At + 2 < Mesh.Triangles.size(); At += 3)
        {
            const int32_t A = Base + Mesh.Triangles[At], B = Base + Mesh.Triangles[At + 1], C = Base + Mesh.Triangles[At + 2];
            char Buffer[96];
            // A corner uses one number for both vertex and normal, so a section needs one normal
            // per vertex, in the same order.
            std::snprintf(Buffer, sizeof Buffer, "f %d//%d %d//%d %d//%d\n", A, A, B, B, C, C);
            Text += Buffer;
        }
        Base += static_cast<int32_t>(Mesh.Vertices.size());
    }
    return Text;
}

bool ZvkWriteWeaponDump(int32_t Kind, const std::string& FileName, std::string& OutWritten, std::string& OutError)
{
    if (FileName.empty())
    {
        OutError = "Give the dump a file name: weapondump <kind> <file name>.";
        return false;
    }
    if (FileName.find_first_of("/\\:") != std::string::npos || FileName == "." || FileName == "..")
    {
        OutError = "The dump's file name may not name a folder; it is written into the saved folder's WeaponDumps.";
        return false;
    }
    const std::string Folder = hv::ZvkJoinPath(hv::ZvkProjectSavedDir(), "WeaponDumps");
    // Set before the write, so a failed write still reports the path that was tried; a refused
    // name leaves it untouched.
    OutWritten = hv::ZvkJoinPath(Folder, FileName);
    const std::string Text = ZvkWeaponModelText(Kind);
    if (!hv::ZvkMakeDirectories(Folder) || !hv::ZvkWriteFileDurably(OutWritten, Text.data(), Text.size()))
    {
        OutError = "The weapon dump could not be written to " + OutWritten + ".";
        return false;
    }
    return true;
}
