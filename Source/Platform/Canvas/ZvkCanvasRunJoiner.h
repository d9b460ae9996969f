#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace hv
{
// The screen rectangle that holds a shape's pixels, in pixels from the top
// left.
struct CanvasBounds
{
    float Left = 0.0f;
    float Top = 0.0f;
    float Right = 0.0f;
    float Bottom = 0.0f;

    // Apart only when provably apart: bounds holding NaN overlap everything.
    bool Overlaps(const CanvasBounds& Other) const
    {
        return !(Right < Other.Left || Other.Right < Left || Bottom < Other.Top || Other.Bottom < Top);
    }
    bool IsKnown() const { return Left == Left && Top == Top && Right == Right && Bottom == Bottom; }
    // Of two known bounds.
    void Add(const CanvasBounds& Other)
    {
        Left = Other.Left < Left ? Other.Left : Left;
        Top = Other.Top < Top ? Other.Top : Top;
        Right = Other.Right > Right ? Other.Right : Right;
        Bottom = Other.Bottom > Bottom ? Other.Bottom : Bottom;
    }
};

// Shapes added one after another that read one texture: Texture is the
// key a draw call reads (0 for shapes that read none), and the run's shapes
// are those from FirstShape to the next run's.
struct CanvasRun
{
    size_t FirstShape = 0;
    uint32_t Texture = 0;
};

// Puts a frame's runs into as few draw calls as it can without changing a
// pixel. Blending makes the order of shapes that share a pixel matter, and
// only theirs: a run joins the last draw call reading its texture when no
// shape of it overlaps a shape of the calls it then moves ahead of.
// Otherwise it starts a call of its own at the end.
class CanvasRunJoiner
{
public:
    // Calls a run may move ahead of: past them the search for room would
    // cost more than the draw call it saves.
    static constexpr size_t LookBack = 8;
    bool bNoJoin = false;

    // Shapes holds every shape's bounds; Runs are in the order added.
    void Join(std::span<const CanvasRun> Runs, std::span<const CanvasBounds> Shapes);

    struct Call
    {
        uint32_t Texture = 0;
        // Into GetRunOrder: this call's runs, in the order added.
        size_t FirstRun = 0;
        size_t EndRun = 0;
    };
    // In drawing order.
    const std::vector<Call>& GetCalls() const { return Calls; }
    const std::vector<uint32_t>& GetRunOrder() const { return RunOrder; }

private:
    struct Joined
    {
        uint32_t Texture = 0;
        CanvasBounds Bounds;
        uint32_t FirstRun = 0;
        uint32_t LastRun = 0;
    };
    bool Touches(const Joined& Call, size_t Run, std::span<const CanvasRun> Runs, std::span<const CanvasBounds> Shapes) const;

    std::vector<Joined> Building;
    // For each run, the next run of its call; a call's last run points past the end.
    std::vector<uint32_t> NextInCall;
    std::vector<CanvasBounds> RunBounds;
    std::vector<Call> Calls;
    std::vector<uint32_t> RunOrder;
};
}
