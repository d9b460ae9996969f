/*
 * Asks the Quake weapon, then the four trial weapons, then the built-in model for the muzzle; the
 * first one shown decides. On false, OutLocation keeps its old value.
 */
#include "Viewmodel/ZvkWeaponView.h"

bool FZvkWeaponView::GetMuzzleLocation(hv::Vector3& OutLocation) const
{
    // The Quake III flash hangs on the weapon's flash tag whether lit or not.
    if (Quake.IsShown())
    {
        const hv::ProceduralMeshComponent* Flash = Quake.GetFlash();
        // A shown Quake weapon without a flash ends the search here, with no fallback to the
        // others.
        if (!Flash)
            return false;
        OutLocation = Flash->GetComponentLocation();
        return true;
    }
    for (const FZvkTrialViewmodel* Trial : {&RocketTrial, &GrenadeTrial, &PlasmaTrial, &BfgTrial})
        if (Trial->IsVisible())
        {
            OutLocation = Trial->GetMuzzleLocation();
            return true;
        }
    const hv::ProceduralMeshComponent* Model = Builtin.GetMesh();
    if (!Model || !Model->IsVisible())
        return false;
    OutLocation = Model->GetComponentTransform().TransformPosition(FlashOffset);
    return true;
}
