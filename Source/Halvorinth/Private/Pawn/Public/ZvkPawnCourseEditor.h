#pragma once
// The course editor on the pawn: a free camera flies through the level, the
// selected catalogue piece (or a raw piece drawn corner to corner) goes
// where the crosshair points, and every change writes the course into the
// profile's maps folder and loads the level from it.
#include "Game/Pawn/Commands/ZvkCourseEditor.h"
#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkMath.h"
#include "zvk_course_doc.h"

#include <memory>
#include <string>

class AZvkPawn;

class FZvkPawnCourseEditor final : public IZvkCourseEditor
{
public:
    explicit FZvkPawnCourseEditor(AZvkPawn& InPawn);

    int32_t GetFamilyCount() const override;
    void RebuildPreview() override { RebuildEditPreview(); }
    void HidePreview() override;
    int32_t UndoPieces(int32_t Count) override;
    bool SaveAndReload() override { return SaveEditCourse(); }

    // Starts editing the named course; false after saying why not.
    bool Enter(const std::string& CourseName);
    // The editor's frame: the fly camera, the cursor, the preview and the hover.
    void Tick(float DeltaSeconds);
    // "VarNext", "VarPrev", "LiftUp", "LiftDown" and "EditDelete".
    void OnEditorKey(const std::string& Action);
    // Null before a course is opened.
    const zvk_course_doc* GetCourse() const { return EditCourse.get(); }

    // The point under the crosshair in library units, on the grid and lifted.
    bool TraceEditCursor(float OutPoint[3]) const;
    // Pulls Point against a placed piece close by; true when it moved.
    bool SnapEditPlacement(float Point[3]) const;
    int32_t FindEditPieceAtCrosshair() const;
    void PlaceEditPiece();
    void DeleteEditPiece();
    bool SaveEditCourse();
    void RebuildEditPreview();
    float GetRailReachExcess(const float Point[3]) const;
    // The file the course is written to.
    std::string GetCourseFilePath() const;

    std::unique_ptr<zvk_course_doc> EditCourse;
    hv::Vector3 EditCameraOrigin;
    float EditCorner[3] = {0.0f, 0.0f, 0.0f};
    int32_t EditHoverPiece = -1;
    bool bEditSnapped = false;
    float EditRailExcess = 0.0f;
    // The pawn's, which reflects it.
    hv::ProceduralMeshComponent*& EditPreviewMesh;

private:
    // The crosshair's ray in library units (the camera's position and its
    // forward direction, y negated) traced as a point through the world;
    // false without a world.
    bool TraceCrosshair(float OutStart[3], float OutDirection[3], zvk_trace_result& OutTrace) const;
    // The selected catalogue entry in catalogue mode; -1 for none.
    int32_t SelectedEntry() const;
    void FlyCamera(float DeltaSeconds);
    void Say(const std::string& Text) const;
    void MakePreviewMesh();

    AZvkPawn& Pawn;
};

// The pawn's own course editor; null while another stands in its slot.
FZvkPawnCourseEditor* ZvkPawnCourseEditor(const AZvkPawn& Pawn);
