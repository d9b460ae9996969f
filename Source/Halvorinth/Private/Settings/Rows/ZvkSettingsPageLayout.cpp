/*
 * Small layout helpers for settings pages: adding a row to a page's scroll list, tagging content
 * through a box around it, and pushing a widget to the right edge.
 */
#include "Game/Settings/Public/ZvkSettingsPageLayout.h"

#include "Platform/Ui/Panels/ZvkScrollBox.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

void ZvkAddSettingsRow(hv::ScrollBox& Scroll, std::shared_ptr<hv::Widget> Row)
{
    Scroll.AddSlot(std::move(Row)).Pad({0.0f, 0.0f, ZvkSettingsRowRightPad, 0.0f});
}

std::shared_ptr<hv::Widget> ZvkTaggedBox(std::string Tag, std::shared_ptr<hv::Widget> Content)
{
    auto Box = hv::MakeWidget<hv::SizeBox>(std::move(Content));
    Box->Tag = std::move(Tag);
    return Box;
}

std::shared_ptr<hv::Widget> ZvkRightAligned(std::shared_ptr<hv::Widget> Content)
{
    auto Outer = hv::MakeWidget<hv::HorizontalBox>();
    // The empty box takes all the spare width, which leaves the content at the right.
    Outer->AddSlot(hv::MakeWidget<hv::SizeBox>()).Fill();
    Outer->AddSlot(std::move(Content)).Align(hv::HAlign::Right, hv::VAlign::Center);
    return Outer;
}
