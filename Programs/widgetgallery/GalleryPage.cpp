/*
 * Builds a single page of sample widgets. Each helper makes one row or one framed list and returns
 * it as a plain widget; BuildGalleryPage stacks them in a column inside a padded border. There is
 * no state outside the widgets: whatever a callback needs later is captured in it through a shared
 * or weak pointer, because the helper's locals are gone by the time it runs.
 */
#include "GalleryPage.h"

#include "Platform/Ui/Controls/ZvkButton.h"
#include "Platform/Ui/Controls/ZvkCheckBox.h"
#include "Platform/Ui/Controls/ZvkComboBox.h"
#include "Platform/Ui/Controls/ZvkCustomPaintLeaf.h"
#include "Platform/Ui/Controls/ZvkEditableText.h"
#include "Platform/Ui/Controls/ZvkImageWidget.h"
#include "Platform/Ui/Controls/ZvkKeySelector.h"
#include "Platform/Ui/Controls/ZvkListView.h"
#include "Platform/Ui/Controls/ZvkRichTextBlock.h"
#include "Platform/Ui/Controls/ZvkSlider.h"
#include "Platform/Ui/Controls/ZvkSpinBox.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "Platform/Ui/Panels/ZvkScrollBox.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <string>

using namespace hv;

namespace
{
// The font is filled in first and assigned whole, so everything but its size keeps the UiFontSpec
// defaults.
std::shared_ptr<TextBlock> Text(const std::string& Shown, float Size = 16.0f)
{
    auto Made = MakeWidget<TextBlock>(Shown);
    UiFontSpec Font;
    Font.Size = Size;
    Made->Font = Font;
    return Made;
}

// Fixes both width and height, whatever size the content would ask for itself.
std::shared_ptr<SizeBox> Sized(std::shared_ptr<Widget> Content, float W, float H)
{
    auto Made = MakeWidget<SizeBox>(std::move(Content));
    Made->WidthOverride = W;
    Made->HeightOverride = H;
    return Made;
}

std::shared_ptr<Border> Field(std::shared_ptr<Widget> Content)
{
    auto Made = MakeWidget<Border>(std::move(Content));
    Made->Background = UiBrush::Color({0.06f, 0.06f, 0.07f, 1.0f});
    Made->Padding = UiMargin(4.0f, 3.0f);
    return Made;
}

// The third sample is a border holding text, not a button; it shows the rounded brush with an
// outline.
std::shared_ptr<Widget> Buttons()
{
    auto Row = MakeWidget<HorizontalBox>();
    auto Plain = MakeWidget<Button>(Text("Start race"));
    Plain->Tag = "gallery.start";
    Plain->ToolTipText = std::string("Starts the course from its first checkpoint");
    Row->AddSlot(Plain).Pad(UiMargin(0, 0, 8, 0));
    auto Disabled = MakeWidget<Button>(Text("Disabled"));
    Disabled->EnabledAttr = false;
    Row->AddSlot(Disabled).Pad(UiMargin(0, 0, 8, 0));
    auto Round = MakeWidget<Border>(Text("Rounded box"));
    Round->Background = UiBrush::Rounded({0.16f, 0.3f, 0.5f, 1.0f}, 8.0f, 2.0f, {0.8f, 0.85f, 0.9f, 1.0f});
    Round->Padding = UiMargin(10.0f, 4.0f);
    Row->AddSlot(Round);
    return Row;
}

// Shows three starting states: checked, the check box's own default, and undetermined.
std::shared_ptr<Widget> Checks()
{
    auto Row = MakeWidget<HorizontalBox>();
    auto Ghosts = MakeWidget<CheckBox>(Text("Show ghosts"));
    Ghosts->IsChecked = CheckState::Checked;
    Row->AddSlot(Ghosts).Pad(UiMargin(0, 0, 16, 0));
    Row->AddSlot(MakeWidget<CheckBox>(Text("Practice mode"))).Pad(UiMargin(0, 0, 16, 0));
    auto Mixed = MakeWidget<CheckBox>(Text("Some courses"));
    Mixed->IsChecked = CheckState::Undetermined;
    Row->AddSlot(Mixed);
    return Row;
}

std::shared_ptr<Widget> Fields()
{
    auto Row = MakeWidget<HorizontalBox>();
    auto Name = MakeWidget<EditableText>();
    Name->HintText = std::string("Player name");
    Row->AddSlot(Sized(Field(Name), 220, 28)).Pad(UiMargin(0, 0, 8, 0));
    auto Password = MakeWidget<EditableText>();
    Password->bIsPassword = true;
    Password->SetText("secret");
    Row->AddSlot(Sized(Field(Password), 160, 28)).Pad(UiMargin(0, 0, 8, 0));
    // The choices live on the heap, as the list made here has to last beyond this function.
    auto Options = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"Low", "Medium", "High", "Epic"});
    auto Quality = MakeWidget<ComboBox>(Options);
    Quality->Tag = "gallery.quality";
    // Counted from 0 this is "High"; an entry put in before it would change the choice shown.
    Quality->SelectedIndex = 2;
    Row->AddSlot(Sized(Quality, 160, 28));
    return Row;
}

// A slider and a spin box showing one value, and a key to bind.
std::shared_ptr<Widget> Values()
{
    // The one number behind both controls. Each lambda holds the shared pointer by value, so the
    // number lives as long as any of them does. When the slider writes 101, the spin box's binding
    // reads 101 too, and the other way round; neither has to know of the other.
    auto Shared = std::make_shared<double>(100.0);
    auto Row = MakeWidget<HorizontalBox>();
    Row->AddSlot(Text("Field of view")).Align(HAlign::Fill, VAlign::Center).Pad(UiMargin(0, 0, 8, 0));
    auto Fov = MakeWidget<Slider>();
    Fov->Tag = "gallery.fov";
    Fov->MinValue = 70.0f;
    Fov->MaxValue = 140.0f;
    Fov->StepSize = 1.0f;
    Fov->bMouseUsesStep = true;
    Fov->Value = Attribute<float>::Bind([Shared] { return static_cast<float>(*Shared); });
    Fov->OnValueChanged = [Shared](float Value) { *Shared = Value; };
    Row->AddSlot(Sized(Fov, 200, 24)).Align(HAlign::Fill, VAlign::Center).Pad(UiMargin(0, 0, 8, 0));
    auto Box = MakeWidget<SpinBox>();
    Box->Tag = "gallery.fovbox";
    // Keep these limits and the step equal to the slider's, or one control could set a value that
    // the other cannot reach.
    Box->MinValue = 70.0;
    Box->MaxValue = 140.0;
    Box->Delta = 1.0;
    Box->Value = Attribute<double>::Bind([Shared] { return *Shared; });
    Box->OnValueChanged = [Shared](double Value) { *Shared = Value; };
    Row->AddSlot(Sized(Box, 80, 26)).Pad(UiMargin(0, 0, 16, 0));
    Row->AddSlot(Text("Jump")).Align(HAlign::Fill, VAlign::Center).Pad(UiMargin(0, 0, 8, 0));
    auto Jump = MakeWidget<KeySelector>();
    Jump->Tag = "gallery.jump";
    InputChord Space;
    Space.Key = "SpaceBar";
    Jump->SelectedKey = Space;
    Row->AddSlot(Sized(Jump, 140, 26));
    return Row;
}

// Rich text with a picture, a nine-slice image and a leaf that paints itself.
std::shared_ptr<Widget> Pictures()
{
    auto Row = MakeWidget<HorizontalBox>();
    // The names in the markup must match what is set up below: "Bold" is a key in Styles and "dot"
    // is the id that the Images callback answers. The coloured span carries its colour in the text
    // and has no entry here.
    auto Note = MakeWidget<RichTextBlock>(std::string("Press <span color=\"#ffd24a\">Jump</> near a wall <img id=\"dot\"/> to <Bold>wall-jump</>."));
    RichTextStyle Base;
    Base.Font.Size = 16.0f;
    Note->DefaultStyle = Base;
    // Copied from Base, so the size must be set before this line for the bold words to share it.
    RichTextStyle Bold = Base;
    Bold.Font.Typeface = "Bold";
    Bold.Color = {0.6f, 0.85f, 1.0f, 1.0f};
    Note->Styles["Bold"] = Bold;
    Note->Images = [](const std::string& Id) -> std::optional<RichImage> {
        // Other ids get no picture.
        if (Id != "dot")
            return std::nullopt;
        RichImage Dot;
        // A corner radius of 6 is half the 12 by 12 size, which turns the square into a round dot.
        Dot.Brush = UiBrush::Rounded({0.3f, 0.9f, 0.4f, 1.0f}, 6.0f);
        Dot.Size = {12.0f, 12.0f};
        Dot.Baseline = 3.0f;
        return Dot;
    };
    Row->AddSlot(Note).Align(HAlign::Fill, VAlign::Center).Pad(UiMargin(0, 0, 16, 0));
    auto Swatch = MakeWidget<ImageWidget>(UiBrush::Color({0.8f, 0.3f, 0.3f, 1.0f}));
    Swatch->DesiredSizeOverride = UiVec{24.0f, 24.0f};
    Row->AddSlot(Swatch).Pad(UiMargin(0, 0, 16, 0));
    auto Graph = MakeWidget<CustomPaintLeaf>();
    // The points drawn below are constants that span 0 to 120 across and 2 to 20 down, so they fit
    // this size; change the two together.
    Graph->DesiredSize = UiVec{120.0f, 24.0f};
    Graph->OnPaintElements = [](const CustomPaintArgs& Args) {
        const LinearColor Ink = Args.Tinted({0.95f, 0.75f, 0.2f, 1.0f});
        Args.Out.AddLines(Args.Layer, Args.Geometry, Args.Clip, {{0, 20}, {30, 6}, {60, 16}, {90, 2}, {120, 12}}, Ink, 2.0f);
        // Everything was drawn on the layer passed in, so that same layer is returned.
        return Args.Layer;
    };
    Row->AddSlot(Graph);
    return Row;
}

std::shared_ptr<Widget> Records()
{
    auto Header = MakeWidget<HeaderRow>();
    // Rank and time have fixed widths, and the player column takes what is left. The row callback
    // repeats this layout by hand: a new width for the time column has to be changed there as
    // well.
    Header->Columns = {{"rank", "#", 60.0f}, {"name", "Player", 0.0f, 1.0f}, {"time", "Time", 120.0f}};
    auto List = MakeWidget<ListView>();
    List->Header = Header;
    // Only a count is given. The text of a row is worked out from its index when the callback
    // runs, so no table of 100000 records is stored.
    List->ItemCount = 100000;
    List->RowHeight = 22.0f;
    // Index 3 is the row that shows rank 4, as the rows print the index plus one.
    List->SetSelection(3);
    // The callback only watches the header and does not keep it alive. If it is gone, the rank
    // cell falls back to 60, the width the column starts with.
    std::weak_ptr<HeaderRow> Columns = Header;
    List->OnGenerateRow = [Columns](int32_t Index) -> std::shared_ptr<Widget> {
        auto Row = MakeWidget<HorizontalBox>();
        const std::shared_ptr<HeaderRow> Live = Columns.lock();
        const float RankWidth = Live ? Live->Columns[0].FixedWidth : 60.0f;
        Row->AddSlot(Sized(Text(std::to_string(Index + 1)), RankWidth, 22)).Pad(UiMargin(4, 2, 0, 0));
        // 7919 and 100000 share no factor, so all 100000 rows get different numbers in a scattered
        // order: index 1 gives 7919, index 13 gives 2947. The largest product, 99999 * 7919, is
        // about 792 million and fits an int32_t; with indices above 271181 it would overflow.
        Row->AddSlot(Text("Racer " + std::to_string(Index * 7919 % 100000))).Fill().Pad(UiMargin(4, 2, 0, 0));
        // Adding 100 to a remainder of 0 to 899 keeps the decimals at three digits without
        // padding. Index 1950 gives 20 + 1 and 100 + 150, so "21.250".
        Row->AddSlot(Sized(Text(std::to_string(20 + Index / 1000) + "." + std::to_string(100 + Index % 900)), 120, 22)).Pad(UiMargin(4, 2, 0, 0));
        return Row;
    };
    auto Frame = MakeWidget<Border>(List);
    Frame->Background = UiBrush::Color({0.09f, 0.09f, 0.1f, 1.0f});
    return Sized(Frame, 560, 260);
}

std::shared_ptr<Widget> Notes()
{
    auto Scroller = MakeWidget<ScrollBox>();
    for (int32_t Index = 0; Index < 12; ++Index)
    {
        auto Line = Text("Note " + std::to_string(Index + 1) + ": a wrapped line of text that runs on past the width of the box it is in.");
        // Without wrapping, the sentence would stay on one line wider than the box.
        Line->bAutoWrapText = true;
        Scroller->AddSlot(Line).Pad(UiMargin(4, 2, 4, 2));
    }
    auto Bar = MakeWidget<ScrollBar>();
    // The bar is a separate widget: it is tied to the scroller here and then gets its own slot
    // beside it, where the scroller fills the width that the bar leaves.
    Scroller->SetExternalScrollBar(Bar);
    auto Row = MakeWidget<HorizontalBox>();
    Row->AddSlot(Scroller).Fill();
    Row->AddSlot(Bar);
    auto Frame = MakeWidget<Border>(Row);
    Frame->Background = UiBrush::Color({0.09f, 0.09f, 0.1f, 1.0f});
    return Sized(Frame, 320, 260);
}
}

// Each call makes a new page with its own field-of-view value, so two pages do not affect each
// other.
std::shared_ptr<Widget> BuildGalleryPage()
{
    auto Column = MakeWidget<VerticalBox>();
    auto Title = Text("Widget gallery", 28.0f);
    Title->ShadowOffset = {2.0f, 2.0f};
    Title->ShadowColor = {0.0f, 0.0f, 0.0f, 0.8f};
    Column->AddSlot(Title).Pad(UiMargin(0, 0, 0, 12));
    Column->AddSlot(Buttons()).Pad(UiMargin(0, 0, 0, 12));
    Column->AddSlot(Checks()).Pad(UiMargin(0, 0, 0, 12));
    Column->AddSlot(Fields()).Pad(UiMargin(0, 0, 0, 12));
    Column->AddSlot(Values()).Pad(UiMargin(0, 0, 0, 12));
    Column->AddSlot(Pictures()).Pad(UiMargin(0, 0, 0, 12));
    // Side by side, the two lists need 560 + 12 + 320 = 892 units of width, and both are 260 high
    // so that their edges line up.
    auto Lists = MakeWidget<HorizontalBox>();
    Lists->AddSlot(Records()).Pad(UiMargin(0, 0, 12, 0));
    Lists->AddSlot(Notes());
    Column->AddSlot(Lists);
    auto Page = MakeWidget<Border>(Column);
    Page->Background = UiBrush::Color({0.15f, 0.16f, 0.19f, 1.0f});
    Page->Padding = UiMargin(24.0f);
    return Page;
}
