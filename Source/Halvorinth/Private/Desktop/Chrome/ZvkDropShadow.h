#pragma once

#include "Platform/Ui/Core/ZvkUiGeometry.h"
#include "Platform/Ui/Draw/ZvkDrawList.h"

// The soft shadow under windows, menus and the taskbar: a nine-sliced skin
// texture around the geometry, grown by its spread and moved by Offset.
// A missing texture or an invisible colour draws nothing.
void ZvkPaintDropShadow(const hv::UiGeometry& Geometry, hv::DrawList& Elements, const hv::UiRect& Clip, int32_t Layer, hv::UiVec Offset,
                        float BlurSize, const hv::LinearColor& Color);
