/*
 * Registers the figure, HUD, map gameplay and original map classes and gives them their minimal
 * behaviour. The records at namespace scope are constructed during static initialisation, each
 * carrying the builder that describes its classes.
 */
#include "Pawn/ZvkStandIns.h"

#include "ZvkClassRegistry.h"
#include "Pawn/ZvkPawn.h"

#include <cmath>

namespace
{
void BuildFigureRecord(hv::PackageBuilder& Package)
{
    Package.Class<AZvkRacerFigure>("ZvkRacerFigure");
    Package.Class<AZvkGhostFigure>("ZvkGhostFigure").Property("TrailMesh", &AZvkGhostFigure::TrailMesh, hv::Transient);
}

void BuildHudRecord(hv::PackageBuilder& Package)
{
    Package.Class<AZvkHUD>("ZvkHUD").Flags(hv::ClassTransient | hv::ClassNotPlaceable);
}

void BuildMapGameplayRecord(hv::PackageBuilder& Package)
{
    Package.Class<UZvkMapGameplay>("ZvkMapGameplay");
}

void BuildOriginalMapRecord(hv::PackageBuilder& Package)
{
    Package.Class<UZvkOriginalMapComponent>("ZvkOriginalMapComponent");
}

const hv::CompiledInRecord GFigureRecord(13, "/Script/Halvorinth", &BuildFigureRecord);
const hv::CompiledInRecord GHudRecord(16, "/Script/Halvorinth", &BuildHudRecord);
const hv::CompiledInRecord GMapGameplayRecord(18, "/Script/Halvorinth", &BuildMapGameplayRecord);
const hv::CompiledInRecord GOriginalMapRecord(19, "/Script/Halvorinth", &BuildOriginalMapRecord);
}

bool UZvkOriginalMapComponent::LoadForMap(const std::string& Path, float, std::string& OutError)
{
    // Every load fails and also switches the component off, so IsActive is false afterwards.
    bActive = false;
    OutError = "The original presentation of " + Path + " is not available in this build.";
    return false;
}

void UZvkOriginalMapComponent::SetGammaMultiplier(float Gamma)
{
    // The finite test comes first because fmax would turn NaN into 0.5 instead of the neutral 1.
    // Finite values are clamped: 3 becomes 2 and 0.1 becomes 0.5.
    GammaMultiplier = std::isfinite(Gamma) ? std::fmin(std::fmax(Gamma, 0.5f), 2.0f) : 1.0f;
}

void UZvkMapGameplay::Initialize(AZvkPawn* InPawn)
{
    Pawn = InPawn;
}

bool UZvkMapGameplay::ProcessEvents(const zvk_player_state&)
{
    // False tells the caller that no respawn was handled here.
    return false;
}

AZvkGhostFigure::AZvkGhostFigure()
{
    // The root has to be set before the trail mesh attaches to it below.
    SetRootComponent(CreateDefaultSubobject<hv::SceneComponent>("Root"));
    TrailMesh = CreateDefaultSubobject<hv::ProceduralMeshComponent>("TrailMesh");
    TrailMesh->SetupAttachment(GetRootComponent());
}
