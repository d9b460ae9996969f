/*
 * Builds the colour picker's widgets and carries input between them and the colour model. The
 * wheel, the slider and the arrow keys change the model and then rewrite the hex field from it,
 * while typing changes the model and leaves the field alone. The wheel, slider, preview and error
 * text read the model back through bound callbacks, so nothing has to push new values to them.
 * Colours leave through a single helper that calls the owner only when the model returned one.
 */
#include "Game/Chat/ColourPicker/ZvkNameColorPicker.h"

#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiFormControls.h"
#include "Game/Kit/Public/ZvkUiSlider.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Platform/Ui/Controls/ZvkCustomPaintLeaf.h"
#include "Platform/Ui/Draw/ZvkDrawList.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

SZvkNameColorPicker::SZvkNameColorPicker(FArguments InArguments)
    : State(InArguments.Color, InArguments.bMaterialMode), OnColorChosen(std::move(InArguments.OnColorChosen)),
      OnCancel(std::move(InArguments.OnCancel))
{
}

std::shared_ptr<SZvkNameColorPicker> SZvkNameColorPicker::Make(FArguments Arguments)
{
    // Build calls shared_from_this, which works only once a shared_ptr owns the widget, so it
    // cannot run from the constructor. Create pickers through Make, or they stay without content.
    auto Made = hv::MakeWidget<SZvkNameColorPicker>(std::move(Arguments));
    Made->Build();
    return Made;
}

void SZvkNameColorPicker::Build()
{
    // The child widgets keep the callbacks below and the picker keeps the children, so capturing a
    // shared_ptr would form a cycle and the picker would never be freed. Each callback locks the
    // weak pointer and does nothing, or returns a fallback, once the picker is gone.
    const std::weak_ptr<SZvkNameColorPicker> Weak = std::static_pointer_cast<SZvkNameColorPicker>(shared_from_this());
    auto Live = [Weak] { return Weak.lock(); };
    const bool bMaterial = State.IsMaterialMode();

    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->AddSlot(ZvkMakeText(std::string(bMaterial ? "Material colour" : "Name colour"), 16.0f, true, "Ink"))
        .AutoSize()
        .Pad({0.0f, 0.0f, 0.0f, 9.0f});

    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    Wheel = hv::MakeWidget<hv::ColorWheel>();
    Wheel->Tag = "NameColorWheel";
    Wheel->ToolTipText = std::string("Choose a hue around the wheel. Move toward the centre for softer colours. Arrow keys adjust "
                                     "hue and saturation.");
    // These bindings show the exact HSV of the model, not the snapped shade, so the marker stays
    // where the player put it.
    Wheel->Hue = hv::Attribute<float>::Bind([Live] { const auto Self = Live(); return Self ? Self->State.Hsv().H : 0.0f; });
    Wheel->Saturation = hv::Attribute<float>::Bind([Live] { const auto Self = Live(); return Self ? Self->State.Hsv().S : 0.0f; });
    Wheel->Value = hv::Attribute<float>::Bind([Live] { const auto Self = Live(); return Self ? Self->State.Hsv().V : 1.0f; });
    // The wheel supplies hue and saturation only; brightness and alpha are carried over from the
    // model.
    Wheel->OnPicked = [Live](float Hue, float Saturation) {
        if (const auto Self = Live())
            Self->SetColor({Hue, Saturation, Self->State.Hsv().V, Self->State.Hsv().A});
    };
    Row->AddSlot(Wheel).AutoSize().Align(hv::HAlign::Left, hv::VAlign::Center);

    auto Side = hv::MakeWidget<hv::VerticalBox>();
    auto Preview = hv::MakeWidget<hv::CustomPaintLeaf>();
    Preview->Tag = "NameColorPreview";
    Preview->DesiredSize = hv::UiVec{100.0f, 25.0f};
    Preview->OnPaintElements = [Live](const hv::CustomPaintArgs& Args) {
        const auto Self = Live();
        // Widgets draw display values: the 8-bit colour itself.
        const FZvkColor8 Shown = Self ? Self->State.Color() : FZvkColor8{};
        // The preview is drawn opaque whatever the colour's alpha.
        const hv::LinearColor Color{Shown.R / 255.0f, Shown.G / 255.0f, Shown.B / 255.0f, 1.0f};
        Args.Out.AddBox(Args.Layer, Args.Geometry, Args.Clip, hv::UiBrush::Color(Color), Args.Tinted({1.0f, 1.0f, 1.0f, 1.0f}));
        return Args.Layer;
    };
    SZvkBevelBox::FArguments Sunken;
    Sunken.Bevel = uint8_t{6};
    Sunken.Padding = hv::UiMargin(2.0f, 2.0f, 2.0f, 2.0f);
    Sunken.Content = Preview;
    Side->AddSlot(SZvkBevelBox::Make(std::move(Sunken))).AutoSize().Align(hv::HAlign::Left, hv::VAlign::Top);
    Side->AddSlot(ZvkMakeText(std::string("Hex colour"), 13.0f, false, "Muted")).AutoSize().Pad({0.0f, 7.0f, 0.0f, 3.0f});

    FZvkTextFieldArguments Hex;
    Hex.Tag = "NameColorHex";
    Hex.Text = State.HexText();
    Hex.HintText = std::string("#RRGGBB");
    // HexBox is what SetColor and OnKeyDown later write to, and both check it for null first.
    Hex.OutTextBox = &HexBox;
    Hex.OnTextChanged = [Live](const std::string& Text) {
        if (const auto Self = Live())
            Self->OnHexChanged(Text);
    };
    Hex.OnTextCommitted = [Live](const std::string&, hv::TextCommit Commit) {
        // A commit for any other reason than Enter, such as leaving the field, must not choose a
        // colour.
        if (const auto Self = Live(); Self && Commit == hv::TextCommit::OnEnter)
            Self->Accept();
    };
    auto HexField = ZvkMakeTextField(std::move(Hex));
    HexField->ToolTipText = std::string("Enter a 3- or 6-digit hex colour. The preview shows the shade used in game.");
    Side->AddSlot(HexField).AutoSize();
    Side->AddSlot(ZvkMakeText(std::string("Brightness"), 13.0f, false, "Muted")).AutoSize().Pad({0.0f, 9.0f, 0.0f, 4.0f});
    Side->AddSlot(ZvkMakeSlider(
                      "NameColorBrightness",
                      hv::Attribute<float>::Bind([Live] { const auto Self = Live(); return Self ? Self->State.Hsv().V : 1.0f; }),
                      [Live](float Value) {
                          // Hue and saturation come from the model, so dragging to black and back
                          // keeps both, which the bytes of black could not restore.
                          if (const auto Self = Live())
                              Self->SetColor({Self->State.Hsv().H, Self->State.Hsv().S, Value, 1.0f});
                      },
                      0.0f, 1.0f, 0.01f))
        .AutoSize();
    Row->AddSlot(Side).Fill(1.0f).Align(hv::HAlign::Fill, hv::VAlign::Center).Pad({16.0f, 0.0f, 0.0f, 0.0f});
    Column->AddSlot(Row).AutoSize();

    auto Buttons = hv::MakeWidget<hv::HorizontalBox>();
    // The error text sits in the same row, so material mode shows neither it nor the buttons.
    Buttons->VisibilityAttr = bMaterial ? hv::Visibility::Collapsed : hv::Visibility::Visible;
    auto Error = ZvkMakeText(std::string("Use 3 or 6 hex digits."), 12.0f, false, "Ink");
    Error->Tag = "NameColorHexError";
    Error->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Live] {
        const auto Self = Live();
        return Self && !Self->State.IsHexValid() ? hv::Visibility::HitTestInvisible : hv::Visibility::Hidden;
    });
    Buttons->AddSlot(Error).Fill(1.0f).Align(hv::HAlign::Left, hv::VAlign::Center);
    Buttons->AddSlot(ZvkMakeTextButton("NameColorCancel", std::string("Cancel"),
                                       [Live] {
                                           if (const auto Self = Live())
                                               Self->OnCancel.Execute();
                                       },
                                       2))
        .AutoSize();
    Buttons->AddSlot(ZvkMakeTextButton("NameColorAccept", std::string("Use colour"),
                                       [Live] {
                                           if (const auto Self = Live())
                                               Self->Accept();
                                       },
                                       1, false,
                                       hv::Attribute<bool>::Bind([Live] {
                                           // The button follows the same flag that the model's
                                           // Accept checks, so it is enabled just when a click
                                           // would yield a colour.
                                           const auto Self = Live();
                                           return Self && Self->State.IsHexValid();
                                       })))
        .AutoSize()
        .Pad({5.0f, 0.0f, 0.0f, 0.0f});
    Column->AddSlot(Buttons).AutoSize().Pad({0.0f, 10.0f, 0.0f, 0.0f});

    SZvkBevelBox::FArguments Menu;
    Menu.Bevel = uint8_t{10};
    Menu.Fill = FZvkFill::Palette("Pane");
    Menu.Padding = hv::UiMargin(14.0f, 11.0f, 14.0f, 11.0f);
    Menu.Content = Column;
    auto Width = hv::MakeWidget<hv::SizeBox>(SZvkBevelBox::Make(std::move(Menu)));
    Width->WidthOverride = 330.0f;
    SetContent(Width);
}

void SZvkNameColorPicker::Hand(const std::optional<FZvkColor8>& Chosen)
{
    // An empty value is the normal result of an edit in name mode, and of unusable hex text in
    // either mode.
    if (Chosen)
        OnColorChosen.Execute(*Chosen);
}

void SZvkNameColorPicker::SetColor(const FZvkHsv& Hsv)
{
    // The model must change first, because the text written below is the one it has just made.
    const std::optional<FZvkColor8> Chosen = State.SetColor(Hsv);
    if (HexBox)
    {
        // Should SetText raise the field's change callback, this flag makes OnHexChanged ignore
        // it. Otherwise the snapped text would be parsed back over the exact wheel position: in
        // name mode a channel of 128 is written as 88, which reads as 136, and the marker would
        // jump.
        bWritingHex = true;
        HexBox->SetText(State.HexText());
        bWritingHex = false;
    }
    // The owner is told last, when the model and the hex field already agree.
    Hand(Chosen);
}

void SZvkNameColorPicker::OnHexChanged(const std::string& Text)
{
    if (bWritingHex)
        return;
    // The field is not rewritten here, so the player can go through unfinished text such as "#F8"
    // without it changing under the cursor.
    Hand(State.HexChanged(Text));
}

void SZvkNameColorPicker::Accept()
{
    Hand(State.Accept());
}

hv::Reply SZvkNameColorPicker::OnPreviewKeyDown(const hv::UiGeometry&, const hv::KeyEvent& Event)
{
    // Material mode has no Cancel, so there Escape is left unhandled.
    if (Event.Key == "Escape" && !State.IsMaterialMode())
    {
        OnCancel.Execute();
        return hv::Reply::Handled();
    }
    return hv::Reply::Unhandled();
}

hv::Reply SZvkNameColorPicker::OnKeyDown(const hv::UiGeometry&, const hv::KeyEvent& Event)
{
    // Arrow keys and Enter act on the colour only while the wheel has focus; elsewhere, as in the
    // hex field, they are left to other handlers.
    if (!Wheel || !Wheel->HasKeyboardFocus())
        return hv::Reply::Unhandled();
    // Key has no initial value: each branch that goes on sets it, and an unknown key returns
    // before it is read.
    EZvkWheelKey Key;
    if (Event.Key == "Left")
        Key = EZvkWheelKey::Left;
    else if (Event.Key == "Right")
        Key = EZvkWheelKey::Right;
    else if (Event.Key == "Up")
        Key = EZvkWheelKey::Up;
    else if (Event.Key == "Down")
        Key = EZvkWheelKey::Down;
    else if (Event.Key == "Enter")
        Key = EZvkWheelKey::Enter;
    else
        return hv::Reply::Unhandled();
    std::optional<FZvkColor8> Chosen;
    State.WheelKey(Key, Event.Modifiers.bShift, Chosen);
    // Enter changes no colour, so the text stays as typed: "f80" is accepted without turning into
    // "#FF8800".
    if (Key != EZvkWheelKey::Enter && HexBox)
    {
        bWritingHex = true;
        HexBox->SetText(State.HexText());
        bWritingHex = false;
    }
    Hand(Chosen);
    // The key counts as handled even when no colour was handed back, as with an arrow key in name
    // mode.
    return hv::Reply::Handled();
}
