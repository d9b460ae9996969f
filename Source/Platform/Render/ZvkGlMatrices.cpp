/*
 * Builds the matrices that carry a point from model to world, eye and clip space, and tests boxes
 * against the view. Vectors are columns, so in a product the rightmost matrix acts first and
 * translation sits in column 3. The world has X forward, Y right and Z up; the eye has X right, Y
 * up and looks along negative Z. Functions that set only some entries rely on a new Mat4 being the
 * identity.
 */
#include "Platform/Render/ZvkGlMatrices.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <numbers>

namespace hv
{
Mat4 Mat4::operator*(const Mat4& Right) const
{
    Mat4 Result;
    for (int Row = 0; Row < 4; ++Row)
        for (int Column = 0; Column < 4; ++Column)
        {
            float Sum = 0.0f;
            for (int K = 0; K < 4; ++K)
                Sum += At(Row, K) * Right.At(K, Column);
            Result.At(Row, Column) = Sum;
        }
    return Result;
}

std::array<float, 4> Mat4::Apply(const std::array<float, 4>& V) const
{
    std::array<float, 4> Result{};
    for (int Row = 0; Row < 4; ++Row)
        Result[Row] = At(Row, 0) * V[0] + At(Row, 1) * V[1] + At(Row, 2) * V[2] + At(Row, 3) * V[3];
    return Result;
}

Mat4 Mat4::Inverse() const
{
    // Gauss-Jordan on [this | identity] in double, pivoting on the largest.
    std::array<std::array<double, 8>, 4> Rows{};
    for (int Row = 0; Row < 4; ++Row)
    {
        for (int Column = 0; Column < 4; ++Column)
            Rows[Row][Column] = At(Row, Column);
        Rows[Row][4 + Row] = 1.0;
    }
    for (int Column = 0; Column < 4; ++Column)
    {
        int Pivot = Column;
        // Taking the largest entry limits rounding error and gets past a zero on the diagonal of a
        // matrix that can still be inverted.
        for (int Row = Column + 1; Row < 4; ++Row)
            if (std::abs(Rows[Row][Column]) > std::abs(Rows[Pivot][Column]))
                Pivot = Row;
        // No pivot means no inverse, and the caller gets a default matrix with no other sign of
        // failure.
        if (Rows[Pivot][Column] == 0.0)
            return {};
        std::swap(Rows[Pivot], Rows[Column]);
        const double Scale = 1.0 / Rows[Column][Column];
        for (double& Value : Rows[Column])
            Value *= Scale;
        for (int Row = 0; Row < 4; ++Row)
        {
            // Copied first, because the loop below overwrites this entry when K reaches Column.
            const double Factor = Rows[Row][Column];
            if (Row == Column || Factor == 0.0)
                continue;
            for (int K = 0; K < 8; ++K)
                Rows[Row][K] -= Factor * Rows[Column][K];
        }
    }
    Mat4 Result;
    for (int Row = 0; Row < 4; ++Row)
        for (int Column = 0; Column < 4; ++Column)
            Result.At(Row, Column) = static_cast<float>(Rows[Row][4 + Column]);
    return Result;
}

Mat4 MakeViewMatrix(const Vector3& Location, const Rotator& Rotation)
{
    const Quat Turn = Quat::FromRotator(Rotation);
    const Vector3 Forward = Turn.Rotate({1, 0, 0});
    const Vector3 Right = Turn.Rotate({0, 1, 0});
    const Vector3 Up = Turn.Rotate({0, 0, 1});
    // Eye rows: right, up and backward, each measured from the camera.
    const Vector3 Rows[3] = {Right, Up, -Forward};
    Mat4 View;
    for (int Row = 0; Row < 3; ++Row)
    {
        const Vector3& Axis = Rows[Row];
        View.At(Row, 0) = static_cast<float>(Axis.X);
        View.At(Row, 1) = static_cast<float>(Axis.Y);
        View.At(Row, 2) = static_cast<float>(Axis.Z);
        // Minus the camera's distance along the axis, so the camera lands on the origin. Unrotated
        // at X 10, the backward row is (-1, 0, 0) with offset 10, and a point at X 15 gets eye Z
        // -5: five units ahead.
        View.At(Row, 3) = static_cast<float>(-(Axis.X * Location.X + Axis.Y * Location.Y + Axis.Z * Location.Z));
    }
    return View;
}

Mat4 MakeInfinitePerspective(float HorizontalFovDegrees, float Aspect, float NearClip)
{
    // Dividing by 360 halves the angle and turns it into radians at once: 90 degrees gives tan 45,
    // which is 1.
    const float HalfWidth = std::tan(HorizontalFovDegrees * std::numbers::pi_v<float> / 360.0f);
    Mat4 Projection;
    Projection.M.fill(0.0f);
    Projection.At(0, 0) = 1.0f / HalfWidth;
    // The horizontal angle is fixed and the vertical one follows from the shape: at 90 degrees and
    // 16:9 this is about 1.78, so a wider picture shows less height.
    Projection.At(1, 1) = Aspect / HalfWidth;
    Projection.At(2, 2) = -1.0f;
    // With w = -z, depth is (-z - 2 * NearClip) / -z. For NearClip 10, z -10 gives -1 and z -1000
    // gives 0.98; it nears 1 but never reaches it.
    Projection.At(2, 3) = -2.0f * NearClip;
    Projection.At(3, 2) = -1.0f;
    return Projection;
}

std::array<float, 16> MakePlayerProjectionMatrix(float HorizontalFovDegrees, int32_t Width, int32_t Height)
{
    // Sizes below 1 count as 1, so a window of no height does not divide by zero.
    const float Aspect = static_cast<float>(std::max(Width, 1)) / static_cast<float>(std::max(Height, 1));
    return MakeInfinitePerspective(HorizontalFovDegrees, Aspect, DefaultNearClipPlane).M;
}

Mat4 MakeModelMatrix(const Transform& World)
{
    // Each axis is scaled before it is turned, so the scale acts along the model's own axes.
    const Vector3 Axes[3] = {World.Rotation.Rotate({World.Scale.X, 0, 0}), World.Rotation.Rotate({0, World.Scale.Y, 0}),
                             World.Rotation.Rotate({0, 0, World.Scale.Z})};
    Mat4 Model;
    for (int Column = 0; Column < 3; ++Column)
    {
        Model.At(0, Column) = static_cast<float>(Axes[Column].X);
        Model.At(1, Column) = static_cast<float>(Axes[Column].Y);
        Model.At(2, Column) = static_cast<float>(Axes[Column].Z);
    }
    Model.At(0, 3) = static_cast<float>(World.Location.X);
    Model.At(1, 3) = static_cast<float>(World.Location.Y);
    Model.At(2, 3) = static_cast<float>(World.Location.Z);
    return Model;
}

// Rotation times inverse scale keeps normals square to a stretched surface. With X scaled by 2,
// the tangent (1, -1, 0) becomes (2, -1, 0) and the normal (1, 1, 0) becomes (0.5, 1, 0), still at
// right angles. The result is stored column by column and does not keep unit length.
std::array<float, 9> MakeNormalMatrix(const Transform& World)
{
    // A flattened axis gives a zero column instead of infinities.
    auto Inverse = [](double S) { return S == 0.0 ? 0.0 : 1.0 / S; };
    const Vector3 Axes[3] = {World.Rotation.Rotate({Inverse(World.Scale.X), 0, 0}), World.Rotation.Rotate({0, Inverse(World.Scale.Y), 0}),
                             World.Rotation.Rotate({0, 0, Inverse(World.Scale.Z)})};
    std::array<float, 9> Normal{};
    for (int Column = 0; Column < 3; ++Column)
    {
        Normal[Column * 3 + 0] = static_cast<float>(Axes[Column].X);
        Normal[Column * 3 + 1] = static_cast<float>(Axes[Column].Y);
        Normal[Column * 3 + 2] = static_cast<float>(Axes[Column].Z);
    }
    return Normal;
}

// Applied between view and perspective projection, it slides points along their line through the
// eye: the pixel stays and the depth changes.
Mat4 MakeEyeScale(float Scale)
{
    Mat4 Scaled;
    for (int Axis = 0; Axis < 3; ++Axis)
        Scaled.At(Axis, Axis) = Scale;
    return Scaled;
}

// True only if one side has all eight corners beyond it. A box past a corner of the view, with no
// single side shared, counts as inside, so the test may keep an unseen box.
bool IsBoxOutsideView(const Mat4& ViewProjection, const std::array<float, 4>& ClipPlane, const Transform& World, const Vector3& Centre,
                      const Vector3& HalfSize)
{
    // Bit per side (x < -w, x > w, y < -w, y > w, z < -w, behind the clip
    // plane) that every corner so far lies beyond. Far z is not a side: the
    // projections here have the far plane at infinity, or clip it for us.
    int Outside = 0x3f;
    for (int Corner = 0; Corner < 8 && Outside != 0; ++Corner)
    {
        // Bits 0, 1 and 2 of Corner choose the sign on X, Y and Z: corner 5 is +X, -Y, +Z.
        const Vector3 Local{Centre.X + ((Corner & 1) ? HalfSize.X : -HalfSize.X), Centre.Y + ((Corner & 2) ? HalfSize.Y : -HalfSize.Y),
                            Centre.Z + ((Corner & 4) ? HalfSize.Z : -HalfSize.Z)};
        const Vector3 At = World.TransformPosition(Local);
        double Clip[4];
        for (int Row = 0; Row < 4; ++Row)
            Clip[Row] = ViewProjection.At(Row, 0) * At.X + ViewProjection.At(Row, 1) * At.Y + ViewProjection.At(Row, 2) * At.Z + ViewProjection.At(Row, 3);
        // A margin for the float rounding the shader sees.
        const double W = Clip[3] + 1e-4 * std::abs(Clip[3]) + 1e-6;
        int Beyond = 0;
        Beyond |= Clip[0] < -W ? 0x01 : 0;
        Beyond |= Clip[0] > W ? 0x02 : 0;
        Beyond |= Clip[1] < -W ? 0x04 : 0;
        Beyond |= Clip[1] > W ? 0x08 : 0;
        Beyond |= Clip[2] < -W ? 0x10 : 0;
        // Measured in world space, unlike the other sides. An all-zero plane gives 0 and so
        // rejects nothing.
        const double Plane = ClipPlane[0] * At.X + ClipPlane[1] * At.Y + ClipPlane[2] * At.Z + ClipPlane[3];
        Beyond |= Plane < -1e-3 ? 0x20 : 0;
        // Corners with 0x02 and 0x06 leave 0x02, still outside; 0x01 and 0x02 leave 0, which ends
        // the loop early.
        Outside &= Beyond;
    }
    return Outside != 0;
}
}
