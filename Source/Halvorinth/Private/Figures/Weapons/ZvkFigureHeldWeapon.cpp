/*
 * Keeps one weapon mesh on a figure and moves it with the hand. An update tells the figure what it
 * holds, makes or rebuilds the mesh if needed, then places it from the figure's pose.
 */
#include "Game/Weapons/Public/ZvkFigureHeldWeapon.h"

#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Figures/Public/ZvkHeldWeaponPose.h"
#include "Game/Weapons/Public/ZvkWeaponModel.h"

void FZvkFigureHeldWeapon::Update(AZvkRacerFigure& Figure, int32_t Kind, bool bShown, double FigureScale, UZvkQ3Runtime* Runtime)
{
    // Runs before the checks below, so a kind without a model reaches the figure too, and before
    // the pose is read for placing.
    Figure.HoldInPose(Kind);
    if (Kind < 0 || Kind >= ZvkWeaponModelKindCount || !Figure.GetRootComponent())
        return Hide();
    if (!Mesh)
    {
        // A new figure (the last one went away with its mesh) builds afresh.
        Mesh = ZvkCreateProceduralMesh(Figure, Figure.GetRootComponent(), Name);
        BuiltKind = -1;
    }
    hv::ProceduralMeshComponent* Held = Mesh.Get();
    // The look is compared along with the kind, so switching looks rebuilds the same weapon.
    const bool bQuake = ZvkShowsQuakeWeapon(Runtime, Kind);
    if (Kind != BuiltKind || bQuake != bBuiltQuake)
    {
        if (!ZvkBuildHeldWeaponMesh(Held, Kind, &Figure, Finishes, Runtime))
            return Hide();
        // Recorded after a successful build, so a failed one is tried again at the next update.
        BuiltKind = Kind;
        bBuiltQuake = bQuake;
    }
    hv::Transform Hand;
    ZvkHeldWeaponTransform(Hand, Figure.GetPose(), Kind, FigureScale, bQuake);
    // Placed for the relay hand; a native body's hand lies elsewhere.
    Hand.Location = Hand.Location + Figure.GetNativeHandOffset();
    Held->SetRelativeTransform(Hand);
    Held->SetVisibility(bShown, true);
}

void FZvkFigureHeldWeapon::Hide()
{
    // The mesh and its built kind stay, so showing the same weapon again needs no rebuild.
    if (hv::ProceduralMeshComponent* Held = Mesh.Get())
        Held->SetVisibility(false, true);
}
