// Point lights with a size: a ball's wrapped edge, a soft radius's levelled
// falloff, the highlights of balls and tubes on a glossy surface, and the
// light they scatter out of the height fog. Every value below is worked out
// from the shading's formulas for the pixel the picture's centre sees.
#include "ZvkRenderTestScene.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int32_t Centre = RenderTest::Size / 2;
constexpr double Pi = 3.14159265358979323846;

struct V3
{
    double X, Y, Z;
    V3 operator+(const V3& O) const { return {X + O.X, Y + O.Y, Z + O.Z}; }
    V3 operator-(const V3& O) const { return {X - O.X, Y - O.Y, Z - O.Z}; }
    V3 operator*(double S) const { return {X * S, Y * S, Z * S}; }
    double Dot(const V3& O) const { return X * O.X + Y * O.Y + Z * O.Z; }
    double Length() const { return std::sqrt(Dot(*this)); }
    V3 Unit() const { return *this * (1.0 / Length()); }
};

// The centre pixel looks through (D, e, -e) at distance D ahead, e half a
// pixel there; the quads face the eye, normal -x.
V3 CentreSeenAt(double D)
{
    return {D, D / RenderTest::Size, -D / RenderTest::Size};
}
const V3 Facing{-1.0, 0.0, 0.0};

// (1 - (r / R)^2)^n with r the distance widened by the soft radius.
double Fade(double Distance, double Radius, double Exponent, double Soft = 0.0)
{
    const double Reach = std::sqrt(Distance * Distance + Soft * Soft);
    return std::pow(std::clamp(1.0 - (Reach / Radius) * (Reach / Radius), 0.0, 1.0), Exponent);
}

// A ball seen at sin(alpha) lights from sin(alpha) down to -sin(alpha) as
// (cos + sin)^2 / (4 sin).
double BallCosine(double Cosine, double SinAlpha)
{
    if (SinAlpha <= 0.0)
        return std::max(Cosine, 0.0);
    if (Cosine >= SinAlpha)
        return Cosine;
    const double Wrapped = std::max(Cosine, -SinAlpha) + SinAlpha;
    return Wrapped * Wrapped / (4.0 * SinAlpha);
}

struct Glossy
{
    double Specular = 0.5;
    double Roughness = 0.3;
};

// The GGX lobe of light arriving from L at the quad's pixel P.
double Glint(const V3& P, const V3& L, const Glossy& Surface)
{
    const V3 View = (V3{0, 0, 0} - P).Unit();
    const double A = Surface.Roughness * Surface.Roughness;
    const double K = A / 2.0;
    const double Normal0 = 0.08 * Surface.Specular;
    const V3 H = (L + View).Unit();
    const double NoL = std::max(Facing.Dot(L), 0.0);
    const double NoV = Facing.Dot(View);
    const double NoH = Facing.Dot(H);
    const double Lobe = NoH * NoH * (A * A - 1.0) + 1.0;
    const double D = A * A / (Pi * Lobe * Lobe);
    const double Visibility = 0.25 / ((NoL * (1.0 - K) + K) * (NoV * (1.0 - K) + K));
    const double Fresnel = Normal0 + (1.0 - Normal0) * std::pow(1.0 - View.Dot(H), 5.0);
    return Pi * D * Visibility * Fresnel * NoL;
}

// The GGX highlight of a light at LightAt (a tube of half axis HalfTube, a
// ball of radius Ball) on the quad at the pixel P: the representative
// point nearest the reflected ray, on the tube and then on the ball round
// it, the lobe renormalised by a / (a + half length / 2d) and
// (a / (a + radius / 2d))^2.
double Highlight(const V3& P, const V3& LightAt, const V3& HalfTube, double Ball, double Radius, double Exponent, const Glossy& Surface)
{
    const V3 View = (V3{0, 0, 0} - P).Unit();
    const V3 Reflected = View * -1.0 - Facing * (2.0 * (View * -1.0).Dot(Facing));
    const double A = Surface.Roughness * Surface.Roughness;
    V3 ToLight = LightAt - P;
    double Energy = 1.0;
    const double HalfLength = HalfTube.Length();
    if (HalfLength > 0.0)
    {
        const V3 From = ToLight - HalfTube;
        const V3 Span = HalfTube * 2.0;
        const double RoS = Reflected.Dot(Span);
        const double Along = std::clamp((Reflected.Dot(From) * RoS - From.Dot(Span)) / (Span.Dot(Span) - RoS * RoS), 0.0, 1.0);
        ToLight = From + Span * Along;
        Energy *= A / std::min(A + HalfLength / (2.0 * ToLight.Length()), 1.0);
    }
    if (Ball > 0.0)
    {
        const V3 CentreToRay = Reflected * ToLight.Dot(Reflected) - ToLight;
        ToLight = ToLight + CentreToRay * std::clamp(Ball / CentreToRay.Length(), 0.0, 1.0);
        const double Widened = std::min(A + Ball / (2.0 * ToLight.Length()), 1.0);
        Energy *= (A / Widened) * (A / Widened);
    }
    // The falloff is the diffuse one's, from the tube's point nearest the pixel.
    const V3 Axis = HalfTube;
    const double AxisSquared = Axis.Dot(Axis);
    const double On = AxisSquared > 0.0 ? std::clamp((P - LightAt).Dot(Axis) / AxisSquared, -1.0, 1.0) : 0.0;
    const double Near = (LightAt + Axis * On - P).Length();
    return Glint(P, ToLight.Unit(), Surface) * Fade(Near, Radius, Exponent) * Energy;
}

class LightSourceTest : public RenderTest
{
protected:
    // A lamp of falloff exponent 2 rather than inverse-squared, the scene's only light.
    hv::PointLightComponent& AddLamp(float Radius)
    {
        auto& Lamp = AddComponent<hv::PointLightComponent>();
        Lamp.AttenuationRadius = Radius;
        Lamp.bUseInverseSquaredFalloff = false;
        Lamp.LightFalloffExponent = 2.0f;
        Scene.Lights = {LightOf(Lamp)};
        return Lamp;
    }
};

const char* const PlainSurface = R"({"Family": "LitSurface", "Inputs": {"BaseColor": {"Default": [0.8, 0.6, 0.4]}}})";
const char* const GlossyBlack = R"({"Family": "LitSurface", "Inputs": {"BaseColor": {"Default": [0, 0, 0]},
                                    "Specular": {"Default": 0.5}, "Roughness": {"Default": 0.3}}})";
}

// A light of radius 100 and falloff exponent 2 shining on the quad 100
// ahead: a ball lights as a point where its centre is above the surface's
// horizon by more than its own size, and wraps round below that, even from
// just behind the surface; a soft radius takes the falloff further out.
TEST_F(LightSourceTest, APointLightsBallWrapsItsEdgeAndItsSoftRadiusLevelsItsFalloff)
{
    WriteMaterial("M_Plain", PlainSurface);
    AddQuad(100, 0, 0, 50, Material("M_Plain"));
    auto& Lamp = AddLamp(100.0f);
    const V3 P = CentreSeenAt(100.0);
    struct Case
    {
        const char* What;
        V3 Location;
        float Ball;
        float Soft;
    } Cases[] = {
        {"a point before the surface", {50, 0, 0}, 0.0f, 0.0f},
        {"a ball high over its horizon", {50, 0, 0}, 20.0f, 0.0f},
        {"a soft radius", {50, 0, 0}, 0.0f, 30.0f},
        {"a point low over the surface", {95, 40, 0}, 0.0f, 0.0f},
        {"a ball low over the surface", {95, 40, 0}, 20.0f, 0.0f},
        {"a point just behind the surface", {105, 30, 0}, 0.0f, 0.0f},
        {"a ball just behind the surface", {105, 30, 0}, 20.0f, 0.0f},
        {"a ball low over it with a soft radius", {95, 40, 0}, 20.0f, 30.0f},
    };
    for (const Case& Each : Cases)
    {
        Lamp.SetRelativeLocation({Each.Location.X, Each.Location.Y, Each.Location.Z});
        Lamp.SourceRadius = Each.Ball;
        Lamp.SoftSourceRadius = Each.Soft;
        DrawFrame();
        const V3 ToLight = Each.Location - P;
        const double Distance = ToLight.Length();
        const double Share = BallCosine(Facing.Dot(ToLight) / Distance, std::min(Each.Ball / Distance, 1.0)) * Fade(Distance, 100.0, 2.0, Each.Soft);
        ExpectColor(PixelAt(Centre, Centre), Encoded(static_cast<float>(0.8 * Share), 1.0f), Encoded(static_cast<float>(0.6 * Share), 1.0f),
                    Encoded(static_cast<float>(0.4 * Share), 1.0f), Each.What);
    }
}

// A black glossy quad 100 ahead shows only the highlights. On the axis
// behind the eye the light's ball only widens the lobe and dims it; off
// the axis the reflected ray passes 40 from the light, and a ball of 60 or
// a tube across the ray brings the highlight onto the ray.
TEST_F(LightSourceTest, BallsAndTubesShineFromTheirPointNearestTheReflection)
{
    WriteMaterial("M_Glossy", GlossyBlack);
    AddQuad(100, 0, 0, 50, Material("M_Glossy"));
    auto& Lamp = AddLamp(400.0f);
    const V3 P = CentreSeenAt(100.0);
    struct Case
    {
        const char* What;
        V3 Location;
        float Ball;
        float Length;
        double Share;
    } Cases[] = {
        {"a point on the axis", {-50, 0, 0}, 0.0f, 0.0f, 0.0},
        {"a ball on the axis", {-50, 0, 0}, 30.0f, 0.0f, 0.0},
        {"a point off the axis", {-50, 40, 0}, 0.0f, 0.0f, 0.0},
        {"a ball reaching the ray", {-50, 40, 0}, 60.0f, 0.0f, 0.0},
        {"a tube across the ray", {-50, 40, 0}, 0.0f, 100.0f, 0.0},
    };
    for (Case& Each : Cases)
    {
        Lamp.SetRelativeLocation({Each.Location.X, Each.Location.Y, Each.Location.Z});
        // The tube lies along +y, the light's forward axis turned by a yaw of 90.
        Lamp.SetRelativeRotation({0.0, 90.0, 0.0});
        Lamp.SourceRadius = Each.Ball;
        Lamp.SourceLength = Each.Length;
        DrawFrame();
        Each.Share = Highlight(P, Each.Location, {0.0, Each.Length / 2.0, 0.0}, Each.Ball, 400.0, 2.0, Glossy{});
        const int Seen = Encoded(static_cast<float>(Each.Share), 1.0f);
        ExpectColor(PixelAt(Centre, Centre), Seen, Seen, Seen, Each.What);
    }
    SavePicture("light_source_tube_highlight");
    // Each makes a difference the picture can show.
    EXPECT_GT(Cases[0].Share - Cases[1].Share, 0.1);
    EXPECT_GT(Cases[4].Share - Cases[2].Share, 0.1);
    EXPECT_GT(Cases[2].Share - Cases[3].Share, 0.02);
}

// A dark red glossy quad 100 ahead under one light at a time, the lamp
// 150 from it on the axis behind the eye, the sun shining along that axis:
// the specular scale dims the highlight (green and blue) and leaves the
// diffuse light (the rest of red) as it was.
TEST_F(LightSourceTest, ALightsSpecularScaleDimsOnlyItsHighlight)
{
    WriteMaterial("M_DarkGlossy", R"({"Family": "LitSurface", "Inputs": {"BaseColor": {"Default": [0.1, 0, 0]},
                                      "Specular": {"Default": 0.5}, "Roughness": {"Default": 0.3}}})");
    AddQuad(100, 0, 0, 50, Material("M_DarkGlossy"));
    auto& Lamp = AddLamp(400.0f);
    Lamp.SetRelativeLocation({-50.0, 0.0, 0.0});
    auto& Sun = AddComponent<hv::DirectionalLightComponent>();
    Sun.Intensity = 0.7f;
    const V3 P = CentreSeenAt(100.0);
    const double LampDiffuse = Facing.Dot((V3{-50, 0, 0} - P).Unit()) * Fade((V3{-50, 0, 0} - P).Length(), 400.0, 2.0);
    const double LampHighlight = Highlight(P, {-50, 0, 0}, {0, 0, 0}, 0.0, 400.0, 2.0, Glossy{});
    // The sun shines along +x, from behind the eye.
    const double SunHighlight = 0.7 * Glint(P, Facing, Glossy{});
    struct Case
    {
        const char* What;
        hv::LightComponentBase* Light;
        float Scale;
        double Diffuse;
        double Highlight;
    } Cases[] = {
        {"a lamp whole", &Lamp, 1.0f, LampDiffuse, LampHighlight},
        {"a city lamp's", &Lamp, 0.45f, LampDiffuse, LampHighlight},
        {"the gun flash's", &Lamp, 0.15f, LampDiffuse, LampHighlight},
        {"a lamp without highlight", &Lamp, 0.0f, LampDiffuse, LampHighlight},
        {"the sun whole", &Sun, 1.0f, 0.7, SunHighlight},
        {"the object light's sun", &Sun, 0.35f, 0.7, SunHighlight},
    };
    for (const Case& Each : Cases)
    {
        Each.Light->SpecularScale = Each.Scale;
        Scene.Lights = {LightOf(*Each.Light)};
        DrawFrame();
        const double Glint = Each.Scale * Each.Highlight;
        const int Seen = Encoded(static_cast<float>(Glint), 1.0f);
        ExpectColor(PixelAt(Centre, Centre), Encoded(static_cast<float>(0.1 * Each.Diffuse + Glint), 1.0f), Seen, Seen, Each.What);
    }
    // Whole, short of white; scaled, still apart from none.
    for (const Case& Whole : {Cases[0], Cases[4]})
    {
        EXPECT_LT(0.1 * Whole.Diffuse + Whole.Highlight, 0.95) << Whole.What;
        EXPECT_GT(0.15 * Whole.Highlight, 0.05) << Whole.What;
    }
}

// Without a Specular input a surface shows no highlight at all, however
// large the light's ball: lit as it always was.
TEST_F(LightSourceTest, ASurfaceWithoutSpecularShowsNoHighlight)
{
    WriteMaterial("M_Black", R"({"Family": "LitSurface", "Inputs": {"BaseColor": {"Default": [0, 0, 0]}}})");
    AddQuad(100, 0, 0, 50, Material("M_Black"));
    auto& Lamp = AddComponent<hv::PointLightComponent>();
    Lamp.SetRelativeLocation({-50.0, 0.0, 0.0});
    Lamp.AttenuationRadius = 400.0f;
    Lamp.Intensity = 50.0f;
    Lamp.SourceRadius = 30.0f;
    Scene.Lights = {LightOf(Lamp)};
    DrawFrame();
    ExpectColor(PixelAt(Centre, Centre), 0, 0, 0, "no specular input");
}

// A black quad 1000 ahead in black fog of density 2 per 1000, level: what
// it shows is the light a lamp halfway there scatters out of the fog, and
// the same where no surface is behind. Along
// the ray t: a quarter of the density times the lamp's fade there times
// exp(-density t), the fog before it, times the scattering strength.
TEST_F(LightSourceTest, PointLightsScatterOutOfTheFogByTheirScatteringStrength)
{
    WriteMaterial("M_Black", R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [0, 0, 0, 1]}}})");
    auto& Wall = AddQuad(1000, 0, 0, 500, Material("M_Black"));
    auto& Fog = AddComponent<hv::ExponentialHeightFogComponent>();
    Fog.FogInscatteringColor = {0.0f, 0.0f, 0.0f, 1.0f};
    Fog.FogDensity = 2.0f;
    Fog.FogHeightFalloff = 0.0f;
    auto& Lamp = AddLamp(200.0f);
    Lamp.SetRelativeLocation({500.0, 0.0, 0.0});
    Lamp.Intensity = 8.0f;
    Lamp.LightColor = {1.0f, 0.5f, 0.25f, 1.0f};
    // Simpson's rule over the lamp's reach, fine enough to be exact here.
    const V3 Ray = CentreSeenAt(1000.0).Unit();
    const double Density = 2.0 / 1000.0;
    const auto Scattered = [&](double Strength) {
        constexpr int Steps = 2000;
        const double From = 300.0, To = 700.0, H = (To - From) / Steps;
        double Sum = 0.0;
        for (int Step = 0; Step <= Steps; ++Step)
        {
            const double T = From + Step * H;
            const double Weight = Step == 0 || Step == Steps ? 1.0 : Step % 2 == 1 ? 4.0 : 2.0;
            Sum += Weight * Density * Fade((Ray * T - V3{500.0, 0.0, 0.0}).Length(), 200.0, 2.0) * std::exp(-Density * T);
        }
        return 0.25 * Strength * 8.0 * Sum * H / 3.0;
    };
    struct Case
    {
        const char* What;
        bool bFog;
        float Strength;
        double Amount;
        bool bWall = true;
    } Cases[] = {
        {"no scattering", true, 0.0f, 0.0},
        {"a quarter", true, 0.25f, Scattered(0.25)},
        {"whole", true, 1.0f, Scattered(1.0)},
        {"no fog to scatter out of", false, 1.0f, 0.0},
        {"a quarter with no wall behind", true, 0.25f, Scattered(0.25), false},
        {"whole with no wall behind", true, 1.0f, Scattered(1.0), false},
        {"no fog and no wall", false, 1.0f, 0.0, false},
    };
    for (const Case& Each : Cases)
    {
        Scene.Fogs.clear();
        if (Each.bFog)
            Scene.Fogs = {&Fog};
        Lamp.VolumetricScatteringIntensity = Each.Strength;
        // Behind the eye, out of the view.
        Wall.SetRelativeLocation({Each.bWall ? 0.0 : -3000.0, 0.0, 0.0});
        DrawFrame();
        ExpectColor(PixelAt(Centre, Centre), Encoded(static_cast<float>(Each.Amount), 1.0f), Encoded(static_cast<float>(0.5 * Each.Amount), 1.0f),
                    Encoded(static_cast<float>(0.25 * Each.Amount), 1.0f), Each.What);
    }
    EXPECT_GT(Scattered(1.0), 0.2);
    Scene.Fogs = {&Fog};
    DrawFrame();
    SavePicture("light_source_fog_scattering_void");
    Wall.SetRelativeLocation({0.0, 0.0, 0.0});
    DrawFrame();
    SavePicture("light_source_fog_scattering");
}
