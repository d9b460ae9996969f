/*
 * Turns the six faces of a sky cubemap into nine spherical-harmonic terms per colour, and
 * evaluates those terms at a normal. SkyIrradianceCache::IrradianceOf looks the cube up by address
 * and calls Read only when the stored path or pixel revision no longer matches. Read takes the
 * strip from the cube's own pixels or from its content file and hands it to ProjectSkyIrradiance,
 * falling back to a uniform white sky with a logged problem when the file route fails. Projection
 * and evaluation share Basis, so term order and constants must stay the same for both.
 */
#include "Platform/Render/ZvkSkyIrradiance.h"

#include "Platform/Render/ZvkImageFiles.h"
#include "Platform/Scene/ZvkTextureCube.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hv
{
namespace
{
// Forward, right and up of each face.
constexpr double FaceAxes[TextureCube::FaceCount][3][3] = {
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}, {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
};

// The cosine lobe's share of each band, over pi.
constexpr double BandWeight[9] = {1.0, 2.0 / 3.0, 2.0 / 3.0, 2.0 / 3.0, 0.25, 0.25, 0.25, 0.25, 0.25};

// The nine real spherical harmonics of bands 0 to 2, in the order BandWeight and Terms are
// indexed. (X, Y, Z) must be of unit length, because the constant in 3ZZ - 1 assumes it.
std::array<double, 9> Basis(double X, double Y, double Z)
{
    return {0.282095,           0.488603 * Y,     0.488603 * Z,      0.488603 * X, 1.092548 * X * Y, 1.092548 * Y * Z,
            0.315392 * (3.0 * Z * Z - 1.0), 1.092548 * X * Z, 0.546274 * (X * X - Y * Y)};
}

// The solid angle of the face's corner rectangle from its centre to (U, V).
double CornerAngle(double U, double V)
{
    // The result is signed: it turns negative when exactly one of U and V is negative, which is
    // what lets four corners be added and subtracted across the face centre. At (1, 1) it is
    // atan2(1, sqrt 3) = pi/6, a quarter of a face's 2 pi/3.
    return std::atan2(U * V, std::sqrt(U * U + V * V + 1.0));
}

SkyIrradiance WhiteSky()
{
    // Only the constant term is set: 1 / 0.282095 times the basis value 0.282095 gives 1 at every
    // normal.
    SkyIrradiance White;
    White.Terms[0] = {1.0f / 0.282095f, 1.0f / 0.282095f, 1.0f / 0.282095f};
    return White;
}
}

SkyIrradiance ProjectSkyIrradiance(const std::vector<uint8_t>& Strip, int32_t Side)
{
    std::array<std::array<double, 3>, 9> Sum{};
    // A negative Side is raised to 0 before the cast, which would otherwise wrap to a huge width.
    const size_t Width = static_cast<size_t>(TextureCube::FaceCount) * static_cast<size_t>(std::max(Side, 0));
    // Four bytes per pixel are expected: Side 2 needs 4 * 12 * 2 = 96 bytes. Any other size gives
    // all-zero terms, a black sky, unlike the white one Read falls back to.
    if (Side <= 0 || Strip.size() != 4 * Width * static_cast<size_t>(Side))
        return {};
    const double Step = 2.0 / Side;
    for (int32_t Face = 0; Face < TextureCube::FaceCount; ++Face)
    {
        const auto& [Forward, Right, Up] = FaceAxes[Face];
        for (int32_t Row = 0; Row < Side; ++Row)
        {
            // Each face spans -1 to 1 on both axes, with row 0 at the top (V = 1) and column 0 at
            // the left (U = -1).
            const double VTop = 1.0 - Row * Step;
            const double VBottom = VTop - Step;
            for (int32_t Column = 0; Column < Side; ++Column)
            {
                const double ULeft = -1.0 + Column * Step;
                const double URight = ULeft + Step;
                // The texel's solid angle, from the signed angles of its four corners. With Side 1
                // the corners give pi/6, -pi/6, -pi/6 and pi/6, which combine to 2 pi/3, a sixth
                // of the sphere.
                const double Angle =
                    CornerAngle(URight, VTop) - CornerAngle(ULeft, VTop) - CornerAngle(URight, VBottom) + CornerAngle(ULeft, VBottom);
                const double U = ULeft + 0.5 * Step;
                const double V = VTop - 0.5 * Step;
                double D[3];
                for (int Axis = 0; Axis < 3; ++Axis)
                    D[Axis] = Forward[Axis] + U * Right[Axis] + V * Up[Axis];
                // The point lies on the cube, not on the sphere, so it is normalised before Basis
                // sees it.
                const double Length = std::sqrt(D[0] * D[0] + D[1] * D[1] + D[2] * D[2]);
                const std::array<double, 9> Y = Basis(D[0] / Length, D[1] / Length, D[2] / Length);
                // A row of the strip runs through all six faces, so rows are Width pixels apart,
                // not Side. With Side 2, face 1, row 1, column 0 starts at byte 4 * (12 + 2 + 0) =
                // 56.
                const size_t Texel = 4 * (static_cast<size_t>(Row) * Width + static_cast<size_t>(Face) * static_cast<size_t>(Side) + static_cast<size_t>(Column));
                for (size_t Channel = 0; Channel < 3; ++Channel)
                {
                    const double Radiance = Strip[Texel + Channel] / 255.0 * Angle;
                    for (size_t Term = 0; Term < 9; ++Term)
                        Sum[Term][Channel] += Radiance * Y[Term];
                }
            }
        }
    }
    SkyIrradiance Sky;
    // The cosine weights are applied once here, so evaluation is a plain sum of products. Summing
    // in double keeps the many small texel shares from being lost before the cast to float.
    for (size_t Term = 0; Term < 9; ++Term)
        for (size_t Channel = 0; Channel < 3; ++Channel)
            Sky.Terms[Term][Channel] = static_cast<float>(Sum[Term][Channel] * BandWeight[Term]);
    return Sky;
}

std::array<float, 3> EvaluateSkyIrradiance(const SkyIrradiance& Sky, const Vector3& Normal)
{
    const std::array<double, 9> Y = Basis(Normal.X, Normal.Y, Normal.Z);
    std::array<float, 3> Irradiance{};
    for (size_t Channel = 0; Channel < 3; ++Channel)
    {
        double Sum = 0.0;
        for (size_t Term = 0; Term < 9; ++Term)
            Sum += Sky.Terms[Term][Channel] * Y[Term];
        // Nine terms only approximate the sky, and the sum can dip below zero facing away from a
        // strong light.
        Irradiance[Channel] = static_cast<float>(std::max(Sum, 0.0));
    }
    return Irradiance;
}

const SkyIrradiance& SkyIrradianceCache::IrradianceOf(const TextureCube& Cube)
{
    // A new cube gets an entry with bRead false, which forces the first read. Map entries do not
    // move on later insertions, so a returned reference stays valid while the cache lives, though
    // a reread changes what it shows.
    Entry& Known = Cubes[&Cube];
    // The path is compared as well because a new cube can be allocated at a destroyed one's
    // address with the same revision.
    if (!Known.bRead || Known.Revision != Cube.GetPixelRevision() || Known.Path != Cube.GetPath())
    {
        // The entry is marked before the outcome is known, so a failed read is kept too: the white
        // sky is reused and its problem is logged once, not on every call.
        Known.bRead = true;
        Known.Path = Cube.GetPath();
        Known.Revision = Cube.GetPixelRevision();
        Known.Irradiance = Read(Cube);
    }
    return Known.Irradiance;
}

SkyIrradiance SkyIrradianceCache::Read(const TextureCube& Cube)
{
    // A revision other than 0 means pixels were written in memory, and these win over any content
    // file.
    if (Cube.GetPixelRevision() != 0)
        return ProjectSkyIrradiance(Cube.GetPixels(), Cube.SizeX);
    const std::string File = AssetRegistry::ContentFileFor(Cube.GetPath());
    Image Decoded;
    std::string Error;
    if (File.empty())
        Problems.push_back("The cubemap " + (Cube.GetPath().empty() ? Cube.GetName() : Cube.GetPath()) +
                           " has neither pixels nor a content file; its sky light is white.");
    else if (!ReadImageFile(File, Decoded, Error))
        Problems.push_back(Error + " The cubemap's sky light is white.");
    else if (Decoded.Height <= 0 || Decoded.Width != TextureCube::FaceCount * Decoded.Height)
        Problems.push_back("The cubemap " + File + " is " + std::to_string(Decoded.Width) + " x " + std::to_string(Decoded.Height) +
                           " pixels, not six square faces side by side; its sky light is white.");
    else
        return ProjectSkyIrradiance(Decoded.Rgba, Decoded.Height);
    return WhiteSky();
}
}
