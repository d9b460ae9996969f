#pragma once

#include "Game/Kit/Public/ZvkUiSizedBox.h"
#include "Platform/Ui/Core/ZvkUiAttribute.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"

#include <memory>
#include <string>

// An attribute read from a widget that holds it weakly: Empty once it is gone.
template <class Result, class Owner, class Read>
hv::Attribute<Result> ZvkBindWeak(const std::weak_ptr<Owner>& Weak, Result Empty, Read Reader)
{
    return hv::Attribute<Result>::Bind(
        [Weak, Empty, Reader]
        {
            const auto Held = Weak.lock();
            return Held ? Reader(*Held) : Empty;
        });
}
