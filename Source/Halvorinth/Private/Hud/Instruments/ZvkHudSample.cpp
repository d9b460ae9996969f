#include "Game/Hud/Public/ZvkHudSample.h"

#include "Game/Hud/Drawing/ZvkCanvasFontMeasurer.h"
#include "Game/Hud/Public/ZvkHudCanvas.h"
#include "Platform/Public/World/ZvkAssets.h"

void ZvkDrawHudSample(hv::Canvas& Target, const FZvkHudFonts& Fonts, const FZvkPreferences& Prefs, const std::shared_ptr<hv::Texture>& Arrow,
                      const FZvkHudSampleReadings& Readings)
{
    if (!Target.GetTextMeasurer())
        Target.SetTextMeasurer(ZvkRunningTextMeasurer());
    FZvkHudFrame Frame;
    Frame.RunState = 1;
    Frame.RunSeconds = Readings.RunSeconds;
    Frame.Speed = Readings.Speed;
    // No style chip or loadout icons: the sample is about the readouts.
    Frame.StyleName.clear();
    if (Prefs.startSpeed)
        Frame.StartSpeed = Readings.StartSpeed;
    if (Prefs.jumpSpeeds)
        for (float Speed : ZvkHudSampleJumpSpeeds)
            Frame.JumpSpeeds.push_back(Speed);

    FZvkHudCanvas Panels(&Target, Fonts, Prefs);
    Panels.DrawRunTimer(Frame, false);
    Panels.DrawSpeedometer(Frame);
    Panels.DrawCrosshair();
    if (Prefs.movementKeys)
    {
        // No fading in a still picture: held keys are lit, the others dim.
        FZvkKeyFades Fades{};
        Panels.DrawMovementKeys(Readings.KeysHeld, 0.0f, Fades, Arrow);
    }
}

std::shared_ptr<hv::Texture> ZvkLoadMovementArrow()
{
    return hv::LoadAsset<hv::Texture>("/Game/UI/HUD/T_MovementArrow.T_MovementArrow");
}
