/*
 * Skins the relay body on the CPU and uploads it as four mesh sections. Building makes the
 * component and fills it; a changed pose then refills it from the stored pose, scale and line
 * width.
 */
#include "Figures/ZvkFigures.h"

#include "FigureBody/ZvkFigurePoseOps.h"

namespace
{
hv::ProceduralMeshSection ComponentSection(const FZvkSkinnedRelaySection& Skinned)
{
    hv::ProceduralMeshSection Section;
    Section.Vertices = Skinned.Positions;
    Section.Triangles = Skinned.Indices;
    Section.Normals = Skinned.Normals;
    Section.UV0 = Skinned.UVs;
    Section.VertexColors.reserve(Skinned.Colors.size());
    for (const FZvkRgba8& Color : Skinned.Colors)
    {
        // Bytes become fractions of one: 255 gives 1.0 and 51 gives 0.2.
        Section.VertexColors.push_back({Color.R / 255.0f, Color.G / 255.0f, Color.B / 255.0f, Color.A / 255.0f});
    }
    return Section;
}
}

void AZvkRacerFigure::BuildRelayBody()
{
    if (!Body)
    {
        Body = NewComponent<hv::ProceduralMeshComponent>("Body");
        Body->SetupAttachment(GetRootComponent());
        Body->SetCollisionEnabled(false);
        Body->SetCastShadow(false);
        Body->RegisterComponent();
    }
    // Recreating covers every section, so the 0 does not limit it.
    ApplyPoseToBody(true, 0);
}

void AZvkRacerFigure::SetPose(const FZvkFigurePose& NewPose)
{
    // A new FigureScale or LineWidth is not noticed here; with an equal pose it needs
    // ApplyPoseToBody.
    if (ZvkFigurePosesEqual(NewPose, Pose))
    {
        return;
    }
    // Stored even without a body, so a body built later starts in this pose.
    Pose = NewPose;
    ApplyPoseToBody(false, -1);
}

void AZvkRacerFigure::ApplyPoseToBody(bool bRecreate, int32_t Section)
{
    if (!Body)
    {
        return;
    }
    // One bit per section: 2 gives the mask 4 and refills section 2 alone, while 7 is out of range
    // and refills them all.
    const uint32_t Mask = bRecreate || Section < 0 || Section > 3 ? ZvkAllRelaySections : 1u << Section;
    ZvkSkinRelayMesh(Pose, FigureScale, Skinned, LineWidth, Mask, ZvkRelayComponentRotation);
    for (int32_t Index = 0; Index < 4; ++Index)
    {
        if (Mask & (1u << Index))
        {
            Body->CreateMeshSection(Index, ComponentSection(Skinned.Sections[Index]));
        }
    }
}
