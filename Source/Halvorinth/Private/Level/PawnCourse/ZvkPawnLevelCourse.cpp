// The pawn races on the course of the world's level: found when the pawn's
// play begins, unless the start-up map named it, and read through the
// pawn's handle, so a level that goes answers as no level.
#include "Game/Level/Public/Slots/ZvkLevelCourse.h"
#include "Game/Level/Public/ZvkLevel.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnHeldGroups.h"
#include "Game/Pawn/Public/ZvkPawnStartSteps.h"
#include "Platform/Public/World/ZvkWorld.h"

namespace
{
// Keeps no course state of its own: the calls resolve the handle afresh and use the level only
// within that call. A destroyed level therefore turns the answers into null, 0, false or empty,
// and the setters into no-ops, without anyone having to replace this object.
class FZvkPawnLevelCourse final : public IZvkLevelCourse
{
public:
    explicit FZvkPawnLevelCourse(const hv::Handle<AZvkLevel>& InLevel) : Level(InLevel) {}

    const zvk_course* GetLoadedCourse() const override
    {
        const AZvkLevel* Course = Level.Get();
        return Course ? Course->GetLoadedCourse() : nullptr;
    }
    // Points into the level itself, so it must not be kept past the level's life.
    const zvk_map* GetMapEntities() const override
    {
        const AZvkLevel* Course = Level.Get();
        return Course ? &Course->MapEntities : nullptr;
    }
    bool HasMapEntities() const override
    {
        const AZvkLevel* Course = Level.Get();
        return Course && Course->bHasMapEntities;
    }
    uint32_t GetMapHash() const override
    {
        const AZvkLevel* Course = Level.Get();
        return Course ? Course->GetMapHash() : 0;
    }
    uint64_t GetBuildNumber() const override
    {
        const AZvkLevel* Course = Level.Get();
        return Course ? Course->GetBuildNumber() : 0;
    }
    // Returns a reference, so the fallback has to be a string that outlives the call; a temporary
    // would dangle.
    const std::string& GetCourseId() const override
    {
        const AZvkLevel* Course = Level.Get();
        return Course ? Course->GetCourseId() : ZvkNoCourseId();
    }
    std::shared_ptr<FZvkSurfaceTree> GetShadowSurfaces() const override
    {
        const AZvkLevel* Course = Level.Get();
        return Course ? Course->GetShadowSurfaces() : nullptr;
    }
    bool HasPlayerStart() const override
    {
        const AZvkLevel* Course = Level.Get();
        return Course && Course->bHasPlayerStart;
    }
    // Without a level both outputs keep what the caller put in them, so the caller needs values of
    // its own or a check of HasPlayerStart first.
    void FindPlayerStart(uint32_t Style, float OutOrigin[3], float& OutYaw) const override
    {
        if (const AZvkLevel* Course = Level.Get())
            Course->FindPlayerStart(Style, OutOrigin, OutYaw);
    }
    void LoadCourseFile(const std::string& Path) override
    {
        if (AZvkLevel* Course = Level.Get())
        {
            // Set before the rebuild, which takes no path and loads whatever MapFile names.
            Course->MapFile = Path;
            Course->RebuildFromMap();
        }
    }
    void SetClipBrushesShown(bool bShown) override
    {
        if (AZvkLevel* Course = Level.Get())
            Course->SetClipBrushesShown(bShown);
    }
    bool HasNoClipBrushes() const override
    {
        const AZvkLevel* Course = Level.Get();
        // A count of 0 is also what the level holds before its overlay is built, so the count
        // alone proves nothing. With entities loaded, a count of 0 and bClipOverlayBuilt still
        // false, this answers false.
        return Course && Course->bHasMapEntities && Course->bClipOverlayBuilt && Course->ClipBrushCount == 0;
    }
    void PlaceClipBrushMesh(int32_t Key, const hv::Vector3& Origin, const hv::Vector3& Pivot, const hv::Rotator& Angles,
                            bool bVisible) override
    {
        if (AZvkLevel* Course = Level.Get())
            Course->PlaceClipBrushMesh(Key, Origin, Pivot, Angles, bVisible);
    }
    void UpdateClipBrushMovers(const zvk_player_state& State) override
    {
        if (AZvkLevel* Course = Level.Get())
            Course->UpdateClipBrushMovers(State);
    }
    void SetReflectionTexture(std::shared_ptr<hv::Texture> Texture) override
    {
        if (AZvkLevel* Course = Level.Get())
            Course->SetReflectionTexture(std::move(Texture));
    }
    void SetReflectionStrength(float Strength) override
    {
        if (AZvkLevel* Course = Level.Get())
            Course->SetReflectionStrength(Strength);
    }

private:
    // A reference to the pawn's own handle, not a copy: a level assigned to the pawn later is seen
    // at the next call, but this object must not be used once the pawn is gone.
    const hv::Handle<AZvkLevel>& Level;
};

void PutInLevelCourse(AZvkPawn& Pawn)
{
    // A level named by the start-up map wins over the search. If the search finds none, the handle
    // stays empty and the course put in below answers as no level.
    if (!Pawn.Level && Pawn.GetWorld())
        Pawn.Level = Pawn.GetWorld()->FindActor<AZvkLevel>();
    Pawn.LevelCourse.Set(std::make_shared<FZvkPawnLevelCourse>(Pawn.Level));
}

// Constructed during static initialisation, which is how the step gets registered without a call
// from elsewhere.
const FZvkPawnStartRegistrar GLevelCourseStart({.Name = "level course", .BeforePawnStart = &PutInLevelCourse});

// The start-up map names the pawn's level through its record.
void ReflectPawnLevel(hv::ClassBuilder<AZvkPawn>& Builder)
{
    Builder.Property("Level", &AZvkPawn::Level, hv::EditAnywhere | hv::BlueprintReadOnly);
}

const FZvkPawnHeldGroupRegistrar GLevelGroup("level", &ReflectPawnLevel);
}
