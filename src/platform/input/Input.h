#pragma once
// What game code reads: keys by name (see PlatformEvent.h: "Escape" is also
// a phone's back key, "LeftShift", "Q", "F", ...), the mouse, touches, and
// the virtual axes and buttons. Screen points are pixels from the bottom
// left, as cameras take them. Everything reads zero without an input module.
#include "platform/core/Math.h"

#include <string>
#include <vector>

namespace fl {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0}; // pixels from the bottom left
    Vec2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static bool getKey(const std::string& name);
    static bool getKeyDown(const std::string& name);
    static bool getKeyUp(const std::string& name);
    static bool anyKey();

    static float getAxis(const std::string& name);
    static float getAxisRaw(const std::string& name);
    static bool getButton(const std::string& name);
    static bool getButtonDown(const std::string& name);
    static bool getButtonUp(const std::string& name);

    static Vec2 mousePosition();
    // 0 left, 1 right, 2 middle.
    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);
    // Wheel notches this frame, + away from the user.
    static float mouseScrollDelta();

    // Fingers on the game view (not those pressing UI controls).
    static const std::vector<Touch>& touches();
    static int touchCount() { return static_cast<int>(touches().size()); }
};

} // namespace fl
