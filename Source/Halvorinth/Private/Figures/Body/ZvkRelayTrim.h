#pragma once

#include "Game/Figures/Body/ZvkRelayMesh.h"

// Trim lines and the visor laid on the relay body's surface. Surface
// coordinates: a part, a ring segment (-1 for the whole part), an edge of the
// octagon, u along the part and v across the edge.
struct FZvkSurfaceSample
{
    hv::Vector3 Point;
    hv::Vector3 Normal;
};

struct FZvkSurfacePoint
{
    double U = 0.0;
    double V = 0.0;
};

FZvkSurfaceSample ZvkSampleRelaySurface(const FZvkRelayMeshBuilder& Builder, int Part, int Ring, int Edge, double U, double V);
void ZvkAddSurfaceLine(FZvkRelayMeshBuilder& Builder, EZvkRelaySection Section, int Part, int Ring, int Edge,
                       FZvkSurfacePoint Start, FZvkSurfacePoint End, double HalfWidth);
void ZvkAddSurfaceArc(FZvkRelayMeshBuilder& Builder, int Part, int Edge, FZvkSurfacePoint Center, FZvkSurfacePoint Radius,
                      double StartDegrees, double EndDegrees, double HalfWidth);
void ZvkAddRingLine(FZvkRelayMeshBuilder& Builder, int Part, double U, double HalfWidth);
void ZvkAddSurfaceBand(FZvkRelayMeshBuilder& Builder, EZvkRelaySection Section, int Part, int Ring, int Edge, double Us,
                       double Ue, double Vs, double Ve);
void ZvkAddTopStrip(FZvkRelayMeshBuilder& Builder, EZvkRelaySection Section, int Part, double A0, double B0, double A1,
                    double B1, double HalfWidth);
void ZvkAddLiftedQuad(FZvkRelayMeshBuilder& Builder, EZvkRelaySection Section, int Part, const hv::Vector3 Corners[4],
                      const hv::Vector3& Normal);
// The whole design of trim lines (section 2) and visor (section 3).
void ZvkAddRelayTrim(FZvkRelayMeshBuilder& Builder);
