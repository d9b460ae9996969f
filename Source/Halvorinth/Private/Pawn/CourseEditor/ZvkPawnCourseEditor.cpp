/*
 * Runs the course editor inside the game: it opens a course document, flies the camera, aims at
 * the world and adds or removes pieces. Enter has to succeed first, since it supplies the
 * EditCourse that placing, deleting and saving work on. While the editor mode is on, Tick moves
 * the camera, traces the crosshair, puts the selected piece's preview there and notes which piece
 * DeleteEditPiece would take. Placing and deleting end in SaveEditCourse, which writes the map
 * file and loads it back into the level. Documents and traces use library units, the camera and
 * preview mesh engine units.
 */
#include "Game/Pawn/Public/ZvkPawnCourseEditor.h"

#include "Game/Pawn/CourseEditor/ZvkCoursePlacement.h"
#include "Game/Pawn/CourseEditor/ZvkEditPreview.h"
#include "Game/Pawn/CourseEditor/ZvkEditorLines.h"
#include "Game/Pawn/Public/ZvkCourseFileRead.h"
#include "Game/Pawn/Public/ZvkMaterialFallback.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkCourseNote.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// In library units a second; FlyCamera multiplies by WorldScale.
constexpr double FlySpeed = 1400.0;
// Looking this little down still misses the ground plane.
constexpr float LowestDownwardLook = -0.01f;
// The world is hit a little beyond the trace's end, so that a piece lying on
// the surface the ray hits still counts as under the crosshair.
constexpr float HoverBeyondHit = 16.0f;
// The refusal text in Enter spells this limit out as 63, so the two have to agree.
constexpr size_t LongestCourseName = ZVK_COURSE_DOC_NAME - 1;
constexpr float LiftStep = 64.0f;
constexpr float HighestLift = 4096.0f;
constexpr const char* PreviewMaterialPath = "/Game/Materials/MI_gate_checkpoint.MI_gate_checkpoint";

// A course name becomes a file name: plain letters, digits, '_' and '-' only.
bool IsCourseFileName(const std::string& Name)
{
    if (Name.empty() || Name.size() > LongestCourseName)
        return false;
    for (const char C : Name)
        if (!((C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '_' || C == '-'))
            return false;
    return true;
}

hv::Vector3 Turned(const hv::Rotator& Rotation, const hv::Vector3& Axis)
{
    return hv::Quat::FromRotator(Rotation).Rotate(Axis);
}
}

FZvkPawnCourseEditor::FZvkPawnCourseEditor(AZvkPawn& InPawn) : EditPreviewMesh(InPawn.EditPreviewMesh), Pawn(InPawn) {}

FZvkPawnCourseEditor* ZvkPawnCourseEditor(const AZvkPawn& Pawn)
{
    // Gives null when the pawn's course editor is some other implementation, so callers have to
    // check.
    return dynamic_cast<FZvkPawnCourseEditor*>(&Pawn.CourseEditor.Get());
}

int32_t FZvkPawnCourseEditor::GetFamilyCount() const
{
    return zvk_catalog_family_count();
}

std::string FZvkPawnCourseEditor::GetCourseFilePath() const
{
    return hv::ZvkJoinPath(FZvkCourseCatalog::GetMapsDir(), Pawn.EditorPlacement().EditCourseName + ".map");
}

void FZvkPawnCourseEditor::Say(const std::string& Text) const
{
    ZvkPrintEditorLine(Pawn.DebugScreen.Get(), Text);
}

bool FZvkPawnCourseEditor::Enter(const std::string& CourseName)
{
    if (!IsCourseFileName(CourseName))
    {
        Say("edit: a course name is 1 to 63 letters, digits, '_' or '-'");
        return false;
    }
    // The editor mode is not among the refusals, so another course can be opened while one is
    // being edited.
    if (Pawn.Mode().Is(EZvkPawnMode::Spectate) || Pawn.Mode().Is(EZvkPawnMode::Noclip) || Pawn.RogueRun->IsActive() || Pawn.IsOnline() ||
        Pawn.Demos->IsPlaying())
    {
        Say("edit: the editor opens offline, outside noclip, spectating, roguelite runs and demos");
        return false;
    }
    // The document is built in a local and handed to EditCourse only after every check has passed,
    // so a refused name leaves the course being edited as it was.
    auto Opened = std::make_unique<zvk_course_doc>();
    zvk_course_doc_init(Opened.get(), CourseName.c_str());
    const std::string MapsDir = FZvkCourseCatalog::GetMapsDir();
    const std::string Path = hv::ZvkJoinPath(MapsDir, CourseName + ".map");
    const bool bExisting = hv::ZvkFileExists(Path);
    if (bExisting)
    {
        std::string Text;
        std::string Error;
        char DocError[256] = {0};
        // The order matters: the path is checked before the file is opened, and Text is parsed
        // only after a successful read. The check asks for Write because SaveEditCourse later
        // replaces this same file. Refusing a file that does not parse also keeps a later save
        // from overwriting it.
        if (!hv::ZvkIsSafeFileInside(MapsDir, Path, hv::EZvkFileUse::Write) || !ZvkReadCourseFile(Path, Text, Error) ||
            !zvk_course_doc_read(Opened.get(), Text.c_str(), DocError, sizeof DocError))
        {
            Say("edit: " + CourseName + " was not made in the editor -- pick another name");
            return false;
        }
    }
    Pawn.EnterMode(EZvkPawnMode::Editor);
    EditCourse = std::move(Opened);
    Pawn.EditorPlacement().EditCourseName = CourseName;
    // The undo counts, the first corner and the hovered index all refer to the previous document
    // and mean nothing in the new one.
    Pawn.EditorPlacement().EditUndoCounts.clear();
    Pawn.EditorPlacement().bEditCornerSet = false;
    EditHoverPiece = -1;
    EditCameraOrigin = Pawn.Camera->GetComponentLocation();
    MakePreviewMesh();
    RebuildEditPreview();
    // A new name has no file until the first save, so there is nothing to load yet.
    if (bExisting)
        Pawn.LevelCourse->LoadCourseFile(Path);
    Say("editing " + CourseName + " -- edithelp lists the keys");
    return true;
}

void FZvkPawnCourseEditor::MakePreviewMesh()
{
    if (EditPreviewMesh)
        return;
    EditPreviewMesh = Pawn.NewComponent<hv::ProceduralMeshComponent>("EditPreview");
    EditPreviewMesh->SetupAttachment(Pawn.GetRootComponent());
    // FlyCamera moves the pawn's root every frame. With absolute location and rotation the
    // attached mesh stays where Tick puts it instead of being dragged and turned along.
    EditPreviewMesh->SetUsingAbsoluteLocation(true);
    EditPreviewMesh->SetUsingAbsoluteRotation(true);
    EditPreviewMesh->SetCollisionEnabled(false);
    EditPreviewMesh->SetVisibility(false);
    EditPreviewMesh->RegisterComponent();
}

int32_t FZvkPawnCourseEditor::SelectedEntry() const
{
    // Returns -1 for no catalogue piece: in free mode, with the family still at its starting -1,
    // or when the variant has no entry. Callers use that sign to tell catalogue placement from the
    // rest.
    if (Pawn.EditorPlacement().bEditFreeMode || Pawn.EditorPlacement().EditFamily < 0 || Pawn.EditorPlacement().EditFamily >= zvk_catalog_family_count())
        return -1;
    const int32_t Entry = zvk_catalog_family_entry(Pawn.EditorPlacement().EditFamily, Pawn.EditorPlacement().EditVariant);
    return zvk_catalog_get(Entry) ? Entry : -1;
}

bool FZvkPawnCourseEditor::TraceCrosshair(float OutStart[3], float OutDirection[3], zvk_trace_result& OutTrace) const
{
    if (!Pawn.Camera || !Pawn.GetCollisionWorld())
        return false;
    // From engine to library units is a division by the scale and a flip of y; at scale 2 an eye
    // at (100, 50, 200) becomes (50, -25, 100). The direction is only flipped, since it has to
    // keep its unit length.
    const double Scale = Pawn.WorldScale > 0.0f ? Pawn.WorldScale : 1.0;
    const hv::Vector3 Eye = Pawn.Camera->GetComponentLocation();
    const hv::Vector3 Forward = Turned(Pawn.Camera->GetComponentRotation(), {1.0, 0.0, 0.0});
    OutStart[0] = static_cast<float>(Eye.X / Scale);
    OutStart[1] = static_cast<float>(-Eye.Y / Scale);
    OutStart[2] = static_cast<float>(Eye.Z / Scale);
    OutDirection[0] = static_cast<float>(Forward.X);
    OutDirection[1] = static_cast<float>(-Forward.Y);
    OutDirection[2] = static_cast<float>(Forward.Z);
    float End[3];
    for (int Axis = 0; Axis < 3; ++Axis)
        End[Axis] = OutStart[Axis] + ZvkEditRayLength * OutDirection[Axis];
    const float Point[3] = {0.0f, 0.0f, 0.0f};
    // Both box corners are the zero point, so this is a plain ray. The method returns true even if
    // nothing was hit; callers must look at the fraction, which is below 1 on a hit.
    zvk_trace_box(Pawn.GetCollisionWorld(), &OutTrace, OutStart, End, Point, Point, 3);
    return true;
}

bool FZvkPawnCourseEditor::TraceEditCursor(float OutPoint[3]) const
{
    float Start[3];
    float Direction[3];
    zvk_trace_result Trace{};
    if (!TraceCrosshair(Start, Direction, Trace))
        return false;
    if (Trace.fraction < 1.0f)
        for (int Axis = 0; Axis < 3; ++Axis)
            OutPoint[Axis] = Trace.endpos[Axis];
    else if (Direction[2] >= LowestDownwardLook)
        return false;
    else
    {
        // With no hit, the ray is carried on to the plane z = 0. From a height of 128 with a
        // direction z of -0.5 it travels 256 units. The test above keeps the divisor away from
        // zero.
        const float Along = -Start[2] / Direction[2];
        OutPoint[0] = Start[0] + Along * Direction[0];
        OutPoint[1] = Start[1] + Along * Direction[1];
        OutPoint[2] = 0.0f;
    }
    // Only x and y go to the grid. The height stays that of the surface hit, plus the lift, so a
    // piece can rest on ground that is off the grid.
    OutPoint[0] = ZvkSnapToGrid(OutPoint[0], Pawn.EditorPlacement().EditGrid);
    OutPoint[1] = ZvkSnapToGrid(OutPoint[1], Pawn.EditorPlacement().EditGrid);
    OutPoint[2] += Pawn.EditorPlacement().EditLift;
    return true;
}

bool FZvkPawnCourseEditor::SnapEditPlacement(float Point[3]) const
{
    const int32_t Entry = SelectedEntry();
    // Point is both input and output. A false result is no error: the caller goes on with the grid
    // point it already has.
    return Entry >= 0 && EditCourse && ZvkSnapPlacement(*EditCourse, Entry, Pawn.EditorPlacement().EditRotation, Point);
}

int32_t FZvkPawnCourseEditor::FindEditPieceAtCrosshair() const
{
    float Start[3];
    float Direction[3];
    zvk_trace_result Trace{};
    if (!EditCourse || !TraceCrosshair(Start, Direction, Trace))
        return -1;
    // The search is cut off just past the surface hit, so a piece hidden behind a wall is not
    // picked; with no hit the whole ray counts.
    const float HitDistance = Trace.fraction < 1.0f ? Trace.fraction * ZvkEditRayLength + HoverBeyondHit : ZvkEditRayLength;
    return ZvkFindPieceOnRay(*EditCourse, Start, Direction, HitDistance);
}

void FZvkPawnCourseEditor::PlaceEditPiece()
{
    if (!Pawn.Mode().Is(EZvkPawnMode::Editor) || !EditCourse)
        return;
    float Cursor[3];
    // The cursor is traced afresh, with the same trace and snap that Tick uses, so the piece lands
    // where the preview shows it.
    if (!TraceEditCursor(Cursor))
        return Say("nothing under the cursor -- aim at the world");
    int32_t Added = 1;
    if (Pawn.EditorPlacement().bEditFreeMode && Pawn.EditorPlacement().EditFreeKind == ZVK_PIECE_SPAWN)
    {
        // A spawn needs one click, so it is handled before the corner logic. The player's current
        // yaw goes into the slot where free shapes keep EditFreeParam.
        const zvk_piece Spawn{ZVK_PIECE_SPAWN, Cursor[0], Cursor[1], Cursor[2], 0.0f, 0.0f, 0.0f, Pawn.View().Yaw(), 0.0f};
        if (!zvk_course_doc_add_piece(EditCourse.get(), &Spawn))
            return Say("course is full");
    }
    else if (Pawn.EditorPlacement().bEditFreeMode && !Pawn.EditorPlacement().bEditCornerSet)
    {
        // The first click only remembers the corner. Nothing has been added yet, so there is no
        // undo entry and no save.
        for (int Axis = 0; Axis < 3; ++Axis)
            EditCorner[Axis] = Cursor[Axis];
        Pawn.EditorPlacement().bEditCornerSet = true;
        return;
    }
    else if (Pawn.EditorPlacement().bEditFreeMode)
    {
        const zvk_piece Raw{Pawn.EditorPlacement().EditFreeKind, EditCorner[0], EditCorner[1], EditCorner[2], Cursor[0], Cursor[1], Cursor[2], Pawn.EditorPlacement().EditFreeParam, 0.0f};
        // Cleared before the piece is added, so even when the course is full the next click starts
        // a new shape.
        Pawn.EditorPlacement().bEditCornerSet = false;
        if (!zvk_course_doc_add_piece(EditCourse.get(), &Raw))
            return Say("course is full");
    }
    else
    {
        const int32_t Entry = SelectedEntry();
        if (Entry < 0)
            return;
        SnapEditPlacement(Cursor);
        // One catalogue entry can add several pieces. Their number becomes a single undo entry, so
        // a placement of 3 pieces can be taken back as one.
        Added = zvk_course_doc_place(EditCourse.get(), Entry, Cursor, Pawn.EditorPlacement().EditRotation);
        if (Added < 1)
            return Say("course is full");
    }
    Pawn.EditorPlacement().EditUndoCounts.push_back(Added);
    SaveEditCourse();
}

void FZvkPawnCourseEditor::DeleteEditPiece()
{
    if (!Pawn.Mode().Is(EZvkPawnMode::Editor) || !EditCourse || !ZvkRemovePiece(*EditCourse, EditHoverPiece))
        return;
    // The index is stale once the list has changed. Without this reset a second delete before the
    // next Tick could remove another piece that has moved into its place.
    EditHoverPiece = -1;
    // The counts describe runs of pieces as they were added. With counts 2 and 3, deleting one of
    // the last three leaves four pieces, and undoing 3 would then reach into the first placement.
    Pawn.EditorPlacement().EditUndoCounts.clear();
    SaveEditCourse();
}

void FZvkPawnCourseEditor::OnEditorKey(const std::string& Action)
{
    if (Action == "EditDelete")
        return DeleteEditPiece();
    if (Action == "LiftUp" || Action == "LiftDown")
    {
        // No rebuild is needed here, because TraceEditCursor reads the lift each time it runs.
        Pawn.EditorPlacement().EditLift = std::clamp(Pawn.EditorPlacement().EditLift + (Action == "LiftUp" ? LiftStep : -LiftStep), -HighestLift, HighestLift);
        return;
    }
    const int32_t Variants = zvk_catalog_family_size(Pawn.EditorPlacement().EditFamily);
    // An empty family has to leave here, since the clamp and the remainder below need at least one
    // variant.
    if ((Action != "VarNext" && Action != "VarPrev") || Pawn.EditorPlacement().bEditFreeMode || Variants < 1)
        return;
    const int32_t Step = Action == "VarNext" ? 1 : -1;
    // The clamp comes first because the variant may be left over from a larger family: 5 in a
    // family of 3 counts as 2, and a step forward gives 0. Adding Variants handles the step back
    // from 0: -1 % 3 is -1, plus 3 is 2.
    Pawn.EditorPlacement().EditVariant = ((std::clamp(Pawn.EditorPlacement().EditVariant, 0, Variants - 1) + Step) % Variants + Variants) % Variants;
    RebuildEditPreview();
}

int32_t FZvkPawnCourseEditor::UndoPieces(int32_t Count)
{
    // Stops early when the document has nothing more to undo and reports how many pieces went. It
    // neither saves nor changes EditUndoCounts; that is left to the caller.
    int32_t Removed = 0;
    while (EditCourse && Removed < Count && zvk_course_doc_undo(EditCourse.get()))
        ++Removed;
    return Removed;
}

bool FZvkPawnCourseEditor::SaveEditCourse()
{
    if (!EditCourse)
        return false;
    // The text comes from the C library as a raw buffer, so it is released with std::free, not
    // delete.
    const std::unique_ptr<char, decltype(&std::free)> Text(zvk_course_doc_write_map(EditCourse.get()), &std::free);
    if (!Text)
    {
        Say("emit failed -- the course was NOT saved");
        return false;
    }
    const std::string MapsDir = FZvkCourseCatalog::GetMapsDir();
    const std::string Path = GetCourseFilePath();
    const std::string MapText(Text.get());
    std::string Error;
    // The directory is made first, as the first save may come before it exists. On failure the
    // edit stays in EditCourse, and only the file lacks it.
    if (!hv::ZvkMakeDirectories(MapsDir) || !hv::ZvkIsSafeFileInside(MapsDir, Path, hv::EZvkFileUse::Write) ||
        !ZvkReplaceFileContents(Path, MapText.data(), MapText.size(), Error))
    {
        Say("could not write " + Path);
        return false;
    }
    FZvkCourseCatalog::Get().MarkForRescan();
    if (Pawn.Level.Get())
    {
        // The course is loaded before the timer, which is set up from the loaded course and its
        // entities.
        Pawn.LevelCourse->LoadCourseFile(Path);
        Pawn.Run().LoadCourseTimer(Pawn.GetLoadedCourse(), Pawn.GetCourseEntities());
    }
    return true;
}

void FZvkPawnCourseEditor::RebuildEditPreview()
{
    if (!EditPreviewMesh)
        return;
    // Cleared before the early return below, so that with nothing selected the old shape does not
    // linger.
    EditPreviewMesh->ClearAllMeshSections();
    const int32_t Entry = SelectedEntry();
    const float Origin[3] = {0.0f, 0.0f, 0.0f};
    // The piece is built alone at the origin with its rotation already applied. Tick then only has
    // to move the mesh, and a rebuild is needed only when the entry or the rotation changes.
    const std::unique_ptr<zvk_course_doc> Scratch = Entry >= 0 ? ZvkPlaceAlone("preview", Entry, Origin, Pawn.EditorPlacement().EditRotation) : nullptr;
    if (!Scratch)
        return;
    FZvkPreviewBuffers Buffers;
    for (int32_t Index = 0; Index < Scratch->count; ++Index)
        ZvkAddPiecePreview(Buffers, Scratch->pieces[Index], Pawn.WorldScale);
    hv::ProceduralMeshSection Section;
    Section.Vertices = std::move(Buffers.Vertices);
    Section.Triangles = std::move(Buffers.Triangles);
    EditPreviewMesh->CreateMeshSection(0, std::move(Section));
    EditPreviewMesh->SetMaterial(0, ZvkLoadMaterialOr(PreviewMaterialPath, nullptr, true));
}

void FZvkPawnCourseEditor::HidePreview()
{
    // Tick returns early outside the editor mode and so cannot hide the mesh itself. The mesh is
    // kept for the next time.
    if (EditPreviewMesh)
        EditPreviewMesh->SetVisibility(false);
}

float FZvkPawnCourseEditor::GetRailReachExcess(const float Point[3]) const
{
    const int32_t Entry = SelectedEntry();
    return Entry >= 0 ? ZvkRailReachExcess(Entry, Pawn.EditorPlacement().EditRotation, Point, Pawn.EditorPlacement().EditLift) : 0.0f;
}

void FZvkPawnCourseEditor::FlyCamera(float DeltaSeconds)
{
    const hv::Rotator View = Pawn.GetViewRotation();
    const double Step = DeltaSeconds * FlySpeed * Pawn.WorldScale;
    const FZvkPawnInput& Keys = Pawn.Input();
    const hv::Vector3 Ahead = Turned(View, {1.0, 0.0, 0.0}) * Keys.GetForwardAxis();
    // Forward follows the pitch of the view, so looking up while moving ahead also climbs. Jump
    // and crouch move straight up and down, and cancel out when both are held.
    EditCameraOrigin = EditCameraOrigin + (Ahead + Turned(View, {0.0, 1.0, 0.0}) * Keys.GetRightAxis()) * Step;
    if (Keys.IsHeld(EZvkHeldKey::Jump))
        EditCameraOrigin.Z += Step;
    if (Keys.IsHeld(EZvkHeldKey::Crouch))
        EditCameraOrigin.Z -= Step;
    Pawn.SetActorLocation(EditCameraOrigin);
    // Any offset of the camera from the pawn is removed, so the eye sits exactly at
    // EditCameraOrigin.
    Pawn.Camera->SetRelativeLocation({0.0, 0.0, 0.0});
    Pawn.Camera->SetWorldRotation(View);
    if (hv::PlayerController* Controller = Pawn.GetController())
        Controller->SetControlRotation(View);
}

void FZvkPawnCourseEditor::Tick(float DeltaSeconds)
{
    if (!Pawn.Mode().Is(EZvkPawnMode::Editor))
        return;
    // The camera moves first because the traces below start from its position and rotation.
    FlyCamera(DeltaSeconds);
    float Cursor[3];
    const bool bCursor = TraceEditCursor(Cursor);
    const bool bCatalogue = SelectedEntry() >= 0;
    // Cursor is filled only when the trace succeeded, hence the order of the tests. Snapping may
    // move it, and the preview and the rail check below use the moved point.
    bEditSnapped = bCursor && bCatalogue && SnapEditPlacement(Cursor);
    // Reset every frame, so an old excess does not remain when the aim is lost or free mode is on.
    EditRailExcess = 0.0f;
    if (EditPreviewMesh)
    {
        EditPreviewMesh->SetVisibility(bCursor && bCatalogue);
        if (bCursor && bCatalogue)
        {
            EditPreviewMesh->SetWorldLocation(Pawn.CoreToWorld(Cursor));
            EditRailExcess = GetRailReachExcess(Cursor);
        }
    }
    EditHoverPiece = FindEditPieceAtCrosshair();
    Pawn.Figures->UpdateMirrorCapture();
}
