/*
 * Lays out a text once per face that draws it, so that the shared text measurer has met those
 * characters at that size beforehand. Characters are first grouped by face path, then each group
 * is measured as one UTF-8 string.
 */
#include "Game/Hud/Drawing/ZvkCanvasFontMeasurer.h"

#include "Game/Profile/Public/ZvkUtf16Text.h"
#include "Platform/Public/World/ZvkEngineLoop.h"
#include "Platform/Public/World/ZvkRenderer.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

void FZvkCanvasFontMeasurer::Measure(const FZvkFontInfo& Font, const std::u32string& Text)
{
    if (!Measurer)
        return;
    // The characters each face draws, faces in the order the text first
    // names them; the default font has no path of its own.
    std::vector<std::pair<std::string, std::string>> Runs;
    for (const char32_t Character : Text)
    {
        const FZvkFontFace* Face = Font.Family ? Font.Family->FaceFor(Character, Font.Typeface) : nullptr;
        const std::string Path = Face ? Face->AssetPath : std::string();
        // Searching all runs, not just the last, gives two faces that alternate within a text two
        // runs rather than one per change.
        auto Run = std::find_if(Runs.begin(), Runs.end(), [&Path](const auto& Each) { return Each.first == Path; });
        if (Run == Runs.end())
            Run = Runs.insert(Runs.end(), {Path, std::string()});
        ZvkAppendUtf8(Run->second, Character);
    }
    // Dividing by the points in one pixel turns the size from points into pixels.
    const double Pixels = Font.SizePoints / ZvkPixelsToPoints(1.0f);
    for (const auto& [Path, Characters] : Runs)
    {
        // The call needs somewhere to write the size; the results are dropped.
        double Width = 0.0;
        double Height = 0.0;
        Measurer->Measure(Characters, Path, Pixels, Width, Height);
    }
}

std::shared_ptr<const hv::CanvasTextMeasurer> ZvkRunningTextMeasurer()
{
    const hv::Engine* Running = hv::Engine::GetRunning();
    return Running ? Running->GetRenderer().GetTextMeasurer() : nullptr;
}
