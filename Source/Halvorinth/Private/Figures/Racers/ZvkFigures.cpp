/*
 * Registers the racer and ghost figure classes, each with one component property, through a record
 * built at static initialisation, and gives the racer figure its root component.
 */
#include "Game/Figures/Public/ZvkFigures.h"

#include "Platform/Public/Objects/ZvkClassRegistry.h"

namespace
{
void BuildFigureRecord(hv::PackageBuilder& Package)
{
    Package.Class<AZvkRacerFigure>("ZvkRacerFigure").Property("Body", &AZvkRacerFigure::Body, hv::Transient);
    Package.Class<AZvkGhostFigure>("ZvkGhostFigure").Property("TrailMesh", &AZvkGhostFigure::TrailMesh, hv::Transient);
}

const hv::CompiledInRecord GFigureRecord(13, "/Script/Halvorinth", &BuildFigureRecord);
}

AZvkRacerFigure::AZvkRacerFigure()
{
    SetRootComponent(CreateDefaultSubobject<hv::SceneComponent>("Root"));
}
