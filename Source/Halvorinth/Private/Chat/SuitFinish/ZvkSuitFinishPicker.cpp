/*
 * Puts the suit finish picker together and keeps its widgets in step with colours the host holds.
 * Make sets the state, lays the widgets out once and then fills the editor box; later changes come
 * in as button callbacks or through Tick. The picker keeps no colours of its own: a choice goes
 * out through Report, and the bound Arguments are read again afterwards. Labels and visibility
 * follow the state by themselves, whereas the colour editor takes its colour once and is made anew
 * when the region, finish, preset or mask changes.
 */
#include "Game/Chat/SuitFinish/ZvkSuitFinishPicker.h"

#include "Game/Chat/SuitFinish/ZvkSuitFinishRules.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Profile/Public/ZvkPreferences.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

namespace
{
// Collapsed rather than merely hidden, so a widget whose predicate is false gives up its room in
// the layout.
hv::Attribute<hv::Visibility> Showing(std::function<bool()> Predicate)
{
    return hv::Attribute<hv::Visibility>::Bind(
        [Predicate = std::move(Predicate)] { return Predicate() ? hv::Visibility::Visible : hv::Visibility::Collapsed; });
}

std::shared_ptr<hv::SizeBox> Wide(std::shared_ptr<hv::Widget> Content, float Width)
{
    auto Box = hv::MakeWidget<hv::SizeBox>(std::move(Content));
    Box->WidthOverride = Width;
    return Box;
}
}

// Only stores the arguments. Build and RebuildEditor call shared_from_this, which needs a
// shared_ptr to own the object already, so Make runs them afterwards.
SZvkSuitFinishPicker::SZvkSuitFinishPicker(FZvkSuitFinishPickerArgs InArguments) : Arguments(std::move(InArguments)) {}

std::shared_ptr<SZvkSuitFinishPicker> SZvkSuitFinishPicker::Make(FZvkSuitFinishPickerArgs Arguments)
{
    auto Made = hv::MakeWidget<SZvkSuitFinishPicker>(std::move(Arguments));
    Made->Tag = "SuitFinishPicker";
    // Read through Made, since the parameter was moved from above. Starting LastMask at the
    // current mask keeps the first Tick from taking it for a switch of character.
    Made->LastMask = Made->Arguments.SurfaceMask.Get();
    Made->SelectRegion(0);
    Made->bCustom = Made->ColorsAreCustom();
    // Build creates EditorBox, without which RebuildEditor returns at once, so the order of these
    // two calls matters.
    Made->Build();
    Made->RebuildEditor();
    return Made;
}

std::shared_ptr<hv::Widget> ZvkMakeSuitFinishPicker(FZvkSuitFinishPickerArgs Arguments) { return SZvkSuitFinishPicker::Make(std::move(Arguments)); }

bool SZvkSuitFinishPicker::ColorsAreCustom() const { return !ZvkIsOriginalFinish(Arguments.Colors.Get()); }

void SZvkSuitFinishPicker::Build()
{
    // The callbacks below end up in widgets this picker owns. A shared pointer in them would make
    // a cycle and keep the picker alive for good, so each one locks the weak pointer and falls
    // back to a plain value or does nothing.
    const std::weak_ptr<SZvkSuitFinishPicker> Weak = std::static_pointer_cast<SZvkSuitFinishPicker>(shared_from_this());
    auto Column = hv::MakeWidget<hv::VerticalBox>();

    Column->AddSlot(Wide(ZvkMakeSegmentedButtons("SurfaceFinish", {"Original", "Change Color"}, hv::Attribute<int32_t>::Bind([Weak] {
                                                     const auto Self = Weak.lock();
                                                     return Self && Self->bCustom ? 1 : 0;
                                                 }),
                                                 [Weak](int32_t Index) {
                                                     if (const auto Self = Weak.lock())
                                                         Self->ChooseFinish(Index);
                                                 }),
                         310.0f))
        .AutoSize()
        .Align(hv::HAlign::Left, hv::VAlign::Top);

    auto EditorGroup = hv::MakeWidget<hv::VerticalBox>();
    EditorGroup->Tag = "SurfaceEditor";
    EditorGroup->VisibilityAttr = Showing([Weak] {
        const auto Self = Weak.lock();
        return Self && Self->bCustom;
    });
    auto Regions = hv::MakeWidget<hv::HorizontalBox>();
    // All three buttons are made whatever the mask is; their visibility decides which ones show. A
    // change of mask therefore needs no new layout: mask 3 shows buttons 0 and 1, mask 7 shows all
    // three.
    for (int32_t Index = 0; Index < 3; ++Index)
    {
        auto Button = ZvkMakeTextButton(
            ZvkMakeIndexedName("SurfaceRegion", Index), hv::Attribute<std::string>::Bind([Weak, Index] {
                const auto Self = Weak.lock();
                return ZvkSuitRegionLabel(Self ? Self->Arguments.SurfaceMask.Get() : 7, Index);
            }),
            [Weak, Index] {
                if (const auto Self = Weak.lock())
                    Self->ClickRegion(Index);
            },
            2, hv::Attribute<bool>::Bind([Weak, Index] {
                const auto Self = Weak.lock();
                return Self && Self->Region == Index;
            }),
            true);
        Button->VisibilityAttr = Showing([Weak, Index] {
            const auto Self = Weak.lock();
            return Self && ZvkSuitRegionShown(Self->Arguments.SurfaceMask.Get(), Index);
        });
        Regions->AddSlot(Button).AutoSize().Pad({0.0f, 0.0f, Index < 2 ? 5.0f : 0.0f, 0.0f});
    }
    EditorGroup->AddSlot(Regions).AutoSize().Pad({0.0f, 6.0f, 0.0f, 4.0f});
    EditorBox = hv::MakeWidget<hv::SizeBox>();
    EditorBox->HorizontalAlignment = hv::HAlign::Left;
    EditorGroup->AddSlot(EditorBox).AutoSize();
    Column->AddSlot(EditorGroup).AutoSize();

    // Decided once, while building: without preferences the preset row does not exist at all.
    if (Arguments.Preferences)
    {
        Column->AddSlot(ZvkMakeText(std::string("Saved presets"), 14.0f, true, "Ink")).AutoSize().Pad({0.0f, 8.0f, 0.0f, 3.0f});
        auto Presets = hv::MakeWidget<hv::HorizontalBox>();
        Presets->AddSlot(Wide(ZvkMakeSegmentedButtons("FinishSlot", {"1", "2", "3", "4", "5"}, hv::Attribute<int32_t>::Bind([Weak] {
                                                          const auto Self = Weak.lock();
                                                          return Self ? Self->PresetSlot : 0;
                                                      }),
                                                      [Weak](int32_t Index) {
                                                          if (const auto Self = Weak.lock())
                                                              Self->ChoosePresetSlot(Index);
                                                      }),
                              160.0f))
            .AutoSize();
        // Shared by the Load button's state and the Save button's label, so both follow the chosen
        // slot and turn over as soon as a preset is stored.
        const auto Saved = [Weak] {
            const auto Self = Weak.lock();
            return Self && Self->IsSlotSaved();
        };
        Presets->AddSlot(ZvkMakeTextButton("FinishLoad", std::string("Load"),
                                           [Weak] {
                                               if (const auto Self = Weak.lock())
                                                   Self->LoadPreset();
                                           },
                                           2, false, hv::Attribute<bool>::Bind(Saved)))
            .AutoSize()
            .Pad({5.0f, 0.0f, 0.0f, 0.0f});
        Presets->AddSlot(ZvkMakeTextButton("FinishSave",
                                           hv::Attribute<std::string>::Bind([Saved]() -> std::string { return Saved() ? "Replace preset" : "Save preset"; }),
                                           [Weak] {
                                               if (const auto Self = Weak.lock())
                                                   Self->SavePreset();
                                           },
                                           2))
            .AutoSize()
            .Pad({5.0f, 0.0f, 0.0f, 0.0f});
        Column->AddSlot(Presets).AutoSize();
    }
    SetContent(Column);
}

// The region kept may differ from the one asked for: with mask 5, asking for 1 gives 0, the first
// region that mask has.
void SZvkSuitFinishPicker::SelectRegion(int32_t Index) { Region = ZvkSuitRegionFor(Arguments.SurfaceMask.Get(), Index); }

// Replaces the editor instead of updating it, as its start colour is handed over only when it is
// made. Call it after Region and the host's colours are settled, or the new editor starts from the
// old ones.
void SZvkSuitFinishPicker::RebuildEditor()
{
    if (!EditorBox)
        return;
    const std::weak_ptr<SZvkSuitFinishPicker> Weak = std::static_pointer_cast<SZvkSuitFinishPicker>(shared_from_this());
    SZvkNameColorPicker::FArguments Picker;
    Picker.bMaterialMode = true;
    Picker.Color = ZvkSuitLinearToColor8(ZvkSuitRegionStartColor(Arguments.SurfaceMask.Get(), Region, Arguments.Colors.Get()));
    Picker.OnColorChosen = [Weak](FZvkColor8 Color) {
        if (const auto Self = Weak.lock())
            Self->ChooseColor(Color);
    };
    Editor = SZvkNameColorPicker::Make(std::move(Picker));
    EditorBox->SetContent(Editor);
}

// The host is expected to take the colours over, since the picker reads them back from
// Arguments.Colors and does not remember what it sent.
void SZvkSuitFinishPicker::Report(const FZvkSurfaceColors& Colors)
{
    if (Arguments.OnColorsChanged)
        Arguments.OnColorsChanged(Colors);
}

void SZvkSuitFinishPicker::ClickRegion(int32_t Index)
{
    SelectRegion(Index);
    RebuildEditor();
}

// Nothing is reported when the rules return no value, for example when the region already holds
// the colour. The editor is not rebuilt here, so the one that made the call stays in place.
void SZvkSuitFinishPicker::ChooseColor(FZvkColor8 Color)
{
    if (const auto Changed = ZvkSuitColorsWithRegion(Arguments.Colors.Get(), Region, ZvkSuitColorText(Color)))
        Report(*Changed);
}

void SZvkSuitFinishPicker::ChooseFinish(int32_t Index)
{
    // Choosing "Change Color" alone reports nothing, so the colours may still be the original ones
    // while bCustom is true. That is why the flag is kept apart from ColorsAreCustom.
    bCustom = Index == 1;
    // "Original" puts every surface back, whatever it held.
    if (!bCustom)
        Report(FZvkSurfaceColors{});
    // Comes after the report, so the editor starts from what the host holds by then.
    RebuildEditor();
}

// The clamp keeps PresetSlot a valid index into the five saved entries, which the other preset
// methods use unchecked: 7 becomes 4 and -1 becomes 0.
void SZvkSuitFinishPicker::ChoosePresetSlot(int32_t Index) { PresetSlot = std::clamp(Index, 0, 4); }

bool SZvkSuitFinishPicker::IsSlotSaved() const
{
    // The null test comes first, so a picker without preferences answers false and callers need no
    // test of their own.
    return Arguments.Preferences && Arguments.Preferences->CurrentPalette().Saved[static_cast<size_t>(PresetSlot)].has_value();
}

void SZvkSuitFinishPicker::SavePreset()
{
    if (!Arguments.Preferences)
        return;
    // Overwrites whatever the slot held, without asking. The host is told only after the write, so
    // it finds the new preset in the palette.
    Arguments.Preferences->CurrentPalette().Saved[static_cast<size_t>(PresetSlot)] = Arguments.Colors.Get();
    if (Arguments.OnPresetsChanged)
        Arguments.OnPresetsChanged();
}

void SZvkSuitFinishPicker::LoadPreset()
{
    // Covers missing preferences as well as an empty slot, which makes both dereferences below
    // valid.
    if (!IsSlotSaved())
        return;
    // A copy: the host may write the palette while it is told.
    const FZvkSurfaceColors Preset = *Arguments.Preferences->CurrentPalette().Saved[static_cast<size_t>(PresetSlot)];
    Report(Preset);
    // Worked out from the host's colours after the report: a preset saved with the original finish
    // brings the picker back to "Original" and hides the editor.
    bCustom = ColorsAreCustom();
    RebuildEditor();
}

// Polls the mask each frame, as a bound attribute gives no notice of a change. In the usual frame
// the mask is equal and nothing else is touched, so an editor in use is not replaced.
void SZvkSuitFinishPicker::Tick(const hv::UiGeometry& Geometry, double Now, float DeltaSeconds)
{
    hv::SingleChildWidget::Tick(Geometry, Now, DeltaSeconds);
    const int32_t Mask = Arguments.SurfaceMask.Get();
    if (Mask == LastMask)
        return;
    // The host switched character: start over on its first region and slot 1.
    LastMask = Mask;
    bCustom = ColorsAreCustom();
    PresetSlot = 0;
    // Has to come before the rebuild, which reads Region; the old region may not exist under the
    // new mask.
    SelectRegion(0);
    RebuildEditor();
}
