#pragma once

// The classes of subsystems that come later, in the least form the pawn and
// the level call today. Each says in one line what it does not do yet.

#include "ZvkComponents.h"
#include "ZvkGameFramework.h"
#include "Records/ZvkGhostAppearance.h"

#include <cstdint>
#include <memory>
#include <string>

struct zvk_player_state;
class AZvkPawn;

// The shadow-receiving triangles of a course; empty until the surface tree lands.
struct FZvkSurfaceTree
{
};

// The original look of Quake III and Xonotic maps; no presentation can be
// loaded until the Quake III content lands, so it never becomes active.
class UZvkOriginalMapComponent : public hv::SceneComponent
{
    HV_CLASS(UZvkOriginalMapComponent, hv::SceneComponent)

public:
    bool LoadForMap(const std::string& Path, float WorldScale, std::string& OutError);
    void Clear() { bActive = false; }
    void SetFullbright(bool bOn) { bFullbright = bOn; }
    void SetGammaMultiplier(float Gamma);
    bool IsActive() const { return bActive; }
    bool IsFullbright() const { return bFullbright; }
    float GetGammaMultiplier() const { return GammaMultiplier; }
    const std::shared_ptr<FZvkSurfaceTree>& GetShadowSurfaces() const { return ShadowSurfaces; }

private:
    bool bActive = false;
    bool bFullbright = false;
    float GammaMultiplier = 1.0f;
    std::shared_ptr<FZvkSurfaceTree> ShadowSurfaces;
};

// The map gameplay of Quake III and Xonotic maps; it handles no events yet.
class UZvkMapGameplay : public hv::ActorComponent
{
    HV_CLASS(UZvkMapGameplay, hv::ActorComponent)

public:
    void Initialize(AZvkPawn* InPawn);
    // True when the map gameplay handled a respawn itself.
    bool ProcessEvents(const zvk_player_state& State);
    AZvkPawn* GetPawn() const { return Pawn.Get(); }

private:
    hv::Handle<AZvkPawn> Pawn;
};

// A racer figure; it has no body or motion until the figures land.
class AZvkRacerFigure : public hv::Actor
{
    HV_CLASS(AZvkRacerFigure, hv::Actor)
};

// The personal-best ghost; it shows nothing until the ghost figures land.
class AZvkGhostFigure : public AZvkRacerFigure
{
    HV_CLASS(AZvkGhostFigure, AZvkRacerFigure)

public:
    AZvkGhostFigure();
    void SetAppearance(const FZvkGhostAppearance& InAppearance) { Appearance = InAppearance; }
    void ApplyGhostLook(float Scale) { LookScale = Scale; }
    const FZvkGhostAppearance& GetAppearance() const { return Appearance; }

    hv::ProceduralMeshComponent* TrailMesh = nullptr;

private:
    FZvkGhostAppearance Appearance;
    float LookScale = 1.0f;
};

// The movement HUD; it draws nothing until the HUD lands.
class AZvkHUD : public hv::Hud
{
    HV_CLASS(AZvkHUD, hv::Hud)
};

// The game-server client; it never connects until the lobby client lands,
// and the pawn holds none while offline.
class FZvkLobbyClient
{
public:
    bool IsConnected() const { return false; }
    bool IsRunTopActive() const { return false; }
    void FlushPendingReports() {}
    void BeginRunTop(const std::string&, const std::string&, uint32_t, uint32_t, const std::string&) {}
    void NoteRunSpeed(float, bool) {}
    void FlushRunTop() {}
    void ClearRunTop() {}
};
