// Draws the interface's skin textures, pixel icons and brand artwork into a content
// folder, or with --check tells whether the folder holds them as drawn.
#include "skin_pictures.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
using namespace zvkskinart;

// Off by at most one step a channel: a different maths library may round
// a shade the other way.
bool SamePixels(const hv::Image& A, const hv::Image& B)
{
    // The loop below indexes both arrays with one I, so equal lengths must be settled first. Byte
    // counts alone would not do: a 2 x 8 picture holds as many bytes as a 4 x 4 one.
    if (A.Width != B.Width || A.Height != B.Height || A.Rgba.size() != B.Rgba.size())
        return false;
    for (size_t I = 0; I < A.Rgba.size(); ++I)
        if (std::abs(int(A.Rgba[I]) - int(B.Rgba[I])) > 1)
            return false;
    return true;
}

// Gathers the pictures of all four sources, then takes them one at a time. A check goes on past a
// mismatch, so one run names each wrong picture; writing stops at the first failure and leaves the
// files before it written. Returns 0 on success, otherwise 1.
int Run(const std::filesystem::path& Content, bool bCheck)
{
    std::vector<SkinPicture> Pictures = PixelIcons();
    for (SkinPicture& Each : DrawnPictures())
        Pictures.push_back(std::move(Each));
    for (SkinPicture& Each : BrandPictures())
        Pictures.push_back(std::move(Each));
    for (SkinPicture& Each : CharacterPortraits())
        Pictures.push_back(std::move(Each));
    int32_t Wrong = 0;
    for (const SkinPicture& Each : Pictures)
    {
        // Paths carry no extension: "UI/Skin/T_Grain" becomes UI/Skin/T_Grain.png under Content.
        const std::string File = (Content / (Each.Path + ".png")).string();
        std::string Error;
        if (bCheck)
        {
            hv::Image Stored;
            if (!hv::ReadImageFile(File, Stored, Error))
            {
                std::printf("%s: %s\n", File.c_str(), Error.c_str());
                ++Wrong;
            }
            else if (!SamePixels(Stored, Each.Picture))
            {
                std::printf("%s: differs from its drawing; run zvkskinart on the content folder\n", File.c_str());
                ++Wrong;
            }
            continue;
        }
        std::error_code Made;
        std::filesystem::create_directories(std::filesystem::path(File).parent_path(), Made);
        if (!(Each.bOpaque ? hv::WriteOpaquePngFile : hv::WritePngFile)(File, Each.Picture, Error))
        {
            std::fprintf(stderr, "zvkskinart: %s\n", Error.c_str());
            return 1;
        }
    }
    std::printf("%zu pictures %s\n", Pictures.size(), bCheck ? (Wrong ? "checked, some wrong" : "as drawn") : "written");
    return Wrong ? 1 : 0;
}
}

int main(int Argc, char** Argv)
{
    // Only the three-argument form can be a check. Wrong usage returns 2, which keeps it apart
    // from the 1 of a failed run.
    const bool bCheck = Argc == 3 && std::string(Argv[1]) == "--check";
    if (!(Argc == 2 || bCheck))
    {
        std::fprintf(stderr, "usage: zvkskinart [--check] CONTENT_FOLDER\n");
        return 2;
    }
    // The folder is the last argument in both forms, Argv[1] or Argv[2].
    return Run(Argv[Argc - 1], bCheck);
}
