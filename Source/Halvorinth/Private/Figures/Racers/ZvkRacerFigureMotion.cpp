#include "Game/Figures/Public/ZvkFigures.h"

#include "Game/Figures/Body/ZvkBoxFigureMesh.h"
#include "Game/Figures/Body/ZvkFigurePoseOps.h"
#include "Game/Figures/Public/ZvkHeldWeaponPose.h"

namespace
{
void PlaceFigure(AZvkRacerFigure& Figure, const FZvkFigureMotionSample& Sample)
{
    Figure.SetActorLocationAndRotation(Sample.Position, {0.0, Sample.Yaw, 0.0});
}

bool SampleCrouched(const FZvkFigureMotionSample& Sample)
{
    return Sample.bHasFlags && Sample.bCrouched;
}
}

void AZvkRacerFigure::FollowBoxCrouch(bool bNowCrouched)
{
    if (BodyKind == ZvkRelayFigureKind || bNowCrouched == bCrouched)
        return;
    bCrouched = bNowCrouched;
    if (!Body)
        return;
    FZvkBoxFigureMesh Mesh = ZvkBuildBoxFigureMesh(FigureScale, bCrouched);
    for (int32_t Index = 0; Index < static_cast<int32_t>(Mesh.size()); ++Index)
        Body->CreateMeshSection(Index, std::move(Mesh[Index]));
}

void AZvkRacerFigure::ApplyMotionState(const FZvkFigureMotionSample& Sample, double Time)
{
    PlaceFigure(*this, Sample);
    if (BodyKind != ZvkRelayFigureKind)
    {
        FollowBoxCrouch(SampleCrouched(Sample));
        return;
    }
    if (bPoseFromPoser)
    {
        PendingPoser = Poser;
        bPoseFromPoser = false;
    }
    Poser.UpdateFromMotion(Sample, Time, FigureScale);
    ViewPitch = Sample.ViewPitch;
}

void AZvkRacerFigure::ApplyMotionAndPose(const FZvkFigureMotionSample& Sample, double Time)
{
    // The pose this frame leaves for the read replaces the one the last
    // frame left unread, which is then never made: the poser moves on
    // without keeping it.
    if (bPoseFromPoser && PosesWhenRead(nullptr))
        bPoseFromPoser = false;
    ApplyMotionState(Sample, Time);
    ApplyPoseFrame(Time, nullptr);
}

void AZvkRacerFigure::ApplyRemoteMotion(const FZvkFigureMotionSample& Sample, double Time)
{
    if (BodyKind == ZvkRelayFigureKind && Poser.bReady)
    {
        PlaceFigure(*this, Sample);
        return;
    }
    ApplyMotionState(Sample, Time);
}

void AZvkRacerFigure::ApplyPoseFrame(double Time, const FZvkFigurePose* GivenPose)
{
    if (!IsRelayWithBody() || !Poser.bReady)
        return;
    LastPoseTime = Time;
    bPoseGiven = GivenPose != nullptr;
    // A procedural body that holds nothing shows the poser's pose on the
    // body alone: it is worked out, and skinned, when something next reads
    // the body or the pose, from the poser as it stands now. A ghost posed
    // at every tick may be drawn at a lower rate, or never.
    if (PosesWhenRead(GivenPose))
    {
        PendingPoser.reset();
        bPoseFromPoser = true;
        Body->SetPendingUpdate([this] { MakeBodyCurrent(); });
    }
    else
        SetPose(GivenPose ? *GivenPose : PoserPose());
    PosedHeldKind = HoldPoseKind;
    bPosedOriginalHeld = bTrialBuilt;
    PlaceHeldLook();
}

bool AZvkRacerFigure::PosesWhenRead(const FZvkFigurePose* GivenPose) const
{
    return IsRelayWithBody() && !GivenPose && HoldPoseKind < 0 && !bTrialBuilt && !NativeBody && !RelayBody;
}

FZvkFigurePose AZvkRacerFigure::PoserPose() const
{
    if (HoldPoseKind < 0)
        return Poser.ComputePose();
    // The arms reach for the weapon instead of swinging it along the leg.
    FZvkFigurePose Held;
    ZvkWeaponGripOffset(Held, Poser, ViewPitch, HoldPoseKind, bTrialBuilt, false);
    return Held;
}

void AZvkRacerFigure::ApplyStaticPose(const FZvkFigureMotionSample& Sample, int32_t PresetIndex)
{
    PlaceFigure(*this, Sample);
    if (BodyKind != ZvkRelayFigureKind)
    {
        FollowBoxCrouch(SampleCrouched(Sample));
        return;
    }
    SetPose(ZvkPresetFigurePose(PresetIndex));
}

void ZvkApplyFigureMotionTimed(AZvkRacerFigure& Figure, const FZvkFigureMotionSample& Sample, double Time)
{
    Figure.ApplyMotionState(Sample, Time);
}
