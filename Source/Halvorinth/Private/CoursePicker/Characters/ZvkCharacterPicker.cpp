// The portrait grid of the racer figures.
#include "Game/CoursePicker/Public/ZvkCharacterPicker.h"

#include "Game/Figures/Public/ZvkCharacterRoster.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Kit/Public/ZvkUiToolTip.h"
#include "Game/Profile/Public/ZvkCharacters.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Render/ZvkImageFiles.h"
#include "Platform/Ui/Controls/ZvkImageWidget.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <algorithm>

namespace
{
// Nominal size written into each portrait's brush, independent of the file's pixels. At 150 x 100
// it has the 3 to 2 ratio of the 87 x 58 box in the cell, so the two should change together.
constexpr float PortraitWidth = 150.0f;
constexpr float PortraitHeight = 100.0f;
// Shown as the tooltip of a disabled cell. The picker's test holds its own copy of this text and
// compares it exactly.
const std::string NotInstalled = "Not installed in this build";
// #273845 and #171a1f as linear colours.
constexpr hv::LinearColor PlaceholderTint{0.02f, 0.04f, 0.06f, 1.0f};
constexpr hv::LinearColor IdleFace{0.0086f, 0.0103f, 0.0137f, 1.0f};

// Makes the key for the installed and portrait sets. Both the inserts and the lookups pass through
// it, so "Relay" finds "relay". Only A to Z are changed; bytes beyond ASCII stay as they are.
std::string Folded(std::string_view Id)
{
    std::string Out(Id);
    for (char& C : Out)
        if (C >= 'A' && C <= 'Z')
            C = static_cast<char>(C - 'A' + 'a');
    return Out;
}

// A file that is not a picture gives no brush, and the cell its placeholder.
std::shared_ptr<hv::UiBrush> PortraitBrush(const std::string& File)
{
    // A missing portrait is an ordinary case and ends here, before any decoding is tried.
    if (!hv::ZvkFileExists(File))
        return nullptr;
    hv::Image Decoded;
    std::string Error;
    // A decoded size of zero or less is turned away as well, so the texture below is created with
    // positive dimensions.
    if (!hv::ReadImageFile(File, Decoded, Error) || Decoded.Width <= 0 || Decoded.Height <= 0)
        return nullptr;
    // The pixels are moved into the texture in the next step, so Decoded's size has to be used
    // before that and its bytes not after it.
    std::shared_ptr<hv::Texture2D> Texture = hv::Texture2D::CreateTransient(Decoded.Width, Decoded.Height, nullptr, File);
    if (!Texture || !Texture->WritePixels(std::move(Decoded.Rgba)))
        return nullptr;
    auto Brush = std::make_shared<hv::UiBrush>();
    Brush->Name = File;
    Brush->Image = std::move(Texture);
    Brush->ImageSize = {PortraitWidth, PortraitHeight};
    return Brush;
}

// Binds an attribute to the picker through a weak pointer. The picker holds the widgets that hold
// these attributes, so a shared pointer in the lambda would close a cycle and keep them all alive.
// Gone is the value given once the picker no longer exists.
template <class Result, class Function>
hv::Attribute<Result> Bound(const std::weak_ptr<SZvkCharacterPicker>& Weak, Result Gone, Function Read)
{
    return hv::Attribute<Result>::Bind(
        [Weak, Gone, Read]() -> Result
        {
            const std::shared_ptr<SZvkCharacterPicker> Live = Weak.lock();
            return Live ? Read(*Live) : Gone;
        });
}
}

// The result keeps the caller's spelling for ids other than relay: "Android" would give
// "Android.png", a different file where names are case sensitive. Build passes the roster's own
// spelling.
std::string ZvkCharacterPortraitFile(std::string_view Id)
{
    return hv::ZvkEqualsIgnoreCase(Id, "relay") ? std::string("circuit.png") : std::string(Id) + ".png";
}

// Creation takes two steps because Build calls shared_from_this, which needs a shared pointer to
// own the widget already and so cannot work in a constructor. Args must be in place before Build,
// which reads them.
std::shared_ptr<SZvkCharacterPicker> SZvkCharacterPicker::Make(FZvkCharacterPickerArgs Arguments)
{
    auto Picker = hv::MakeWidget<SZvkCharacterPicker>();
    Picker->Args = std::move(Arguments);
    // IsSelected calls this function without testing it, so an owner that gives none gets a fixed
    // answer. The other callbacks are tested where they are used.
    if (!Picker->Args.SelectedCharacter)
        Picker->Args.SelectedCharacter = [] { return std::string("relay"); };
    Picker->Build();
    return Picker;
}

std::shared_ptr<hv::Widget> ZvkMakeCharacterPicker(FZvkCharacterPickerArgs Args) { return SZvkCharacterPicker::Make(std::move(Args)); }

// Answers from the set filled in Build, so a model that appears later does not count until a new
// picker is made.
bool SZvkCharacterPicker::IsInstalled(const std::string& Id) const { return InstalledIds.contains(Folded(Id)); }

bool SZvkCharacterPicker::HasPortrait(const std::string& Id) const { return PortraitIds.contains(Folded(Id)); }

// Asks the owner on every call; no copy of the selection is kept that could fall out of step with
// it.
bool SZvkCharacterPicker::IsSelected(const std::string& Id) const { return hv::ZvkEqualsIgnoreCase(Args.SelectedCharacter(), Id); }

// True means that the id names an installed figure, not that anything was reported: clicking the
// selected figure returns true without calling the owner. The owner receives the roster's
// spelling, so "RELAY" is reported as "relay".
bool SZvkCharacterPicker::HandleCharacterClicked(const std::string& Id)
{
    const std::string Canonical = ZvkCanonicalCharacterId(Id);
    // Any unknown text reads as the first figure; a click must name one exactly.
    if (!hv::ZvkEqualsIgnoreCase(Canonical, Id) || !IsInstalled(Canonical))
        return false;
    if (!IsSelected(Canonical) && Args.OnCharacterSelected)
        Args.OnCharacterSelected(Canonical);
    return true;
}

// Runs once, from Make. It adds to the installed and portrait sets without emptying them, and
// settles there which cells are enabled; what follows the selection afterwards is bound to
// functions and not stored.
void SZvkCharacterPicker::Build()
{
    const std::weak_ptr<SZvkCharacterPicker> Weak = std::static_pointer_cast<SZvkCharacterPicker>(shared_from_this());
    // At least one column, because the index is taken modulo this number below.
    const int32_t Columns = std::max(Args.Columns, 1);
    const std::string Content = Args.ContentDir.empty() ? hv::ZvkProjectContentDir() : Args.ContentDir;
    const std::string Folder = hv::ZvkJoinPath(hv::ZvkJoinPath(Content, "UI"), "CharacterPortraits");
    const hv::UiFontSpec Font = Args.NameFont ? *Args.NameFont : ZvkUiWidgetFont(13.0f, false);

    auto Rows = hv::MakeWidget<hv::VerticalBox>();
    std::shared_ptr<hv::HorizontalBox> Row;
    int32_t Index = 0;
    for (const FZvkCharacterInfo& Each : ZvkGetCharacterRoster())
    {
        const std::string Id = Each.Id;
        // The owner's answer replaces the check for the character's mesh, which lets a caller
        // decide without any model on disk.
        const bool bInstalled = Args.IsInstalled ? Args.IsInstalled(Id) : ZvkCharacterMeshExists(Id);
        if (bInstalled)
            InstalledIds.insert(Folded(Id));
        std::shared_ptr<hv::UiBrush> Portrait = PortraitBrush(hv::ZvkJoinPath(Folder, ZvkCharacterPortraitFile(Id)));
        if (Portrait)
        {
            PortraitIds.insert(Folded(Id));
            PortraitBrushes.push_back(Portrait);
        }

        auto Picture = hv::MakeWidget<hv::ImageWidget>();
        if (Portrait)
        {
            Picture->Brush = *Portrait;
            Picture->ColorAndOpacity = hv::LinearColor{1.0f, 1.0f, 1.0f, bInstalled ? 1.0f : 0.4f};
        }
        else
        {
            Picture->Brush = hv::UiBrush::Color({1.0f, 1.0f, 1.0f, 1.0f});
            // The placeholder keeps full alpha even when the model is missing; the 0.4 applies to
            // a real portrait alone.
            Picture->ColorAndOpacity = ZvkUiDisplayColor(PlaceholderTint);
        }
        Picture->Tag = "CharacterPicture_" + Id;
        auto PictureBox = hv::MakeWidget<hv::SizeBox>(Picture);
        PictureBox->WidthOverride = 87.0f;
        PictureBox->HeightOverride = 58.0f;

        auto Name = hv::MakeWidget<hv::TextBlock>(std::string(Each.DisplayName));
        Name->Font = Font;
        Name->Tag = "CharacterName_" + Id;
        // A missing model outranks the selection: its name stays in the disabled colour even if
        // the owner has that figure selected. The lambda gives linear colours, unlike the face
        // tint further down, which calls ZvkUiDisplayColor itself.
        ZvkBindTextColor(*Name,
                         [Weak, Id, bInstalled]
                         {
                             if (!bInstalled)
                                 return FZvkUiStyle::GetColor("ButtonTextDisabled");
                             const std::shared_ptr<SZvkCharacterPicker> Live = Weak.lock();
                             return Live && Live->IsSelected(Id) ? hv::LinearColor{1.0f, 1.0f, 1.0f, 1.0f} : FZvkUiStyle::GetColor("Ink");
                         });
        auto NameBox = hv::MakeWidget<hv::SizeBox>(Name);
        NameBox->HeightOverride = 15.0f;
        NameBox->VerticalAlignment = hv::VAlign::Center;

        auto Stack = hv::MakeWidget<hv::VerticalBox>();
        Stack->AddSlot(PictureBox).Align(hv::HAlign::Center, hv::VAlign::Top);
        Stack->AddSlot(NameBox).Pad({0.0f, 6.0f, 0.0f, 0.0f}).Align(hv::HAlign::Center, hv::VAlign::Top);

        auto Inner = hv::MakeWidget<hv::Border>(Stack);
        Inner->Tag = "CharacterFace_" + Id;
        Inner->Background = hv::UiBrush::Color({1.0f, 1.0f, 1.0f, 1.0f});
        // One unit at each side makes the face 87 + 2 = 89 wide. Its height is 4 + 58 + 6 + 15 + 4
        // = 87, from the padding, the picture, the gap and the name.
        Inner->Padding = hv::UiMargin(1.0f, 4.0f, 1.0f, 4.0f);
        Inner->BackgroundTint = Bound<hv::LinearColor>(Weak, ZvkUiDisplayColor(IdleFace),
                                                       [Id](const SZvkCharacterPicker& P)
                                                       { return ZvkUiDisplayColor(P.IsSelected(Id) ? FZvkUiStyle::GetColor("Accent") : IdleFace); });
        auto Outer = hv::MakeWidget<hv::Border>(Inner);
        Outer->Background = hv::UiBrush::Color({1.0f, 1.0f, 1.0f, 1.0f});
        Outer->Padding = hv::UiMargin(1.0f, 1.0f, 1.0f, 1.0f);
        // The one-unit padding leaves this border visible as a ring around the face. It turns from
        // 0.7 to solid black when the figure is selected.
        Outer->BackgroundTint = Bound<hv::LinearColor>(Weak, hv::LinearColor{0.0f, 0.0f, 0.0f, 0.7f},
                                                       [Id](const SZvkCharacterPicker& P)
                                                       { return hv::LinearColor{0.0f, 0.0f, 0.0f, P.IsSelected(Id) ? 1.0f : 0.7f}; });

        // The face is the look (the kit's made buttons are 30-high bevels); the kit's
        // button class still clicks with its sound and is not faded when disabled.
        auto Button = hv::MakeWidget<SZvkKitButton>(Outer);
        Button->Tag = "Character_" + Id;
        Button->Style = Args.ButtonStyle ? *Args.ButtonStyle : ZvkInvisibleButtonStyle();
        Button->EnabledAttr = bInstalled;
        // The click holds the picker weakly for the same reason as the tints, and does nothing
        // once the picker is gone.
        Button->OnClicked.Bind(
            [Weak, Id]
            {
                if (const std::shared_ptr<SZvkCharacterPicker> Live = Weak.lock())
                    Live->HandleCharacterClicked(Id);
            });
        Button->ToolTipText = bInstalled ? std::string(Each.Description) : NotInstalled;
        auto Cell = hv::MakeWidget<hv::SizeBox>(Button);
        Cell->Tag = "CharacterPortrait_" + std::to_string(Index);

        // A new row starts at each multiple of Columns: with two columns, at indices 0, 2 and 4.
        // The test is true for index 0, so Row is set before the first cell is added.
        if (Index % Columns == 0)
        {
            Row = hv::MakeWidget<hv::HorizontalBox>();
            Rows->AddSlot(Row).Pad({0.0f, Index == 0 ? 0.0f : 6.0f, 0.0f, 0.0f});
        }
        // Cells in a row share its width equally and the gap comes out of the later cell's own
        // share: 600 for two cells gives 300 and 294. A row with fewer cells than Columns still
        // fills the whole width.
        Row->AddSlot(Cell).Fill(1.0f).Pad({Index % Columns == 0 ? 0.0f : 6.0f, 0.0f, 0.0f, 0.0f});
        ++Index;
    }
    SetContent(Rows);
}
