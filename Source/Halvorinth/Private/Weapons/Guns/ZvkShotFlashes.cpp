/*
 * Keeps a capped list of shot flashes, ages and expires them, and works out a flash's growing,
 * fading ring from its age.
 */
#include "Game/Weapons/Public/ZvkShotFlashes.h"

#include <algorithm>

void ZvkAddShotFlash(std::vector<FZvkShotFlash>& Flashes, const FZvkShotFlash& Flash)
{
    // The oldest entries go, just enough of them that the push below ends at the cap.
    if (Flashes.size() >= ZvkMaxShotFlashes)
        Flashes.erase(Flashes.begin(), Flashes.begin() + static_cast<std::ptrdiff_t>(Flashes.size() - ZvkMaxShotFlashes + 1));
    Flashes.push_back(Flash);
}

float ZvkShotFlashLife(int32_t Weapon)
{
    return Weapon == 2 ? 0.14f : 0.32f;
}

void ZvkExpireShotFlashes(std::vector<FZvkShotFlash>& Flashes, float DeltaSeconds)
{
    for (FZvkShotFlash& Flash : Flashes)
        Flash.Age += DeltaSeconds;
    std::erase_if(Flashes, [](const FZvkShotFlash& Flash) { return Flash.Age > ZvkShotFlashLife(Flash.Weapon); });
}

FZvkFlashRing ZvkShotFlashRing(int32_t Weapon, float Age, double S)
{
    if (Weapon == 2)
    {
        const double B = std::clamp(7.142857 * Age, 0.0, 1.0);
        return {(B + 0.3) * 12.0 * S, (1.0 - B) * 1.2};
    }
    // 3.125 is 1 / 0.32, so B runs from 0 to 1 over the flash's life. Weapon 3 grows from 12 S to
    // 150 S, the others here from 17.4 S to 75.4 S.
    const double B = std::clamp(3.125 * Age, 0.0, 1.0);
    const double Radius = Weapon == 3 ? (138.0 * B + 12.0) * S : (B + 0.3) * 58.0 * S;
    return {Radius, (1.0 - B) * 2.4};
}
