#pragma once

#include "Game/Desktop/Public/Tests/ZvkDesktopContent.h"
#include "Game/Desktop/Public/Tests/ZvkDesktopPictureStage.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Platform/Render/ZvkGlContext.h"
#include "Platform/Render/ZvkGlFramebuffer.h"
#include "Platform/Render/ZvkImageFiles.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Draw/ZvkUiGlPainter.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"
#include "Platform/Ui/Text/ZvkHarfBuzzShaper.h"
#include "ZvkGameTestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>

// Desktop widgets drawn through OpenGL with the game's fonts and skin
// pictures, and the frame read back. Expected pixels are worked from the
// palette's CSS texts: alpha a over c shows c + (top - c) x a; a gradient
// mixes its stops' sRGB bytes by the pixel centre's place between them.
using FZvkRgb = FZvkStageRgb;

inline FZvkRgb ZvkOver(FZvkRgb Under, FZvkRgb Top, double Alpha)
{
    return {Under.R + (Top.R - Under.R) * Alpha, Under.G + (Top.G - Under.G) * Alpha, Under.B + (Top.B - Under.B) * Alpha};
}

// Row Row of a gradient from A to B over Height pixels.
inline FZvkRgb ZvkGradientRow(FZvkRgb A, FZvkRgb B, int32_t Row, int32_t Height)
{
    return ZvkOver(A, B, (Row + 0.5) / Height);
}

class FZvkDesktopPicture : public FZvkDesktopStagePicture
{
protected:
    void SetUp() override
    {
        DesktopContent.emplace();
        ASSERT_EQ(DesktopContent->Error, "");
        ClearColour = {0.0f, 0.0f, 0.0f, 1.0f};
        Open(720, 400);
        if (IsSkipped() || HasFatalFailure())
            return;
        Stage = hv::MakeWidget<hv::Overlay>();
        App->AddLayer(Stage);
    }

    template <class T>
    std::shared_ptr<T> Place(std::shared_ptr<T> Content, float X, float Y, float W = -1.0f, float H = -1.0f)
    {
        auto Box = hv::MakeWidget<hv::SizeBox>(Content);
        Box->WidthOverride = W;
        Box->HeightOverride = H;
        Stage->AddSlot(Box).Align(hv::HAlign::Left, hv::VAlign::Top).Pad({X, Y, 0.0f, 0.0f});
        return Content;
    }

    // The first widget of the tag under Root, painted or not.
    static std::shared_ptr<hv::Widget> Find(const std::shared_ptr<hv::Widget>& Root, const std::string& Tag)
    {
        return ZvkFindTagged(Root, Tag);
    }
    // Screen rectangle as last painted, in whole pixels.
    static hv::UiRect Where(const std::shared_ptr<hv::Widget>& Widget)
    {
        return Widget ? Widget->GetLastGeometry().ScreenRect() : hv::UiRect{};
    }

    // The icon artwork and a fresh asset registry besides the content folder.
    std::optional<FZvkDesktopContent> DesktopContent;
    std::shared_ptr<hv::Overlay> Stage;
};
