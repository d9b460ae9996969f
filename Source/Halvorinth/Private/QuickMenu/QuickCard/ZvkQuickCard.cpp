/*
 * Builds the quick access card, slides it in and out, and carries its settings to the host.
 * Sliders edit a pending copy of the preferences that is previewed on each change and saved only
 * at a commit point, while segmented choices and toggles commit that copy first and then save at
 * once. The controls keep no settings of their own: they read the pending copy or the host's
 * stored preferences through bound attributes. Showing or hiding sets a start offset and time from
 * which position and visibility are computed on demand, and Tick hands over the keyboard focus
 * once its target can take it.
 */
#include "Game/QuickMenu/Public/ZvkQuickMenu.h"

#include "Game/Kit/Public/ZvkCssColor.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiSlider.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Kit/Public/ZvkUiToolTip.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
// Min and Max bound both the slider control and the value accepted by OnQuickSliderChanged. Step
// goes to the control alone; the handler does not snap to it.
struct FSliderRange
{
    float Min;
    float Max;
    float Step;
};

FSliderRange RangeOf(EZvkQuickSetting Setting)
{
    switch (Setting)
    {
    case EZvkQuickSetting::Sensitivity: return {0.05f, 20.0f, 0.05f};
    case EZvkQuickSetting::Fov:
    case EZvkQuickSetting::Fov3: return {70.0f, 140.0f, 1.0f};
    default: return {0.0f, 1.0f, 0.05f};
    }
}

// Returns a reference so one mapping serves both reads and writes. The default case is music, so a
// new setting needs its own case here and in RangeOf, or it would silently edit the music volume.
float& FieldOf(FZvkPreferences& Preferences, EZvkQuickSetting Setting)
{
    switch (Setting)
    {
    case EZvkQuickSetting::Sensitivity: return Preferences.sensitivity;
    case EZvkQuickSetting::Fov: return Preferences.fov;
    case EZvkQuickSetting::Fov3: return Preferences.thirdPersonFov;
    case EZvkQuickSetting::Sound: return Preferences.volume;
    default: return Preferences.musicVolume;
    }
}

float FieldOf(const FZvkPreferences& Preferences, EZvkQuickSetting Setting)
{
    // The cast only reuses the switch above; the value is copied out and nothing is written
    // through it.
    return FieldOf(const_cast<FZvkPreferences&>(Preferences), Setting);
}

// Halves round up.
int32_t Rounded(float Value)
{
    return int32_t(std::floor(Value + 0.5f));
}

// Exact float comparison is enough, since the pending values start as a copy of the stored ones
// and an untouched field stays identical.
bool SameSliders(const FZvkPreferences& A, const FZvkPreferences& B)
{
    return A.sensitivity == B.sensitivity && A.fov == B.fov && A.thirdPersonFov == B.thirdPersonFov && A.volume == B.volume &&
           A.musicVolume == B.musicVolume;
}
}

std::string ZvkFormatQuickSliderValue(EZvkQuickSetting Setting, float Value)
{
    char Text[32];
    switch (Setting)
    {
    case EZvkQuickSetting::Sensitivity: std::snprintf(Text, sizeof Text, "%.2f", double(Value)); break;
    case EZvkQuickSetting::Fov:
    case EZvkQuickSetting::Fov3: std::snprintf(Text, sizeof Text, "%d", Rounded(Value)); break;
    default: std::snprintf(Text, sizeof Text, "%d%%", Rounded(Value * 100.0f)); break;
    }
    return Text;
}

// No shared owner is left by now, so the commit must not call shared_from_this(); it needs only
// the pending copy and the weak host.
SZvkQuickMenu::~SZvkQuickMenu()
{
    // Closing the menu is a commit point for a slider still held.
    CommitPendingSliders();
}

// True when the button has focus that did not come from the mouse, which decides whether closing
// the card should pass focus on. A null button, or one outside an app, gives false.
bool ZvkHoldsKeyboardFocus(const hv::Widget* Button)
{
    const hv::UiApp* App = Button ? Button->GetApp() : nullptr;
    return App && Button->HasKeyboardFocus() && App->GetFocusCause() != hv::FocusCause::Mouse;
}

// Finds the curve parameter whose x equals T by bisection, then returns y at that parameter. X1
// and X2 must lie in 0 to 1, so that x never falls as the parameter grows. If X1 equals Y1 and X2
// equals Y2, both curves coincide and the result is about T.
float ZvkCubicBezierEase(float X1, float Y1, float X2, float Y2, float T)
{
    T = std::clamp(T, 0.0f, 1.0f);
    // One coordinate of a cubic whose end points are fixed at 0 and 1; A and B are the two inner
    // control values.
    const auto Curve = [](float A, float B, float S) { return 3.0f * (1.0f - S) * (1.0f - S) * S * A + 3.0f * (1.0f - S) * S * S * B + S * S * S; };
    float Low = 0.0f;
    float High = 1.0f;
    float Mid = 0.5f;
    for (int32_t Halving = 0; Halving < 24; ++Halving)
    {
        Mid = 0.5f * (Low + High);
        if (T <= Curve(X1, X2, Mid))
            High = Mid;
        else
            Low = Mid;
    }
    return Curve(Y1, Y2, Mid);
}

void SZvkQuickMenu::SetQuickCardShown(bool bShow, bool bAnimate, bool bFocus)
{
    // Only the race page and the quit question over it show the slide.
    const bool bSlide = bAnimate && (Page == EZvkQuickPage::Race || Page == EZvkQuickPage::Quit);
    // Must be read before the fields below change, because the offset is computed from them. A
    // card reversed at offset 0.4 then carries on from 0.4 instead of jumping to an end.
    const float From = GetQuickCardOffset();
    if (!bShow)
        CommitPendingSliders();
    const hv::UiApp* App = GetApp();
    QuickCardAnimFrom = From;
    bQuickCardShown = bShow;
    // A negative start time means no slide: the offset is at its target immediately.
    QuickCardAnimStart = bSlide && App ? App->GetTime() : -1.0;
    FocusAttempts = 0;
    // 1 asks Tick to focus the card's first control, 2 the control that opened the card, and 0
    // means nothing is waiting.
    if (bFocus)
        PendingFocus = bShow ? 1 : 2;
    else
    {
        PendingFocus = 0;
        // Without a handover the menu itself takes the focus, so it does not stay on a control
        // inside a card that is about to collapse.
        if (hv::UiApp* Focusing = GetApp())
            Focusing->SetKeyboardFocus(shared_from_this(), hv::FocusCause::SetDirectly);
    }
}

// 0 is fully in place, 1 is moved away by a whole card height.
float SZvkQuickMenu::GetQuickCardOffset() const
{
    const float Target = bQuickCardShown ? 0.0f : 1.0f;
    const hv::UiApp* App = GetApp();
    if (QuickCardAnimStart < 0.0 || !App)
        return Target;
    // Seconds turned into progress: 0.18 to come in, 0.15 to go out. 0.09 seconds into showing, T
    // is 0.5.
    const float Rate = bQuickCardShown ? 1.0f / 0.18f : 1.0f / 0.15f;
    const float T = float((App->GetTime() - QuickCardAnimStart) * Rate);
    // Returns the exact target, not the eased approximation. The card's visibility tests for an
    // offset below 1, so an end value a hair short of 1 would leave a hidden card visible.
    if (T >= 1.0f)
        return Target;
    // Comes in decelerating, goes out accelerating.
    const float E = bQuickCardShown ? ZvkCubicBezierEase(0.0f, 0.0f, 0.2f, 1.0f, T) : ZvkCubicBezierEase(0.4f, 0.0f, 1.0f, 1.0f, T);
    // From 1 towards 0 with E at 0.75 this gives 1 + 0.75 * (0 - 1) = 0.25.
    return QuickCardAnimFrom + E * (Target - QuickCardAnimFrom);
}

// Retries a requested focus change every tick, since a card that was just shown has no painted
// size yet.
void SZvkQuickMenu::Tick(const hv::UiGeometry&, double, float)
{
    if (PendingFocus == 0)
        return;
    hv::UiApp* App = GetApp();
    const std::shared_ptr<hv::Widget> Target = (PendingFocus == 1 ? QuickCardFirstControl : QuickCardOpener).lock();
    // The target takes the focus once it is painted; a frame or two after the slide begins.
    if (App && Target && Target->GetVisibility() == hv::Visibility::Visible && Target->GetLastGeometry().Size.X > 0.0f)
    {
        App->SetKeyboardFocus(Target, hv::FocusCause::Navigation);
        // The request may not be honoured, so it counts as done only when the app reports the
        // target as focused.
        if (App->GetFocusedWidget() == Target)
        {
            PendingFocus = 0;
            return;
        }
    }
    // Gives up on the 31st unsuccessful tick and focuses the menu, so a target that is gone or
    // never painted cannot keep the request alive.
    if (++FocusAttempts > 30)
    {
        PendingFocus = 0;
        if (App)
            App->SetKeyboardFocus(shared_from_this(), hv::FocusCause::SetDirectly);
    }
}

// While anything is pending, all sliders read from the pending copy, so a control follows the drag
// and not the older stored value. With no host the default preferences are shown.
float SZvkQuickMenu::GetQuickSliderValue(EZvkQuickSetting Setting) const
{
    if (PendingPreferences)
        return FieldOf(*PendingPreferences, Setting);
    const auto Live = Host.lock();
    // The preferences here are a temporary, so this relies on the FieldOf overload that returns by
    // value; a reference into them would dangle after the return.
    return FieldOf(Live ? Live->GetStoredPreferences() : FZvkPreferences(), Setting);
}

void SZvkQuickMenu::OnQuickSliderChanged(EZvkQuickSetting Setting, float Value)
{
    const auto Live = Host.lock();
    // Clamping would let NaN through, so values that are not finite are dropped before they can
    // reach the preferences.
    if (!Live || !std::isfinite(Value))
        return;
    // The copy is taken only on the first change. Moving a second slider before a commit adds to
    // the same copy and keeps the first one's value.
    if (!PendingPreferences)
        PendingPreferences = Live->GetStoredPreferences();
    const FSliderRange Range = RangeOf(Setting);
    Value = std::clamp(Value, Range.Min, Range.Max);
    // Field of view is kept as a whole number, so 95.5 is previewed and stored as 96, matching the
    // text beside the slider. The bounds are whole too, so rounding cannot leave the range.
    if (Setting == EZvkQuickSetting::Fov || Setting == EZvkQuickSetting::Fov3)
        Value = float(Rounded(Value));
    FieldOf(*PendingPreferences, Setting) = Value;
    // Heard and seen at once; stored at the next commit point.
    Live->ApplyPreferences(*PendingPreferences, false);
}

// Saves the pending sliders, if they differ from what is stored. Calling it with nothing pending
// does nothing, so every commit point can call it freely.
void SZvkQuickMenu::CommitPendingSliders()
{
    if (!PendingPreferences)
        return;
    const FZvkPreferences Pending = *PendingPreferences;
    // Cleared before the host is called, so a commit triggered from inside that call finds nothing
    // pending. If the host is gone, the change is dropped here.
    PendingPreferences.reset();
    const auto Live = Host.lock();
    if (!Live)
        return;
    FZvkPreferences Fresh = Live->GetStoredPreferences();
    // A slider dragged away and back to its stored value costs no save.
    if (SameSliders(Fresh, Pending))
        return;
    // Only the slider fields travel, so a choice made meanwhile survives.
    for (const EZvkQuickSetting Setting :
         {EZvkQuickSetting::Sensitivity, EZvkQuickSetting::Fov, EZvkQuickSetting::Fov3, EZvkQuickSetting::Sound, EZvkQuickSetting::Music})
        FieldOf(Fresh, Setting) = FieldOf(Pending, Setting);
    Live->ApplyPreferences(Fresh, true);
}

// Applies one edit and saves it immediately. Edit runs before this returns, so callers may capture
// their locals by reference.
void SZvkQuickMenu::ApplyQuickSetting(const std::function<void(FZvkPreferences&)>& Edit)
{
    const auto Live = Host.lock();
    if (!Live)
        return;
    // Has to come before the read below: a copy taken earlier would lack the held slider's value,
    // and saving it would put the old one back.
    CommitPendingSliders();
    FZvkPreferences Copy = Live->GetStoredPreferences();
    Edit(Copy);
    Live->ApplyPreferences(Copy, true);
}

std::shared_ptr<hv::Widget> SZvkQuickMenu::BuildQuickAccessCard()
{
    // The callbacks hold the menu weakly. A strong pointer would let the card keep its menu alive,
    // and the destructor's commit would be delayed with it.
    const std::weak_ptr<SZvkQuickMenu> Self = std::static_pointer_cast<SZvkQuickMenu>(shared_from_this());
    // Reads the host again at each call, so choices and toggles reflect changes made elsewhere;
    // defaults stand in when the menu or host is gone.
    const auto Stored = [Self] {
        const auto Menu = Self.lock();
        const auto Live = Menu ? Menu->Host.lock() : nullptr;
        return Live ? Live->GetStoredPreferences() : FZvkPreferences();
    };
    // Cleared so that the first slider built below claims it. On a rebuild, an old control that is
    // still alive would otherwise keep the place.
    QuickCardFirstControl.reset();
    auto Rows = hv::MakeWidget<hv::VerticalBox>();
    auto Head = hv::MakeWidget<hv::HorizontalBox>();
    Head->AddSlot(ZvkMakeText(std::string("Quick access"), 13.0f, true, "Muted")).Fill(1.0f).Align(hv::HAlign::Left, hv::VAlign::Center);
    // Created without a handler because the handler needs a pointer to the button itself, held
    // weakly so the button does not own itself.
    auto Hide = ZvkMakeTextButton("QuickHideAccess", std::string("\xE2\x88\x92 Hide"), FZvkClick());
    const std::weak_ptr<hv::Widget> WeakHide = Hide;
    Hide->OnClicked.Bind([Self, WeakHide] {
        const auto Button = WeakHide.lock();
        // Focus returns to the opener only if the button was used from the keyboard; after a mouse
        // click it goes to the menu.
        if (const auto Menu = Self.lock())
            Menu->SetQuickCardShown(false, true, ZvkHoldsKeyboardFocus(Button.get()));
    });
    Head->AddSlot(Hide).Align(hv::HAlign::Right, hv::VAlign::Center);
    auto HeadBox = hv::MakeWidget<hv::SizeBox>(Head);
    HeadBox->Tag = "QuickCardHead";
    HeadBox->HeightOverride = 24.0f;
    Rows->AddSlot(HeadBox);

    const auto Section = [&](const char* Title) {
        Rows->AddSlot(ZvkMakeText(std::string(Title), 12.0f, true, "Muted")).Pad({0.0f, Rows->GetSlotCount() == 1 ? 2.0f : 0.0f, 0.0f, 0.0f});
    };
    // A null Hint leaves the row without a tooltip. The fixed label width lines up the controls of
    // all rows, and longer labels end in an ellipsis.
    const auto Row = [&](const std::string& Tag, const std::string& Label, std::shared_ptr<hv::Widget> Control, const char* Hint) {
        auto Line = hv::MakeWidget<hv::HorizontalBox>();
        auto LabelText = ZvkMakeText(Label, 14.0f, false, "Ink");
        LabelText->ColorAndOpacity = ZvkUiDisplayColor(ZvkCachedCssColor("#d6dce5"));
        LabelText->bEllipsisOnOverflow = true;
        auto LabelBox = hv::MakeWidget<hv::SizeBox>(LabelText);
        LabelBox->WidthOverride = 200.0f;
        Line->AddSlot(LabelBox).Align(hv::HAlign::Left, hv::VAlign::Center);
        Line->AddSlot(Control).Fill(1.0f).Align(hv::HAlign::Fill, hv::VAlign::Center).Pad({14.0f, 0.0f, 0.0f, 0.0f});
        auto Box = hv::MakeWidget<hv::SizeBox>(Line);
        Box->Tag = Tag;
        Box->HeightOverride = 26.0f;
        if (Hint)
            Box->ToolTipText = std::string(Hint);
        Rows->AddSlot(Box);
    };
    // Ties a control to one setting: it reads the value through a binding, previews on change and
    // commits through the last callback.
    const auto Slider = [&](const std::string& Tag, EZvkQuickSetting Setting) {
        const FSliderRange Range = RangeOf(Setting);
        auto Line = hv::MakeWidget<hv::HorizontalBox>();
        auto Control = ZvkMakeSlider(
                          Tag,
                          hv::Attribute<float>::Bind([Self, Setting] {
                              const auto Menu = Self.lock();
                              return Menu ? Menu->GetQuickSliderValue(Setting) : 0.0f;
                          }),
                          [Self, Setting](float Value) {
                              if (const auto Menu = Self.lock())
                                  Menu->OnQuickSliderChanged(Setting, Value);
                          },
                          Range.Min, Range.Max, Range.Step,
                          [Self] {
                              if (const auto Menu = Self.lock())
                                  Menu->CommitPendingSliders();
                          });
        // The first slider is where the keyboard lands when the card comes in.
        if (QuickCardFirstControl.expired())
            QuickCardFirstControl = Control;
        Line->AddSlot(Control)
            .Fill(1.0f)
            .Align(hv::HAlign::Fill, hv::VAlign::Center)
            .Pad({0.0f, 0.0f, 14.0f, 0.0f});
        auto Value = ZvkMakeText(hv::Attribute<std::string>::Bind([Self, Setting] {
                                     const auto Menu = Self.lock();
                                     return Menu ? ZvkFormatQuickSliderValue(Setting, Menu->GetQuickSliderValue(Setting)) : std::string();
                                 }),
                                 14.0f, false, "Ink");
        // Gives the text a tag derived from the slider's, such as "QuickAdjustFovValue", by which
        // it can be looked up.
        Value->Tag = Tag + "Value";
        auto ValueBox = hv::MakeWidget<hv::SizeBox>(Value);
        // A fixed width keeps the slider from changing length when the text grows, for instance
        // from "95" to "100".
        ValueBox->WidthOverride = 44.0f;
        ValueBox->HorizontalAlignment = hv::HAlign::Right;
        Line->AddSlot(ValueBox).Align(hv::HAlign::Right, hv::VAlign::Center);
        return Line;
    };
    // Read turns preferences into the index of the selected segment, and Write turns a clicked
    // index back into preferences. The two must agree for each option, or a click would highlight
    // a different segment.
    const auto Choice = [&](const std::string& Tag, std::vector<std::string> Options, std::function<int32_t(const FZvkPreferences&)> Read,
                            std::function<void(FZvkPreferences&, int32_t)> Write) {
        return ZvkMakeSegmentedButtons(Tag, Options, hv::Attribute<int32_t>::Bind([Stored, Read] { return Read(Stored()); }),
                                       [Self, Write](int32_t Index) {
                                           if (const auto Menu = Self.lock())
                                               Menu->ApplyQuickSetting([&](FZvkPreferences& Edited) { Write(Edited, Index); });
                                       });
    };
    // Flips the flag in a fresh copy of the stored preferences at click time, not the state last
    // drawn on the button.
    const auto Toggle = [&](const std::string& Tag, const char* Label, bool FZvkPreferences::*Field) {
        return ZvkMakeTextButton(
            Tag, std::string(Label),
            [Self, Field] {
                if (const auto Menu = Self.lock())
                    Menu->ApplyQuickSetting([Field](FZvkPreferences& Edited) { Edited.*Field = !(Edited.*Field); });
            },
            0, hv::Attribute<bool>::Bind([Stored, Field] { return Stored().*Field; }));
    };
    const auto Pair = [](std::shared_ptr<hv::Widget> First, std::shared_ptr<hv::Widget> Second) {
        auto Both = hv::MakeWidget<hv::HorizontalBox>();
        Both->AddSlot(First).Fill(1.0f);
        Both->AddSlot(Second).Fill(1.0f).Pad({2.0f, 0.0f, 0.0f, 0.0f});
        return Both;
    };

    // Row order matters beyond looks: sensitivity is the first slider built, so it receives the
    // keyboard focus when the card opens.
    Section("View");
    Row("QuickAdjustRowSensitivity", "Mouse sensitivity", Slider("QuickAdjustSensitivity", EZvkQuickSetting::Sensitivity), nullptr);
    Row("QuickAdjustRowFov", "First-person field of view", Slider("QuickAdjustFov", EZvkQuickSetting::Fov), nullptr);
    Row("QuickAdjustRowFov3", "Third-person field of view", Slider("QuickAdjustFov3", EZvkQuickSetting::Fov3), nullptr);
    // Any camera value other than 0 reads as third person, but a click writes only 0 or 1.
    Row("QuickAdjustRowCamera", "Camera view",
        Choice(
            "QuickAdjustCamera", {"First person", "Third person"}, [](const FZvkPreferences& P) { return P.camera != 0 ? 1 : 0; },
            [](FZvkPreferences& P, int32_t I) { P.camera = I; }),
        nullptr);
    // Hidden wins over translucent when read, so a stored translucent flag has no effect on the
    // selection while the gun is off.
    Row("QuickAdjustRowWeapon", "Weapon display",
        Choice(
            "QuickAdjustWeapon", {"Solid", "Translucent", "Hidden"},
            [](const FZvkPreferences& P) { return !P.showGun ? 2 : P.translucentGun ? 1 : 0; },
            [](FZvkPreferences& P, int32_t I) {
                // Both flags are written each time: index 1 gives shown and translucent, index 2
                // clears both.
                P.showGun = I != 2;
                P.translucentGun = I == 1;
            }),
        "Translucent fades the first-person model. Hidden also hides your third-person weapon.");
    // Segments sit one above the style numbers because "Off" takes index 0, so style 2 reads as
    // segment 3. The clamp keeps an out of range style on a real segment.
    Row("QuickAdjustRowCrosshair", "Crosshair",
        Choice(
            "QuickAdjustCrosshair", {"Off", "Default", "Dot", "Line"},
            [](const FZvkPreferences& P) { return P.showCrosshair ? std::clamp(P.crosshairStyle, 0, 2) + 1 : 0; },
            [](FZvkPreferences& P, int32_t I) {
                P.showCrosshair = I != 0;
                // "Off" keeps the style for the next time it is shown.
                if (I != 0)
                    P.crosshairStyle = I - 1;
            }),
        nullptr);
    Section("HUD");
    // The clamp maps a stored layout outside 0 to 2 to the nearest option; the stored number
    // itself changes only on a click.
    Row("QuickAdjustRowSpeedometer", "Speedometer",
        Choice(
            "QuickAdjustSpeedometer", {"Signal", "Focus", "Corner"}, [](const FZvkPreferences& P) { return std::clamp(P.speedometerLayout, 0, 2); },
            [](FZvkPreferences& P, int32_t I) { P.speedometerLayout = I; }),
        nullptr);
    Row("QuickAdjustRowSpeeds", "Speed readouts",
        Pair(Toggle("QuickAdjustStartSpeed", "Start speed", &FZvkPreferences::startSpeed),
             Toggle("QuickAdjustJumpSpeeds", "Jump speeds", &FZvkPreferences::jumpSpeeds)),
        "Start speed: your speed as the run's timer started. Jump speeds: your speed at each jump.");
    // The third option is stored as 6, not 2. Other designs read as -1, which matches no segment,
    // and are kept until the player picks one.
    Row("QuickAdjustRowHelper", "Strafehelper",
        Choice(
            "QuickAdjustHelper", {"Off", "Classic lines", "CGaz"},
            [](const FZvkPreferences& P) { return P.strafeHelperDesign == 0 ? 0 : P.strafeHelperDesign == 1 ? 1 : P.strafeHelperDesign == 6 ? 2 : -1; },
            [](FZvkPreferences& P, int32_t I) { P.strafeHelperDesign = I == 2 ? 6 : I; }),
        nullptr);
    Row("QuickAdjustRowLagometer", "Lagometer",
        Choice(
            "QuickAdjustLagometer", {"Off", "On"}, [](const FZvkPreferences& P) { return P.lagometer ? 1 : 0; },
            [](FZvkPreferences& P, int32_t I) { P.lagometer = I == 1; }),
        "Online: ping, jitter and a net graph, top right");
    Section("Audio");
    Row("QuickAdjustRowSound", "Sound volume", Slider("QuickAdjustSound", EZvkQuickSetting::Sound), nullptr);
    Row("QuickAdjustRowMusic", "Music volume", Slider("QuickAdjustMusic", EZvkQuickSetting::Music), nullptr);
    Section("Ghosts & markers");
    Row("QuickAdjustRowGhosts", "Ghosts",
        Pair(Toggle("QuickAdjustGhost", "Your ghost", &FZvkPreferences::showGhost),
             Toggle("QuickAdjustRecordGhost", "Record ghost", &FZvkPreferences::showRecordGhost)),
        nullptr);
    // The flag for others counts only with the circle on. "Everyone" sets both flags, "Yours" sets
    // the circle alone, and "Off" clears both.
    Row("QuickAdjustRowLanding", "Landing markers",
        Choice(
            "QuickAdjustLanding", {"Off", "Yours", "Everyone"},
            [](const FZvkPreferences& P) { return !P.landingCircle ? 0 : P.landingOthers ? 2 : 1; },
            [](FZvkPreferences& P, int32_t I) {
                P.landingCircle = I != 0;
                P.landingOthers = I == 2;
            }),
        "A ground marker where you will land: none, yours, or every racer's");

    auto Padded = hv::MakeWidget<hv::SizeBox>(Rows);
    Padded->Tag = "QuickAccessRows";
    Padded->Padding = hv::UiMargin{14.0f, 6.0f, 14.0f, 6.0f};
    auto Card = hv::MakeWidget<hv::SizeBox>(Padded);
    Card->Tag = "QuickAdjustGroup";
    // Shown, or still sliding away.
    Card->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Self] {
        const auto Menu = Self.lock();
        // A hidden card stays visible while its offset is below 1, so the slide out can be seen;
        // hidden without a slide, it collapses at once.
        return Menu && (Menu->bQuickCardShown || Menu->GetQuickCardOffset() < 1.0f) ? hv::Visibility::Visible : hv::Visibility::Collapsed;
    });
    // The transform is stored on the card, so capturing the card strongly would make it own itself
    // and never be freed.
    const std::weak_ptr<hv::Widget> WeakCard = Card;
    Card->Transform = hv::Attribute<hv::RenderTransform>::Bind([Self, WeakCard] {
        hv::RenderTransform Slide;
        const auto Menu = Self.lock();
        const auto Box = WeakCard.lock();
        if (!Menu)
            return Slide;
        // Before its first layout the card has no height, and multiplying by zero would show it in
        // place at once; 472 stands in until a real height is known.
        const float Height = Box && Box->GetLastGeometry().Size.Y > 0.0f ? Box->GetLastGeometry().Size.Y : 472.0f;
        // Whole pixels keep the text crisp while moving: 0.3 * 472 = 141.6 becomes 142.
        Slide.Translation.Y = std::round(Menu->GetQuickCardOffset() * Height);
        return Slide;
    });
    QuickCard = Card;
    return Card;
}
