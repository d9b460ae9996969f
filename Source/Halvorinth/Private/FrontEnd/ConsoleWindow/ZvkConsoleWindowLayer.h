#pragma once

#include "Game/FrontEnd/ConsoleWindow/ZvkConsoleWidget.h"
#include "Game/FrontEnd/Public/Slots/ZvkConsoleWindow.h"

#include <functional>
#include <memory>

namespace hv
{
class UiApp;
}

// The console widget on its layer of the widget host, above the menus.
class FZvkConsoleWindow : public IZvkConsoleWindow
{
public:
    static constexpr int32_t Layer = 90;

    // Visibility is asked at every paint.
    FZvkConsoleWindow(hv::UiApp& InApp, std::shared_ptr<IZvkConsoleWindowPawn> InPawn, std::function<hv::Visibility()> Visibility);
    ~FZvkConsoleWindow() override;
    FZvkConsoleWindow(const FZvkConsoleWindow&) = delete;
    FZvkConsoleWindow& operator=(const FZvkConsoleWindow&) = delete;

    void Open() override;
    void BeginClose() override;
    void ResetInput() override;
    void FocusInput() override;
    bool ClearLines() override;
    bool IsClosing() const override;

    SZvkConsole& GetWidget() const { return *Widget; }
    // A line came into the pawn's log.
    void RefreshLines() { Widget->RefreshLines(); }

private:
    bool HoldsFocus() const;

    hv::UiApp& App;
    std::shared_ptr<IZvkConsoleWindowPawn> Pawn;
    std::shared_ptr<SZvkConsole> Widget;
};
