/*
 * A set of face slots, full or with some taken out, decides which content paths load, and no font
 * file is opened.
 */
#pragma once

#include "Game/Kit/Public/Slots/ZvkUiFontFamilies.h"

#include <set>
#include <string>

// Loads exactly the faces it is given, as if only their files were there.
class FZvkChosenFaces final : public IZvkFontFaceLoader
{
public:
    explicit FZvkChosenFaces(std::set<EZvkUiFace> InPresent) : Present(std::move(InPresent)) {}

    static FZvkChosenFaces All()
    {
        std::set<EZvkUiFace> Every;
        // Reaches each face only while the enum runs from 0 without gaps and ZvkUiFaceCount
        // matches it.
        for (size_t Slot = 0; Slot < ZvkUiFaceCount; ++Slot)
            Every.insert(static_cast<EZvkUiFace>(Slot));
        return FZvkChosenFaces(Every);
    }

    FZvkChosenFaces Without(std::initializer_list<EZvkUiFace> Missing) const
    {
        std::set<EZvkUiFace> Kept = Present;
        // Erasing a face that is already absent does nothing.
        for (EZvkUiFace Face : Missing)
            Kept.erase(Face);
        return FZvkChosenFaces(Kept);
    }

    std::shared_ptr<const FZvkFontFace> LoadFace(const std::string& AssetPath) override
    {
        // The file name is made from the slot number, so XoloniumRegular, slot 6, gives
        // "/fonts/6".
        for (EZvkUiFace Face : Present)
            if (AssetPath == ZvkUiFacePath(Face))
                return std::make_shared<const FZvkFontFace>(FZvkFontFace{AssetPath, "/fonts/" + std::to_string(static_cast<int>(Face))});
        return nullptr;
    }

private:
    std::set<EZvkUiFace> Present;
};
