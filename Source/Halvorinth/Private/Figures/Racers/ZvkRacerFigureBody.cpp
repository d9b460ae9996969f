#include "Game/Figures/Public/ZvkFigures.h"

#include "Game/Figures/Body/ZvkBoxFigureMesh.h"
#include "Game/Figures/Body/ZvkFigurePoseOps.h"
#include "Game/Figures/Body/ZvkRelayPrototypeSwitch.h"
#include "Game/Figures/Racers/ZvkFigureContentPaths.h"
#include "Game/Profile/Public/ZvkCharacters.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <limits>

namespace
{
// The body's vertex colours mark head and suit for materials that read them
// as masks; ours tint by the vertex colour, so the component gets white.
// The skinned positions and normals move into the section: they are made
// afresh for every pose, so copying them would only double the work.
hv::ProceduralMeshSection ComponentSection(FZvkSkinnedRelaySection& Skinned)
{
    hv::ProceduralMeshSection Section;
    Section.Vertices = std::move(Skinned.Positions);
    Section.Triangles = Skinned.Indices;
    Section.Normals = std::move(Skinned.Normals);
    Section.UV0 = Skinned.UVs;
    Section.VertexColors.assign(Section.Vertices.size(), hv::LinearColor{1.0f, 1.0f, 1.0f, 1.0f});
    return Section;
}

// The relay body keeps its outline shell only in the runner look.
bool IsRelayLook(bool bCharacterSet)
{
    return bCharacterSet || ZvkRelayPrototypeEnabled();
}
}

void AZvkRacerFigure::RefreshBody(float Scale, uint8_t Kind)
{
    FigureScale = Scale;
    BodyKind = Kind;
    bCrouched = false;
    Pose = ZvkPresetFigurePose(0);
    Poser = FZvkRelayPoser{};
    LastPoseTime = -1.0;
    PendingPoser.reset();
    bPoseFromPoser = false;
    bSkinPending = false;
    if (Body)
    {
        Body->SetPendingUpdate(nullptr);
        Body->DestroyComponent();
        Body = nullptr;
    }
    DestroySkeletalBodies();
    Materials.clear();
    BoxSuit.reset();
    if (Kind == ZvkRelayFigureKind)
        BuildRelayBody();
    else
        BuildBoxBody();
    SetActorHiddenInGame(true);
}

void AZvkRacerFigure::BuildRelayBody()
{
    if (!Body)
    {
        Body = NewComponent<hv::ProceduralMeshComponent>("Body");
        Body->SetupAttachment(GetRootComponent());
        // The skinned body faces its component's -y; turned a quarter it
        // faces the actor's forward.
        Body->SetRelativeRotation({0.0, 90.0, 0.0});
        Body->SetCollisionEnabled(false);
        Body->SetVisibleInReflectionCaptures(false);
        Body->RegisterComponent();
    }
    const bool bRelayLook = IsRelayLook(bCharacterSet);
    Body->SetCastShadow(bRelayLook);
    ApplyPoseToBody(true, -1);
    Body->SetMeshSectionVisible(1, !bRelayLook);
    MakeBodyMaterials(bRelayLook);
    bColorsApplied = false;
    SetSkinGlow(GlowColor);
    SetSurfaceColors(SurfaceColors);
    // The procedural body is made in full first, so that a later change of
    // character that falls back to it finds its sections and materials.
    if (bCharacterSet && TryNativeBody())
        return;
    if (bCharacterSet || (ZvkRelayPrototypeEnabled() && ZvkRelayGpuEnabled()))
        TrySkeletalRelayBody();
}

void AZvkRacerFigure::BuildBoxBody()
{
    Body = NewComponent<hv::ProceduralMeshComponent>("Body");
    Body->SetupAttachment(GetRootComponent());
    Body->SetCollisionEnabled(false);
    Body->SetCastShadow(false);
    Body->SetVisibleInReflectionCaptures(false);
    FZvkBoxFigureMesh Mesh = ZvkBuildBoxFigureMesh(FigureScale, bCrouched);
    for (int32_t Index = 0; Index < static_cast<int32_t>(Mesh.size()); ++Index)
        Body->CreateMeshSection(Index, std::move(Mesh[Index]));
    Body->SetMaterial(0, hv::LoadAsset<hv::MaterialInterface>(ZvkBoxSuitMaterialPath));
    Body->SetMaterial(1, hv::LoadAsset<hv::MaterialInterface>(ZvkBoxTrimMaterialPath));
    Body->RegisterComponent();
}

void AZvkRacerFigure::SetCharacter(std::string_view Id)
{
    const std::string Canonical = ZvkCanonicalCharacterId(Id);
    if (bCharacterSet && hv::ZvkEqualsIgnoreCase(Canonical, CharacterId))
        return;
    bCharacterSet = true;
    CharacterId = Canonical;
    if (!IsRelayWithBody())
        return;
    DestroySkeletalBodies();
    if (TryNativeBody())
        return;
    // Shown first: a pose skins only the sections on show.
    Body->SetMeshSectionVisible(0, true);
    Body->SetMeshSectionVisible(1, !ZvkRelayPrototypeEnabled());
    if (!TrySkeletalRelayBody())
    {
        Body->SetVisibility(true, true);
        ApplyPoseToBody(false, -1);
    }
    else if (bRelayBodyFromCharacterMesh)
        RelayBody->SetVisibility(true, true);
    else
        RelayBody->ShowMaterialSection(RelayBodySlot, true);
    PlaceHeldWeapon();
    SetSkinGlow(GlowColor);
}

void AZvkRacerFigure::SetPose(FZvkFigurePose NewPose)
{
    MakePendingPose();
    NewPose.bCompactArms = Pose.bCompactArms;
    NewPose.bNativeProportions = Pose.bNativeProportions;
    NewPose.bAltGrip = 0;
    if (!IsRelayWithBody() || ZvkFigurePosesEqual(NewPose, Pose))
        return;
    Pose = NewPose;
    ApplyPoseToBody(false, -1);
    PlaceHeldWeapon();
}

void AZvkRacerFigure::ApplyPoseToBody(bool bRecreate, int32_t Section)
{
    if (!IsRelayWithBody())
        return;
    // A pose left by ApplyPoseFrame is made first: it came before this.
    MakePendingPose();
    // A skeletal body shows the pose in place of the procedural one, which
    // stays hidden and is skinned again only when it is shown. A skin left
    // for the procedural body is made first, so that what it sets comes
    // before what the skeletal bodies set, as when it was made at once.
    if (NativeBody && !bRecreate)
    {
        Body->MakePendingUpdate();
        PoseNativeBody();
        return;
    }
    if (RelayBody && !bRecreate)
    {
        Body->MakePendingUpdate();
        PoseRelayBody();
        return;
    }
    // A new pose of the whole body is skinned when something next reads
    // the body (the renderer before a draw, the head's height): a figure
    // posed at every tick may be drawn at a lower rate, or never.
    if (!bRecreate && (Section < 0 || Section > 3))
    {
        bSkinPending = true;
        Body->SetPendingUpdate([this] { MakeBodyCurrent(); });
        return;
    }
    SkinPoseIntoBody(bRecreate, Section);
}

void AZvkRacerFigure::MakeBodyCurrent()
{
    if (PendingPoser || bPoseFromPoser)
    {
        const FZvkFigurePose Made = PendingPoser ? PendingPoser->ComputePose() : Poser.ComputePose();
        PendingPoser.reset();
        bPoseFromPoser = false;
        SetPose(Made);
    }
    if (bSkinPending)
    {
        bSkinPending = false;
        SkinPoseIntoBody(false, -1);
    }
}

void AZvkRacerFigure::SkinPoseIntoBody(bool bRecreate, int32_t Section)
{
    uint32_t Mask = bRecreate || Section < 0 || Section > 3 ? ZvkAllRelaySections : 1u << Section;
    // A hidden section (the outline shell in the runner look) keeps its
    // last vertices rather than being skinned for nothing at every pose.
    // Whatever shows it again poses the body afresh.
    if (!bRecreate)
        for (int32_t Index = 0; Index < 4; ++Index)
            if (const hv::ProceduralMeshSection* Made = Body->GetSection(Index); Made && !Made->bVisible)
                Mask &= ~(1u << Index);
    ZvkSkinRelayMesh(Pose, FigureScale, Skinned, LineWidth, Mask, ZvkRelayComponentRotation);
    bHiddenShellTopKnown = false;
    for (int32_t Index = 0; Index < 4; ++Index)
        if (Mask & (1u << Index))
        {
            // A section already made keeps its indices, UVs and colours: a new
            // pose only moves its vertices, and the arrays the section gave
            // back take the next pose.
            FZvkSkinnedRelaySection& Surface = Skinned.Sections[Index];
            if (!bRecreate && Body->UpdateMeshSectionVertices(Index, Surface.Positions, Surface.Normals))
                continue;
            hv::ProceduralMeshSection Made = ComponentSection(Surface);
            // A new pose keeps what the look shows of each section.
            if (const hv::ProceduralMeshSection* Shown = Body->GetSection(Index))
                Made.bVisible = Shown->bVisible;
            Body->CreateMeshSection(Index, std::move(Made));
        }
}

float AZvkRacerFigure::GetHeadHeight() const
{
    if (Body)
        Body->MakePendingUpdate();
    if (BodyKind != ZvkRelayFigureKind)
        return bCrouched ? 17.5f : 33.5f;
    if (NativeBody)
        return bCrouched ? 16.0f : 32.0f;
    const double HeadTop = Skinned.HeadTop;
    if (ZvkRelayPrototypeEnabled() || !Body || Body->GetNumSections() < 2)
        return static_cast<float>(HeadTop);
    return static_cast<float>(std::max(HeadTop, ShellTop() / std::max(FigureScale, 0.0001f)));
}

double AZvkRacerFigure::ShellTop() const
{
    // The outline shell reaches above the head by its thickness. A hidden
    // shell keeps the vertices of an older pose, so its top is worked out
    // for the pose shown, once per pose.
    const hv::ProceduralMeshSection& Shell = *Body->GetSection(1);
    if (!Shell.bVisible)
    {
        if (!bHiddenShellTopKnown)
        {
            HiddenShellTop = ZvkRelayOutlineTop(Pose, FigureScale, LineWidth, ZvkRelayComponentRotation);
            bHiddenShellTopKnown = true;
        }
        return HiddenShellTop;
    }
    double Top = std::numeric_limits<double>::lowest();
    for (const hv::Vector3& Vertex : Shell.Vertices)
        Top = std::max(Top, Vertex.Z);
    return Top;
}
