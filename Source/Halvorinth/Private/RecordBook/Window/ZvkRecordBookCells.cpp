/*
 * Turns one row of records data into the widgets of a list row. SDbRow::Construct makes one cell
 * for each column key, GenerateWidgetForColumn picks a link, a name plate, a medal or plain text
 * for it, and MakeCell gives it the row's background. Text received in a row is cleaned and
 * shortened before it is shown, and clicks go back to the owner as action names through OnAction.
 * The header decides the cells' places at layout, so cells and header columns must keep the same
 * order.
 */
#include "Game/RecordBook/Window/ZvkRecordBookCells.h"

#include "Game/Kit/Public/ZvkColoredName.h"
#include "Game/Kit/Public/ZvkCssColor.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkDbQuery.h"
#include "Game/Profile/Public/ZvkRaceTimeText.h"
#include "Game/Profile/Public/ZvkText.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"
#include "Platform/Ui/Text/ZvkUtf8.h"

#include <cmath>

namespace
{
// This is both the least height of a cell and the height a row asks for, so the two cannot drift
// apart.
constexpr float CellHeight = 42.0f;
// Received texts longer than this are cut: a name or a field of a row never
// pushes the other cells out of the list.
constexpr int32_t NameChars = 40;
constexpr int32_t FieldChars = 64;

// These columns are right-aligned and, apart from time with its own font, set in the larger text
// size. Rank is missing because its own branch handles it before this is asked.
bool IsNumericKey(std::string_view Key)
{
    for (const char* Numeric : {"gap", "time", "points", "wrs", "maps", "podiums", "boards", "max_speed", "avg_speed", "distance"})
        if (hv::ZvkEqualsIgnoreCase(Key, Numeric))
            return true;
    return false;
}

// An empty string stands for a null row, a row that is no object, a missing key and a value that
// is not a string, so callers need no checks of their own.
std::string StringField(const FZvkRecordRow& Row, const char* Key)
{
    if (!Row || !Row->is_object())
        return {};
    const auto Found = Row->find(Key);
    return Found != Row->end() && Found->is_string() ? Found->get<std::string>() : std::string();
}
}

// Widgets take display colours; the CSS texts parse to linear ones.
hv::LinearColor ZvkDbColor(const char* Hex) { return ZvkUiDisplayColor(ZvkCachedCssColor(Hex)); }

std::string ZvkRecordCellSafeText(const std::string& Text, int32_t MaxChars)
{
    // One character more than the limit is kept, so that a text that is too long can be told from
    // one that just fits.
    const std::string Clean = ZvkCleanText(Text, MaxChars * 4, MaxChars + 1);
    // The offsets end with the text's size: one more than its characters.
    const std::vector<size_t> Starts = hv::CodePointStarts(Clean);
    if (static_cast<int32_t>(Starts.size()) - 1 <= MaxChars)
        return Clean;
    // The ellipsis counts towards the limit. With MaxChars 40 and 41 characters, Starts has 42
    // entries, the cut falls at Starts[39], and 39 characters plus the ellipsis remain. Cutting
    // where a code point starts never splits a UTF-8 sequence. MaxChars must be at least 1, or the
    // index would be out of range.
    std::string Cut = Clean.substr(0, Starts[static_cast<size_t>(MaxChars - 1)]);
    Cut += "\xE2\x80\xA6";
    return Cut;
}

std::shared_ptr<hv::Widget> ZvkMakeTintedBox(std::shared_ptr<hv::Widget> Content, hv::LinearColor Color, hv::UiMargin Padding)
{
    auto Box = hv::MakeWidget<hv::Border>(std::move(Content));
    Box->Background = hv::UiBrush::Color(Color);
    Box->Padding = Padding;
    return Box;
}

std::shared_ptr<hv::Widget> ZvkMakeLinkButton(std::string Tag, std::shared_ptr<hv::Widget> Content, FZvkClick OnClicked)
{
    auto Button = hv::MakeWidget<SZvkKitButton>(std::move(Content));
    Button->Style = ZvkInvisibleButtonStyle();
    Button->HorizontalAlignment = hv::HAlign::Left;
    Button->VerticalAlignment = hv::VAlign::Center;
    Button->OnClicked = std::move(OnClicked);
    Button->Cursor = hv::CursorKind::Hand;
    Button->Tag = std::move(Tag);
    // Rows come and go with every page: the keyboard stays with the window.
    Button->bIsFocusable = false;
    return Button;
}

std::shared_ptr<hv::Widget> ZvkMakeTextLink(std::string Tag, hv::Attribute<std::string> Label, FZvkClick OnClicked)
{
    auto Text = hv::MakeWidget<hv::TextBlock>(std::move(Label));
    Text->Font = ZvkUiWidgetFont(18.0f, false);
    Text->ColorAndOpacity = ZvkDbColor(ZvkDbColors::Link);
    Text->bEllipsisOnOverflow = true;
    return ZvkMakeLinkButton(std::move(Tag), Text, std::move(OnClicked));
}

std::shared_ptr<hv::TextBlock> ZvkMakeCellText(hv::Attribute<std::string> Text, float Px, bool bBold, bool bMuted)
{
    auto Block = hv::MakeWidget<hv::TextBlock>(std::move(Text));
    Block->Font = ZvkUiWidgetFont(Px, bBold);
    Block->ColorAndOpacity = ZvkDbColor(bMuted ? ZvkDbColors::Dim : ZvkDbColors::Bright);
    Block->bEllipsisOnOverflow = true;
    return Block;
}

// A gap is worked out from the row's time and the reference, not read from a field. The mods code
// becomes a label, and other keys show their cleaned field, with a date formatted after that.
std::string ZvkRecordCellText(const FZvkRecordRow& Row, const std::string& Key, double ReferenceSeconds)
{
    if (hv::ZvkEqualsIgnoreCase(Key, "gap"))
    {
        // A missing time reads as 0 and so ends in the dash, as does a reference of 0: there is
        // nothing to compare.
        const double Time = ZvkRowNumber(Row, "time", 0.0);
        return Time > 0.0 && ReferenceSeconds > 0.0 ? ZvkFormatTimeDelta(Time, ReferenceSeconds) : std::string("\xE2\x80\x94");
    }
    if (hv::ZvkEqualsIgnoreCase(Key, "mods"))
        return ZvkModifierComboLabel(ZvkParseModifierCode(StringField(Row, "mods")));
    const std::string Text = ZvkRecordCellSafeText(FZvkDbQuery::CellText(Row, Key), FieldChars);
    if (hv::ZvkEqualsIgnoreCase(Key, "date"))
        return ZvkFormatRecordDate(Text);
    return Text;
}

// The header is held weakly, so a row does not keep it alive, and layout has to check that it
// still exists.
SDbRow::SDbRow(FArguments InArguments, std::weak_ptr<hv::HeaderRow> InHeader) : Arguments(std::move(InArguments)), Header(std::move(InHeader)) {}

// This cannot be done in the constructor: making a cell calls shared_from_this, which needs a
// shared_ptr that already owns the row.
void SDbRow::Construct(const std::vector<std::string>& Columns)
{
    const std::string Fingerprint = StringField(Arguments.Row, "fingerprint");
    // Only the key's presence counts here. A rankings row is tagged by its fingerprint, and a
    // catalogue row without one by its course, such as Db.Row.hv_alpha.
    const bool bHasFingerprint = Arguments.Row && Arguments.Row->is_object() && Arguments.Row->contains("fingerprint");
    Tag = "Db.Row." + FZvkDbQuery::CellText(Arguments.Row, bHasFingerprint ? "fingerprint" : "course");
    for (const std::string& Key : Columns)
        Cells.push_back(GenerateWidgetForColumn(Key));
}

std::shared_ptr<hv::Widget> SDbRow::GenerateWidgetForColumn(const std::string& Key)
{
    // The row owns its cells, and they own the click callbacks. A strong pointer here would close
    // that circle and the row would never be freed.
    const std::weak_ptr<SDbRow> Self = std::static_pointer_cast<SDbRow>(shared_from_this());
    const auto Send = [Self](std::string Action) {
        return FZvkClick([Self, Action] {
            if (const std::shared_ptr<SDbRow> Live = Self.lock(); Live && Live->Arguments.OnAction)
                Live->Arguments.OnAction(Action);
        });
    };
    if (hv::ZvkEqualsIgnoreCase(Key, "actions"))
        return MakeCell(ZvkMakeTextLink("Db.Details." + std::to_string(Arguments.RowIndex), std::string("Details"), Send("details")),
                        hv::HAlign::Right);
    if (hv::ZvkEqualsIgnoreCase(Key, "course"))
    {
        const std::string Course = StringField(Arguments.Row, "course");
        // Without a usable course id there is no display name to look up, so the label falls back
        // to the field's plain cell text.
        const std::string Label = Course.empty() ? FZvkDbQuery::CellText(Arguments.Row, "course") : ZvkCourseDisplayName(Course);
        return MakeCell(ZvkMakeTextLink("Db.Map." + ZvkRecordCellSafeText(Course, FieldChars), ZvkRecordCellSafeText(Label, FieldChars), Send("map")),
                        hv::HAlign::Fill);
    }
    if (hv::ZvkEqualsIgnoreCase(Key, "player"))
    {
        FZvkColoredNameArgs Look;
        Look.Name = ZvkRecordCellSafeText(StringField(Arguments.Row, "player"), NameChars);
        if (Arguments.bMe)
            Look.Suffix = std::string("  (you)");
        Look.Font = ZvkToWidgetFont(FZvkUiStyle::UiFont(20.0f, true));
        Look.ColorAndOpacity = FZvkUiStyle::GetColor("NameInk");
        Look.ShadowOffset = {0.0f, 0.0f};
        Look.bNoDarkOutline = true;
        Look.bDarkBacking = true;
        Look.OverflowPolicy = EZvkTextOverflow::Ellipsis;
        auto Name = SZvkColoredName::Make(std::move(Look));
        Name->Tag = "Db.PlayerName";
        auto Plate = ZvkMakeTintedBox(Name, ZvkUiDisplayColor(FZvkUiStyle::GetColor("NameSurface")), hv::UiMargin{7.0f, 2.0f, 7.0f, 2.0f});
        const std::string Fingerprint = StringField(Arguments.Row, "fingerprint");
        // Only a row with a fingerprint gets a clickable name, since there is otherwise no player
        // to open; the plate looks the same without the link.
        if (!Fingerprint.empty())
            return MakeCell(ZvkMakeLinkButton("Db.Player." + ZvkRecordCellSafeText(Fingerprint, FieldChars), Plate, Send("player")), hv::HAlign::Left);
        return MakeCell(Plate, hv::HAlign::Left);
    }
    if (hv::ZvkEqualsIgnoreCase(Key, "rank"))
    {
        // A missing rank becomes 0 and shows a dash. Place 2 shows a medal and #2, place 4 only
        // #4.
        const int32_t Place = static_cast<int32_t>(ZvkRowNumber(Arguments.Row, "rank", 0.0));
        auto Line = hv::MakeWidget<hv::HorizontalBox>();
        if (Place >= 1 && Place <= 3)
        {
            FZvkColoredNameArgs Badge;
            Badge.PodiumPlace = Place;
            Badge.Font = ZvkUiWidgetFont(18.0f, false);
            auto Medal = SZvkColoredName::Make(std::move(Badge));
            Medal->Tag = "Db.Podium" + std::to_string(Place);
            Line->AddSlot(Medal).Align(hv::HAlign::Left, hv::VAlign::Center).Pad(hv::UiMargin{0.0f, 0.0f, 5.0f, 0.0f});
        }
        auto Text = ZvkMakeCellText(Place >= 1 ? "#" + std::to_string(Place) : std::string("\xE2\x80\x94"), 18.0f, false, false);
        Text->Tag = "Db.Rank";
        Line->AddSlot(Text).Align(hv::HAlign::Left, hv::VAlign::Center);
        return MakeCell(Line, hv::HAlign::Fill);
    }
    const bool bNumeric = IsNumericKey(Key);
    auto Text = ZvkMakeCellText(ZvkRecordCellText(Arguments.Row, Key, Arguments.ReferenceSeconds), bNumeric ? 20.0f : 17.0f,
                                hv::ZvkEqualsIgnoreCase(Key, "points"), hv::ZvkEqualsIgnoreCase(Key, "date"));
    // This replaces the font chosen above: fixed-width digits keep the times aligned from row to
    // row.
    if (hv::ZvkEqualsIgnoreCase(Key, "time"))
        Text->Font = ZvkToWidgetFont(FZvkUiStyle::MonoFont(20.0f, false));
    Text->Tag = "Db.Cell." + Key;
    return MakeCell(Text, bNumeric ? hv::HAlign::Right : hv::HAlign::Fill);
}

std::shared_ptr<hv::Widget> SDbRow::MakeCell(std::shared_ptr<hv::Widget> Content, hv::HAlign Alignment)
{
    auto Box = hv::MakeWidget<hv::SizeBox>(std::move(Content));
    Box->HorizontalAlignment = Alignment;
    Box->VerticalAlignment = hv::VAlign::Center;
    Box->Padding = hv::UiMargin{10.0f, 4.0f, 10.0f, 4.0f};
    Box->MinDesiredHeight = CellHeight;
    Box->bClipToBounds = true;
    // The player's own row wins over the striping. Index 0 is even and 1 is odd. Negative indexes
    // need their own test because -1 % 2 is -1 in C++, not 1; they take the odd colour.
    const char* Fill = Arguments.bMe ? ZvkDbColors::OwnRow : Arguments.RowIndex < 0 || Arguments.RowIndex % 2 == 1 ? ZvkDbColors::OddRow : ZvkDbColors::EvenRow;
    return ZvkMakeTintedBox(Box, ZvkDbColor(Fill), hv::UiMargin{});
}

void SDbRow::ForEachChild(const std::function<void(const std::shared_ptr<hv::Widget>&)>& Visit) const
{
    for (const std::shared_ptr<hv::Widget>& Cell : Cells)
        Visit(Cell);
}

void SDbRow::ArrangeChildren(const hv::UiGeometry& Allotted, const hv::LayoutContext&, std::vector<hv::ArrangedChild>& Out)
{
    const std::shared_ptr<hv::HeaderRow> Columns = Header.lock();
    if (!Columns)
        return;
    // The header works out the slots for this row's width, and cell and slot are paired by index,
    // which keeps the cells under their titles. Cells beyond the last slot are not placed, and
    // with the header gone none are.
    const std::vector<hv::UiRect> Slots = Columns->ColumnSlots(Allotted.Size.X);
    for (size_t Each = 0; Each < Cells.size() && Each < Slots.size(); ++Each)
        Out.push_back({Cells[Each], Allotted.Child({Slots[Each].X, 0.0f, Slots[Each].W, Allotted.Size.Y})});
}

hv::Reply SDbRow::OnMouseButtonDown(const hv::UiGeometry&, const hv::PointerEvent& Event)
{
    // Without a click handler the press stays unhandled, as it does for the other mouse buttons.
    // The handler runs on the press, not on the release.
    if (Event.Button != "LeftMouseButton" || !Arguments.OnClicked)
        return hv::Reply::Unhandled();
    Arguments.OnClicked();
    return hv::Reply::Handled();
}

// The row asks for no width of its own and is laid out in whatever width it is given.
hv::UiVec SDbRow::ComputeDesiredSize(const hv::LayoutContext&) const { return {0.0f, CellHeight}; }
