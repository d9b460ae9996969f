#pragma once

#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/RecordBook/Public/ZvkRecordBook.h"
#include "Platform/Ui/Controls/ZvkHeaderRow.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"

#include <functional>
#include <memory>
#include <string>

// The page's colours, as sRGB hex.
namespace ZvkDbColors
{
inline constexpr const char* Page = "#404A55";
inline constexpr const char* Bar = "#313D49";
inline constexpr const char* Panel = "#394652";
inline constexpr const char* Bright = "#EBF0F4";
inline constexpr const char* Dim = "#BAC7D2";
inline constexpr const char* Link = "#9ACFF8";
inline constexpr const char* OwnRow = "#2E4D65";
inline constexpr const char* OddRow = "#37414C";
inline constexpr const char* EvenRow = "#303A45";
}

hv::LinearColor ZvkDbColor(const char* Hex);

// A received text made safe to show: control characters and direction
// marks made spaces, white space collapsed, cut to MaxChars characters
// with an ellipsis when longer.
std::string ZvkRecordCellSafeText(const std::string& Text, int32_t MaxChars);

// A flat panel: the colour behind the content, padded.
std::shared_ptr<hv::Widget> ZvkMakeTintedBox(std::shared_ptr<hv::Widget> Content, hv::LinearColor Color, hv::UiMargin Padding);
// A borderless button around any content.
std::shared_ptr<hv::Widget> ZvkMakeLinkButton(std::string Tag, std::shared_ptr<hv::Widget> Content, FZvkClick OnClicked);
// A link text in the interface font at 18 px.
std::shared_ptr<hv::Widget> ZvkMakeTextLink(std::string Tag, hv::Attribute<std::string> Label, FZvkClick OnClicked);
// A text block in the interface font, dim when muted, else bright.
std::shared_ptr<hv::TextBlock> ZvkMakeCellText(hv::Attribute<std::string> Text, float Px, bool bBold, bool bMuted);

// One row of the records list, its cells placed in the header's columns.
class SDbRow : public hv::Widget
{
public:
    struct FArguments
    {
        FZvkRecordRow Row;
        std::function<void(const std::string& Action)> OnAction;
        std::function<void()> OnClicked;
        bool bMe = false;
        double ReferenceSeconds = 0.0;
        int32_t RowIndex = -1;
    };

    SDbRow(FArguments InArguments, std::weak_ptr<hv::HeaderRow> InHeader);
    void Construct(const std::vector<std::string>& Columns);
    std::shared_ptr<hv::Widget> GenerateWidgetForColumn(const std::string& Key);
    std::shared_ptr<hv::Widget> MakeCell(std::shared_ptr<hv::Widget> Content, hv::HAlign Alignment);
    const FArguments& GetArguments() const { return Arguments; }

    void ForEachChild(const std::function<void(const std::shared_ptr<hv::Widget>&)>& Visit) const override;
    void ArrangeChildren(const hv::UiGeometry& Allotted, const hv::LayoutContext& Context, std::vector<hv::ArrangedChild>& Out) override;
    hv::Reply OnMouseButtonDown(const hv::UiGeometry& Where, const hv::PointerEvent& Event) override;

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext& Context) const override;

private:
    FArguments Arguments;
    std::weak_ptr<hv::HeaderRow> Header;
    std::vector<std::shared_ptr<hv::Widget>> Cells;
};

// The text a cell of a key shows (links and names aside): dates, modifier
// names, the gap to the reference time and the book's cell text.
std::string ZvkRecordCellText(const FZvkRecordRow& Row, const std::string& Key, double ReferenceSeconds);
