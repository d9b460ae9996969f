/*
 * Keeps the console height as one key of ui.json in the profile folder. Reading falls back to the
 * default height on any trouble, while writing reports an error. A write reads the whole object,
 * changes its one key and hands the digest of that read to the writer, so the other settings in
 * the file are carried over.
 */
#include "ZvkConsoleHeight.h"

#include "ZvkProfileFiles.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

namespace
{
constexpr int WriteAttempts = 3;
constexpr const char* HeightKey = "consoleHeight";

std::string UiSettingsPath(const std::string& ProfileDir)
{
    return (std::filesystem::path(ProfileDir) / "ui.json").string();
}

// In double, so that a height at a limit is stored as the limit's own number.
double Limited(double Height)
{
    return std::clamp(Height, 0.25, 0.9);
}
}

float ZvkReadConsoleHeight(const std::string& ProfileDir)
{
    std::shared_ptr<FZvkJson> Object;
    std::string Digest, Error;
    bool bMalformed = false;
    if (!ZvkReadProfileJson(UiSettingsPath(ProfileDir), ZvkUiSettingsFileLimit, Object, Digest, bMalformed, Error) || bMalformed ||
        !Object || !Object->is_object())
        return ZvkDefaultConsoleHeight;
    const auto Found = Object->find(HeightKey);
    if (Found == Object->end() || !Found->is_number())
        return ZvkDefaultConsoleHeight;
    const double Height = Found->get<double>();
    // The finite check has to come first, because clamp would pass a NaN through. A stored 1.5
    // reads as 0.9.
    return std::isfinite(Height) ? static_cast<float>(Limited(Height)) : ZvkDefaultConsoleHeight;
}

bool ZvkWriteConsoleHeight(const std::string& ProfileDir, float Height, std::string& OutError)
{
    OutError.clear();
    if (!std::isfinite(Height))
    {
        OutError = "Invalid console height.";
        return false;
    }
    const std::string Path = UiSettingsPath(ProfileDir);
    // Each attempt reads the file again, so a retry builds on the current content and digest, not
    // on those of the failed write. A failed read ends the loop at once.
    for (int Attempt = 0; Attempt < WriteAttempts; ++Attempt)
    {
        std::shared_ptr<FZvkJson> Object;
        std::string Digest;
        bool bMalformed = false;
        if (!ZvkReadProfileJson(Path, ZvkUiSettingsFileLimit, Object, Digest, bMalformed, OutError))
            return false;
        // Stopping here leaves the damaged file as it is; going on would replace it with an object
        // holding only the height.
        if (bMalformed)
        {
            OutError = "UI settings are damaged; console height was not saved.";
            return false;
        }
        FZvkJson Settings = Object ? *Object : FZvkJson::object();
        Settings[HeightKey] = Limited(Height);
        if (ZvkWriteProfileJson(Path, Settings, ZvkUiSettingsFileLimit, Digest, OutError))
        {
            OutError.clear();
            return true;
        }
    }
    return false;
}
