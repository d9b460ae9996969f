// What the practice tools ask of the demo recording: a run they touch goes
// on as a segmented demo, a save point keeps a snapshot to continue from,
// and the rewind cuts the frames it undoes.
#include "Game/Pawn/Public/ZvkPawn.h"

bool AZvkPawn::MarkDemoSegmented()
{
    return Demos->MarkSegmented();
}

FZvkDemoSnapshot AZvkPawn::TakeDemoSnapshot()
{
    return Demos->TakeSnapshot();
}

bool AZvkPawn::RestoreDemoSnapshot(const FZvkDemoSnapshot& Snapshot)
{
    return Snapshot && Demos->RestoreSnapshot(Snapshot);
}

FZvkDemoRecordingPosition AZvkPawn::GetDemoRecordingPosition() const
{
    return Demos->GetRecordingPosition();
}

bool AZvkPawn::RewindDemoRecording(int64_t TargetFrame, int32_t Generation, bool bToPreRoll)
{
    return Demos->RewindRecording(TargetFrame, Generation, bToPreRoll);
}
