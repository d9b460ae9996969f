// The figures stand with the pawn from the moment it is made: its ghosts,
// its run's companions, the scene the figure commands fill, its own figure
// and the other racers'.
#include "Game/Figures/Public/Slots/ZvkPawnFigures.h"
#include "Game/Figures/Public/ZvkFigureCrowdCommands.h"
#include "Game/Figures/Public/ZvkFigureViewDistance.h"
#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Figures/Public/ZvkOwnFigure.h"
#include "Game/Figures/Public/ZvkPawnRacerFigures.h"
#include "Game/Figures/Public/ZvkRunCompanions.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnStartSteps.h"
#include "Game/Pawn/Public/ZvkViewInfo.h"
#include "Platform/Public/World/ZvkWorld.h"

namespace
{
// Keeps no figure of its own. The companions and the crowd scene are looked up from the pawn again
// on each call, and where none are found that part of the call is skipped.
class FZvkGamePawnFigures : public IZvkPawnFigures
{
public:
    // The companions' component is made on the pawn with the figures.
    explicit FZvkGamePawnFigures(AZvkPawn& InPawn) : Pawn(InPawn), Owner(InPawn)
    {
        Owner.CreateDefaultSubobject<UZvkRunCompanions>("RunCompanions");
    }

    // Spawns two ghosts that do not depend on each other. A failed spawn leaves its own handle
    // empty while the other can still succeed, so callers must expect either to be missing.
    FZvkPawnGhosts MakeGhosts(hv::World& Where, float WorldScale, const FZvkGhostAppearance& Appearance) override
    {
        FZvkPawnGhosts Made;
        if (AZvkGhostFigure* Ghost = Where.SpawnActor<AZvkGhostFigure>())
        {
            Ghost->ApplyGhostLook(WorldScale);
            Ghost->SetAppearance(Appearance);
            Made.Ghost = Ghost;
            // The trail mesh belongs to the ghost actor, so it is handed out only together with
            // that ghost.
            Made.GhostTrail = Ghost->TrailMesh;
        }
        // Unlike the first ghost, this one gets neither world scale nor appearance here.
        Made.RecordGhost = Where.SpawnActor<AZvkGhostFigure>();
        return Made;
    }

    void SetGhostAppearance(const hv::Handle<AZvkGhostFigure>& Ghost, const FZvkGhostAppearance& Appearance) override
    {
        if (AZvkGhostFigure* Shown = Ghost.Get())
            Shown->SetAppearance(Appearance);
    }

    std::optional<hv::Vector3> GetGhostLocation(const hv::Handle<AZvkGhostFigure>& Ghost) const override
    {
        const AZvkGhostFigure* Shown = Ghost.Get();
        return Shown ? std::optional(Shown->GetActorLocation()) : std::nullopt;
    }

    // Within the companions the mirror capture comes last, after the ghost and the boost trail
    // have been brought to Now.
    void UpdateAfterRunStep(double Now) override
    {
        if (FZvkRunCompanions* Companions = ZvkRunCompanionsOf(Pawn))
        {
            Companions->UpdateGhost(Now);
            Companions->UpdateBoostTrail(Now);
            Companions->UpdateMirrorCapture();
        }
        // Stands outside the check above, so the crowd is updated even for a pawn without
        // companions.
        ZvkUpdatePawnFigureCrowd(Pawn);
    }

    void UpdateSky() override
    {
        if (FZvkRunCompanions* Companions = ZvkRunCompanionsOf(Pawn))
            Companions->UpdateSky();
    }

    void UpdateMirrorCapture() override
    {
        if (FZvkRunCompanions* Companions = ZvkRunCompanionsOf(Pawn))
            Companions->UpdateMirrorCapture();
    }

    // The actor is hidden, not destroyed, so its handle stays usable. The trail is cleared even
    // when the handle is empty, or it would hang in the air without its ghost.
    void HideGhost(const hv::Handle<AZvkGhostFigure>& Ghost) override
    {
        if (AZvkGhostFigure* Shown = Ghost.Get())
            Shown->SetActorHiddenInGame(true);
        if (FZvkRunCompanions* Companions = ZvkRunCompanionsOf(Pawn))
            Companions->GhostTrail.Clear();
    }

    void ClearTrails() override
    {
        if (FZvkRunCompanions* Companions = ZvkRunCompanionsOf(Pawn))
        {
            Companions->GhostTrail.Clear();
            Companions->BoostTrail.Clear();
        }
    }

    void SetGhostPose(int32_t bOn) override
    {
        if (FZvkRunCompanions* Companions = ZvkRunCompanionsOf(Pawn))
            Companions->SetGhostPose(bOn);
    }

    hv::Actor* GetSkyActor() const override
    {
        // Read without making the companions.
        const UZvkRunCompanions* Held = Owner.FindComponentByClass<UZvkRunCompanions>();
        const FZvkRunCompanions* Companions = Held ? Held->Find() : nullptr;
        // Null when the component, the companions it holds or the sky mesh is missing.
        return Companions && Companions->SkyMesh ? Companions->SkyMesh->GetOwner() : nullptr;
    }

    bool RunCommand(const std::string& Name, const std::string& Rest) override { return ZvkRunCrowdCommand(Pawn, Name, Rest); }

    // Counts lineup entries without asking whether their actors still exist.
    bool IsPictureUp() const override
    {
        const FZvkFigureCrowdScene* Scene = ZvkFigureCrowdSceneOf(Pawn);
        return Scene && !Scene->Lineup.empty();
    }

    // Handles are copied one for one and in order, so an entry may be null where a figure is gone.
    // Callers must test each pointer.
    std::vector<hv::Actor*> GetCrowdFigures() const override
    {
        std::vector<hv::Actor*> Figures;
        if (const FZvkFigureCrowdScene* Scene = ZvkFigureCrowdSceneOf(Pawn))
            for (const hv::Handle<AZvkRacerFigure>& Figure : Scene->Figures)
                Figures.push_back(Figure.Get());
        return Figures;
    }

    using IZvkPawnFigures::FaceToward;
    // Takes the caller's figures by value because the scene's own are appended before the turning:
    // first the live crowd, then the lineup.
    void FaceToward(const std::function<FZvkViewInfo()>& ViewOf, std::vector<AZvkRacerFigure*> Figures) override
    {
        if (const FZvkFigureCrowdScene* Scene = ZvkFigureCrowdSceneOf(Pawn))
        {
            const std::vector<AZvkRacerFigure*> Crowd = Scene->LiveCrowdFigures();
            Figures.insert(Figures.end(), Crowd.begin(), Crowd.end());
            // A frozen lineup keeps the direction it already has. Otherwise only the placed actors
            // that are racer figures can turn, so the cast drops the rest.
            if (!Scene->bLineupFrozen)
                for (const hv::Handle<hv::Actor>& Placed : Scene->Lineup)
                    if (AZvkRacerFigure* Figure = hv::Cast<AZvkRacerFigure>(Placed.Get()))
                        Figures.push_back(Figure);
        }
        // Leaves before ViewOf is called, so no view is worked out when nothing would turn to it.
        if (Figures.empty())
            return;
        // Asked once, so that the figures all turn to the same view within this call.
        const FZvkFigureView View = ZvkFigureViewOf(ViewOf());
        for (AZvkRacerFigure* Figure : Figures)
            Figure->FaceToward(View);
    }

    void PoseInView(std::span<AZvkRacerFigure* const> RemoteFigures, double DeltaSeconds) override
    {
        ZvkPoseFiguresInView(Pawn, RemoteFigures, DeltaSeconds);
    }

    std::shared_ptr<IZvkOwnFigure> MakeOwnFigure() override { return std::make_shared<FZvkOwnFigure>(); }
    // The racer figures keep a reference to this object as their scene, so it must outlive them.
    std::shared_ptr<IZvkRacerFigures> MakeRacerFigures() override { return std::make_shared<FZvkPawnRacerFigures>(Owner, *this); }

private:
    AZvkPawn& Pawn;
    // The same object as Pawn, seen as a plain actor. Both are bare references, so this object
    // must not outlive the pawn.
    hv::Actor& Owner;
};

void PutInFigures(AZvkPawn& Pawn)
{
    // The slot shares ownership of the figures through this pointer.
    ZvkPutInPawnSlot<&AZvkPawn::Figures>(Pawn, std::make_shared<FZvkGamePawnFigures>(Pawn));
}

// Constructed during static initialisation, which hands PutInFigures to the pawn's start steps as
// a pointer.
const FZvkPawnStartRegistrar GFiguresStart({.Name = "figures", .Construct = &PutInFigures});
}
