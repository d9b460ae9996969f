/*
 * Colours and lights a racer's body and sets the width of its outline. MakeBodyMaterials creates
 * the relay body's material instances, and the setters write glow, name and suit colours into
 * them. Each value is also stored on the figure, so BuildRelayBody can apply it again to new
 * materials. The box body has no such slots: its glow strength scales the opacity of its suit
 * instead. FaceToward picks the outline's width from the viewer's distance and passes it on for
 * skinning.
 */
#include "Game/Figures/Public/ZvkFigures.h"

#include "Game/Figures/Body/ZvkRelayPrototypeSwitch.h"
#include "Game/Figures/Look/ZvkFigureGlow.h"
#include "Game/Figures/Look/ZvkNativeColors.h"
#include "Game/Figures/Look/ZvkSurfaceLinearColors.h"
#include "Game/Figures/Racers/ZvkFigureContentPaths.h"
#include "Game/Profile/Public/ZvkPlayerColor.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>

namespace
{
constexpr hv::LinearColor SurfaceBaseColor{0.12f, 0.13f, 0.155f, 1.0f};
constexpr hv::LinearColor MissingSurfaceColor{0.024f, 0.026f, 0.031f, 0.2f};
constexpr int32_t RelayBodySlots = 4;

// Takes the first path that loads, so the order of the list is the order of preference; null if
// none does.
std::shared_ptr<hv::MaterialInterface> LoadFirst(std::initializer_list<const char*> Paths)
{
    for (const char* Path : Paths)
        if (std::shared_ptr<hv::MaterialInterface> Loaded = hv::LoadAsset<hv::MaterialInterface>(Path))
            return Loaded;
    return nullptr;
}

// Leaves InOut as it was when the material is not a dynamic instance, so the caller's starting
// value serves as the default.
void ReadScalar(const hv::MaterialInterface* Material, const char* Parameter, float& InOut)
{
    if (const auto* Instance = dynamic_cast<const hv::MaterialInstanceDynamic*>(Material))
        Instance->GetScalarParameterValue(Parameter, InOut);
}
}

// Slot 0 is the surface and slots 1 to 3 are lights. If no surface material loads, slot 0 uses the
// light material too, and bSurfaceLoaded tells the setters which parameters it has.
void AZvkRacerFigure::MakeBodyMaterials(bool bRelayLook)
{
    const std::shared_ptr<hv::MaterialInterface> Surface =
        bRelayLook ? LoadFirst({ZvkRelaySurfaceMaterialPath, ZvkRunnerSurfaceMaterialPath}) : LoadFirst({ZvkRunnerSurfaceMaterialPath});
    const std::shared_ptr<hv::MaterialInterface> Light =
        bRelayLook ? LoadFirst({ZvkRelayLightMaterialPath, ZvkNeonSolidMaterialPath}) : LoadFirst({ZvkNeonSolidMaterialPath});
    bSurfaceLoaded = Surface != nullptr;
    Materials.assign(RelayBodySlots, nullptr);
    for (int32_t Slot = 0; Slot < RelayBodySlots; ++Slot)
    {
        const std::shared_ptr<hv::MaterialInterface>& Parent = Slot == 0 && bSurfaceLoaded ? Surface : Light;
        if (Parent)
            Materials[Slot] = hv::MaterialInstanceDynamic::Create(Parent, this);
        Body->SetMaterial(Slot, Materials[Slot]);
    }
    hv::MaterialInstanceDynamic* First = Materials[0].get();
    if (!First)
        return;
    if (bSurfaceLoaded)
    {
        First->SetVectorParameterValue("BaseColor", SurfaceBaseColor);
        return;
    }
    // The light material standing in for the surface has other parameters, so it gets a dark
    // colour with a steady glow.
    First->SetVectorParameterValue("Color", MissingSurfaceColor);
    First->SetScalarParameterValue("Glow", 1.0f);
    First->SetScalarParameterValue("PulseBoost", 0.0f);
}

// The colour is stored before the early return, so a body built later still receives it. The size
// check covers the box body, whose Materials list is empty.
void AZvkRacerFigure::SetSkinGlow(const hv::LinearColor& Color)
{
    GlowColor = Color;
    if (BodyKind != ZvkRelayFigureKind || Materials.size() < RelayBodySlots)
        return;
    const std::array<FZvkLightSlotValues, 3> Lights = ZvkRelayLightSlots(Color, GlowStrength);
    // The three light values go to slots 1 to 3, hence the offset of one.
    for (size_t Light = 0; Light < Lights.size(); ++Light)
        if (hv::MaterialInstanceDynamic* Slot = Materials[Light + 1].get())
        {
            Slot->SetVectorParameterValue("Color", Lights[Light].Color);
            Slot->SetScalarParameterValue("Glow", Lights[Light].Glow);
            Slot->SetScalarParameterValue("PulseBoost", 0.0f);
        }
    if (bSurfaceLoaded && Materials[0])
        Materials[0]->SetVectorParameterValue("LightColor", Color);
}

void AZvkRacerFigure::SetGlowStrength(float Strength)
{
    if (!ZvkGlowStrengthChanges(GlowStrength, Strength))
        return;
    GlowStrength = ZvkClampGlowStrength(Strength);
    if (BodyKind == ZvkRelayFigureKind)
    {
        SetSkinGlow(GlowColor);
        return;
    }
    // The suit's own opacities are read once, before any scaling. WriteBoxOpacity always
    // multiplies these base values, so changes do not pile up: a base of 0.8 at strength 0.5 gives
    // 0.4, and strength 1 gives 0.8 again.
    if (!BoxSuit && Body && Body->GetMaterial(0))
    {
        const std::shared_ptr<hv::MaterialInterface> Suit = Body->GetMaterial(0);
        ReadScalar(Suit.get(), "Opacity", BoxOpacity);
        ReadScalar(Suit.get(), "LineOpacity", BoxLineOpacity);
        BoxSuit = hv::MaterialInstanceDynamic::Create(Suit, this);
        Body->SetMaterial(0, BoxSuit);
    }
    WriteBoxOpacity();
}

void AZvkRacerFigure::WriteBoxOpacity()
{
    if (!BoxSuit)
        return;
    BoxSuit->SetScalarParameterValue("Opacity", GlowStrength * BoxOpacity);
    BoxSuit->SetScalarParameterValue("LineOpacity", GlowStrength * BoxLineOpacity);
}

// Replaces any strength set before; ending the dimming goes to 1, not to the earlier value.
void AZvkRacerFigure::SetDimmed(bool bDimmed)
{
    SetGlowStrength(bDimmed ? ZvkDimmedGlowStrength : 1.0f);
}

// Setting and name are joined into one key because the resulting colour can depend on both. An
// unchanged key, ignoring case, skips the work.
void AZvkRacerFigure::SetNameColor(std::string_view Setting, std::string_view PlayerName)
{
    std::string Key = std::string(Setting) + "|" + std::string(PlayerName);
    if (hv::ZvkEqualsIgnoreCase(Key, NameColorKey) && !NameColor.empty())
        return;
    NameColorKey = std::move(Key);
    NameColor = ZvkReadableOrAutoNameColor(Setting, PlayerName);
    SetSkinGlow(ZvkNameColorToLinear(NameColor));
}

// Tests twice for unchanged colours: as given, which saves the conversion, and again once
// normalised. bColorsApplied stays false while no material can take the colours, so a later call
// with equal colours tries again.
void AZvkRacerFigure::SetSurfaceColors(const FZvkSurfaceColors& Colors)
{
    if (bColorsApplied && Colors.Equals(SurfaceColors))
        return;
    const FZvkSurfaceColors Normalised = Colors.ToLinear();
    if (bColorsApplied && Normalised.Equals(SurfaceColors))
        return;
    // Colors may be a reference to SurfaceColors itself, as in BuildRelayBody, so the result is
    // finished in a local before this assignment.
    SurfaceColors = Normalised;
    if (NativeMaterial)
    {
        ZvkWriteNativeColors(*NativeMaterial, Normalised, CharacterId);
        bColorsApplied = true;
        return;
    }
    // Only the prototype look's surface reads the suit colours; elsewhere
    // they are kept for a body that will.
    if (BodyKind != ZvkRelayFigureKind || !ZvkRelayPrototypeEnabled() || !bSurfaceLoaded || Materials.empty() || !Materials[0])
        return;
    Materials[0]->SetVectorParameterValue("FabricColor", ZvkSurfaceColorToLinear(0, Normalised.fabric));
    Materials[0]->SetVectorParameterValue("ArmorColor", ZvkSurfaceColorToLinear(1, Normalised.armor));
    Materials[0]->SetVectorParameterValue("VisorColor", ZvkSurfaceColorToLinear(2, Normalised.visor));
    bColorsApplied = true;
}

// Re-skins section 1, the outline, at once instead of leaving it pending. If that shell is hidden
// its vertices stay, but the pass clears bHiddenShellTopKnown, so GetHeadHeight works out the top
// with the new width.
void AZvkRacerFigure::SetLineWidth(float Width)
{
    if (!IsRelayWithBody())
        return;
    Width = std::max(Width, 0.0f);
    if (Width == LineWidth)
        return;
    LineWidth = Width;
    // Only the procedural body has an outline shell to re-skin.
    if (!RelayBody)
        ApplyPoseToBody(false, 1);
}

void AZvkRacerFigure::FaceToward(const FZvkFigureView& View)
{
    if (!IsRelayWithBody())
        return;
    const hv::SceneComponent* Root = GetRootComponent();
    const double Distance = ((Root ? Root->GetComponentLocation() : hv::Vector3{}) - View.Location).Length();
    // A thicker line is taken at once, a thinner one with delay. Say the width is 2 and 1.5 is
    // wanted: if 1.2 times the distance needs 1.8, the width becomes 1.8; if it needs 2.1, it
    // stays at 2.
    float Wanted = ZvkLineWidthForView(Distance, View, FigureScale);
    // Thinner only once the figure would still need less at 1.2 times the
    // distance, so the width does not flicker at a step.
    if (Wanted < LineWidth)
        Wanted = std::min(ZvkLineWidthForView(1.2000000476837158 * Distance, View, FigureScale), LineWidth);
    SetLineWidth(std::max(Wanted, 0.0f));
}
