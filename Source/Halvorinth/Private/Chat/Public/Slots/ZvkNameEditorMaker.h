#pragma once

#include "Platform/Ui/Core/ZvkUiAttribute.h"
#include "Platform/Ui/Draw/ZvkUiFontSpec.h"

#include <functional>
#include <memory>
#include <string>

namespace hv
{
class Widget;
}

// The name editor of the Character page's name card: it follows Name each
// frame and reports every edit; storing the name is the caller's.
std::shared_ptr<hv::Widget> ZvkMakeNameEditor(hv::Attribute<std::string> Name, std::function<void(const std::string&)> OnNameChanged,
                                              hv::UiFontSpec Font);
