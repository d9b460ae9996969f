#pragma once

// Sections, in order:
//   Figure bodies
//   The racer figure
//     Body and character
//     Motion and pose
//     Skeletal and native bodies
//     Body reads
//     Look
//     Pose and look reads
//     Held weapon
//     Components
//     Private: body, look and held weapon
//     Private: state
//   Figure motion and a ghost's weapon
//   The ghost figure
//     Look and frames
//     Replayed weapons and projectiles
//     Reads
//     Components
//     Private

#include "Game/Figures/Body/ZvkRelaySkinning.h"
#include "Game/Figures/Ghosts/ZvkGhostProjectiles.h"
#include "Game/Figures/Public/Slots/ZvkTrialWeaponMounts.h"
#include "Game/Figures/Public/ZvkFigureMotionSample.h"
#include "Game/Figures/Public/ZvkFigurePose.h"
#include "Game/Figures/Public/ZvkFigureViewDistance.h"
#include "Game/Figures/Public/ZvkRelayPoser.h"
#include "Game/Profile/Public/ZvkGhostAppearance.h"
#include "Game/Profile/Public/ZvkSurfaceColors.h"
#include "Game/Weapons/Public/ZvkFigureHeldWeapon.h"
#include "Platform/Public/World/ZvkAnimation.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Public/World/ZvkComponentLookup.h"
#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkGameFramework.h"
#include "zvk.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class UZvkPlasmaEffects;
class UZvkQ3Effects;
class UZvkQ3Runtime;

// --- Figure bodies ---

inline constexpr uint8_t ZvkBoxFigureKind = 0;
inline constexpr uint8_t ZvkRelayFigureKind = 1;

// --- The racer figure ---

// One racer shown in the world. It never ticks: its owner builds its body
// once, then hands it a sample, a pose and its look every frame.
class AZvkRacerFigure : public hv::Actor
{
    HV_CLASS(AZvkRacerFigure, hv::Actor)

public:
    // --- Body and character ---
    AZvkRacerFigure();

    // Builds the body of Kind afresh at Scale and hides the actor until its
    // owner shows it.
    void RefreshBody(float Scale, uint8_t Kind);
    // Makes the relay body component and shows the current pose on it.
    void BuildRelayBody();
    void SetCharacter(std::string_view Id);

    // --- Motion and pose ---
    // Places the actor; relay figures feed their poser, box figures follow
    // the crouch. No pose is computed here.
    void ApplyMotionState(const FZvkFigureMotionSample& Sample, double Time);
    // Only places a figure whose poser is ready; its pose comes later.
    void ApplyRemoteMotion(const FZvkFigureMotionSample& Sample, double Time);
    // The given pose, else the poser's: its hold pose while the figure
    // holds a weapon. The held weapon then moves into the new hand. The
    // poser's own pose of a procedural body that holds nothing is worked
    // out when the body or the pose is next read.
    void ApplyPoseFrame(double Time, const FZvkFigurePose* GivenPose);
    // ApplyMotionState, then ApplyPoseFrame of the poser's pose.
    void ApplyMotionAndPose(const FZvkFigureMotionSample& Sample, double Time);
    void ApplyStaticPose(const FZvkFigureMotionSample& Sample, int32_t PresetIndex);
    // Takes the figure's own arm and proportion flags; does nothing when the
    // pose then equals the one shown.
    void SetPose(FZvkFigurePose NewPose);
    // Skins the pose into every section when recreating or when Section is
    // negative, else into that section only. A new pose of every section
    // is left with the body, to be skinned when the body is next read.
    void ApplyPoseToBody(bool bRecreate, int32_t Section);

    // --- Skeletal and native bodies ---
    // The character's own skeletal mesh, retargeted from the relay poses;
    // false, leaving the procedural body, when the mesh or its colour
    // material is missing.
    bool TryNativeBody();
    // A skeletal mesh whose bones j0 to j16 sit on the relay skeleton's
    // rest joints (the character's, SK_Relay, else under RelayGpu the one
    // built in code), skinned on the GPU; false, leaving the procedural
    // body, when there is none or its bones do not match.
    bool TrySkeletalRelayBody();
    // The pose shown, bone by bone, on the skeletal relay body.
    void PoseRelayBody();
    // Moves a weapon placed for the relay hand onto the native mesh's hand
    // (zero without a native body), relative to the root.
    hv::Vector3 GetNativeHandOffset() const;

    // --- Body reads ---
    // Figure units above the actor origin.
    float GetHeadHeight() const;
    hv::PrimitiveComponent* GetBodyComponent() const;
    const std::vector<int32_t>& GetBoneMap() const { return BoneMap; }
    const std::vector<hv::Transform>& GetRelayBoneTransforms() const { return BoneTransforms; }
    int32_t GetRelayBodySlot() const { return RelayBodySlot; }
    bool IsRelayBodyFromCharacterMesh() const { return bRelayBodyFromCharacterMesh; }
    // Why the last skeletal relay body was refused; empty when it was taken
    // or no mesh was there to refuse.
    const std::string& GetSkeletalRefusal() const { return SkeletalRefusal; }
    // No timing band is shown; the call changes nothing.
    bool SetTimingBand(bool bShow) { return static_cast<void>(bShow), false; }

    // --- Look ---
    void SetSkinGlow(const hv::LinearColor& Color);
    void SetGlowStrength(float Strength);
    void SetDimmed(bool bDimmed);
    void SetNameColor(std::string_view Setting, std::string_view PlayerName);
    void SetSurfaceColors(const FZvkSurfaceColors& Colors);
    void SetLineWidth(float Width);
    void FaceToward(const FZvkFigureView& View);

    // --- Pose and look reads ---
    const FZvkFigurePose& GetPose() const
    {
        MakePendingPose();
        return Pose;
    }
    const FZvkSkinnedRelayMesh& GetSkinnedBody() const
    {
        if (Body)
            Body->MakePendingUpdate();
        return Skinned;
    }
    const FZvkRelayPoser& GetPoser() const { return Poser; }
    const std::string& GetCharacterId() const { return CharacterId; }
    uint8_t GetBodyKind() const { return BodyKind; }
    bool IsCrouched() const { return bCrouched; }
    const hv::LinearColor& GetGlowColor() const { return GlowColor; }
    float GetGlowStrength() const { return GlowStrength; }
    const FZvkSurfaceColors& GetSurfaceColors() const { return SurfaceColors; }
    const std::string& GetNameColor() const { return NameColor; }
    double GetLastPoseTime() const { return LastPoseTime; }
    const std::vector<std::shared_ptr<hv::MaterialInstanceDynamic>>& GetBodyMaterials() const { return Materials; }
    const std::shared_ptr<hv::MaterialInstanceDynamic>& GetBoxSuit() const { return BoxSuit; }

    // --- Held weapon ---
    // The trial model of the held weapon Kind: built, or torn down when Kind
    // has none in use; true when one is built. It stays hidden until shown.
    bool BuildHeldWeapon(int32_t Kind);
    // The built model while it is shown, else null.
    hv::StaticMeshComponent* GetVisibleOriginalBody() const;
    bool IsOriginalBodyVisible() const { return GetVisibleOriginalBody() != nullptr; }
    void ShowHeldWeapon(bool bShow);
    // Puts the built model in the hand of the pose shown.
    void PlaceHeldWeapon();
    bool GetHeldWeaponMuzzle(hv::Transform& OutMuzzle) const;
    bool GetSpindleBodyPoint(hv::Vector3& OutPoint) const;
    // Once a frame: the baton's arcs and the Spindle's rotor.
    void UpdateGlowArcs(double Seconds);
    void SetWeaponActive(bool bActive) { bWeaponActive = bActive; }
    void SetWeaponTrials(std::shared_ptr<const IZvkWeaponTrials> Trials);
    int32_t GetTrialSlot() const { return TrialSlot; }
    bool IsTrialBuilt() const { return bTrialBuilt; }
    const FZvkTrialRotor& GetTrialRotor() const { return Rotor; }
    // The weapon the racer holds (a held-weapon kind, -1 for none): its
    // trial model while that is in use, else its built-in look, which the
    // runtime, when given, lends the Quake III model.
    void HoldWeapon(int32_t Kind, bool bShown, UZvkQ3Runtime* Runtime);
    // The same with a built-in look kept by the caller, at FigureSize.
    void HoldWeaponWith(FZvkFigureHeldWeapon& BuiltIn, int32_t Kind, bool bShown, double FigureSize, UZvkQ3Runtime* Runtime);
    // Once a frame: a trial model nobody held since the last call is
    // put away, as owners that stop showing a weapon only hide their own.
    void EndHeldWeaponFrame();
    // The component last built by HoldWeapon, trial model or built-in.
    hv::PrimitiveComponent* GetHeldWeaponComponent() const;
    // Poses the figure to hold a weapon of Kind (-1 or any kind outside
    // 0..12 for none), at once when its pose shown holds another.
    void HoldInPose(int32_t Kind);
    // The held-weapon kind the poses hold, -1 for none.
    int32_t GetHoldPoseKind() const { return HoldPoseKind; }
    const FZvkFigureHeldWeapon& GetBuiltInWeapon() const { return BuiltInWeapon; }

    // --- Components ---
    hv::ProceduralMeshComponent* Body = nullptr;
    hv::SkeletalMeshComponent* RelayBody = nullptr;
    hv::SkeletalMeshComponent* NativeBody = nullptr;
    std::shared_ptr<hv::MaterialInstanceDynamic> NativeMaterial;
    hv::StaticMeshComponent* OriginalBody = nullptr;
    hv::StaticMeshComponent* OriginalRotor = nullptr;
    std::shared_ptr<hv::MaterialInstanceDynamic> OriginalGlow;
    float FigureScale = 1.0f;
    float LineWidth = 0.4f;

private:
    // --- Private: body, look and held weapon ---
    hv::StaticMeshComponent* CreateHeldPart(hv::SceneComponent* Parent, const char* Name);
    void TearDownHeldWeapon(int32_t Slot);
    void BuildBoxBody();
    void DestroySkeletalBodies();
    hv::SkeletalMeshComponent* NewSkeletalBody(const char* Name, std::shared_ptr<hv::SkeletalMesh> Mesh);
    void PoseNativeBody();
    void SkinPoseIntoBody(bool bRecreate, int32_t Section);
    void FollowBoxCrouch(bool bNowCrouched);
    void MakeBodyMaterials(bool bRelayLook);
    void WriteBoxOpacity();
    bool IsRelayWithBody() const { return BodyKind == ZvkRelayFigureKind && Body; }
    // Top of the outline shell in the body component's space.
    double ShellTop() const;
    FZvkFigurePose PoserPose() const;
    // Whether ApplyPoseFrame of GivenPose leaves the pose to be worked out
    // when read.
    bool PosesWhenRead(const FZvkFigurePose* GivenPose) const;
    void PlaceHeldLook();
    // Makes a pose left by ApplyPoseFrame, before anything reads or
    // replaces the pose.
    void MakePendingPose() const
    {
        if ((PendingPoser || bPoseFromPoser) && Body)
            Body->MakePendingUpdate();
    }
    // What the body's change left with it makes: the pose left by
    // ApplyPoseFrame, then the skinning of the pose shown.
    void MakeBodyCurrent();

    // --- Private: state ---
    std::string CharacterId = "relay";
    bool bCharacterSet = false;
    uint8_t BodyKind = ZvkRelayFigureKind;
    bool bCrouched = false;
    bool bSurfaceLoaded = false;
    hv::LinearColor GlowColor{1.0f, 1.0f, 1.0f, 1.0f};
    float GlowStrength = 1.0f;
    float BoxOpacity = 0.45f;
    float BoxLineOpacity = 1.0f;
    std::string NameColorKey;
    std::string NameColor;
    FZvkSurfaceColors SurfaceColors;
    bool bColorsApplied = false;
    FZvkFigurePose Pose;
    FZvkRelayPoser Poser;
    // The poser as it stood at the last frame whose pose nobody read yet.
    std::optional<FZvkRelayPoser> PendingPoser;
    // The pose left for the read is the poser's as it stands: it is kept
    // in PendingPoser only when the poser moves on before a read.
    bool bPoseFromPoser = false;
    // The pose shown is not yet skinned into the procedural body.
    bool bSkinPending = false;
    FZvkSkinnedRelayMesh Skinned;
    mutable double HiddenShellTop = 0.0;
    mutable bool bHiddenShellTopKnown = false;
    double LastPoseTime = -1.0;
    float ViewPitch = 0.0f;
    std::vector<std::shared_ptr<hv::MaterialInstanceDynamic>> Materials;
    std::shared_ptr<hv::MaterialInstanceDynamic> BoxSuit;
    std::shared_ptr<const IZvkWeaponTrials> WeaponTrials;
    FZvkFigureHeldWeapon BuiltInWeapon;
    bool bHeldThisFrame = false;
    int32_t HoldPoseKind = -1;
    FZvkFigureHeldWeapon* HeldLook = nullptr;
    bool bHeldLookShown = false;
    double HeldLookSize = 1.0;
    UZvkQ3Runtime* HeldLookRuntime = nullptr;
    int32_t PosedHeldKind = -1;
    bool bPosedOriginalHeld = false;
    bool bPoseGiven = false;
    int32_t TrialSlot = -1;
    bool bTrialBuilt = false;
    bool bWeaponActive = false;
    FZvkTrialRotor Rotor;
    std::vector<int32_t> BoneMap;
    std::vector<int32_t> BoneParents;
    std::vector<hv::Transform> RefPose;
    std::vector<hv::Transform> BoneTransforms;
    std::vector<hv::Transform> PrototypeTransforms;
    int32_t RelayBodySlot = 0;
    bool bRelayBodyFromCharacterMesh = false;
    std::string SkeletalRefusal;
};

// --- Figure motion and a ghost's weapon ---

// The form of ApplyMotionState the crowd and the remote racers call.
void ZvkApplyFigureMotionTimed(AZvkRacerFigure& Figure, const FZvkFigureMotionSample& Sample, double Time);

// What a ghost holds: its replayed movement weapon while armed (the BFG
// only where the course arms it), else its appearance's gun.
int32_t ZvkGhostHeldKind(const zvk_weapon_state& Block, int32_t Gun, bool bCourseGameplay);

// --- The ghost figure ---

// A recorded run shown beside the player: a racer figure whose every
// material is a tinted, translucent ghost material that fades near the viewer.
class AZvkGhostFigure : public AZvkRacerFigure
{
    HV_CLASS(AZvkGhostFigure, AZvkRacerFigure)

public:
    // --- Look and frames ---
    AZvkGhostFigure();

    // Once per figure: the body for the ghost, the trail material, then hidden.
    void ApplyGhostLook(float Scale);
    void SetAppearance(const FZvkGhostAppearance& InAppearance);
    void SetGhostColor(const hv::LinearColor& Color);
    // Places and poses the ghost at the world's time.
    void ApplyFrame(const FZvkFigureMotionSample& Sample);
    // Hides the ghost near the viewer and fades it in farther out.
    void UpdateViewFade(const hv::Vector3& ViewerLocation);

    // --- Replayed weapons and projectiles ---
    // The replay's weapon events and projectiles, in playback seconds.
    // Forgets every played event: on a restart, a replay change or a jump back.
    void ResetWeaponEvents();
    // The events of tick Tick, once each; an earlier tick starts afresh.
    void PlayTickEvents(const zvk_player_state& State, int32_t Tick, double TickSeconds, uint32_t Buttons);
    // Going back resets; explosions older than 0.32 s leave.
    void SeekWeaponEvents(double Seconds);
    void SetMovementState(const zvk_weapon_state& Block) { WeaponBlock = Block; }
    // Where the ghost's own projectile geometry faces.
    void SetProjectileViewer(const FZvkGhostViewer& Viewer) { ProjectileViewer = Viewer; }
    void SetProjectileLooks(const FZvkGhostProjectileLooks& Looks) { ProjectileLooks = Looks; }
    // The replayed projectiles and explosions: plasma and BFG shots by the
    // energy effects, the rest into ProjectileMesh unless the Quake III
    // look's effects (fed by the ghost's owner) draw them.
    void UpdateProjectiles();
    // Made on first use, in the ghost's colour.
    UZvkPlasmaEffects* GetPlasmaEffects();
    UZvkPlasmaEffects* GetBfgEffects();
    UZvkQ3Effects* GetQ3Effects();
    // Playback seconds since the Quake III effects last moved on (0 the
    // first time), noting now.
    float TakeQ3Step();
    const FZvkGhostProjectileLooks& GetProjectileLooks() const { return ProjectileLooks; }
    // The first player's view when there is one, else the viewer set.
    FZvkGhostViewer CurrentViewer() const;
    int32_t GetHeldKind() const { return HeldKind; }

    // --- Reads ---
    const zvk_weapon_state& GetWeaponBlock() const { return WeaponBlock; }
    const std::vector<FZvkGhostExplosion>& GetExplosions() const { return Explosions; }
    double GetPlaybackTime() const { return PlaybackTime; }
    int32_t GetLastEventTick() const { return LastEventTick; }
    int32_t GetFiredSlot() const { return FiredSlot; }
    double GetFiredTime() const { return FiredTime; }

    const FZvkGhostAppearance& GetAppearance() const { return Appearance; }
    const hv::LinearColor& GetGhostColor() const { return GhostColor; }
    float GetOpacity() const { return Opacity; }
    bool IsGhostVisible() const { return bVisible; }
    bool IsLookApplied() const { return bLookApplied; }
    const std::vector<std::shared_ptr<hv::MaterialInstanceDynamic>>& GetGhostMaterials() const { return BodyMaterials; }

    // --- Components ---
    hv::ProceduralMeshComponent* TrailMesh = nullptr;
    hv::ProceduralMeshComponent* ProjectileMesh = nullptr;
    hv::ProceduralMeshComponent* MuzzleFlashMesh = nullptr;

    static constexpr float BaseOpacity = 0.28f;
    static constexpr size_t MostExplosions = 64;

private:
    // --- Private ---
    std::shared_ptr<hv::MaterialInstanceDynamic> MakeGhostMaterial();
    void ApplyBodyGhostMaterials();
    void ApplyWeaponGhostMaterials();
    void UpdateHeldWeapon();
    // The flash of a replayed shot at the held weapon's muzzle for 0.06 s.
    void UpdateMuzzleFlash();
    void UpdateEnergyEffects(std::span<const zvk_projectile> Projectiles);
    void AddEnergyShot(UZvkPlasmaEffects& Effects, const hv::Vector3& Position, const zvk_player_state& State);
    // The Quake III effects given to the ghost, if any; asked every frame.
    UZvkQ3Effects* FindQ3Effects();

    FZvkGhostAppearance Appearance;
    hv::ComponentByClassLookup<UZvkQ3Effects> Q3EffectsLookup;
    std::vector<std::shared_ptr<hv::MaterialInstanceDynamic>> BodyMaterials;
    std::shared_ptr<hv::MaterialInstanceDynamic> TrailMaterial;
    std::shared_ptr<hv::MaterialInstanceDynamic> ProjectileMaterial;
    std::vector<std::shared_ptr<hv::MaterialInstanceDynamic>> WeaponMaterials;
    std::shared_ptr<hv::MaterialInstanceDynamic> FlashMaterial;
    int32_t FlashBuiltFor = -1;
    UZvkPlasmaEffects* PlasmaEffects = nullptr;
    UZvkPlasmaEffects* BfgEffects = nullptr;
    double PlasmaTime = 0.0;
    double BfgTime = 0.0;
    double Q3Time = -1.0;
    bool bPlasmaDrawn = false;
    int32_t HeldKind = -1;
    const hv::PrimitiveComponent* GhostedWeapon = nullptr;
    const UZvkQ3Runtime* GhostedRuntime = nullptr;
    zvk_weapon_state WeaponBlock{};
    std::vector<FZvkGhostExplosion> Explosions;
    FZvkGhostViewer ProjectileViewer;
    FZvkGhostProjectileLooks ProjectileLooks;
    double PlaybackTime = 0.0;
    int32_t LastEventTick = -1;
    int32_t FiredSlot = -1;
    double FiredTime = -1.0;
    hv::LinearColor GhostColor{1.0f, 0.28f, 0.045f, 1.0f};
    float LookScale = 1.0f;
    float Opacity = BaseOpacity;
    // The fade the body's and the weapon's materials were last given.
    float FadeSet = 0.0f;
    bool bFadeSet = false;
    bool bGhostCrouched = false;
    bool bLookApplied = false;
    bool bVisible = true;
};
