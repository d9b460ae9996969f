/*
 * Splits styled text into runs, fills them into wrapped visual lines and paints the resulting
 * pieces. Measuring and painting both go through Refresh, which parses or lays out again when its
 * cached inputs differ, so painting at the width just measured reuses the layout. Pieces hold
 * indices into Lines for their style or picture, so Laid and Lines must come from the same
 * Refresh. When a line overflows, painting may use a cut copy of Laid, cached apart and marked
 * stale by each new layout.
 */
#include "Platform/Ui/Controls/ZvkRichTextBlock.h"

#include "Platform/Ui/Text/ZvkUtf8.h"

#include <algorithm>

namespace hv
{
namespace
{
// Decides whether Refresh may keep its parsed lines. A style field that is not compared here
// causes no new parse when it alone changes.
bool SameStyle(const RichTextStyle& X, const RichTextStyle& Y)
{
    return X.Font == Y.Font && X.Color == Y.Color && X.ShadowOffset == Y.ShadowOffset && X.ShadowColor == Y.ShadowColor &&
           X.Backing.DrawAs == Y.Backing.DrawAs && X.Backing.Tint == Y.Backing.Tint && X.Backing.Name == Y.Backing.Name &&
           X.OutlineSize == Y.OutlineSize && X.OutlineColor == Y.OutlineColor;
}

constexpr std::string_view Ellipsis = "\xE2\x80\xA6";

// Greedy filling of visual lines, a word (with the spaces after it) or a
// picture at a time.
class RichLineFiller
{
public:
    // Shaper and Out are held by reference and must outlive the filler. For each source line call
    // StartLine, then the Add methods in run order, then EndLine; these write to the last entry of
    // the line arrays, which StartLine creates.
    RichLineFiller(const TextShaper& InShaper, float InWrap, float InScale, RichLayout& InOut) : Shaper(InShaper), Wrap(InWrap), Scale(InScale), Out(InOut) {}

    // EmptyHeight counts for a line that receives no piece. The first Place drops it, so small
    // text is not held to the default font's height.
    void StartLine(float EmptyHeight)
    {
        Out.LineTops.push_back(Out.Height);
        Out.LineHeights.push_back(EmptyHeight);
        Out.LineWidths.push_back(0.0f);
        Pen = 0.0f;
        bLineEmpty = true;
    }
    void EndLine()
    {
        Out.LineWidths.back() = Pen;
        Out.Width = std::max(Out.Width, Pen);
        Out.Height += Out.LineHeights.back();
    }
    void AddImage(size_t Line, size_t Run, const RichImage& Image)
    {
        if (!bLineEmpty && Wrap > 0.0f && Pen + Image.Size.X > Wrap)
            Break();
        Place(Line, Run, {}, Image.Size.X, Image.Size.Y);
    }
    void AddText(size_t Line, size_t Run, const std::string& Text, const UiFontSpec& Font)
    {
        const float Height = Shaper.LineHeight(Font) * Scale;
        size_t Start = 0;
        while (Start < Text.size())
        {
            // The word takes its following spaces along, but Bare leaves them out of the fit test:
            // "ab  cd" gives "ab  " with Bare "ab", then "cd". Spaces overhanging the edge thus
            // force no break.
            size_t End = Text.find(' ', Start);
            End = End == std::string::npos ? Text.size() : Text.find_first_not_of(' ', End);
            End = End == std::string::npos ? Text.size() : End;
            std::string Word = Text.substr(Start, End - Start);
            const std::string Bare = Word.substr(0, Word.find_last_not_of(' ') + 1);
            if (!bLineEmpty && Wrap > 0.0f && Pen + Shaper.Width(Bare, Font) > Wrap)
                Break();
            // A word longer than a line breaks where it no longer fits.
            while (Wrap > 0.0f && bLineEmpty && Shaper.Width(Bare, Font) > Wrap && Bare.size() > 1)
            {
                Shaper.CaretPositions(Word, Font, Carets);
                const std::vector<size_t> Starts = CodePointStarts(Word);
                // Starts at 1 so that even a very narrow Wrap takes one letter and the loop
                // advances. With Wrap 100 and four letters 30 wide, the carets 0, 30, 60, 90, 120
                // let Fits reach 3, and the fourth letter goes to the next line.
                size_t Fits = 1;
                while (Fits + 1 < Carets.size() && Carets[Fits + 1] <= Wrap)
                    ++Fits;
                Place(Line, Run, Word.substr(0, Starts[Fits]), Carets[Fits], Height);
                Word = Word.substr(Starts[Fits]);
                Break();
                // Bare still holds the whole word, so the loop condition cannot tell when the
                // remainder fits. This check ends the loop, and the remainder is placed below with
                // its spaces.
                const std::string Rest = Word.substr(0, Word.find_last_not_of(' ') + 1);
                if (Shaper.Width(Rest, Font) <= Wrap)
                    break;
            }
            const float WordWidth = Shaper.Width(Word, Font);
            Place(Line, Run, Word, WordWidth, Height);
            // Set after Place, which clears it, and used by Break if the next word or picture
            // starts a new line.
            TrailingSpace = WordWidth - Shaper.Width(Word.substr(0, Word.find_last_not_of(' ') + 1), Font);
            Start = End;
        }
    }

private:
    // A wrapped line ends without the spaces after its last word.
    void Break()
    {
        // The VisualLine test makes sure the last piece lies on the line being ended. Text, Rect
        // and Pen shrink together, so EndLine records the width without the spaces.
        if (TrailingSpace > 0.0f && !Out.Pieces.empty() && Out.Pieces.back().VisualLine + 1 == Out.LineTops.size())
        {
            RichPiece& Last = Out.Pieces.back();
            Last.Text.erase(Last.Text.find_last_not_of(' ') + 1);
            Last.Rect.W -= TrailingSpace;
            Pen -= TrailingSpace;
        }
        TrailingSpace = 0.0f;
        EndLine();
        // Height 0 is enough, because the callers of Break go on to Place something on the new
        // line.
        StartLine(0.0f);
    }
    void Place(size_t Line, size_t Run, const std::string& Text, float Width, float Height)
    {
        RichPiece* Last = Out.Pieces.empty() ? nullptr : &Out.Pieces.back();
        const size_t Visual = Out.LineTops.size() - 1;
        // Words of one run on one visual line grow a single piece. Pictures have empty text, so
        // they neither join a piece nor let later text join theirs.
        if (!Text.empty() && Last && Last->Run == Run && Last->Line == Line && !Last->Text.empty() && Last->VisualLine == Visual)
        {
            Last->Text += Text;
            Last->Rect.W += Width;
        }
        else
        {
            Out.Pieces.push_back(RichPiece{Line, Run, Visual, Text, {Pen, 0.0f, Width, Height}});
        }
        if (bLineEmpty)
            Out.LineHeights.back() = 0.0f;
        Out.LineHeights.back() = std::max(Out.LineHeights.back(), Height);
        Pen += Width;
        TrailingSpace = 0.0f;
        bLineEmpty = false;
    }
    const TextShaper& Shaper;
    float Wrap;
    float Scale;
    RichLayout& Out;
    float Pen = 0.0f;
    float TrailingSpace = 0.0f;
    bool bLineEmpty = true;
    std::vector<float> Carets;
};
}

// Works in two passes: Y is set only after filling, since a later, taller piece can still raise
// its line. A line without runs keeps the default font's height.
RichLayout LayOutRichLines(const TextShaper& Shaper, const std::vector<RichLine>& Lines, const RichTextStyle& Default, float WrapWidth,
                           float LineHeightScale)
{
    RichLayout Out;
    RichLineFiller Filler(Shaper, WrapWidth, LineHeightScale, Out);
    const float EmptyHeight = Shaper.LineHeight(Default.Font) * LineHeightScale;
    for (size_t Line = 0; Line < Lines.size(); ++Line)
    {
        Filler.StartLine(EmptyHeight);
        for (size_t Run = 0; Run < Lines[Line].Runs.size(); ++Run)
        {
            const RichRun& Each = Lines[Line].Runs[Run];
            if (Each.Image)
                Filler.AddImage(Line, Run, *Each.Image);
            else
                Filler.AddText(Line, Run, Each.Text, Each.Style.Font);
        }
        Filler.EndLine();
    }
    // Pieces stand on their line's bottom; pictures by their baseline.
    for (RichPiece& Piece : Out.Pieces)
    {
        const RichRun& Run = Lines[Piece.Line].Runs[Piece.Run];
        const float Lift = Run.Image ? Run.Image->Baseline : 0.0f;
        // On a line with top 20 and height 30, text 18 high gets Y 32, and a picture 24 high with
        // Baseline 4 gets Y 22.
        Piece.Rect.Y = Out.LineTops[Piece.VisualLine] + Out.LineHeights[Piece.VisualLine] - Piece.Rect.H - Lift;
    }
    return Out;
}

// Parsing depends on the text and default style, layout also on the shaper's address and the wrap
// width, so a resize lays out the kept Lines without parsing. LineHeightScale is picked up at the
// next layout, and Styles, Images and Marshaller at the next parse; changing them alone starts
// neither.
void RichTextBlock::Refresh(const TextShaper& Shaper, float WrapWidth) const
{
    const bool bTextSame = bHaveLines && Text.With([&](const std::string& Now) { return Now == LinesText; }) &&
                           DefaultStyle.With([&](const RichTextStyle& Now) { return SameStyle(Now, LinesStyle); });
    if (!bTextSame)
    {
        LinesText = Text.Get();
        LinesStyle = DefaultStyle.Get();
        Lines = Marshaller ? Marshaller(LinesText, LinesStyle) : ParseRichTextMarkup(LinesText, LinesStyle, Styles, Images);
        bHaveLines = true;
    }
    if (!bTextSame || LaidShaper != &Shaper || LaidWrap != WrapWidth)
    {
        bCutStale = true;
        Laid = LayOutRichLines(Shaper, Lines, LinesStyle, WrapWidth, LineHeightScale);
        LaidShaper = &Shaper;
        LaidWrap = WrapWidth;
    }
}

// Reads the lines of the last Refresh, so it is empty before the first measure or paint.
std::string RichTextBlock::GetReadableText() const
{
    std::string Joined;
    for (size_t Line = 0; Line < Lines.size(); ++Line)
    {
        if (Line > 0)
            Joined += '\n';
        for (const RichRun& Run : Lines[Line].Runs)
            Joined += Run.Text;
    }
    return Joined;
}

UiVec RichTextBlock::ComputeDesiredSize(const LayoutContext& Context) const
{
    // The arranged width is not known while measuring, so the one from the last paint is used, and
    // before the first paint auto wrap has no effect here. The narrower limit wins: WrapTextAt 300
    // wraps at 200 for a width of 200, and at 300 for a width of 400.
    float Wrap = WrapTextAt.Get();
    if (bAutoWrapText && LastArrangedWidth > 0.0f && (Wrap <= 0.0f || LastArrangedWidth < Wrap))
        Wrap = LastArrangedWidth;
    Refresh(Context.Shaper, Wrap);
    return {Laid.Width, Laid.Height};
}

int32_t RichTextBlock::OnPaint(PaintContext& Context, const UiGeometry& Geometry, const UiRect& Clip, int32_t Layer)
{
    LastArrangedWidth = Geometry.Size.X;
    float Wrap = WrapTextAt.Get();
    if (bAutoWrapText && Geometry.Size.X > 0.0f && (Wrap <= 0.0f || Geometry.Size.X < Wrap))
        Wrap = Geometry.Size.X;
    Refresh(Context.Shaper, Wrap);
    const RichLayout& Shown = PaintedLayout(Context.Shaper, Geometry.Size.X);
    int32_t Top = Layer;
    for (const RichPiece& Piece : Shown.Pieces)
    {
        const RichRun& Run = Lines[Piece.Line].Runs[Piece.Run];
        const float LineWidth = Shown.LineWidths[Piece.VisualLine];
        // In a box 200 wide, a line of 120 moves by 40 when centred and by 80 at the right.
        float Shift = 0.0f;
        if (Justification == TextJustify::Center)
            Shift = 0.5f * (Geometry.Size.X - LineWidth);
        else if (Justification == TextJustify::Right)
            Shift = Geometry.Size.X - LineWidth;
        const UiRect Local{Piece.Rect.X + Shift, Piece.Rect.Y, Piece.Rect.W, Piece.Rect.H};
        if (Run.Image)
        {
            Context.Out.AddBox(Layer, Geometry.Child(Local), Clip, Run.Image->Brush, Painted(Context, Run.Style.Color));
            continue;
        }
        // Backing, shadow and text each a layer above the one before.
        int32_t TextLayer = Layer;
        if (Run.Style.Backing.DrawAs != BrushDrawAs::None)
            Context.Out.AddBox(TextLayer++, Geometry.Child(Local), Clip, Run.Style.Backing, Painted(Context, {1.0f, 1.0f, 1.0f, 1.0f}));
        if (Run.Style.ShadowColor.A > 0.0f && Run.Style.ShadowOffset != UiVec{})
            Context.Out.AddText(TextLayer++, Geometry, Clip, {Local.X + Run.Style.ShadowOffset.X, Local.Y + Run.Style.ShadowOffset.Y, Local.W, Local.H},
                                Piece.Text, Run.Style.Font, Painted(Context, Run.Style.ShadowColor));
        if (const float Ring = Run.Style.OutlineSize; Ring > 0.0f && Run.Style.OutlineColor.A > 0.0f)
        {
            // Eight copies, each shifted by Ring along one or both axes, form the outline. They
            // share a layer, and the text goes above them.
            for (const UiVec Step : {UiVec{-1, -1}, UiVec{0, -1}, UiVec{1, -1}, UiVec{-1, 0}, UiVec{1, 0}, UiVec{-1, 1}, UiVec{0, 1}, UiVec{1, 1}})
                Context.Out.AddText(TextLayer, Geometry, Clip, {Local.X + Step.X * Ring, Local.Y + Step.Y * Ring, Local.W, Local.H}, Piece.Text,
                                    Run.Style.Font, Painted(Context, Run.Style.OutlineColor));
            ++TextLayer;
        }
        Context.Out.AddText(TextLayer, Geometry, Clip, Local, Piece.Text, Run.Style.Font, Painted(Context, Run.Style.Color));
        Top = std::max(Top, TextLayer);
    }
    return Top;
}

// Call after Refresh, as it reads Laid. The cut is kept until the width changes or Refresh lays
// out anew.
const RichLayout& RichTextBlock::PaintedLayout(const TextShaper& Shaper, float Width)
{
    if (!bEllipsisOnOverflow || Width <= 0.0f || Laid.Width <= Width)
        return Laid;
    if (bCutStale || CutWidth != Width)
    {
        Cut = CutRichLinesWithEllipsis(Shaper, Laid, Lines, Width);
        CutWidth = Width;
        bCutStale = false;
    }
    return Cut;
}

// Relies on the pieces being in visual-line order, as the filler makes them. The copy keeps tops
// and heights, so a cut line stays in place even if its tallest piece is dropped.
RichLayout CutRichLinesWithEllipsis(const TextShaper& Shaper, const RichLayout& Laid, const std::vector<RichLine>& Lines, float Width)
{
    RichLayout Made = Laid;
    Made.Pieces.clear();
    Made.Width = 0.0f;
    std::vector<float> Carets;
    size_t Piece = 0;
    while (Piece < Laid.Pieces.size())
    {
        const size_t Line = Laid.Pieces[Piece].VisualLine;
        size_t End = Piece;
        while (End < Laid.Pieces.size() && Laid.Pieces[End].VisualLine == Line)
            ++End;
        if (Laid.LineWidths[Line] <= Width)
        {
            Made.Pieces.insert(Made.Pieces.end(), Laid.Pieces.begin() + Piece, Laid.Pieces.begin() + End);
            Piece = End;
            continue;
        }
        // Up to the piece that crosses the edge; from there back, the first
        // text piece that holds the ellipsis within Width ends the line
        // (pictures after it are left out).
        size_t Crossing = Piece;
        while (Crossing + 1 < End && Laid.Pieces[Crossing].Rect.Right() <= Width)
            ++Crossing;
        // Stays 0, with no pieces on the line, if no text piece below takes the ellipsis.
        Made.LineWidths[Line] = 0.0f;
        for (size_t Back = Crossing + 1; Back-- > Piece;)
        {
            const RichPiece& Candidate = Laid.Pieces[Back];
            const RichRun& Run = Lines[Candidate.Line].Runs[Candidate.Run];
            if (Run.Image)
                continue;
            const UiFontSpec& Font = Run.Style.Font;
            const float Dots = Shaper.Width(Ellipsis, Font);
            // The line's first piece skips this test, so it can end in an ellipsis even where that
            // alone is too wide.
            if (Candidate.Rect.X + Dots > Width && Back > Piece)
                continue;
            const std::vector<size_t> Starts = CodePointStarts(Candidate.Text);
            Shaper.CaretPositions(Candidate.Text, Font, Carets);
            // With Width 100, an ellipsis of 10 and a piece at X 40 with carets 0, 20, 40, 60,
            // Keep falls from 3 to 2: 40 + 60 + 10 is too wide, 40 + 40 + 10 fits.
            size_t Keep = Starts.size() - 1;
            while (Keep > 0 && Candidate.Rect.X + Carets[Keep] + Dots > Width)
                --Keep;
            std::string Kept = Candidate.Text.substr(0, Starts[Keep]);
            while (!Kept.empty() && Kept.back() == ' ')
                Kept.pop_back();
            Made.Pieces.insert(Made.Pieces.end(), Laid.Pieces.begin() + Piece, Laid.Pieces.begin() + Back);
            RichPiece Ended = Candidate;
            Ended.Text = Kept + std::string(Ellipsis);
            Ended.Rect.W = Shaper.Width(Ended.Text, Font);
            Made.Pieces.push_back(std::move(Ended));
            Made.LineWidths[Line] = Made.Pieces.back().Rect.Right();
            break;
        }
        Piece = End;
    }
    for (const float Line : Made.LineWidths)
        Made.Width = std::max(Made.Width, Line);
    return Made;
}
}
