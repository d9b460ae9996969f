#pragma once

#include <cmath>
#include <cstdint>

namespace hv
{
// Positions in engine units: X forward, Y right, Z up.
struct Vector3
{
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;

    Vector3() = default;
    constexpr Vector3(double InX, double InY, double InZ) : X(InX), Y(InY), Z(InZ) {}

    Vector3 operator+(const Vector3& O) const { return {X + O.X, Y + O.Y, Z + O.Z}; }
    Vector3 operator-(const Vector3& O) const { return {X - O.X, Y - O.Y, Z - O.Z}; }
    Vector3 operator*(double S) const { return {X * S, Y * S, Z * S}; }
    Vector3 operator*(const Vector3& O) const { return {X * O.X, Y * O.Y, Z * O.Z}; }
    Vector3 operator-() const { return {-X, -Y, -Z}; }
    double Length() const { return std::sqrt(X * X + Y * Y + Z * Z); }
    friend bool operator==(const Vector3&, const Vector3&) = default;
};

// Summed X, Y, then Z.
inline double Dot(const Vector3& A, const Vector3& B)
{
    return A.X * B.X + A.Y * B.Y + A.Z * B.Z;
}

inline Vector3 Cross(const Vector3& A, const Vector3& B)
{
    return {A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X};
}

// Degrees. Yaw turns X towards Y about Z, pitch raises X towards Z, roll
// turns Y towards Z about X; applied roll first, then pitch, then yaw.
struct Rotator
{
    double Pitch = 0.0;
    double Yaw = 0.0;
    double Roll = 0.0;

    Rotator() = default;
    constexpr Rotator(double InPitch, double InYaw, double InRoll) : Pitch(InPitch), Yaw(InYaw), Roll(InRoll) {}
    friend bool operator==(const Rotator&, const Rotator&) = default;
};

struct Quat
{
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
    double W = 1.0;

    static Quat FromRotator(const Rotator& R);
    Rotator ToRotator() const;
    Quat operator*(const Quat& O) const;
    Quat Inverse() const { return {-X, -Y, -Z, W}; }
    Vector3 Rotate(const Vector3& V) const;
};

struct Transform
{
    Vector3 Location;
    Quat Rotation;
    Vector3 Scale{1.0, 1.0, 1.0};

    Transform() = default;
    Transform(const Vector3& InLocation, const Rotator& InRotation, const Vector3& InScale = {1.0, 1.0, 1.0})
        : Location(InLocation), Rotation(Quat::FromRotator(InRotation)), Scale(InScale)
    {
    }

    Vector3 TransformPosition(const Vector3& V) const { return Location + Rotation.Rotate(Scale * V); }
    // Child given relative to this transform, made absolute.
    Transform Compose(const Transform& Child) const;
    // Absolute transform expressed relative to this one.
    Transform MakeRelative(const Transform& Absolute) const;
};

// Red, green, blue and alpha bytes, as images and settings store them.
struct Color
{
    uint8_t R = 0;
    uint8_t G = 0;
    uint8_t B = 0;
    uint8_t A = 255;
    friend bool operator==(const Color&, const Color&) = default;
};

// Red, green, blue and alpha in linear light, as the renderer takes them.
struct LinearColor
{
    float R = 0.0f;
    float G = 0.0f;
    float B = 0.0f;
    float A = 1.0f;
    friend bool operator==(const LinearColor&, const LinearColor&) = default;
};

struct Vector2
{
    double X = 0.0;
    double Y = 0.0;
    friend bool operator==(const Vector2&, const Vector2&) = default;
};
}
