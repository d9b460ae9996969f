#pragma once

#include "Game/Pawn/MapGameplay/ZvkGameplayFeeds.h"
#include "Game/Pawn/MapGameplay/ZvkMoverPoses.h"
#include "Game/Pawn/Public/ZvkItemVisuals.h"
#include "Game/Pawn/Public/ZvkSubsystemSlot.h"
#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkGameFramework.h"
#include "zvk.h"

#include <memory>

#include <array>
#include <map>
#include <string>
#include <vector>

class AZvkPawn;

// The gameplay sound cues of map gameplay: 0 is silence, 5 the pawn's own
// launch pad sound.
inline constexpr int32_t ZvkGameplayCueCount = 14;
// The asset path of a cue; empty for cues without a sound of their own.
std::string ZvkGameplayCuePath(int32_t Cue);
float ZvkGameplayCueVolume(int32_t Cue);
// The cue an event of the player state sounds (0 for none).
int32_t ZvkGameplayEventCue(const zvk_event& Event);

// A map message as at most three shown lines: a literal backslash-n breaks
// lines, lines of colour codes alone are dropped, long lines cut to 64.
std::vector<std::string> ZvkWrapGameplayMessage(const std::string& Text);
// Fully opaque for 2.4 s, then fading out until 3 s.
float ZvkGameplayMessageAlpha(double AgeSeconds);

// What the HUD shows of the map gameplay.
struct FZvkMapGameplayHud
{
    bool bActive = false;
    // Weapons, health and armour come from the map.
    bool bShowVitals = false;
    int32_t Health = 0;
    int32_t Armor = 0;
    // Haste, flight, battle suit; 0x7FFFFFFE lasts the whole run.
    std::array<int32_t, 3> PowerupMs{};
    bool bHasHook = false;
    bool bHookOut = false;
    // The key bound to "Hook", short.
    std::string HookKey;
    bool bShowFrags = false;
    int32_t Frags = 0;
    std::vector<std::string> MessageLines;
    float MessageAlpha = 0.0f;
};

// An expanding ring where a teleport landed, in the game's axes.
struct FZvkTeleportRing
{
    hv::Vector3 Position;
    float Age = 0.0f;
};

struct FZvkLineMesh;

// An item's two meshes and the visibility last given to each.
struct FZvkItemVisual
{
    hv::Vector3 Origin;
    hv::Handle<hv::ProceduralMeshComponent> Body;
    hv::Handle<hv::ProceduralMeshComponent> Halo;
    bool bBodyShown = false;
    bool bHaloShown = false;
};

// The map gameplay of Quake III and Xonotic maps as seen, heard and told:
// glowing item shapes, movers, hooks and teleport rings, the sounds of the
// library's gameplay events, the map's messages and the HUD status.
class UZvkMapGameplay : public hv::ActorComponent
{
    HV_CLASS(UZvkMapGameplay, hv::ActorComponent)

public:
    UZvkMapGameplay();
    void Initialize(AZvkPawn* InPawn);
    void TickComponent(float DeltaSeconds) override;
    void EndPlay(hv::EndPlayReason Reason) override;
    // One frame: visuals follow the level's world, then movers, items,
    // effects and the underwater ambience.
    void Update(float DeltaSeconds);
    // The events of one tick; true when the map killed the racer (the map
    // gameplay then handled the respawn itself).
    bool ProcessEvents(const zvk_player_state& State);
    FZvkMapGameplayHud GetHudStatus() const;
    void PlayCue(int32_t Cue);
    // Forgets the marks, the message and the rings.
    void ClearVisuals();
    // gpworld: 0 the player, 1 the personal-best ghost, 2 the record ghost.
    void SetViewSource(int32_t Who);

    // The frame's visual passes.
    void RebuildVisuals(const zvk_course* Course);
    void UpdateMovers(const zvk_course* Course, const zvk_player_state& Previous, const zvk_player_state& Current, double Fraction);
    void UpdateItems(const zvk_course* Course, const zvk_player_state& Current, double Seconds);
    void UpdateEffects(float StepSeconds, double Fraction);
    void UpdateUnderwater(float DeltaSeconds);

    TZvkSubsystemSlot<IZvkGameplayFeeds, FZvkNullGameplayFeeds> Feeds;

    AZvkPawn* GetPawn() const { return Pawn.Get(); }
    bool HasVisuals() const { return bBuilt; }
    const std::vector<FZvkItemVisual>& GetItemVisuals() const { return ItemVisuals; }
    const std::vector<FZvkMoverPose>& GetMoverPoses() const { return MoverPoses; }
    const std::vector<int32_t>& GetMoverModels() const { return MoverModels; }
    hv::ProceduralMeshComponent* GetEffects() const { return Effects; }
    int32_t GetHookQuadCount() const { return HookQuadCount; }
    float GetUnderwaterVolume() const { return UnderwaterVolume; }
    hv::AudioComponent* GetUnderwaterBed() const { return UnderwaterBed; }
    bool IsPreviewing() const { return bPreviewValid; }
    const zvk_player_state& GetPreviewState() const { return PreviewState; }
    int32_t GetViewSource() const { return ViewSource; }
    const std::vector<FZvkTeleportRing>& GetTeleportRings() const { return TeleportRings; }
    const std::vector<std::string>& GetMessageLines() const { return MessageLines; }

private:
    double Now() const;
    bool IsDemoPlaying() const;
    // Previous and current state the frame shows: the player's, a ghost's,
    // or the preview's own.
    void ChooseShownStates(const zvk_course* Course, float DeltaSeconds, const zvk_player_state*& OutPrevious,
                           const zvk_player_state*& OutCurrent);
    void HideVisuals();
    hv::ProceduralMeshComponent* NewMeshComponent(const std::string& Name);
    std::shared_ptr<hv::MaterialInstanceDynamic> GetGlowMaterial(const hv::LinearColor& Color);
    void UpdateEffectSection(int32_t Section, const FZvkLineMesh& Geometry, const hv::LinearColor& Color);
    void AddHookLines(FZvkLineMesh& Hooks, double Fraction) const;
    float UnderwaterTarget() const;
    const zvk_course* GameplayCourse() const;
    uint64_t LevelBuildNumber() const;
    void AddTeleportRing(const zvk_event& Event);
    // False when a health item already sounded for this stand.
    bool MarkHealthPickup(const zvk_event& Event, const zvk_player_state& State);

    hv::Handle<AZvkPawn> Pawn;
    int32_t ViewSource = 0;
    double LastPainTime = -1.0;
    std::map<int32_t, hv::Vector3> PickupMarks;
    int32_t LastGameplayTime = -1;
    std::vector<std::string> MessageLines;
    double MessageTime = -1.0;
    std::vector<FZvkTeleportRing> TeleportRings;

    std::vector<hv::ProceduralMeshComponent*> Meshes;
    std::vector<std::shared_ptr<hv::MaterialInstanceDynamic>> Glows;
    std::shared_ptr<hv::MaterialInterface> GlowBase;
    std::map<uint32_t, std::weak_ptr<hv::MaterialInstanceDynamic>> GlowCache;
    hv::ProceduralMeshComponent* Effects = nullptr;
    const zvk_course* BuiltFor = nullptr;
    uint64_t BuiltForLevelBuild = 0;
    bool bBuilt = false;
    std::vector<FZvkItemVisual> ItemVisuals;
    std::vector<int32_t> MoverModels;
    std::vector<FZvkMoverPose> MoverPoses;
    bool bInlineModelsShown = false;
    int32_t HookQuadCount = 0;

    zvk_player_state PreviewState{};
    bool bPreviewValid = false;
    double PreviewClockMs = -1.0;

    hv::AudioComponent* UnderwaterBed = nullptr;
    float UnderwaterVolume = 0.0f;
};
