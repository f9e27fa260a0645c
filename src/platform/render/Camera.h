#pragma once
// A view into the scene. Every enabled camera draws, lowest depth first,
// into its viewport; cameras switch on and off as the game changes views.
//
// Scene fields: fieldOfView (vertical, degrees, 60), nearClipPlane (m, 0.3),
// farClipPlane (m, 1000), depth (draw order, 0), clearFlags ("Skybox",
// "SolidColor", "Depth" or "Nothing"), backgroundColor (SolidColor),
// cullingMask (bit per layer, -1 all), viewport (x, y, w, h as fractions of
// the screen from the bottom left, [0, 0, 1, 1]).
//
// Screen points are pixels from the bottom left of the screen with z the
// distance in metres along the camera's forward direction.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/reflect/FieldCodec.h"

#include <vector>

namespace fl {

template <class T> class Describe;

enum class CameraClear { Skybox, SolidColor, Depth, Nothing };

struct ScreenRay {
    Vec3 origin;
    Vec3 direction; // unit length
};

class World;

class Camera : public Behaviour {
public:
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    CameraClear clearFlags = CameraClear::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    int cullingMask = -1;
    Vec4 viewport{0, 0, 1, 1};

    static void describe(Describe<Camera>& d);

    Camera();
    ~Camera() override;
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    void onEnable() override;
    void onDisable() override;

    // Enabled cameras on active objects, by depth (ties in enabling order).
    static std::vector<Camera*> allCameras();
    // Every camera of `world`'s scene, enabled or not, on active objects or
    // not, in the order they were made: kept as cameras come and go, so
    // code that switches them all is not a search of the scene.
    static std::vector<Camera*> everyCamera(const World& world);
    // The enabled camera tagged "MainCamera", else the first of allCameras.
    static Camera* main();

    // Viewport in pixels (x, y from the bottom left, width, height).
    Vec4 pixelRect() const;
    float aspect() const;
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;

    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;

    Vec3 worldToScreenPoint(const Vec3& world) const;
    // The world point under screen point (x, y) at z metres in front.
    Vec3 screenToWorldPoint(const Vec3& screen) const;
    ScreenRay screenPointToRay(const Vec2& screen) const;
    // Viewport points are 0..1 across the camera's viewport.
    Vec3 viewportToWorldPoint(const Vec3& viewportPoint) const;
};

template <>
struct FieldCodec<CameraClear> {
    static bool read(const Json& j, CameraClear& v, LoadContext&, std::string& e);
    static Json write(const CameraClear& v, WriteContext&);
};

} // namespace fl
