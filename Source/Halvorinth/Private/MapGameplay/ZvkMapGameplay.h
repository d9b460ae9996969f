#pragma once

#include "ZvkComponents.h"
#include "ZvkGameFramework.h"
#include "zvk.h"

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

// The map gameplay of Quake III and Xonotic maps as heard and told: the
// sounds of the library's gameplay events, the map's messages and the HUD
// status.
class UZvkMapGameplay : public hv::ActorComponent
{
    HV_CLASS(UZvkMapGameplay, hv::ActorComponent)

public:
    void Initialize(AZvkPawn* InPawn);
    // The events of one tick; true when the map killed the racer (the map
    // gameplay then handled the respawn itself).
    bool ProcessEvents(const zvk_player_state& State);
    FZvkMapGameplayHud GetHudStatus() const;
    void PlayCue(int32_t Cue);
    // Forgets the marks, the message and the rings.
    void ClearVisuals();
    // gpworld: 0 the player, 1 the personal-best ghost, 2 the record ghost.
    void SetViewSource(int32_t Who);

    AZvkPawn* GetPawn() const { return Pawn.Get(); }
    int32_t GetViewSource() const { return ViewSource; }
    const std::vector<FZvkTeleportRing>& GetTeleportRings() const { return TeleportRings; }
    const std::vector<std::string>& GetMessageLines() const { return MessageLines; }

private:
    double Now() const;
    const zvk_world* GameplayWorld() const;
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
};
