/*
 * Draws the course editor's overlay: the tool list on the right, the course name and status at top
 * left, and a grind warning and key help near the bottom. A snapshot is first copied out of the
 * pawn, and drawing works from that snapshot and the piece catalogue alone. The tool list is drawn
 * first because the y it returns places the line beneath it.
 */
#include "Game/Hud/Public/ZvkHudEditorOverlay.h"

#include "Game/Hud/Drawing/ZvkHudColor.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnCourseEditor.h"
#include "zvk_course_doc.h"

#include <cstdio>

namespace
{
const hv::LinearColor ListGrey{0.44f, 0.46f, 0.6f, 1.0f};
const hv::LinearColor EmptyHandGrey{0.3f, 0.31f, 0.42f, 1.0f};
const hv::LinearColor TitleCyan{0.24f, 0.91f, 0.94f, 1.0f};
const hv::LinearColor WarningRed{1.0f, 0.25f, 0.3f, 1.0f};
constexpr int32_t RightAligned = 1;
constexpr int32_t Centred = 0;
constexpr int32_t LeftAligned = -1;

// Changes only the bytes a to z, so multi-byte UTF-8 characters pass through whole and the locale
// has no say.
std::string UpperAscii(std::string Text)
{
    for (char& C : Text)
        if (C >= 'a' && C <= 'z')
            C = static_cast<char>(C - 'a' + 'A');
    return Text;
}

template <class... Args>
std::string Format(const char* Pattern, Args... Values)
{
    // Longer results are cut to 255 characters, and snprintf still ends them with a zero. The
    // values go through C varargs, so strings must be passed as char pointers.
    char Text[256];
    std::snprintf(Text, sizeof Text, Pattern, Values...);
    return Text;
}

// The catalogue's families down the right edge; the y under the last row.
double DrawToolList(FZvkHudCanvas& Hud, const FZvkEditorOverlayState& State, double Right, double H, double S)
{
    const int32_t Families = zvk_catalog_family_count();
    // Centres the list by moving up half a 30-unit row per family. Four families at scale 1 on
    // 1080 rows start at 540 - 60 = 480, with the last at 570.
    double Y = H / 2.0 - 15.0 * S * Families;
    for (int32_t Family = 0; Family < Families; ++Family)
    {
        const std::string Name = zvk_catalog_family_name(Family);
        // In freeform mode no family is highlighted, even if one is still selected.
        if (Family != State.Family || State.bFreeform)
            Hud.DrawAlignedText(Hud.Fonts.LabelFont, Name, Right, Y, ListGrey, 0.85 * S, RightAligned, false);
        else
        {
            Hud.DrawGlowText(Hud.Fonts.HeadFont, UpperAscii(Name), Right, Y, TitleCyan, TitleCyan, 0.95 * S, RightAligned);
            const int32_t Size = zvk_catalog_family_size(Family);
            if (Size > 1)
            {
                // The variant line takes extra room, so the families below it move down while the
                // list's start stays put.
                Y += 18.6 * S;
                const zvk_catalog_entry* Entry = zvk_catalog_get(zvk_catalog_family_entry(Family, State.Variant));
                // Variants count from 0 but are shown from 1: variant 2 of 5 reads "3/5". A null
                // entry shows a question mark.
                Hud.DrawAlignedText(Hud.Fonts.SmallFont, Format("< %s >  %d/%d", Entry ? Entry->variant : "?", State.Variant + 1, Size), Right, Y,
                                    HudAmber, 0.85 * S, RightAligned, false);
            }
        }
        Y += 30.0 * S;
    }
    // Takes back the step added after the last row, giving 570 in the example above, or the y of
    // the variant line if that came last.
    return Y - 30.0 * S;
}
}

FZvkEditorOverlayState ZvkEditorOverlayFromPawn(const AZvkPawn& Pawn)
{
    FZvkEditorOverlayState State;
    const FZvkRaceView& View = Pawn.RaceView();
    State.CourseName = View.EditCourseName;
    const FZvkPawnCourseEditor* Editor = ZvkPawnCourseEditor(Pawn);
    // Without an editor or a course, the piece count and theme keep the state's defaults.
    if (const zvk_course_doc* Course = Editor ? Editor->GetCourse() : nullptr)
    {
        State.PieceCount = Course->count;
        State.Theme = Course->theme;
    }
    State.Lift = View.EditLift;
    State.Rotation = View.EditRotation;
    State.bFreeform = View.bEditFreeMode;
    State.FreeKind = View.EditFreeKind;
    State.Family = View.EditFamily;
    State.Variant = View.EditVariant;
    // Zero means no warning, because the overlay tests for a value above zero.
    State.GrindWarning = Editor ? Editor->EditRailExcess : 0.0f;
    return State;
}

void ZvkDrawCourseEditorOverlay(FZvkHudCanvas& Hud, const FZvkEditorOverlayState& State, double W, double H, double Scale)
{
    const double S = Scale;
    const double Right = W - 40.0 * S;
    const double UnderList = DrawToolList(Hud, State, Right, H, S) + 15.0 * S;
    // Freeform wins over the empty hand text. With a family in hand neither is drawn, as the list
    // already highlights it.
    if (State.bFreeform)
        Hud.DrawGlowText(Hud.Fonts.HeadFont, Format("FREEFORM: %s", zvk_piece_kind_name(State.FreeKind)), Right, UnderList, HudAmber, HudAmber, 0.9 * S,
                         RightAligned);
    else if (State.Family < 0)
        Hud.DrawAlignedText(Hud.Fonts.LabelFont, "empty hand -- wheel to pick a tool", Right, UnderList, EmptyHandGrey, 0.85 * S, RightAligned, false);

    Hud.DrawGlowText(Hud.Fonts.HeadFont, "EDIT  " + State.CourseName, 40.0 * S, 40.0 * S, TitleCyan, TitleCyan, 1.1 * S, LeftAligned);
    Hud.DrawAlignedText(Hud.Fonts.LabelFont,
                        Format("%d pieces   rot %d   lift %.0f   theme %s", State.PieceCount, State.Rotation * 90, static_cast<double>(State.Lift),
                               zvk_course_doc_theme_name(State.Theme)),
                        40.0 * S, 76.0 * S, ListGrey, 0.9 * S, LeftAligned, false);
    if (State.GrindWarning > 0.0f)
        Hud.DrawGlowText(Hud.Fonts.HeadFont, Format("TOO HIGH TO GRIND -- %.0f ABOVE JUMP REACH", static_cast<double>(State.GrindWarning)), W / 2.0,
                         H - 100.0 * S, WarningRed, WarningRed, 0.95 * S, Centred);
    Hud.DrawAlignedText(Hud.Fonts.LabelFont, "wheel tool   arrows variant + height   R rotate   click place   MMB delete   esc hand / menu", W / 2.0,
                        H - 60.0 * S, ListGrey, 0.95 * S, Centred, false);
}
