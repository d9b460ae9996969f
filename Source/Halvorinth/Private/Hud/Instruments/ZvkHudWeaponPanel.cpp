/*
 * Draws the weapon panel at the lower left of the HUD from one input, either a movement weapon
 * with its ammo, label and refire bar, or a gun with its rounds, magazine size, name and reload
 * state. Offsets are laid out for a canvas 1080 high and scaled by the real height. The texts run
 * left to right, each placed after the measured width of the one before. Both kinds finish with
 * the same bar.
 */
#include "Game/Hud/Drawing/ZvkHudColor.h"
#include "Game/Hud/Instruments/ZvkHudLayout.h"
#include "Game/Hud/Public/ZvkHudCanvas.h"

#include <algorithm>
#include <cstdio>

namespace
{
struct FMovementWeapon
{
    const char* Label;
    hv::LinearColor Colour;
    // One over the full refire time, so 0.00125 spans 800 ms: a rocket with 400 ms left fills the
    // bar to 1 - 400 * 0.00125 = 0.5.
    double RefirePerMs;
};

const FMovementWeapon& MovementWeaponOf(int32_t Kind)
{
    static const FMovementWeapon Rocket{"ROCKET", {1.0f, 0.42f, 0.22f, 1.0f}, 0.00125};
    static const FMovementWeapon Plasma{"PLASMA", {0.3f, 0.85f, 1.0f, 1.0f}, 0.01};
    static const FMovementWeapon Grenade{"GRENADE", {0.55f, 1.0f, 0.4f, 1.0f}, 0.00125};
    static const FMovementWeapon Bfg{"BFG", {0.36f, 1.0f, 0.38f, 1.0f}, 0.005};
    // Kinds other than 1, 2 and 5 end up as the grenade, the input's default of 0 included.
    if (Kind == 1)
        return Rocket;
    if (Kind == 2)
        return Plasma;
    if (Kind == 5)
        return Bfg;
    return Grenade;
}
}

bool ZvkLoadoutHasRocketOrPlasma(std::string_view LoadoutName)
{
    return ZvkContainsNoCase(LoadoutName, "RL") || ZvkContainsNoCase(LoadoutName, "PG");
}

void FZvkHudCanvas::DrawWeaponBar(double Fraction, const hv::LinearColor& Colour, float Alpha)
{
    const double B = Height() / 1080.0;
    DrawRect(48.0 * B, Height() - 68.0 * B, 132.0 * B, 2.0 * B, ZvkWithAlpha(HudDim, 0.22f * Alpha));
    // A refire time beyond the weapon's span makes Fraction negative: plasma at 150 ms gives 1 -
    // 1.5 = -0.5, which the clamp draws as an empty bar.
    DrawRect(48.0 * B, Height() - 68.0 * B, 132.0 * B * std::clamp(Fraction, 0.0, 1.0), 2.0 * B, ZvkWithAlpha(Colour, 0.55f * Alpha));
}

void FZvkHudCanvas::DrawWeaponPanel(const FZvkWeaponPanelInput& Weapon)
{
    if (!Canvas)
        return;
    const double B = Height() / 1080.0;
    const double NumberY = Height() - 106.0 * B;
    const double CaptionY = Height() - 97.0 * B;
    if (Weapon.bMovementWeapon)
    {
        const FMovementWeapon& Shown = MovementWeaponOf(Weapon.Kind);
        char Number[16];
        std::snprintf(Number, sizeof Number, "%02d", Weapon.Ammo);
        const std::string Text = Weapon.bInfiniteAmmo ? "\xE2\x88\x9E" : Number;
        DrawTabularText(Fonts.RaceFont, Text, 48.0 * B, NumberY, Shown.Colour, 0.62 * B, false);
        const double NumberWidth = MeasureTabularText(Fonts.RaceFont, Text, 0.62 * B);
        DrawText(Fonts.SmallFont, Shown.Label, 48.0 * B + NumberWidth + 14.0 * B, CaptionY, Shown.Colour, 1.1 * B, false);
        DrawWeaponBar(1.0 - Weapon.RefireMs * Shown.RefirePerMs, Shown.Colour, 1.0f);
        return;
    }
    const FZvkGunReadout& Gun = Weapon.Gun;
    // Also keeps the division by MagazineSize further down from dividing by zero.
    if (!Gun.bVisible || Gun.MagazineSize <= 0)
        return;
    // Amber starts at a quarter of the magazine, in whole numbers: of 30 rounds, 7 left gives 28
    // <= 30 and is amber, 8 gives 32 and is not.
    const hv::LinearColor Count = Gun.Rounds < 1 ? HudWarn : (4 * Gun.Rounds <= Gun.MagazineSize ? HudAmber : HudText);
    const std::string Ammo = std::to_string(Gun.Rounds);
    DrawTabularText(Fonts.RaceFont, Ammo, 48.0 * B, NumberY, ZvkWithAlpha(Count, Gun.Opacity), 0.62 * B, false);
    const std::string Capacity = "/" + std::to_string(Gun.MagazineSize);
    const double CapacityX = 48.0 * B + MeasureTabularText(Fonts.RaceFont, Ammo, 0.62 * B) + 5.0 * B;
    DrawText(Fonts.SmallFont, Capacity, CapacityX, CaptionY, ZvkWithAlpha(HudDim, Gun.Opacity), 1.1 * B, false);
    const double NameX = CapacityX + TextWidth(Fonts.SmallFont, Capacity, 1.1 * B) + 14.0 * B;
    if (Gun.bReloading)
        DrawText(Fonts.SmallFont, "RELOADING", NameX, CaptionY, ZvkWithAlpha(HudAmber, Gun.Opacity), 1.1 * B, false);
    else
        DrawText(Fonts.SmallFont, Gun.ShortName, NameX, CaptionY, ZvkWithAlpha(HudDim, Gun.Opacity), 1.1 * B, false);
    const double Fraction = Gun.bReloading ? Gun.ReloadProgress : static_cast<double>(Gun.Rounds) / Gun.MagazineSize;
    DrawWeaponBar(Fraction, Gun.bReloading ? HudAmber : HudText, Gun.Opacity);
}
