#pragma once

#include "Platform/Ui/Core/ZvkWidget.h"

#include <memory>

// Every control of the platform's widget layer on one page.
std::shared_ptr<hv::Widget> BuildGalleryPage();
