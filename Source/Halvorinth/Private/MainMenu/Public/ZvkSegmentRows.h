#pragma once

#include "Platform/Ui/Draw/ZvkUiFontSpec.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// One piece of a one-line readout: a bold piece shows white, a muted one
// dimmed, any other in the readout colour.
struct FZvkTextSegment
{
    std::string Text;
    bool bBold = false;
    bool bMuted = false;
    friend bool operator==(const FZvkTextSegment&, const FZvkTextSegment&) = default;
};

using FZvkSegmentGetter = std::function<std::vector<FZvkTextSegment>()>;

// How a row draws its pieces; colours are linear and asked at every paint,
// so a change of skin shows without a rebuild.
struct FZvkSegmentRowLook
{
    std::function<hv::UiFontSpec(bool bBold)> Font;
    std::function<hv::LinearColor()> BoldColor;
    std::function<hv::LinearColor()> MutedColor;
    std::function<hv::LinearColor()> PlainColor;
};

// The interface font at 14 px; white, the palette's "Muted" and "ReadoutText".
FZvkSegmentRowLook ZvkDefaultSegmentRowLook();

// What a row keeps between its refreshes, shared by the row's poll and its
// holder.
struct FZvkSegmentRowState
{
    FZvkSegmentGetter Getter;
    // Of the pieces shown last; U+0001 before the first build, which no
    // list of pieces gives.
    std::shared_ptr<std::string> Signature = std::make_shared<std::string>("\x01");
    std::weak_ptr<hv::SizeBox> Holder;
    FZvkSegmentRowLook Look;
};

// The text a piece shows: control characters out (line breaks and tabs as
// blanks), so that a text from a server stays on its one line and cannot
// pass for a marker of the signature; malformed bytes as U+FFFD.
std::string ZvkSegmentDisplayText(const std::string& Text);

// Each piece's display text followed by U+0002 when bold, else U+0003 when
// muted, else U+0004.
std::string ZvkSegmentSignature(const std::vector<FZvkTextSegment>& Segments);

// Asks the getter and, when the signature differs from the stored one (the
// letter case of ASCII letters aside), stores it and rebuilds the holder's
// content: one text per piece side by side, 8 apart, the last taking the
// rest of the width, each cut with an ellipsis where the row ends. True
// when it rebuilt.
bool ZvkRefreshSegmentRow(FZvkSegmentRowState& Row);

// The holder box, tagged Tag, its row centred vertically; built once here
// and then polled every 0.1 s for as long as the holder lives. The texts
// are tagged Tag, an underscore and their index.
std::shared_ptr<hv::SizeBox> ZvkMakeSegmentRow(FZvkSegmentGetter Getter, const std::string& Tag,
                                               FZvkSegmentRowLook Look = ZvkDefaultSegmentRowLook());
