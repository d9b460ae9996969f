/*
 * Shows a number that can be dragged, stepped with keys or typed over, in one box. A press becomes
 * a drag once it moves far enough; released before that, it opens the child editor, whose commit
 * returns through TakeTypedText. User input reaches the value through SetValueFromUser, which
 * snaps if asked, holds the limits and reports changes. Commits are reported apart, at the end of
 * a drag, after a key step and after readable typed text. bTyping decides whether the box or its
 * editor is painted and takes input.
 */
#include "Platform/Ui/Controls/ZvkSpinBox.h"

#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Text/ZvkNumericExpression.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace hv
{
namespace
{
constexpr const char* PrimaryButton = "LeftMouseButton";
// A press that moves less than this is a click that starts typing.
constexpr float DragThreshold = 3.0f;
}

// Prints the most digits, then trims zeros down to the least. With at most 3 digits, 2 becomes
// "2.000", then "2.0" if one digit must stay or "2" if none must.
std::string DefaultSpinBoxNumberFormat::ToText(double Value) const
{
    const int32_t Most = std::clamp(MaxFractionalDigits, 0, 15);
    const int32_t Least = std::clamp(MinFractionalDigits, 0, Most);
    char Text[64];
    std::snprintf(Text, sizeof(Text), "%.*f", Most, Value);
    std::string Shown = Text;
    const size_t Point = Shown.find('.');
    if (Point != std::string::npos)
    {
        size_t Keep = Shown.size();
        while (Keep > Point + 1 + static_cast<size_t>(Least) && Shown[Keep - 1] == '0')
            --Keep;
        if (Keep == Point + 1)
            Keep = Point;
        Shown.resize(Keep);
    }
    // A small negative number can round to nothing but its sign: -0.0001 at 3 digits prints
    // "-0.000" and is trimmed to "-0".
    if (Shown == "-0")
        Shown = "0";
    return Shown;
}

// No result means the text could not be evaluated; TakeTypedText then leaves the value as it is.
std::optional<double> DefaultSpinBoxNumberFormat::FromText(const std::string& Text, double Existing) const
{
    double Read = 0.0;
    std::string Problem;
    if (!EvaluateNumericExpression(Text, Existing, Read, Problem))
        return std::nullopt;
    return Read;
}

SpinBox::SpinBox() : Editor(MakeWidget<EditableText>())
{
    Editor->bSelectAllOnFocus = true;
    Cursor = CursorKind::ResizeLeftRight;
}

std::string SpinBox::GetReadableText() const { return bTyping ? Editor->GetText() : Format->ToText(Value.Get()); }

// Visits the editor even while it is hidden, whereas ArrangeChildren gives it a place only during
// typing.
void SpinBox::ForEachChild(const std::function<void(const std::shared_ptr<Widget>&)>& Visit) const { Visit(Editor); }

void SpinBox::ArrangeChildren(const UiGeometry& Allotted, const LayoutContext&, std::vector<ArrangedChild>& Out)
{
    if (!bTyping)
        return;
    const UiVec Desired = Editor->GetDesiredSize();
    Out.push_back({Editor, Allotted.Child(AlignInside(Allotted.Size, Desired, HAlign::Fill, VAlign::Center, Style.Get().Padding))});
}

// Measures the formatted value, not the text in the editor, so typing by itself does not resize
// the box.
UiVec SpinBox::ComputeDesiredSize(const LayoutContext& Context) const
{
    const UiMargin Pad = Style.Get().Padding;
    const UiFontSpec Spec = Font.Get();
    const float TextWidth = Context.Shaper.Width(Format->ToText(Value.Get()), Spec);
    return {std::max(MinDesiredWidth, TextWidth + Pad.Width()), Context.Shaper.LineHeight(Spec) + Pad.Height()};
}

int32_t SpinBox::OnPaint(PaintContext& Context, const UiGeometry& Geometry, const UiRect& Clip, int32_t Layer)
{
    const SpinBoxStyle Looks = Style.Get();
    const LinearColor White = Painted(Context, {1.0f, 1.0f, 1.0f, 1.0f});
    Context.Out.AddBox(Layer, Geometry, Clip, IsHovered() || bDragging ? Looks.HoveredBackground : Looks.Background, White);
    // The slider limits narrow or widen just the fill and the drag; HeldToRange uses MinValue and
    // MaxValue. Without both ends, or with an empty range, there is no fill, which also keeps
    // FractionOf from dividing by zero.
    const std::optional<double> Low = MinSliderValue ? MinSliderValue : MinValue;
    const std::optional<double> High = MaxSliderValue ? MaxSliderValue : MaxValue;
    if (Low && High && *High > *Low && !bTyping)
    {
        const float Fraction = static_cast<float>(FractionOf(Value.Get(), *Low, *High));
        if (Fraction > 0.0f)
            Context.Out.AddBox(Layer + 1, Geometry.Child({0.0f, 0.0f}, {Fraction * Geometry.Size.X, Geometry.Size.Y}), Clip, Looks.RangeFill, White);
    }
    if (bTyping)
        return std::max(Layer + 1, PaintChildren(Context, Geometry, Clip, Layer + 1));
    const UiFontSpec Spec = Font.Get();
    const std::string Shown = Format->ToText(Value.Get());
    const float Width = Context.Shaper.Width(Shown, Spec);
    const float Height = Context.Shaper.LineHeight(Spec);
    const UiRect Local{0.5f * (Geometry.Size.X - Width), 0.5f * (Geometry.Size.Y - Height), Width, Height};
    Context.Out.AddText(Layer + 2, Geometry, Clip, Local, Shown, Spec, Painted(Context, Looks.TextColor));
    return Layer + 2;
}

double SpinBox::FractionOf(double Number, double Low, double High) const
{
    const double Linear = std::clamp((Number - Low) / (High - Low), 0.0, 1.0);
    if (!IsExponential())
        return Linear;
    const double Root = 1.0 / static_cast<double>(SliderExponent);
    // A neutral value on or beyond a limit is ignored, as one of the two sides would have no
    // length to divide by.
    if (!SliderExponentNeutralValue || *SliderExponentNeutralValue <= Low || *SliderExponentNeutralValue >= High)
        return std::pow(Linear, Root);
    const double Neutral = *SliderExponentNeutralValue;
    const double AtNeutral = (Neutral - Low) / (High - Low);
    if (Number >= Neutral)
        return AtNeutral + (1.0 - AtNeutral) * std::pow(std::min(1.0, (Number - Neutral) / (High - Neutral)), Root);
    return AtNeutral - AtNeutral * std::pow(std::min(1.0, (Neutral - Number) / (Neutral - Low)), Root);
}

// The curve is flattest at Low or, if set, at the neutral value for exponents above 1, so drags
// are finest there: fraction 0.6 with neutral 20, range 0 to 100 and exponent 2 gives 20 + 80 *
// 0.25 = 40.
double SpinBox::ValueAtFraction(double Fraction, double Low, double High) const
{
    Fraction = std::clamp(Fraction, 0.0, 1.0);
    const double Power = static_cast<double>(SliderExponent);
    if (!SliderExponentNeutralValue || *SliderExponentNeutralValue <= Low || *SliderExponentNeutralValue >= High)
        return Low + (High - Low) * std::pow(Fraction, Power);
    const double Neutral = *SliderExponentNeutralValue;
    const double AtNeutral = (Neutral - Low) / (High - Low);
    if (Fraction >= AtNeutral)
        return Neutral + (High - Neutral) * std::pow((Fraction - AtNeutral) / (1.0 - AtNeutral), Power);
    return Neutral - (Neutral - Low) * std::pow((AtNeutral - Fraction) / AtNeutral, Power);
}

// MaxValue is applied last, so it wins if the two limits cross.
double SpinBox::HeldToRange(double Candidate) const
{
    if (MinValue)
        Candidate = std::max(Candidate, *MinValue);
    if (MaxValue)
        Candidate = std::min(Candidate, *MaxValue);
    return Candidate;
}

void SpinBox::SetValueFromUser(double NewValue, bool bSnap)
{
    // The grid counts from 0, not from MinValue: Delta 0.5 turns 1.3 into 1.5. Snapping comes
    // before the limits, so a limit off the grid can still be reached: with Delta 2 and MaxValue
    // 5, 5.2 becomes 6, then 5.
    if (bSnap && Delta > 0.0)
        NewValue = Delta * std::floor(NewValue / Delta + 0.5);
    NewValue = HeldToRange(NewValue);
    if (NewValue == Value.Get())
        return;
    if (!Value.IsBound())
        Value = NewValue;
    OnValueChanged.Execute(NewValue);
}

Reply SpinBox::OnMouseButtonDown(const UiGeometry&, const PointerEvent& Event)
{
    if (bTyping || Event.Button != PrimaryButton || !IsEnabled())
        return Reply::Unhandled();
    bPressed = true;
    bDragging = false;
    PressX = Event.ScreenPosition.X;
    // Moves are measured from the press rather than from the last move, so slow drags add up
    // instead of being lost to snapping.
    ValueAtPress = Value.Get();
    return Reply::Handled().CaptureMouse(shared_from_this());
}

Reply SpinBox::OnMouseMove(const UiGeometry& Where, const PointerEvent& Event)
{
    if (!bPressed)
        return Reply::Unhandled();
    // Screen pixels over the widget's own scale, so a scaled box drags alike.
    const float Scale = std::max(1e-6f, Where.ToScreen.ScaleX());
    const float Moved = (Event.ScreenPosition.X - PressX) / Scale;
    // The threshold applies until the drag starts; moving back towards the press then keeps
    // dragging.
    if (!bDragging && std::fabs(Moved) < DragThreshold)
        return Reply::Handled();
    if (!bDragging)
    {
        bDragging = true;
        OnBeginSliderMovement.Execute();
    }
    const std::optional<double> Low = MinSliderValue ? MinSliderValue : MinValue;
    const std::optional<double> High = MaxSliderValue ? MaxSliderValue : MaxValue;
    // With both limits the box's width spans the range: 50 of 200 pixels over 0 to 100 adds 25.
    // Without them PixelsPerDelta sets the pace: 20 pixels at 2 per Delta of 0.5 add 5.
    double Target = 0.0;
    if (Low && High && *High > *Low && Where.Size.X > 0.0f && IsExponential())
        Target = ValueAtFraction(FractionOf(ValueAtPress, *Low, *High) + static_cast<double>(Moved / Where.Size.X), *Low, *High);
    else if (Low && High && *High > *Low && Where.Size.X > 0.0f)
        Target = ValueAtPress + static_cast<double>(Moved / Where.Size.X) * (*High - *Low);
    else
        Target = ValueAtPress + static_cast<double>(Moved / std::max(1e-6f, PixelsPerDelta)) * (Delta > 0.0 ? Delta : 1.0);
    SetValueFromUser(Target, true);
    return Reply::Handled();
}

Reply SpinBox::OnMouseButtonUp(const UiGeometry&, const PointerEvent& Event)
{
    if (!bPressed || Event.Button != PrimaryButton)
        return Reply::Unhandled();
    const bool bWasDragging = bDragging;
    bPressed = false;
    Reply Answer = Reply::Handled().ReleaseMouseCapture();
    if (bWasDragging)
        EndDrag();
    else
        BeginTyping(std::nullopt);
    return Answer;
}

// A press cut off this way does not open the editor, but a running drag still ends and commits.
// After a normal release both flags are already clear, so nothing is reported twice.
void SpinBox::OnMouseCaptureLost()
{
    bPressed = false;
    EndDrag();
}

void SpinBox::EndDrag()
{
    if (!bDragging)
        return;
    bDragging = false;
    // Read back from Value, so with a bound value the commit reports what the owner kept.
    const double Now = Value.Get();
    OnEndSliderMovement.Execute(Now);
    OnValueCommitted.Execute(Now, TextCommit::OnEnter);
}

Reply SpinBox::OnKeyDown(const UiGeometry&, const KeyEvent& Event)
{
    if (bTyping || !IsEnabled())
        return Reply::Unhandled();
    const double Step = Delta > 0.0 ? Delta : 1.0;
    if (Event.Key == "Up" || Event.Key == "Down")
    {
        SetValueFromUser(Value.Get() + (Event.Key == "Up" ? Step : -Step), true);
        // Runs even when the step changed nothing, as at a limit.
        OnValueCommitted.Execute(Value.Get(), TextCommit::OnEnter);
        return Reply::Handled();
    }
    if (Event.Key == "Enter")
    {
        BeginTyping(std::nullopt);
        return Reply::Handled();
    }
    return Reply::Unhandled();
}

Reply SpinBox::OnKeyChar(const UiGeometry&, const CharEvent& Event)
{
    // The cast matters where char is signed: the first byte of a non-ASCII letter would be
    // negative and be taken for a control character.
    if (bTyping || !IsEnabled() || Event.Utf8.empty() || static_cast<unsigned char>(Event.Utf8[0]) < 0x20)
        return Reply::Unhandled();
    BeginTyping(Event.Utf8);
    return Reply::Handled();
}

void SpinBox::BeginTyping(const std::optional<std::string>& Typed)
{
    UiApp* Host = GetApp();
    if (!Host)
        return;
    bTyping = true;
    Editor->Font = Font;
    Editor->TextColor = Style.Get().TextColor;
    Editor->SetText(Format->ToText(Value.Get()));
    // The box owns the editor, so a shared pointer in the editor's own callback would form a cycle
    // and keep both alive.
    std::weak_ptr<Widget> Weak = weak_from_this();
    Editor->OnTextCommitted = [Weak](const std::string& Text, TextCommit How) {
        if (std::shared_ptr<Widget> Live = Weak.lock())
            static_cast<SpinBox&>(*Live).TakeTypedText(Text, How);
    };
    // The number is set before focus arrives, so that bSelectAllOnFocus has it to select.
    Host->SetKeyboardFocus(Editor, FocusCause::SetDirectly);
    // A first typed character replaces the shown number.
    if (Typed)
        Editor->SetText(*Typed);
}

void SpinBox::TakeTypedText(const std::string& Text, TextCommit How)
{
    if (!bTyping)
        return;
    // Cleared first, so a further commit, such as one caused by moving focus below, stops at the
    // check above.
    bTyping = false;
    if (How != TextCommit::OnCleared)
        if (const std::optional<double> Read = Format->FromText(Text, Value.Get()))
        {
            // Typed numbers keep their exact value instead of snapping to Delta, but are held to
            // the limits: 150 with MaxValue 100 is set as 100.
            SetValueFromUser(*Read, false);
            OnValueCommitted.Execute(Value.Get(), How);
        }
    // Focus returns to the box only after Enter, so the arrow keys work on it again; other endings
    // leave focus where it went.
    if (How == TextCommit::OnEnter && GetApp())
        GetApp()->SetKeyboardFocus(shared_from_this(), FocusCause::SetDirectly);
}
}
