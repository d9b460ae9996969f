/*
 * Registers the racer and ghost figure classes in the script package and creates the ghost's
 * default components.
 */
#include "Figures/ZvkFigures.h"

#include "ZvkClassRegistry.h"

namespace
{
void BuildFigureRecord(hv::PackageBuilder& Package)
{
    Package.Class<AZvkRacerFigure>("ZvkRacerFigure");
    Package.Class<AZvkGhostFigure>("ZvkGhostFigure").Property("TrailMesh", &AZvkGhostFigure::TrailMesh, hv::Transient);
}

const hv::CompiledInRecord GFigureRecord(13, "/Script/Halvorinth", &BuildFigureRecord);
}

AZvkGhostFigure::AZvkGhostFigure()
{
    SetRootComponent(CreateDefaultSubobject<hv::SceneComponent>("Root"));
    TrailMesh = CreateDefaultSubobject<hv::ProceduralMeshComponent>("TrailMesh");
    // The root must already be set, since the trail attaches to it.
    TrailMesh->SetupAttachment(GetRootComponent());
}
