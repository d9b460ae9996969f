#pragma once

#include "Game/Hud/Instruments/ZvkHudFrame.h"
#include "Game/Hud/Public/Slots/ZvkHudRacers.h"
#include "Game/Hud/Public/ZvkHudCanvas.h"
#include "Game/Hud/Public/ZvkHudFonts.h"
#include "Game/Hud/StrafeHelper/ZvkHelperZones.h"
#include "Game/Pawn/Public/ZvkSubsystemSlot.h"
#include "Platform/Public/World/ZvkGameFramework.h"

#include <memory>
#include <string>

class AZvkPawn;
struct FZvkGunReadout;
struct zvk_weapon_state;

// 0 live; 1 race, 2 finish and 3 fast demonstration samples.
enum class EZvkHudDemoMode : int32_t
{
    Off = 0,
    Race = 1,
    Finish = 2,
    Fast = 3,
};

// The movement HUD: the engine calls DrawHUD once per rendered frame.
class AZvkHUD : public hv::Hud
{
    HV_CLASS(AZvkHUD, hv::Hud)

public:
    void BeginPlay() override;
    void DrawHUD() override;

    // Console commands.
    void hud(int32_t bOn);
    void huddemo(int32_t Mode);
    void movementkeys(int32_t bOn);
    void speedlines(float Scale);
    void cgaz(int32_t Mode);
    void vaultedhelper(std::string Design);

    float SpeedLines = 1.0f;
    FZvkHudFonts Fonts;
    std::shared_ptr<hv::Texture> MovementArrow;
    float TimerBottom = -1.0f;
    // -1 follows the preference, 0 hides, 1 shows.
    int32_t MovementKeysMode = -1;
    FZvkKeyFades MovementKeyFade{};
    // The spectator key hint shown last; its kind is 0 while not watching.
    FZvkSpectateHint SpectateHint;
    bool bHudOn = true;
    int32_t DemoMode = 0;
    int32_t HelperStyleOverride = -1;
    FZvkHelperZoneCache HelperZoneCache;
    FZvkHelperMemory HelperMemory;
    // What the helper's painter gathers, emptied at every call.
    FZvkHudTriangleBatch PainterBatch;
    // The racers around the player, from the lobby once it is there.
    TZvkSubsystemSlot<IZvkHudRacers, FZvkNullHudRacers> Racers;

    // Draws every panel of one frame on Target for the pawn.
    void DrawFrame(hv::Canvas& Target, AZvkPawn& Pawn, const FZvkPreferences& Prefs);

    // The frame counter's text, formed four times a second from the frames
    // drawn and the seconds they took since the last time.
    std::string FrameRateText;
    double NextFrameRateUpdate = 0.0;
    int32_t FramesCounted = 0;
    double SecondsCounted = 0.0;

private:
    // Counts the frame and, four times a second, forms the counter's text.
    void CountFrameRate(FZvkHudCanvas& Panels, const AZvkPawn& Pawn);
    void DrawStrafeHelper(FZvkHudCanvas& Panels, AZvkPawn& Pawn, const FZvkHudFrame& Frame, const FZvkPreferences& Prefs);
    // The helper of a built input; SourceKey, RestartCount and Origin keep
    // its trail.
    void DrawHelperFor(FZvkHudCanvas& Panels, const FZvkHelperInput& Input, int32_t Style, const FZvkPreferences& Prefs, const std::string& SourceKey,
                       int32_t RestartCount, const double (&Origin)[3]);
    // While spectating: the followed racer's panels from its streamed
    // state, or what the camera waits for.
    void DrawSpectatorFrame(FZvkHudCanvas& Panels, AZvkPawn& Pawn, const FZvkPreferences& Prefs);
    bool ProjectPoint(const hv::Canvas& Target, const hv::Vector3& World, hv::Vector2& OutScreen) const;
    std::vector<FZvkScreenLabel> ProjectLabels(const hv::Canvas& Target, const std::vector<FZvkRacerLabel>& Labels) const;
    uint32_t HeldMovementKeys(const AZvkPawn& Pawn) const;
    // The racers' labels as the player's view puts them on the canvas, and
    // the player's own chat bubble.
    void DrawRacerLabels(FZvkHudCanvas& Panels, const hv::Canvas& Target, double Now) const;
};

// "%.0f FPS" of a frame rate; one that is not finite or below 0 shows 0.
std::string ZvkFormatFrameRate(double FramesPerSecond);

// The frame record of the pawn's present state.
FZvkHudFrame ZvkHudFrameFromPawn(const AZvkPawn& Pawn, const FZvkPreferences& Prefs, double WorldSeconds);
// The panel of a player weapon state: a movement weapon while one is held
// (the BFG only where the course's own gameplay arms it), else the gun.
FZvkWeaponPanelInput ZvkWeaponPanelFromWeaponState(const zvk_weapon_state& State, bool bGunSelected, bool bMapWeapons, bool bInfiniteAmmo,
                                                   const FZvkGunReadout& Gun);
// The pawn's weapon in hand; in demo mode the sample gun.
FZvkWeaponPanelInput ZvkWeaponPanelFromPawn(const AZvkPawn& Pawn, int32_t DemoMode);
// The map gameplay's items and messages as the item panel shows them.
FZvkMapGameplayHud ZvkItemPanelFromPawn(const AZvkPawn& Pawn);
// The demonstration sample of a demo mode 1..3.
FZvkHudFrame ZvkHudDemoFrame(int32_t Mode, const std::string& LoadoutName, const FZvkPreferences& Prefs);
