#pragma once

#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Panels/ZvkBorder.h"

#include <memory>
#include <string>

// The skinned tooltip: the style's tooltip brush around a text that wraps
// at 460 px. Empty while its text is empty, so that no empty window opens.
class SZvkToolTip : public hv::Border
{
public:
    explicit SZvkToolTip(hv::Attribute<std::string> InText);

    hv::Attribute<std::string> Text;
    bool IsEmpty() const { return Text.Get().empty(); }
};

std::shared_ptr<SZvkToolTip> ZvkMakeToolTip(hv::Attribute<std::string> Text);
// Every tooltip of the application is the skinned one from now on.
void ZvkUseSkinnedToolTips(hv::UiApp& App);
