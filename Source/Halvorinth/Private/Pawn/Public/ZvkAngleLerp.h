#pragma once

// The angle from A toward B along the shorter arc, by Fraction, in degrees.
// Any finite angles: the difference is wound into -180..180 in one step.
float ZvkLerpAngle(float A, float B, double Fraction);
