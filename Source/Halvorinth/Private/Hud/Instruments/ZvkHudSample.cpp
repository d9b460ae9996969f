/*
 * Draws a still picture of the HUD from sample readings and the player's preferences, with no
 * racer or pawn behind it. ZvkDrawHudSample fills one FZvkHudFrame, passes it to the timer and
 * speedometer panels, then adds the crosshair and the parts that the preferences switch on. The
 * helpers above it each draw one such part on the same canvas, so a later part lies over an
 * earlier one. The arrow texture comes in from the caller, who can get it from
 * ZvkLoadMovementArrow.
 */
#include "Game/Hud/Public/ZvkHudSample.h"

#include "Game/Hud/Drawing/ZvkCanvasFontMeasurer.h"
#include "Game/Hud/Instruments/ZvkHudWeapons.h"
#include "Game/Hud/Public/ZvkHudCanvas.h"
#include "Game/Hud/Public/ZvkHudHelperPainter.h"
#include "Game/Hud/StrafeHelper/ZvkHelperPreview.h"
#include "Game/Weapons/Public/ZvkGunCatalog.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Public/World/ZvkAssets.h"

namespace
{
// The held gun as a silhouette in the lower right, in fractions of the
// canvas: the body, the grip, and the accent along the barrel.
struct FOutlineLine
{
    // The ends scale with the canvas, so an X0 of 0.792 lands at 1520.64 on a width of 1920.
    // Thickness is passed on as it stands.
    float X0, Y0, X1, Y1, Thickness;
    bool bAccent;
};
constexpr FOutlineLine GunOutline[] = {
    {0.792f, 1.0f, 0.703f, 0.812f, 2.0f, false},   {0.703f, 0.812f, 0.712f, 0.797f, 2.0f, false}, {0.712f, 0.797f, 0.745f, 0.822f, 2.0f, false},
    {0.745f, 0.822f, 0.905f, 1.0f, 2.0f, false},   {0.736f, 0.84f, 0.738f, 0.88f, 1.5f, false},   {0.738f, 0.88f, 0.752f, 0.87f, 1.5f, false},
    {0.712f, 0.815f, 0.842f, 1.0f, 2.0f, true},
};
constexpr hv::LinearColor OutlineColour{0.74f, 0.82f, 0.92f, 0.95f};
constexpr hv::LinearColor AccentColour{1.0f, 0.2f, 0.6f, 1.0f};

void DrawGunOutline(FZvkHudCanvas& Panels)
{
    const double W = Panels.Width();
    const double H = Panels.Height();
    for (const FOutlineLine& Line : GunOutline)
        Panels.DrawHudLine(Line.X0 * W, Line.Y0 * H, Line.X1 * W, Line.Y1 * H, Line.bAccent ? AccentColour : OutlineColour, Line.Thickness);
}

void DrawAmmo(FZvkHudCanvas& Panels, const FZvkPreferences& Prefs, const FZvkHudSampleReadings& Readings)
{
    const int32_t Gun = ZvkGunIndexFromId(Prefs.gun);
    FZvkWeaponPanelInput Weapon;
    Weapon.Gun.bVisible = true;
    Weapon.Gun.Opacity = 1.0f;
    Weapon.Gun.Rounds = Readings.Rounds;
    Weapon.Gun.MagazineSize = Readings.MagazineSize;
    // A negative index, as for an id without a gun, falls back to the first catalogue entry.
    Weapon.Gun.ShortName = ZvkGunInfoAt(Gun < 0 ? 0 : Gun).ShortName;
    Panels.DrawWeaponPanel(Weapon);
}

void DrawStrafeHelper(FZvkHudCanvas& Panels, const FZvkPreferences& Prefs)
{
    FZvkHelperView View;
    View.Width = Panels.Width();
    View.Height = Panels.Height();
    const hv::Vector2 Centre = Panels.GetCrosshairCenter();
    View.OriginX = Centre.X;
    View.OriginY = Centre.Y;
    View.FieldOfView = Prefs.camera == 1 ? Prefs.thirdPersonFov : Prefs.fov;
    // The preview paints into Batch through the painter, and nothing reaches the canvas until
    // DrawTriangleBatch, so that call has to come last.
    FZvkHudTriangleBatch Batch;
    FZvkHudHelperPainter Painter(Batch);
    ZvkDrawHelperPreview(Prefs.strafeHelperDesign, Prefs, View, Painter);
    Panels.DrawTriangleBatch(Batch);
}
}

void ZvkDrawHudSample(hv::Canvas& Target, const FZvkHudFonts& Fonts, const FZvkPreferences& Prefs, const std::shared_ptr<hv::Texture>& Arrow,
                      const FZvkHudSampleReadings& Readings)
{
    // The panels measure text to place it, so the canvas needs a measurer before the first one
    // draws. One that is already set is kept.
    if (!Target.GetTextMeasurer())
        Target.SetTextMeasurer(ZvkRunningTextMeasurer());
    FZvkHudFrame Frame;
    // Any state but 0 gives the timer its bright colour instead of the dim one.
    Frame.RunState = 1;
    Frame.RunSeconds = Readings.RunSeconds;
    Frame.Speed = Readings.Speed;
    // No style chip or loadout icons: the sample is about the readouts.
    Frame.StyleName.clear();
    if (Prefs.startSpeed)
        Frame.StartSpeed = Readings.StartSpeed;
    // Order matters here: DrawJumpSpeeds colours a speed by comparing it with the one pushed
    // before it.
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
    // The id "none", in any letter case, leaves out both the outline and the ammo panel.
    const bool bGun = !hv::ZvkEqualsIgnoreCase(Prefs.gun, "none");
    if (bGun && Prefs.showGun)
        DrawGunOutline(Panels);
    if (bGun && Readings.bCatalogueGuns)
        DrawAmmo(Panels, Prefs, Readings);
    if (Prefs.strafeHelperDesign != ZvkHelperStyleOff)
        DrawStrafeHelper(Panels, Prefs);
}

std::shared_ptr<hv::Texture> ZvkLoadMovementArrow()
{
    return hv::LoadAsset<hv::Texture>("/Game/UI/HUD/T_MovementArrow.T_MovementArrow");
}
