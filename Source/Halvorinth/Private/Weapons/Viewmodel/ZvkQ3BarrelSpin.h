#pragma once

// The Quake III machine gun's barrel: it turns at 900 degrees a second
// while firing and, let go, coasts 450 degrees to a stop within a second.
class FZvkQ3BarrelSpin
{
public:
    // The barrel's angle in degrees about its own axis at Clock seconds.
    double Update(bool bSpin, double Clock);
    void Reset() { *this = FZvkQ3BarrelSpin{}; }

private:
    double AngleAt(double Clock) const;

    bool bSpinning = false;
    double SpinStart = 0.0;
    double BaseAngle = 0.0;
};
