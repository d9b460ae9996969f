#pragma once

#include "Platform/Ui/Core/ZvkUiDelegate.h"
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

#include <cstdint>
#include <string>
#include <string_view>

// The imitation firmware start-up: a self-test page that types out a short
// system report, then the artwork with a progress bar; it ends by itself or
// at the first key or click.

enum class EZvkBootMode : uint8_t
{
    Full = 0,
    Fast = 1,
    Off = 2,
};

enum class EZvkBootPhase : uint8_t
{
    Post = 0,
    Artwork = 1,
    Finished = 2,
};

// The system report of the self-test page.
struct FZvkBootInfo
{
    int32_t MapCount = 0;
    // Without colour codes.
    std::string ProfileName;
    // Eight lower-case hexadecimal digits.
    std::string RulesHash;
    // "Online" or "Local session".
    std::string NetworkLabel;
};

// A preview's mode when given, else ui.json's bootAnimation; letter case is
// ignored and an unknown text is full.
EZvkBootMode ZvkBootModeFor(std::string_view ModeOverride, std::string_view BootAnimation, bool bBootSeen);

// The twelve report lines, joined by line feeds; Progress is clamped to 0..1.
std::string ZvkBootPostText(const FZvkBootInfo& Info, float Progress, bool bReady);
// The leading characters of Text typed by Elapsed seconds, whole characters only.
std::string ZvkBootRevealedText(const std::string& Text, EZvkBootMode Mode, double Elapsed);
std::string ZvkBootStatusText(float Progress, bool bReady);
std::string ZvkBootSerialText(const std::string& RulesHash);
inline constexpr int32_t ZvkBootCellCount = 34;
// How many cells of the bar are lit: it fills over the artwork page's first
// seconds, never ahead of Progress.
int32_t ZvkBootLitCells(EZvkBootMode Mode, double Elapsed, float Progress);

class SZvkBootScreen : public hv::SingleChildWidget
{
public:
    struct FArguments
    {
        EZvkBootMode Mode = EZvkBootMode::Full;
        hv::Attribute<FZvkBootInfo> BootInfo;
        hv::Attribute<float> Progress{0.0f};
        hv::Attribute<bool> IsReady{false};
        hv::Delegate<void()> OnFinished;
        hv::Delegate<void()> OnOpenSettings;
        hv::Delegate<void()> OnToggleMute;
        // Once, when the artwork page first shows; the start-up chime plays then.
        hv::Delegate<void()> OnArtworkShown;
    };
    explicit SZvkBootScreen(FArguments InArguments);
    static std::shared_ptr<SZvkBootScreen> Make(FArguments Arguments);

    EZvkBootPhase GetPhase() const { return Phase; }
    EZvkBootMode GetMode() const { return bFast ? EZvkBootMode::Fast : EZvkBootMode::Full; }
    double GetElapsed() const { return Elapsed; }

    void Tick(const hv::UiGeometry& Geometry, double Now, float DeltaSeconds) override;
    hv::Reply OnKeyDown(const hv::UiGeometry& Geometry, const hv::KeyEvent& Event) override;
    hv::Reply OnMouseButtonDown(const hv::UiGeometry& Geometry, const hv::PointerEvent& Event) override;
    bool SupportsKeyboardFocus() const override { return true; }

private:
    void Build();
    std::shared_ptr<hv::Widget> MakePostPage();
    std::shared_ptr<hv::Widget> MakeArtworkPage();
    std::string CurrentPostText() const;
    void SetPhase(EZvkBootPhase NewPhase);
    // Runs once: collapses the screen and tells OnFinished.
    void RunFinishStep();

    bool bFast = false;
    EZvkBootPhase Phase = EZvkBootPhase::Post;
    double Elapsed = 0.0;
    hv::Attribute<FZvkBootInfo> BootInfo;
    hv::Attribute<float> Progress;
    hv::Attribute<bool> IsReady;
    bool bReady = false;
    hv::Delegate<void()> OnFinished;
    hv::Delegate<void()> OnOpenSettings;
    hv::Delegate<void()> OnToggleMute;
    hv::Delegate<void()> OnArtworkShown;
    bool bArtworkTold = false;
    bool bFinishNotified = false;
    bool bFocusKept = false;
};
