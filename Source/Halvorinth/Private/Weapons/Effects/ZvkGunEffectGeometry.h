#pragma once

#include "Game/Weapons/Guns/ZvkGunEffects.h"
#include "Game/Weapons/Guns/ZvkWeaponsHost.h"

#include "Platform/Public/World/ZvkMath.h"

#include <array>
#include <cstdint>
#include <vector>

// The vertices the gun effects are drawn with, written into fixed slots of
// world-space buffers: a slot that shows nothing keeps all its vertices at
// the camera, where its triangles have no area.

inline constexpr int32_t ZvkTracerSlotVertices = 4;
inline constexpr int32_t ZvkImpactSlotVertices = 40;
inline constexpr int32_t ZvkMarkRingPoints = 12;
inline constexpr int32_t ZvkMarkRings = 5;
inline constexpr int32_t ZvkMarkVertices = ZvkMarkRingPoints * ZvkMarkRings;
inline constexpr int32_t ZvkCasingVertices = 60;

struct FZvkEffectBuffers
{
    std::vector<hv::Vector3> Vertices;
    std::vector<hv::Vector3> Normals;

    void Resize(size_t Count);
    // Every vertex of the range at the point, so it draws nothing.
    void Collapse(size_t At, size_t Count, const hv::Vector3& Point);
};

// Replaces the list with the two-sided quads of Count 4-vertex groups.
void ZvkAddQuadIndices(int32_t Count, std::vector<int32_t>& Indices);

// One camera-facing quad from Tail to Head, TailHalf wide at the tail and
// HeadHalf at the head, written at vertex At.
void ZvkAddTracerQuad(const FZvkWeaponsView& Camera, const hv::Vector3& Tail, const hv::Vector3& Head, double TailHalf, double HeadHalf,
                      FZvkEffectBuffers& Out, size_t At);

// A shot's tracer quad (4 vertices at slot*4) and its impact flash and
// sparks (40 vertices at slot*40); S is the world scale.
void ZvkWriteShotTracer(const FZvkGunShot& Shot, const FZvkWeaponsView& Camera, double S, FZvkEffectBuffers& Out, size_t Slot);
void ZvkWriteShotImpact(const FZvkGunShot& Shot, const FZvkWeaponsView& Camera, double S, FZvkEffectBuffers& Out, size_t Slot);

struct FZvkMarkRingShape
{
    hv::Vector3 Centre;
    hv::Vector3 U;
    hv::Vector3 V;
    hv::Vector3 Normal;
    std::array<double, ZvkMarkRings> Radii{};
    std::array<hv::Vector3, ZvkMarkRings> Offsets{};
    int32_t Seed = 0;
    double Jitter = 0.0;
};

// The 60 points of a mark or puff: five rings of twelve, written at At.
void ZvkBuildMarkRings(const FZvkMarkRingShape& Shape, FZvkEffectBuffers& Out, size_t At);
// The ring frame of a mark lying on a surface of normal N.
void ZvkMarkFrame(const hv::Vector3& N, hv::Vector3& OutU, hv::Vector3& OutV);
// A scorch mark's rings on its surface; S the world scale.
FZvkMarkRingShape ZvkMarkShape(const FZvkGunMark& Mark, double S);
// A puff's rings facing the camera at its centre and growth.
FZvkMarkRingShape ZvkPuffShape(const FZvkGunMark& Puff, const hv::Vector3& Centre, double Growth, const FZvkWeaponsView& Camera);
// The fan triangles of the five rings of one mark section.
std::vector<int32_t> ZvkMarkRingIndices();

// The 96 triangle indexes of the casing whose first vertex is First.
void ZvkAddCasingIndices(int32_t First, std::vector<int32_t>& Indices);
