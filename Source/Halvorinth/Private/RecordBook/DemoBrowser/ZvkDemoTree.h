#pragma once

#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

#include <cstdint>
#include <memory>
#include <string>

// One row of the demo tree. A course row sits 26 units in, behind a dotted
// guide that runs down its left and turns in towards it at mid-height.
class SZvkDemoBranch : public hv::SingleChildWidget
{
public:
    SZvkDemoBranch(bool bInChild, std::shared_ptr<hv::Widget> InContent);
    bool IsChild() const { return bChild; }

protected:
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;

private:
    bool bChild = false;
};

// What one row shows: a style row has an expander, a course row an id
// line when its label is shared with another course.
struct FZvkDemoTreeRow
{
    std::string Tag;
    std::string Label;
    std::string IdLine;
    int32_t Count = 0;
    bool bStyleRow = false;
    bool bCourseRow = false;
    bool bOpen = false;
    bool bChosen = false;
};

// The row: expander (tagged Tag + ".Expander", its "+" closed or "−" open
// ".Sign"), icon
// (".Icon"), label (".Label"), id line (".Id") and count (".Count").
std::shared_ptr<SZvkDemoBranch> ZvkMakeDemoTreeRow(const FZvkDemoTreeRow& Row, FZvkClick OnChoose, FZvkClick OnExpander);
