/*
 * Draws the HUD of a spectator. Labels come first; without a followed racer a plain spectator HUD
 * ends the frame. Otherwise the racer's state is turned into the same frame, helper input and
 * panel data that the drawing calls take, and the banner closes the frame.
 */
#include "Hud/ZvkHud.h"

#include "Hud/ZvkHudLayout.h"
#include "Hud/ZvkHudSpectator.h"
#include "HudDeck/ZvkHudDeck.h"
#include "StrafeHelper/ZvkHelperClassic.h"
#include "ZvkWorld.h"

namespace
{
// No catalogue gun is taken for the Livewire here: a racer's gun shows as
// the machine gun.
constexpr int32_t NoPistolGun = -1;
}

void AZvkHUD::DrawSpectatorFrame(FZvkHudCanvas& Panels, const FZvkPreferences& Prefs)
{
    if (!Fonts.SmallFont || !Fonts.RaceFont || !Panels.Canvas)
        return;
    const hv::World* World = GetWorld();
    // Without a world both times are 0, so the drawing still runs.
    const double Now = World ? World->GetTimeSeconds() : 0.0;
    const float FrameSeconds = World ? World->GetDeltaSeconds() : 0.0f;
    const bool bBubbles = Racers->AreChatBubblesOn();
    Panels.DrawSpectatedLabels(ProjectLabels(*Panels.Canvas, Racers->GetSpectatedLabels()), bBubbles, Now);

    FZvkFollowedRacer Racer;
    if (!Racers->GetFollowedRacer(Racer))
    {
        Panels.DrawSpectatorHud(Racers->HasChosenRacer());
        return;
    }
    const FZvkHudFrame Frame = ZvkHudFrameFromRacer(Racer);
    // Top is kept for the banner below, and TimerBottom is copied after this call, so the timer is
    // drawn first.
    const float Top = Panels.DrawRunTimer(Frame, false);
    TimerBottom = Panels.TimerBottom;
    Panels.DrawSpeedometer(Frame);
    // An override of 0 or more wins over the preference; a negative one means no override.
    const int32_t Style = HelperStyleOverride >= 0 ? HelperStyleOverride : Prefs.strafeHelperDesign;
    FZvkHelperRacerSample Sample;
    // Sample is filled by the second test, which runs only when the helper is on.
    if (Style != ZvkHelperStyleOff && ZvkHelperSampleFromRacer(Racer, Sample))
        DrawHelperFor(Panels, ZvkHelperInputFromRacerSample(Sample), Style, Prefs, "racer:" + Racer.Name, Racer.State.Position);
    Panels.DrawCrosshair();

    const FZvkHudState& Block = Racer.State.Hud;
    // Keys, deck, weapon panel and force jump meter all hang on a valid block; the banner does
    // not.
    if (Block.bValid)
    {
        Panels.DrawMovementKeys(static_cast<uint32_t>(Block.MoveKeys), FrameSeconds, MovementKeyFade, MovementArrow);
        // The deck replaces the weapon panel and is drawn in noclip too, since it is told of it;
        // the weapon panel is left out then.
        if (ZvkIsHudDeckOn())
            Panels.DrawHudDeck(ZvkDeckStatusFromRacerSample(Block, ZvkLoadoutHasRocketOrPlasma(Racer.LoadoutText), Frame.bNoclip,
                                                            ZvkContainsNoCase(Racer.LoadoutText, "HS"), NoPistolGun));
        else if (!Frame.bNoclip)
            Panels.DrawWeaponPanel(ZvkWeaponPanelFromRacer(Racer));
        if (!Frame.bNoclip && Racer.State.ForceJump.Kind != 0)
            Panels.DrawForceJumpMeter(static_cast<float>(Racer.State.ForceJump.Charge));
    }
    Panels.DrawSpectatorBanner(Frame, ZvkSpectatorBannerLine(ZvkRacerIsAway(Racer), Racers->GetServerCourseId()), Racer.Name, Top,
                               bBubbles && Racer.Stance == 1, Now);
}
