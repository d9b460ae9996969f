// The Quake III weapon's flash light follows the weapon on show: the
// first-person one, or the one the player's own figure holds in third person.
#include "Game/Weapons/Public/Tests/ZvkEffectOwnerFixture.h"
#include "Game/Weapons/Public/Tests/ZvkStockQuakeWeapons.h"

#include "Game/Figures/Public/Tests/ZvkStandingFigure.h"
#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Figures/Weapons/ZvkGameFigureWeapons.h"
#include "Game/Weapons/Public/Tests/ZvkTransformExpectations.h"
#include "Game/Weapons/Public/ZvkGameWeapons.h"
#include "Game/Weapons/Public/ZvkWeaponView.h"

#include <memory>

namespace
{
using namespace ZvkStockQuakeWeapons;

class FZvkOwnFigureFlashLightTest : public FZvkEffectOwnerTest
{
protected:
    void SetUp() override
    {
        FZvkEffectOwnerTest::SetUp();
        ZvkFigureWeapons().Set(ZvkMakeFigureWeapons());
        Archive.Mount(StockWeapons());
        ASSERT_TRUE(Archive.Runtime);
        Camera = Owner->NewComponent<hv::SceneComponent>("Camera");
        Camera->AttachToComponent(Owner->GetRootComponent());
        Camera->RegisterComponent();
        Frame.bReady = true;
        Frame.MovementWeapon = 1;
        Frame.bQuakeLookActive = true;
        Frame.QuakeRuntime = Archive.Runtime.get();
    }

    void TearDown() override
    {
        ZvkFigureWeapons().Set(nullptr);
        FZvkEffectOwnerTest::TearDown();
    }

    FZvkQ3ScriptArchive Archive;
    hv::SceneComponent* Camera = nullptr;
    FZvkWeaponViewFrame Frame;
    FZvkWeaponView View;
};
}

// The flash light shines from the weapon's flash point while the flash is
// lit: on the first-person weapon, and in third person on the weapon in the
// figure's hand, where no first-person flash is drawn.
TEST_F(FZvkOwnFigureFlashLightTest, TheFlashLightShinesFromTheWeaponOnShow)
{
    std::unique_ptr<AZvkRacerFigure> Figure = hv::NewObject<AZvkRacerFigure>(nullptr, "OwnFigure");
    Figure->RefreshBody(1.0f, ZvkRelayFigureKind);
    ZvkStandStill(*Figure);
    Figure->SetActorLocationAndRotation({300.0, -40.0, 12.0}, {0.0, 70.0, 0.0});
    Frame.OwnFigure = Figure.get();
    Frame.bOwnFigureShown = true;
    Camera->SetRelativeLocation({0.0, 0.0, 50.0});
    FZvkGunEffectSet Effects;
    ASSERT_TRUE(Effects.Ensure(*Owner, 1.0));
    const auto Shoot = [&] {
        View.Kick(1, Frame);
        View.Update(*Owner, *Camera, Frame, 0.01f, &Effects);
    };
    const hv::PointLightComponent* Light = nullptr;

    Shoot();
    Light = Effects.GetFlashLight();
    ASSERT_NE(Light, nullptr);
    ASSERT_TRUE(Light->IsVisible()) << "first person";
    ZvkExpectNearPoint(Light->GetComponentLocation(), View.GetQuakeViewmodel().GetFlash()->GetComponentLocation(),
                       "at the first-person flash", 1e-9);
    EXPECT_EQ(Light->LightColor, (hv::LinearColor{1.0f, 0.75f, 0.0f, 1.0f}));
    EXPECT_FLOAT_EQ(Light->AttenuationRadius, 315.0f);
    View.Update(*Owner, *Camera, Frame, 0.03f, &Effects);
    EXPECT_FALSE(Light->IsVisible()) << "out with the flash";

    Frame.bThirdPerson = true;
    Shoot();
    const hv::ProceduralMeshComponent* Held = View.GetOwnWeapon().GetMesh();
    ASSERT_NE(Held, nullptr);
    ASSERT_TRUE(Held->IsVisible());
    EXPECT_FALSE(View.GetQuakeViewmodel().GetFlash()->IsVisible());
    EXPECT_TRUE(Light->IsVisible()) << "third person";
    // The flash tag's point, 20 ahead, 3 right and 4 up on the held weapon.
    ZvkExpectNearPoint(Light->GetComponentLocation(), Held->GetComponentTransform().TransformPosition({20.0, -3.0, 4.0}),
                       "at the flash point of the figure's weapon", 1e-9);
    View.Update(*Owner, *Camera, Frame, 0.03f, &Effects);
    EXPECT_FALSE(Light->IsVisible()) << "out with the flash in third person too";
}
