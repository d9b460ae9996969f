#pragma once

#include "Game/Profile/Public/ZvkEmojiCatalog.h"
#include "Platform/Ui/Core/ZvkWidget.h"
#include "Platform/Ui/Draw/ZvkUiBrush.h"

#include <memory>
#include <optional>
#include <string>

// The smiley on an emoji button, as large as the word "Emoji" in Font: the
// catalogue's slightly smiling face where its atlas page is on disk, else a
// drawn one in the palette's "Ink". Clicks go through to the button.
class SZvkEmojiButtonFace : public hv::Widget
{
public:
    SZvkEmojiButtonFace(hv::UiFontSpec InFont, hv::UiVec InShadowOffset, const FZvkEmojiCatalog* Catalog = nullptr);

    bool HasPicture() const { return GetFace().has_value(); }

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext& Context) const override;
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;

private:
    hv::UiFontSpec Font;
    hv::UiVec ShadowOffset;
    // The picture is decoded when the face is first shown: most faces are
    // built with windows that may never open.
    const std::optional<hv::UiBrush>& GetFace() const;

    // The smiley's entry and its catalogue's folder, only while its page is
    // on disk, so a button never shows an empty square.
    std::optional<FZvkEmojiEntry> FaceEntry;
    std::string FaceFolder;
    mutable bool bFaceDecoded = false;
    mutable std::optional<hv::UiBrush> Face;
};

std::shared_ptr<SZvkEmojiButtonFace> ZvkMakeEmojiButtonFace(hv::UiFontSpec Font, hv::UiVec ShadowOffset = {});
