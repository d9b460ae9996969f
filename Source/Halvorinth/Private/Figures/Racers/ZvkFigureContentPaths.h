/*
 * Asset paths for the figures' materials as compile-time constants, declared inline so that source
 * files including the header can share one definition.
 */
#pragma once

// Content the figures load.
inline constexpr const char* ZvkRelaySurfaceMaterialPath = "/Game/Materials/Runner/M_RelaySurface.M_RelaySurface";
inline constexpr const char* ZvkRunnerSurfaceMaterialPath = "/Game/Materials/Runner/M_RunnerSurface.M_RunnerSurface";
inline constexpr const char* ZvkRelayLightMaterialPath = "/Game/Materials/Runner/M_RelayLight.M_RelayLight";
inline constexpr const char* ZvkNeonSolidMaterialPath = "/Game/Materials/M_NeonSolid.M_NeonSolid";
// Some paths stop at the package name, others repeat the asset name after a dot; the ghost figure
// passes both forms unchanged to LoadAsset.
inline constexpr const char* ZvkBoxSuitMaterialPath = "/Game/Materials/MI_ghost_suit";
inline constexpr const char* ZvkBoxTrimMaterialPath = "/Game/Materials/MI_ghost_trim";
inline constexpr const char* ZvkReplayGhostMaterialPath = "/Game/Materials/Ghosts/M_ReplayGhost.M_ReplayGhost";
inline constexpr const char* ZvkGhostTrailMaterialPath = "/Game/Materials/MI_ghost_trail";
