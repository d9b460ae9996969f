#pragma once

#include <memory>
#include <string>

namespace hv
{
class ScrollBox;
class Widget;
}

// How every settings page lays its rows out, so the pages line up.

// Keeps a page's rows clear of its scroll bar.
inline constexpr float ZvkSettingsRowRightPad = 18.67f;

// Adds a row (or a group heading) to a page's scroll box.
void ZvkAddSettingsRow(hv::ScrollBox& Scroll, std::shared_ptr<hv::Widget> Row);

// Wraps Content in a box carrying Tag, so page names and tests can find it.
std::shared_ptr<hv::Widget> ZvkTaggedBox(std::string Tag, std::shared_ptr<hv::Widget> Content);

// Pushes Content to the right end of the row it stands in.
std::shared_ptr<hv::Widget> ZvkRightAligned(std::shared_ptr<hv::Widget> Content);
