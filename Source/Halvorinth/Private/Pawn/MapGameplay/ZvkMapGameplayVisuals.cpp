/*
 * Builds the meshes for items, hook lines and teleport rings, and places them and the movers each
 * update. RebuildVisuals walks the course once and fills ItemVisuals, MoverModels and MoverPoses,
 * whose indices are the course's own item and mover numbers. Item meshes are then only moved,
 * shown or hidden, while the single effects mesh gets new geometry whenever there are lines to
 * draw. Glow materials are shared by colour and survive a rebuild.
 */
#include "Game/Pawn/Public/ZvkMapGameplay.h"

#include "Game/Pawn/MapGameplay/ZvkGameplayLines.h"
#include "Game/Pawn/MapGameplay/ZvkItemShapes.h"
#include "Game/Pawn/Public/ZvkMapAxes.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Platform/Public/World/ZvkAssets.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr const char* GlowBasePath = "/Game/Materials/Items/MI_item_glow.MI_item_glow";
constexpr const char* GlowColourParameter = "LightColor";
constexpr float LitSideShade = 0.62f;
constexpr float ShadowSideShade = 0.34f;
constexpr float HaloShade = 0.22f;
constexpr int32_t RespawnNever = 0x7FFFFFFF;
constexpr double HookRiseAboveRoot = 18.0;
constexpr hv::LinearColor HookColour{2.2f, 0.4f, 1.8f, 1.0f};
constexpr hv::LinearColor RingColour{0.4f, 2.2f, 2.6f, 1.0f};

hv::LinearColor Shaded(const hv::LinearColor& Colour, float Shade)
{
    return {Colour.R * Shade, Colour.G * Shade, Colour.B * Shade, Colour.A * Shade};
}

// Every triangle gets three vertices of its own, so two triangles give six vertices and the
// indices 0 to 5.
hv::ProceduralMeshSection TriangleSection(const std::vector<FZvkShapeTriangle>& Triangles)
{
    hv::ProceduralMeshSection Section;
    for (const FZvkShapeTriangle& Triangle : Triangles)
        for (const hv::Vector3& Corner : Triangle)
        {
            // The index is the vertex count before the corner is added, so this line must precede
            // the next.
            Section.Triangles.push_back(static_cast<int32_t>(Section.Vertices.size()));
            Section.Vertices.push_back(Corner);
        }
    return Section;
}

// Alpha is not part of the key: colours equal in red, green and blue to the thousandth share one
// material. A channel of 0.62 enters as 620.
uint32_t GlowKey(const hv::LinearColor& Colour)
{
    // FNV-1a over the three channels in thousandths.
    uint32_t Key = 0x811c9dc5u;
    for (const float Channel : {Colour.R, Colour.G, Colour.B})
    {
        Key ^= static_cast<uint32_t>(static_cast<int32_t>(std::lround(Channel * 1000.0f)));
        Key *= 16777619u;
    }
    return Key;
}

// bLastShown must match what the component really shows, or a needed change is skipped. Code that
// sets visibility directly has to update the flag too, as HideVisuals does.
void ShowOnChange(hv::ProceduralMeshComponent& Mesh, bool bShown, bool& bLastShown)
{
    if (bShown == bLastShown)
        return;
    Mesh.SetVisibility(bShown, true);
    bLastShown = bShown;
}

FZvkMoverPose PoseAt(const zvk_course* Course, const zvk_player_state& State, int32_t Mover)
{
    float Offset[3], Origin[3], Angles[3];
    zvk_gp_mover_pose(Course, &State, Mover, Offset, Origin, Angles);
    FZvkMoverPose Pose{{Offset[0], Offset[1], Offset[2]}, {Origin[0], Origin[1], Origin[2]}, {Angles[0], Angles[1], Angles[2]}, false};
    // Filled in afterwards, because the test needs the finished offset.
    Pose.bOutOfWorld = ZvkIsMoverOutOfWorld(Pose.Offset);
    return Pose;
}
}

hv::ProceduralMeshComponent* UZvkMapGameplay::NewMeshComponent(const std::string& Name)
{
    AZvkPawn* Owner = Pawn.Get();
    auto* Mesh = Owner->NewComponent<hv::ProceduralMeshComponent>(Name);
    Mesh->AttachToComponent(Owner->GetRootComponent());
    // The mesh is attached to the pawn's root, and absolute location, rotation and scale keep it
    // from moving along with the pawn.
    Mesh->SetUsingAbsoluteLocation(true);
    Mesh->SetUsingAbsoluteRotation(true);
    Mesh->SetUsingAbsoluteScale(true);
    Mesh->SetCollisionEnabled(false);
    Mesh->SetCastShadow(false);
    Mesh->RegisterComponent();
    // Registers the mesh for destruction in ClearVisuals; callers keep a pointer but must not
    // destroy it themselves.
    Meshes.push_back(Mesh);
    return Mesh;
}

// Returns null while the base material cannot be loaded, and tries the load again on the next
// call.
std::shared_ptr<hv::MaterialInstanceDynamic> UZvkMapGameplay::GetGlowMaterial(const hv::LinearColor& Colour)
{
    if (!GlowBase)
        GlowBase = hv::LoadAsset<hv::MaterialInterface>(GlowBasePath);
    if (!GlowBase)
        return nullptr;
    const uint32_t Key = GlowKey(Colour);
    // The cache holds weak references and Glows the owning ones. A colour seen for the first time
    // gets an empty entry, whose lock fails, so the material is made below.
    if (std::shared_ptr<hv::MaterialInstanceDynamic> Cached = GlowCache[Key].lock())
        return Cached;
    std::shared_ptr<hv::MaterialInstanceDynamic> Made = hv::MaterialInstanceDynamic::Create(GlowBase, this);
    Made->SetVectorParameterValue(GlowColourParameter, Colour);
    Glows.push_back(Made);
    GlowCache[Key] = Made;
    return Made;
}

void UZvkMapGameplay::RebuildVisuals(const zvk_course* Course)
{
    // Has to run before the three assignments below, because it resets those same fields.
    ClearVisuals();
    BuiltFor = Course;
    BuiltForLevelBuild = LevelBuildNumber();
    bBuilt = Course && zvk_course_has_gameplay(Course);
    AZvkPawn* Owner = Pawn.Get();
    if (!bBuilt || !Owner)
        return;
    const zvk_map* Entities = Owner->LevelCourse->HasMapEntities() ? Owner->LevelCourse->GetMapEntities() : nullptr;
    for (int32_t Mover = 0; Mover < zvk_gp_mover_count(Course); ++Mover)
    {
        int32_t Source = -1;
        const char* Model = nullptr;
        // Source indexes the map's entities, so it is checked against both ends before use.
        if (Entities && zvk_gp_mover_get(Course, Mover, nullptr, &Source, nullptr, nullptr) && Source >= 0 &&
            Source < Entities->entity_count)
            Model = zvk_entity_value(&Entities->entities[Source], "model");
        // Each mover adds an entry, with -1 when it has no model, so that positions in the list
        // keep matching mover numbers.
        MoverModels.push_back(Model ? ZvkParseInlineModelNumber(Model) : -1);
    }
    MoverPoses.resize(MoverModels.size());

    const double S = Owner->WorldScale;
    const bool bArmsBfg = zvk_gp_arms_bfg(Course) != 0;
    for (int32_t Item = 0; Item < zvk_gp_item_count(Course); ++Item)
    {
        // Added before the lookup that may fail. Such an item keeps its place with empty handles,
        // which UpdateItems skips, and later items keep their numbers.
        FZvkItemVisual& Visual = ItemVisuals.emplace_back();
        char Classname[48] = {0};
        float Origin[3];
        int32_t Kind = 0;
        if (!zvk_gp_item_get(Course, Item, Classname, Origin, &Kind))
            continue;
        Visual.Origin = {Origin[0], Origin[1], Origin[2]};
        const FZvkItemVisualSpec Spec = ZvkItemVisualSpec(Classname, Kind, bArmsBfg);
        const FZvkItemShape Shape = ZvkBuildItemShape(Spec.Shape, ZvkItemShapeSize(Spec));

        hv::ProceduralMeshComponent* Body = NewMeshComponent("GameplayItem" + std::to_string(Item));
        int32_t Section = 0;
        for (const auto& [Triangles, Shade] : {std::pair{&Shape.Top, 1.0f}, {&Shape.LitSide, LitSideShade}, {&Shape.ShadowSide, ShadowSideShade}})
        {
            if (Triangles->empty())
                continue;
            Body->CreateMeshSection(Section, TriangleSection(*Triangles));
            // Section advances only for parts that have triangles, so numbers have no gaps:
            // without a lit side, the top is 0 and the shadow side 1.
            Body->SetMaterial(Section++, GetGlowMaterial(Shaded(Spec.Color, Shade)));
        }
        hv::ProceduralMeshComponent* Halo = NewMeshComponent("GameplayHalo" + std::to_string(Item));
        Halo->CreateMeshSection(0, TriangleSection(Shape.Halo));
        Halo->SetMaterial(0, GetGlowMaterial(Shaded(Spec.Color, HaloShade)));
        // The halo is placed once and stays put; UpdateItems moves only the body.
        Halo->SetWorldLocationAndRotation(ZvkMapToWorld(Visual.Origin, S), {});
        for (hv::ProceduralMeshComponent* Mesh : {Body, Halo})
        {
            // The shapes are built in map units, and the component's scale brings them to world
            // size.
            Mesh->SetWorldScale3D({S, S, S});
            Mesh->SetVisibility(false, true);
        }
        Visual.Body = Body;
        Visual.Halo = Halo;
    }
}

void UZvkMapGameplay::UpdateItems(const zvk_course* Course, const zvk_player_state& Current, double Seconds)
{
    const double S = Pawn->WorldScale;
    const zvk_gameplay_section& Gameplay = Current.gameplay_section;
    for (int32_t Item = 0; Item < static_cast<int32_t>(ItemVisuals.size()); ++Item)
    {
        FZvkItemVisual& Visual = ItemVisuals[static_cast<size_t>(Item)];
        hv::ProceduralMeshComponent* Body = Visual.Body.Get();
        hv::ProceduralMeshComponent* Halo = Visual.Halo.Get();
        if (!Body || !Halo)
            continue;
        const bool bPresent = zvk_gp_item_present(Course, &Current, Item) != 0;
        bool bHaloShown = true;
        if (bPresent)
        {
            const hv::Vector3 Bobbed = Visual.Origin + hv::Vector3{0.0, 0.0, ZvkItemBobOffset(Seconds, Item)};
            // The bob is added in map units before conversion. The yaw is negated because the
            // conversion mirrors Y, which reverses the direction of turning.
            Body->SetWorldLocationAndRotation(ZvkMapToWorld(Bobbed, S), {0.0, -ZvkItemSpinYaw(Seconds, Item), 0.0});
        }
        else
        {
            // Items beyond the size of item_ready have no respawn time to read and count as never
            // returning.
            const int32_t Ready = Item < ZVK_GP_MAX_ITEMS ? Gameplay.item_ready[Item] : RespawnNever;
            // A missing item keeps its halo only while its return lies ahead: ready at 12000 with
            // the clock at 9000 shows it. One that never returns shows nothing.
            bHaloShown = Gameplay.active && Item < ZVK_GP_MAX_ITEMS && Ready != RespawnNever && Ready > Gameplay.clock;
        }
        ShowOnChange(*Body, bPresent, Visual.bBodyShown);
        ShowOnChange(*Halo, bHaloShown, Visual.bHaloShown);
    }
}

void UZvkMapGameplay::UpdateMovers(const zvk_course* Course, const zvk_player_state& Previous, const zvk_player_state& Current, double Fraction)
{
    bInlineModelsShown = Pawn->OriginalLook->IsActive();
    for (int32_t Mover = 0; Mover < static_cast<int32_t>(MoverPoses.size()); ++Mover)
    {
        const FZvkMoverPose Now = PoseAt(Course, Current, Mover);
        // With a ghost or the preview both references name the same state, so the second lookup
        // and the blend are skipped.
        const FZvkMoverPose Pose = &Previous == &Current ? Now : ZvkLerpMoverPose(PoseAt(Course, Previous, Mover), Now, Fraction);
        MoverPoses[static_cast<size_t>(Mover)] = Pose;
        // A mover out of the world is placed with no offset and hidden by the last argument of the
        // calls below, but MoverPoses keeps its real pose.
        const hv::Vector3 Offset = Pose.bOutOfWorld ? hv::Vector3{} : Pose.Offset;
        Pawn->LevelCourse->PlaceClipBrushMesh(Mover, Offset, Pose.Origin, {Pose.Angles.X, Pose.Angles.Y, Pose.Angles.Z}, !Pose.bOutOfWorld);
        const int32_t Model = Mover < static_cast<int32_t>(MoverModels.size()) ? MoverModels[static_cast<size_t>(Mover)] : -1;
        if (bInlineModelsShown && Model >= 0)
            Pawn->OriginalLook->PlaceInlineModel(Model, Offset, Pose.Origin, Pose.Angles, !Pose.bOutOfWorld);
    }
}

void UZvkMapGameplay::AddHookLines(FZvkLineMesh& Hooks, double Fraction) const
{
    const AZvkPawn& Owner = *Pawn.Get();
    const double S = Owner.WorldScale;
    const hv::Vector3 Rise{0.0, 0.0, HookRiseAboveRoot * S};
    const hv::Vector3 Camera = Owner.Camera ? Owner.Camera->GetComponentLocation() : Owner.GetActorLocation();
    hv::Vector3 Start = Owner.GetActorLocation() + Rise;
    if (Owner.Camera && !Owner.ViewHelpers->IsThirdPersonActive())
    {
        const hv::Quat View = hv::Quat::FromRotator(Owner.Camera->GetComponentRotation());
        // In first person the line starts at a point fixed relative to the view, so it turns with
        // the camera. In third person it starts above the actor's location.
        Start = Camera + View.Rotate({10.0 * S, 7.0 * S, -8.0 * S});
    }
    ZvkBuildHookLine(S, Hooks, Camera, Owner.Run().GetSim().previous, Owner.Run().GetSim().current, Fraction, Start);
    // The numbers are those ViewSource uses for the ghosts.
    const std::pair<int32_t, const hv::Handle<AZvkGhostFigure>*> Ghosts[] = {{1, &Owner.GhostActor}, {2, &Owner.RecordGhostActor}};
    for (const auto& [Who, Figure] : Ghosts)
        if (const zvk_player_state* Ghost = Feeds->GetShownGhostState(Who))
            if (const std::optional<hv::Vector3> Stands = Owner.Figures->GetGhostLocation(*Figure))
                ZvkBuildHookLine(S, Hooks, Camera, *Ghost, *Ghost, 1.0, *Stands + Rise);
}

void UZvkMapGameplay::UpdateEffects(float StepSeconds, double Fraction)
{
    const AZvkPawn& Owner = *Pawn.Get();
    // StepSeconds follows demo time during playback, so rings stop ageing when that time stands
    // still.
    for (FZvkTeleportRing& Ring : TeleportRings)
        Ring.Age += std::max(StepSeconds, 0.0f);
    std::erase_if(TeleportRings, [](const FZvkTeleportRing& Ring) { return Ring.Age > ZvkTeleportRingSeconds; });

    FZvkLineMesh Hooks;
    // Spectating without a demo leaves out the ghosts' hook lines as well as the player's own.
    if ((!Owner.Mode().Is(EZvkPawnMode::Spectate) || IsDemoPlaying()) && !Owner.Mode().Is(EZvkPawnMode::Editor))
        AddHookLines(Hooks, Fraction);
    FZvkLineMesh Rings;
    for (const FZvkTeleportRing& Ring : TeleportRings)
        ZvkAddTeleportRing(Owner.WorldScale, Rings, Ring);

    HookQuadCount = Hooks.QuadCount;
    if (Hooks.QuadCount > 0 || Rings.QuadCount > 0)
    {
        if (!Effects)
            Effects = NewMeshComponent("GameplayEffects");
        // HideVisuals may have hidden the mesh, so it is shown again here.
        Effects->SetVisibility(true, true);
        // Hooks always use section 0 and rings section 1, so either can be emptied without
        // disturbing the other.
        UpdateEffectSection(0, Hooks, HookColour);
        UpdateEffectSection(1, Rings, RingColour);
    }
    else if (Effects && Effects->GetNumSections() > 0)
        Effects->ClearAllMeshSections();
}

// Effects must exist before this is called; UpdateEffects makes sure of it.
void UZvkMapGameplay::UpdateEffectSection(int32_t Index, const FZvkLineMesh& Geometry, const hv::LinearColor& Colour)
{
    const hv::ProceduralMeshSection* Existing = Effects->GetSection(Index);
    if (Geometry.QuadCount == 0)
    {
        // A section that is already empty is left alone, which saves clearing it again each frame.
        if (Existing && !Existing->Vertices.empty())
            Effects->ClearMeshSection(Index);
        return;
    }
    // Same sizes keep the section's buffers and material; only positions change.
    const bool bSameSize = Existing && Existing->Vertices.size() == Geometry.Vertices.size() && Existing->Triangles.size() == Geometry.Triangles.size();
    hv::ProceduralMeshSection Section;
    Section.Vertices = Geometry.Vertices;
    Section.Triangles = Geometry.Triangles;
    Section.Normals = Geometry.Normals;
    Section.UV0 = Geometry.UV0;
    // Replaces the section Existing points to, so the sizes have to be compared before this call.
    Effects->CreateMeshSection(Index, std::move(Section));
    if (!bSameSize)
        Effects->SetMaterial(Index, GetGlowMaterial(Colour));
}

void UZvkMapGameplay::HideVisuals()
{
    for (FZvkItemVisual& Visual : ItemVisuals)
    {
        for (hv::ProceduralMeshComponent* Mesh : {Visual.Body.Get(), Visual.Halo.Get()})
            if (Mesh)
                Mesh->SetVisibility(false, true);
        // With both flags false, the next UpdateItems sees a change for whatever should be visible
        // and shows it again.
        Visual.bBodyShown = Visual.bHaloShown = false;
    }
    if (Effects)
        Effects->SetVisibility(false, true);
}
