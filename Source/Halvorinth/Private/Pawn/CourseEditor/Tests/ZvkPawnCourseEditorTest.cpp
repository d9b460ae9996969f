// The course editor driven through the pawn, headless: a flat test course
// (a floor from -2048 to 2048 with its top at 0), the camera placed and
// aimed by hand, pieces placed with the mouse button.
#include "Game/Pawn/Public/Tests/ZvkCourseEditorTestFixture.h"

#include <cmath>
#include <filesystem>

namespace
{
// Flattens a piece into nine floats, the kind first, so that two pieces can be compared number by
// number with a tolerance.
std::vector<float> Values(const zvk_piece& Piece)
{
    return {static_cast<float>(Piece.kind), Piece.p0, Piece.p1, Piece.p2, Piece.p3, Piece.p4, Piece.p5, Piece.p6, Piece.p7};
}
}

TEST_F(FZvkPawnCourseEditorTest, EditChecksTheNameAndKeepsOtherCoursesSafe)
{
    // The 64 letters are one more than the limit of 63; the first two names fail on '.' and '/',
    // which could otherwise lead out of the course folder. The last name is well formed and is
    // refused only because its file already exists and does not come from the editor.
    const struct
    {
        std::string Line;
        FLines Answer;
    } Refused[] = {
        {"edit ../escape", {"edit: a course name is 1 to 63 letters, digits, '_' or '-'"}},
        {"edit a/b", {"edit: a course name is 1 to 63 letters, digits, '_' or '-'"}},
        {"edit " + std::string(64, 'x'), {"edit: a course name is 1 to 63 letters, digits, '_' or '-'"}},
        {"edit hv_first_steps", {"edit: hv_first_steps was not made in the editor -- pick another name"}},
    };
    for (const auto& Case : Refused)
    {
        EXPECT_EQ(Type(Case.Line), Case.Answer) << Case.Line;
        EXPECT_FALSE(Pawn->Mode().Is(EZvkPawnMode::Editor)) << Case.Line;
    }
    EXPECT_EQ(ZvkTestReadFile(CourseFile("hv_first_steps")), ZvkTestReadFile(ZvkFirstStepsMap)) << "a course the editor did not make is left alone";

    EXPECT_EQ(Type("edit ridge"), (FLines{"editing ridge -- edithelp lists the keys"}));
    EXPECT_TRUE(Pawn->Mode().Is(EZvkPawnMode::Editor));
    EXPECT_EQ(Pawn->EditorPlacement().EditCourseName, "ridge");
    // Ends the test before Course() is used when no course is open.
    ASSERT_NE(Editor().GetCourse(), nullptr);
    EXPECT_STREQ(Course().name, "ridge");
    EXPECT_EQ(Course().count, 0);
}

TEST_F(FZvkPawnCourseEditorTest, APlacedEntryIsSavedAndTheLevelLoadsIt)
{
    Type("edit ridge");
    Pawn->EditorPlacement().EditFamily = 0; // "floor" "1024"
    Pawn->EditorPlacement().EditVariant = 0;
    // From 512 up at 89 degrees down the ray meets the floor 512 / tan 89 =
    // 8.9 ahead: the grid of 64 puts the cursor on (0, 0).
    LookFrom(0.0f, 0.0f, 512.0f, 89.0f);
    EXPECT_EQ(Click(), FLines{});
    ASSERT_EQ(Course().count, 1);
    const zvk_piece& Floor = Course().pieces[0];
    EXPECT_EQ(Floor.kind, ZVK_PIECE_FLOOR);
    // The entry is centred on the cursor: 1024 wide around (0, 0) gives -512 to 512 on both axes.
    EXPECT_FLOAT_EQ(Floor.p0, -512.0f);
    EXPECT_FLOAT_EQ(Floor.p1, -512.0f);
    EXPECT_FLOAT_EQ(Floor.p3, 512.0f);
    EXPECT_FLOAT_EQ(Floor.p4, 512.0f);
    // The trace stops 1/32 above the floor, which the tolerance of 0.05 lets through.
    EXPECT_NEAR(Floor.p2, 0.0f, 0.05f) << "on the floor's top";
    // The list holds one number for each placement, the count of pieces it added.
    EXPECT_EQ(Pawn->EditorPlacement().EditUndoCounts, (std::vector<int32_t>{1}));

    const std::string File = CourseFile("ridge");
    EXPECT_EQ(Level->MapFile, File);
    EXPECT_EQ(Level->GetMapHash(), ZvkTestFnv1a(ZvkTestReadFile(File))) << "the level runs the file just written";
    const std::vector<float> Written = Values(Saved("ridge")->pieces[0]);
    // The numbers are copied out, so the comparison does not depend on the course document any
    // further.
    const std::vector<float> Placed = Values(Floor);
    for (size_t Index = 0; Index < Placed.size(); ++Index)
        EXPECT_NEAR(Written[Index], Placed[Index], 1e-4f) << "the file holds the piece, number " << Index;

    // Beyond the new 1024 floor nothing is hit any more: looking 45 degrees
    // down from (3000, 0, 512) the cursor lies on z = 0 at x = 3512, on the
    // grid 3520. A half pipe there is too far from the floor to snap.
    Pawn->EditorPlacement().EditFamily = 4; // "half pipe" "standard", 3 pieces
    LookFrom(3000.0f, 0.0f, 512.0f, 45.0f);
    Click();
    ASSERT_EQ(Course().count, 4);
    // The cursor's x of 3512 snaps to 3520, since (3512 + 32) / 64 = 55.4 rounds down to 55 lines
    // of 64. The first of the three pieces starts 768 before that, at 2752, which is 2240 past the
    // floor's edge at 512 and far outside the snap reach of 96.
    EXPECT_FLOAT_EQ(Course().pieces[1].p0, 3520.0f - 768.0f);
    EXPECT_FLOAT_EQ(Course().pieces[1].p2, 0.0f);
    EXPECT_EQ(Pawn->EditorPlacement().EditUndoCounts, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(Saved("ridge")->count, 4);

    // Undo takes back whole placements, then single pieces.
    Type("undo");
    // The last number in the list was 3, so one undo goes from four pieces to one, and the file
    // follows at once.
    EXPECT_EQ(Course().count, 1);
    EXPECT_EQ(Saved("ridge")->count, 1);
    Type("undo");
    EXPECT_EQ(Course().count, 0);
    // An emptied course is still written, so the file does not keep the piece just taken back.
    EXPECT_EQ(Saved("ridge")->count, 0);
    EXPECT_TRUE(Pawn->EditorPlacement().EditUndoCounts.empty());
}

TEST_F(FZvkPawnCourseEditorTest, RawPiecesTakeTwoClicksAndASpawnOne)
{
    Type("edit raw");
    // The piece name is accepted in capitals and answered in lower case.
    EXPECT_EQ(Type("piece BLOCK"), (FLines{"freeform: block -- two clicks, corner to corner"}));
    Type("pheight 100");
    LookFrom(0.0f, 0.0f, 512.0f, 89.0f);
    Click();
    EXPECT_TRUE(Pawn->EditorPlacement().bEditCornerSet);
    EXPECT_EQ(Course().count, 0) << "the first click only keeps the corner";
    EXPECT_TRUE(Pawn->EditorPlacement().EditUndoCounts.empty());
    // Neither opening the editor nor the first click writes a file; that waits for the first
    // finished piece.
    EXPECT_FALSE(std::filesystem::exists(CourseFile("raw")));

    LookFrom(1000.0f, 300.0f, 512.0f, 45.0f); // the floor at (1512, 300), grid (1536, 320)
    Click();
    EXPECT_FALSE(Pawn->EditorPlacement().bEditCornerSet);
    ASSERT_EQ(Course().count, 1);
    const zvk_piece& Block = Course().pieces[0];
    EXPECT_EQ(Block.kind, ZVK_PIECE_BLOCK);
    // The first click's corner lands in p0 to p2 and the second's in p3 to p5, while p6 carries
    // the height set with pheight.
    EXPECT_FLOAT_EQ(Block.p0, 0.0f);
    EXPECT_FLOAT_EQ(Block.p3, 1536.0f);
    EXPECT_FLOAT_EQ(Block.p4, 320.0f);
    EXPECT_FLOAT_EQ(Block.p6, 100.0f);
    EXPECT_FLOAT_EQ(Block.p7, 0.0f);
    EXPECT_EQ(Pawn->EditorPlacement().EditUndoCounts, (std::vector<int32_t>{1}));

    // A spawn is one click, facing the view's yaw.
    Type("piece spawn");
    Pawn->View().SetYaw(0.0f);
    // The grid rounds to the nearest line below zero too: (-488 + 32) / 64 = -7.125 goes down to
    // -8, and -8 * 64 = -512.
    LookFrom(-1000.0f, 0.0f, 512.0f, 45.0f); // x = -488, grid -512
    Click();
    ASSERT_EQ(Course().count, 2);
    EXPECT_EQ(Course().pieces[1].kind, ZVK_PIECE_SPAWN);
    EXPECT_FLOAT_EQ(Course().pieces[1].p0, -512.0f);
    // The block took two clicks but counts as one placement, so each undo takes back one whole
    // piece.
    EXPECT_EQ(Pawn->EditorPlacement().EditUndoCounts, (std::vector<int32_t>{1, 1}));

    // cancel drops a pending corner.
    Type("piece floor");
    // The camera has not moved; this is the first of the two clicks a floor needs, so it leaves
    // only a corner waiting.
    Click();
    EXPECT_TRUE(Pawn->EditorPlacement().bEditCornerSet);
    Type("cancel");
    EXPECT_FALSE(Pawn->EditorPlacement().bEditCornerSet);
}

TEST_F(FZvkPawnCourseEditorTest, TheCursorNeedsTheWorldOrTheGroundPlaneBelow)
{
    Type("edit sky");
    Pawn->EditorPlacement().EditFamily = 0;
    struct FCase
    {
        const char* What;
        float X, Pitch, Grid, Lift;
        bool bCursor;
        float CursorX, CursorZ;
    };
    // A positive pitch looks down. From 512 up at 45 degrees the ray comes down 512 ahead, at
    // 10512; grid 0 leaves that value alone, while a grid of 64 gives 164 * 64 = 10496. The lift
    // is added to the height only. A level or rising ray never meets the plane, so there is no
    // cursor.
    const FCase Cases[] = {
        {"over the void, looking down: the ground plane", 10000.0f, 45.0f, 0.0f, 0.0f, true, 10512.0f, 0.0f},
        {"the same on the grid and lifted", 10000.0f, 45.0f, 64.0f, 100.0f, true, 10496.0f, 100.0f},
        {"over the void, looking level", 10000.0f, 0.0f, 64.0f, 0.0f, false, 0.0f, 0.0f},
        {"over the void, looking up", 10000.0f, -30.0f, 64.0f, 0.0f, false, 0.0f, 0.0f},
    };
    for (const FCase& Case : Cases)
    {
        Type("grid " + std::to_string(Case.Grid));
        Type("lift " + std::to_string(Case.Lift));
        LookFrom(Case.X, 0.0f, 512.0f, Case.Pitch);
        float Cursor[3] = {0.0f, 0.0f, 0.0f};
        // The cursor's numbers are compared only when the trace reports one; otherwise a click has
        // to answer with the hint.
        ASSERT_EQ(Editor().TraceEditCursor(Cursor), Case.bCursor) << Case.What;
        if (Case.bCursor)
        {
            EXPECT_NEAR(Cursor[0], Case.CursorX, 0.05f) << Case.What;
            EXPECT_NEAR(Cursor[1], 0.0f, 0.05f) << Case.What;
            EXPECT_NEAR(Cursor[2], Case.CursorZ, 0.05f) << Case.What;
        }
        else
            EXPECT_EQ(Click(), (FLines{"nothing under the cursor -- aim at the world"})) << Case.What;
    }
    // The refused clicks must not have added anything.
    EXPECT_EQ(Course().count, 0);
}

TEST_F(FZvkPawnCourseEditorTest, TheHoveredPieceIsDeletedAndTheUndoListEmptied)
{
    Type("edit hover");
    Pawn->EditorPlacement().EditFamily = 0;
    LookFrom(0.0f, 0.0f, 512.0f, 89.0f);
    Click();
    Pawn->EditorPlacement().EditFamily = 1; // "slick pad" "1024", far away
    LookFrom(3000.0f, 0.0f, 512.0f, 45.0f);
    Click();
    ASSERT_EQ(Course().count, 2);
    // The camera still looks at the pad just placed, so the hover has already moved on to the new
    // piece.
    EXPECT_EQ(Editor().EditHoverPiece, 1);

    LookFrom(0.0f, 0.0f, 512.0f, 89.0f);
    EXPECT_EQ(Editor().EditHoverPiece, 0);
    Editor().OnEditorKey("EditDelete");
    ASSERT_EQ(Course().count, 1);
    // The slick pad was piece 1 and has moved down to 0, filling the deleted floor's place.
    EXPECT_EQ(Course().pieces[0].kind, ZVK_PIECE_SLICK);
    EXPECT_EQ(Editor().EditHoverPiece, -1);
    // The undo numbers count pieces from the end of the course. After a deletion in the middle
    // they would no longer match the placements, so the whole list goes.
    EXPECT_TRUE(Pawn->EditorPlacement().EditUndoCounts.empty());
    EXPECT_EQ(Saved("hover")->count, 1);

    // Looking at the sky no piece is hovered, and deleting does nothing.
    LookFrom(0.0f, 0.0f, 512.0f, -30.0f);
    EXPECT_EQ(Editor().EditHoverPiece, -1);
    Editor().OnEditorKey("EditDelete");
    EXPECT_EQ(Course().count, 1);
}

TEST_F(FZvkPawnCourseEditorTest, AFullCourseRefusesAWholeTemplate)
{
    Type("edit full");
    // The filler pads lie around 5000, far from the cursor at (0, 0), so they cannot pull the
    // placement towards them.
    const zvk_piece Pad{ZVK_PIECE_FLOOR, 5000, 5000, 0, 5064, 5064, 0, 0, 0};
    // The pads go straight into the document, past the editor, so they leave no undo numbers and
    // no file. The assertion also ends the loop: if adding failed, the count would stop growing
    // and the loop would never finish.
    while (Course().count < ZVK_COURSE_DOC_MAX_PIECES - 1)
        ASSERT_EQ(zvk_course_doc_add_piece(Editor().EditCourse.get(), &Pad), 1);
    Pawn->EditorPlacement().EditFamily = 4; // "half pipe": 3 pieces do not fit into the last place
    LookFrom(0.0f, 0.0f, 512.0f, 89.0f);
    // One place is free and the half pipe needs three, so the click must add none of them rather
    // than the first one alone.
    EXPECT_EQ(Click(), (FLines{"course is full"}));
    EXPECT_EQ(Course().count, ZVK_COURSE_DOC_MAX_PIECES - 1);
    EXPECT_TRUE(Pawn->EditorPlacement().EditUndoCounts.empty());
    EXPECT_FALSE(std::filesystem::exists(CourseFile("full")));
}

TEST_F(FZvkPawnCourseEditorTest, ThePreviewShowsTheSelectedEntryAtTheCursor)
{
    Type("edit preview");
    FZvkPawnCourseEditor& Edit = Editor();
    ASSERT_NE(Edit.EditPreviewMesh, nullptr);
    Pawn->EditorPlacement().EditFamily = 9; // "tower" "384": one block, 512 square and 384 high
    // The family was set directly, without a key or a command, so the preview is rebuilt by hand.
    Edit.RebuildEditPreview();
    const hv::ProceduralMeshSection* Section = Edit.EditPreviewMesh->GetSection(0);
    ASSERT_NE(Section, nullptr);
    EXPECT_EQ(Section->Vertices.size(), 24u);
    // The vertices are relative to the mesh's own location, so the top equals the tower's height
    // wherever the cursor is.
    double Top = 0.0;
    for (const hv::Vector3& V : Section->Vertices)
        Top = std::max(Top, V.Z);
    EXPECT_DOUBLE_EQ(Top, 384.0);

    LookFrom(0.0f, 0.0f, 512.0f, 89.0f);
    EXPECT_TRUE(Edit.EditPreviewMesh->IsVisible());
    // The mesh as a whole is moved to the cursor; z again allows for the 1/32 at which the trace
    // stops.
    EXPECT_NEAR(Edit.EditPreviewMesh->GetComponentLocation().X, 0.0, 1e-6);
    EXPECT_NEAR(Edit.EditPreviewMesh->GetComponentLocation().Z, 0.0, 0.05);

    // A turn rebuilds it; the restart key turns the placement in the editor.
    ASSERT_TRUE(Game->TapKey("Z"));
    // The tapped key takes effect only once the game has run a step.
    Game->Step(1, 0.0f);
    EXPECT_EQ(Pawn->EditorPlacement().EditRotation, 1);

    Type("piece ramp");
    EXPECT_FALSE(Edit.EditPreviewMesh->IsVisible()) << "raw pieces have no preview";
    EXPECT_EQ(Type("play"), (FLines{"racing preview -- records for this exact version start now"}));
    EXPECT_FALSE(Pawn->Mode().Is(EZvkPawnMode::Editor));
    EXPECT_FALSE(Edit.EditPreviewMesh->IsVisible());
}

// Flying over the floor (its top at 0) the mirror's eye stays the camera
// reflected in the mirror plane: the same x and y, the height turned over.
// The plane is where a trace down stops, 1/32 unit above the floor, and
// the test course's world scale is 1.
TEST_F(FZvkPawnCourseEditorTest, TheMirrorFollowsTheFlyingCamera)
{
    Type("edit mirror");
    ASSERT_TRUE(Pawn->Mode().Is(EZvkPawnMode::Editor));
    ASSERT_NE(Pawn->MirrorCapture, nullptr);
    // Two heights show that the mirror moves with the camera and does not merely start in the
    // right place.
    for (const float Height : {300.0f, 700.0f})
    {
        LookFrom(100.0f, 40.0f, Height, 30.0f);
        const hv::Vector3 Eye = Pawn->Camera->GetComponentLocation();
        const hv::Vector3 Mirror = Pawn->MirrorCapture->GetComponentLocation();
        EXPECT_NEAR(Mirror.X, Eye.X, 1e-6) << Height;
        EXPECT_NEAR(Mirror.Y, Eye.Y, 1e-6) << Height;
        // With the plane at 0.03125, an eye at 300 is reflected to 0.0625 - 300 = -299.9375.
        EXPECT_NEAR(Mirror.Z, 2.0 * 0.03125 - Eye.Z, 1e-3) << Height;
        EXPECT_NEAR(Eye.Z, Height, 1e-3) << "the camera flies where it was put";
    }
}

TEST_F(FZvkPawnCourseEditorTest, ACourseMadeInTheEditorOpensAgainWithItsPieces)
{
    Type("edit again");
    Pawn->EditorPlacement().EditFamily = 0;
    LookFrom(0.0f, 0.0f, 512.0f, 89.0f);
    Click();
    Type("play");
    ASSERT_FALSE(Pawn->Mode().Is(EZvkPawnMode::Editor));
    // The level goes back to the flat test course first, so the last check holds only if opening
    // the course again switches the level by itself.
    Level->MapFile = FloorMap;
    Level->RebuildFromMap();

    EXPECT_EQ(Type("edit again"), (FLines{"editing again -- edithelp lists the keys"}));
    // The piece comes back although the editor was left in between.
    ASSERT_EQ(Course().count, 1);
    EXPECT_EQ(Course().pieces[0].kind, ZVK_PIECE_FLOOR);
    EXPECT_EQ(Level->MapFile, CourseFile("again")) << "the level shows the course being edited";
}

TEST_F(FZvkPawnCourseEditorTest, TheEditorKeysStepVariantsAndLift)
{
    Type("edit keys");
    Pawn->EditorPlacement().EditFamily = 5; // "rail": 6 variants
    struct FStep
    {
        const char* Action;
        int32_t Variant;
        float Lift;
    };
    Pawn->EditorPlacement().EditLift = 4050.0f;
    // The steps build on each other, so their order matters. Going back from variant 0 wraps to 5,
    // and going on from 5 wraps to 0. Lifting from 4050 ends at 4096, not at 4114, and each step
    // down then takes off 64.
    const FStep Steps[] = {
        {"VarPrev", 5, 4050.0f}, {"VarNext", 0, 4050.0f}, {"VarNext", 1, 4050.0f},
        {"LiftUp", 1, 4096.0f},  {"LiftDown", 1, 4032.0f}, {"LiftDown", 1, 3968.0f},
    };
    for (const FStep& Step : Steps)
    {
        Editor().OnEditorKey(Step.Action);
        EXPECT_EQ(Pawn->EditorPlacement().EditVariant, Step.Variant) << Step.Action;
        EXPECT_FLOAT_EQ(Pawn->EditorPlacement().EditLift, Step.Lift) << Step.Action;
    }
    Pawn->EditorPlacement().EditLift = -4090.0f;
    Editor().OnEditorKey("LiftDown");
    // The low end behaves the same way: a step down from -4090 ends at -4096, not at -4154.
    EXPECT_FLOAT_EQ(Pawn->EditorPlacement().EditLift, -4096.0f);

    Type("piece rail");
    Editor().OnEditorKey("VarNext");
    EXPECT_EQ(Pawn->EditorPlacement().EditVariant, 1) << "raw pieces have no variants";
}
