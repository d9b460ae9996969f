#pragma once
// What the pawn's editor commands and keys ask of the course editor: its
// catalogue, its undo, its preview and its file.
#include <cstdint>

class IZvkCourseEditor
{
public:
    virtual ~IZvkCourseEditor() = default;
    virtual int32_t GetFamilyCount() const = 0;
    virtual void RebuildPreview() = 0;
    virtual void HidePreview() = 0;
    // Removes up to Count of the newest pieces; how many went.
    virtual int32_t UndoPieces(int32_t Count) = 0;
    // Saves the course and loads it again; false when it could not be saved.
    virtual bool SaveAndReload() = 0;
};

// Does nothing: there is no course editor in this build, so it has no
// catalogue, no pieces to undo, no preview and no file.
class FZvkNullCourseEditor final : public IZvkCourseEditor
{
public:
    int32_t GetFamilyCount() const override { return 0; }
    void RebuildPreview() override {}
    void HidePreview() override {}
    int32_t UndoPieces(int32_t) override { return 0; }
    bool SaveAndReload() override { return false; }
};
