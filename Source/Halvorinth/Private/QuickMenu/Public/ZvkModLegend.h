#pragma once

#include "Game/QuickMenu/Public/Slots/ZvkModLegendMaker.h"
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

// What each "m:" icon of the boards means and how the player gets it.
class SZvkModLegend final : public hv::SingleChildWidget
{
public:
    using FKeyNameForAction = std::function<std::string(std::string_view)>;
    static std::shared_ptr<SZvkModLegend> Make(FKeyNameForAction KeyNameForAction);
    explicit SZvkModLegend(FKeyNameForAction InKeyNameForAction) : KeyNameForAction(std::move(InKeyNameForAction)) {}

    // Read at every draw, so a key rebound while the window is open shows.
    std::string GetKeyHint(std::string_view Hint, bool bAction) const;

private:
    void Construct();

    FKeyNameForAction KeyNameForAction;
};

FZvkWindowSpec BuildModifierLegend(std::shared_ptr<SZvkModLegend> Legend);
