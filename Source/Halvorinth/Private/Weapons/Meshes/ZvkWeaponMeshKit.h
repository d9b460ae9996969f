#pragma once

#include "Game/Weapons/Public/ZvkWeaponModel.h"

#include <span>

// The solid primitives the procedural weapon kinds are assembled from. Each
// appends flat-shaded triangles (every triangle owns its three vertices) to
// one section; only the dome shares vertices and has smooth normals.

// The unit vector; a vector of squared length below 1e-8 becomes zero.
hv::Vector3 ZvkMeshNormalize(const hv::Vector3& V);

// Appends A, B, C, swapped so that the triangle faces N.
void ZvkMeshAddTriangle(FZvkWeaponMeshSection& Section, hv::Vector3 A, hv::Vector3 B, hv::Vector3 C, hv::Vector3 N);
void ZvkMeshAddQuad(FZvkWeaponMeshSection& Section, const hv::Vector3& A, const hv::Vector3& B, const hv::Vector3& C, const hv::Vector3& D, const hv::Vector3& N);

void ZvkMeshFrustum(FZvkWeaponMeshSection& Section, const hv::Vector3& Start, const hv::Vector3& End, double StartRadius, double EndRadius, int32_t Segments, bool bCaps);

// A tube round the x axis through (CentreY, CentreZ); its bore always goes to section 0.
void ZvkMeshRing(FZvkWeaponModel& Model, int32_t Section, double X0, double Width, double OuterRadius, double InnerRadius, double CentreY, double CentreZ, int32_t Segments);

void ZvkMeshBevelBox(FZvkWeaponMeshSection& Section, const hv::Vector3& Centre, const hv::Vector3& HalfExtent, double Chamfer, const hv::Rotator& Rotation = {});

// One loft station: x, half width, bottom and top.
struct FZvkLoftStation
{
    float X;
    float HalfWidth;
    float Bottom;
    float Top;
};
void ZvkMeshLoft(FZvkWeaponMeshSection& Section, std::span<const FZvkLoftStation> Stations, double MaxChamfer);

// An outline of (x, z) points extruded across y, with bevelled faces.
void ZvkMeshProfilePlate(FZvkWeaponMeshSection& Section, std::span<const hv::Vector2> Points, double CentreY, double HalfThickness, double Bevel, double Skew);

// Always in the glow section; Sign (+1 or -1) is the way along x it bulges.
void ZvkMeshDome(FZvkWeaponModel& Model, double X, double Y, double Z, double Radius, double Height, double Sign);
