/*
 * Draws the HUD of a spectator for one frame. The racer comes from a watched demo or, failing
 * that, from the racer being followed; with neither, a short spectator HUD and a hint are drawn
 * and the rest is skipped. Otherwise the racer's state is turned into a frame record that drives
 * the timer, speedometer and banner, while its HUD block drives the keys and weapon panels.
 */
#include "Game/Hud/Public/ZvkHud.h"

#include "Game/Hud/Deck/ZvkHudDeck.h"
#include "Game/Hud/Drawing/ZvkHudColor.h"
#include "Game/Hud/Instruments/ZvkHudLayout.h"
#include "Game/Hud/Instruments/ZvkHudSpectator.h"
#include "Game/Hud/Public/ZvkHelperClassic.h"
#include "Game/Hud/Public/ZvkHudWatchedDemo.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/World/ZvkWorld.h"

namespace
{
// No catalogue gun is taken for the Livewire here: a racer's gun shows as
// the machine gun.
constexpr int32_t NoPistolGun = -1;
}

void AZvkHUD::DrawSpectatorFrame(FZvkHudCanvas& Panels, AZvkPawn& Pawn, const FZvkPreferences& Prefs)
{
    // The canvas is dereferenced below to project the labels, so this check has to come first.
    if (!Fonts.SmallFont || !Fonts.RaceFont || !Panels.Canvas)
        return;
    const hv::World* World = GetWorld();
    const double Now = World ? World->GetTimeSeconds() : 0.0;
    const float FrameSeconds = World ? World->GetDeltaSeconds() : 0.0f;
    const double C = Panels.Height() / 1080.0;
    const bool bBubbles = Racers->AreChatBubblesOn();
    // Drawn before the racer is looked up, so the labels appear even when nobody is followed and
    // lie beneath the other panels.
    Panels.DrawSpectatedLabels(ProjectLabels(*Panels.Canvas, Racers->GetSpectatedLabels()), bBubbles, Now);

    FZvkWatchedDemo Demo;
    FZvkFollowedRacer Racer;
    const bool bDemo = ZvkWatchedDemoFromPawn(Pawn, Demo, Racer);
    // A demo has already filled Racer, and the short circuit keeps GetFollowedRacer from being
    // asked as well.
    if (!bDemo && !Racers->GetFollowedRacer(Racer))
    {
        const bool bChosen = Racers->HasChosenRacer();
        Panels.DrawSpectatorHud(bChosen);
        // Kind 2 shows no text, but passing it still records the change. The fade runs on the
        // monotonic clock, not on Now; both calls must use the same clock because they share
        // SpectateHint.
        Panels.DrawSpectateHints(bChosen ? 2 : 1, 48.0 * C, Panels.Height(), C, SpectateHint, hv::MonotonicSeconds());
        return;
    }
    const FZvkHudFrame Frame = ZvkHudFrameFromRacer(Racer);
    const float Top = Panels.DrawRunTimer(Frame, false);
    // DrawRunTimer sets the canvas's TimerBottom, so it is copied only after that call.
    TimerBottom = Panels.TimerBottom;
    Panels.DrawSpeedometer(Frame);
    // An override of 0 or more wins over the preference.
    const int32_t Style = HelperStyleOverride >= 0 ? HelperStyleOverride : Prefs.strafeHelperDesign;
    FZvkHelperRacerSample Sample;
    if (Style != ZvkHelperStyleOff && ZvkHelperSampleFromRacer(Racer, Sample))
        DrawHelperFor(Panels, ZvkHelperInputFromRacerSample(Sample), Style, Prefs, "racer:" + Racer.Name, 0, Racer.State.Position);
    Panels.DrawCrosshair();

    const FZvkHudState& Block = Racer.State.Hud;
    // Keys, deck, weapon and force jump need a valid block; without one they are left out.
    if (Block.bValid)
    {
        Panels.DrawMovementKeys(static_cast<uint32_t>(Block.MoveKeys), FrameSeconds, MovementKeyFade, MovementArrow);
        if (ZvkIsHudDeckOn())
            Panels.DrawHudDeck(ZvkDeckStatusFromRacerSample(Block, ZvkLoadoutHasRocketOrPlasma(Racer.LoadoutText), Frame.bNoclip,
                                                            ZvkContainsNoCase(Racer.LoadoutText, "HS"), NoPistolGun));
        else if (!Frame.bNoclip)
            Panels.DrawWeaponPanel(ZvkWeaponPanelFromRacer(Racer));
        if (!Frame.bNoclip && Racer.State.ForceJump.Kind != 0)
            Panels.DrawForceJumpMeter(static_cast<float>(Racer.State.ForceJump.Charge));
    }
    FZvkSpectatorBanner Banner;
    Banner.Name = Racer.Name;
    Banner.bTypingBubble = bBubbles && Racer.Stance == 1;
    if (bDemo)
    {
        Banner.bDemo = true;
        // An empty text leaves the banner line empty, and DrawSpectatorBanner then omits the name
        // and status too.
        if (!Demo.HudText.empty())
            Banner.Line = ZvkDemoBannerLine(Demo);
        Banner.PresentationStatus = Demo.PresentationStatus;
        Banner.bStatusHighlighted = Demo.bStatusHighlighted;
    }
    else
        Banner.Line = ZvkSpectatorBannerLine(ZvkRacerIsAway(Racer), Racers->GetServerCourseId());
    Panels.DrawSpectatorBanner(Frame, Banner, Top, Now);

    if (bDemo)
    {
        Panels.DrawText(Fonts.SmallFont, Demo.HudText, 48.0 * C, Panels.Height() - 28.0 * C, HudDim, 0.8 * C, false);
        // No call here passes kind 0, so the hints start afresh once the demo ends.
        SpectateHint.Kind = 0;
    }
    else
        Panels.DrawSpectateHints(Racers->IsFollowingInThirdPerson() ? 4 : 3, 48.0 * C, Panels.Height(), C, SpectateHint, hv::MonotonicSeconds());
}
