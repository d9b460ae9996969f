#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <string_view>

struct FZvkMd3Model;

// A tag's transform in the engine's axes at one frame: its origin with y
// negated, its axis rows turned into a rotation; the identity when the
// frame holds no tag of that name (compared ignoring case).
hv::Transform ZvkQ3TagTransform(const FZvkMd3Model& Model, std::string_view TagName, int32_t FrameIndex);
// The same at a fractional frame, clamped to the model's frames: the
// locations blend straight, the rotations along the sphere. The identity
// for a model without frames.
hv::Transform ZvkQ3LerpTag(const FZvkMd3Model& Model, std::string_view TagName, double Frame);

// The rotation of a matrix whose rows are where the x, y and z axes go,
// normalised; the identity for a (nearly) zero matrix.
hv::Quat ZvkRotationOfRows(const hv::Vector3& X, const hv::Vector3& Y, const hv::Vector3& Z);
