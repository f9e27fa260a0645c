#pragma once
// Lays out every root Canvas each frame (lowest sortingOrder first, objects
// in hierarchy order), draws their elements, runs the onGUI pass over them
// and the service overlays over that, into the render subsystem's 2D list.
// Presses (mouse or fingers, from the input module) go to the topmost
// overlay item, then the topmost pointer handler of the UI; what they take
// does not reach the game view.
#include "platform/core/Ref.h"
#include "platform/core/Subsystem.h"
#include "platform/render/RenderSubsystem.h"
#include "platform/services/AdViews.h"

#include <map>
#include <unordered_map>
#include <string>
#include <vector>

namespace fl {

class Button;
class Canvas;
class Component;
class Engine;
class PointerHandler;
struct TypeInfo;

class UiSubsystem : public Subsystem, public UiPass {
public:
    explicit UiSubsystem(Engine& engine);
    ~UiSubsystem() override;

    // The UI of the running engine, or null.
    static UiSubsystem* current();

    const char* name() const override { return "ui"; }
    bool drawUi(DrawList2D& list) override;
    void sceneLoaded(const Json& settings) override;

    // Lays out and draws the canvases into `list` (no onGUI, no overlays).
    void layout(DrawList2D& list);

    // Presses in screen pixels (top left). True when the UI took the press.
    bool pointerDown(int pointer, const Vec2& position);
    void pointerMove(int pointer, const Vec2& position);
    void pointerUp(int pointer, const Vec2& position);
    // The back key: true when a full-screen ad took it (and closed).
    bool adBack();
    // Lets go of every held press (focus lost).
    void releaseAll();
    // Whether a visible control or blocking overlay lies under `position`.
    bool overUi(const Vec2& position);
    bool pointerCaptured(int pointer) const { return captures_.count(pointer) != 0; }

    // The screen rect (pixels) of a component's element as last laid out
    // (a RectTransform's is its element's).
    bool elementRect(const Component& c, Vec4& rect) const;

    // Objects carrying a component of a hidden type are neither drawn nor
    // pressed, nor is anything under them (on-screen controls on a desktop).
    void setTypeHidden(const TypeInfo& type, bool hidden);

    // Panels (UiPanel) and full-screen ads shown in the last layout: while
    // one is up the pointer is free.
    bool panelShown() const { return !panels_.empty() || fullScreenAd_; }
    // Enter or Space: presses the focused button of the topmost panel, or
    // else its default button; a focused button other than the default
    // gives the focus back once pressed. False when no panel is shown (the
    // key is the game's).
    bool pressDefault();
    // A gamepad's D-pad or stick: moves the focus to the nearest button of
    // the topmost panel in that direction (x right, y down). False when no
    // panel is shown.
    bool moveFocus(int dx, int dy);
    Button* focused() const;

    // A canvas tells the UI when it wakes and when it is destroyed; the UI
    // searches the scene for canvases only then, and when the hierarchy
    // changed looks again only at which of them sit inside another.
    void canvasesChanged() { canvasesChanged_ = true; }

private:
    struct Hit {
        Ref<Component> component;
        PointerHandler* handler;
        Vec4 rect;
        float scale;
        int panel; // index in panels_ of the panel it lies in, or -1
    };
    struct Capture {
        Ref<Component> component;
        PointerHandler* handler;
        Vec4 rect;
        float scale;
    };
    struct UiRole {
        bool graphic = false;
        bool handler = false;
        bool none() const { return !graphic && !handler; }
    };
    UiRole roleOf(Component& c);
    void ensureLayout();
    const Hit* pick(const Vec2& position) const;
    bool adTap(const Vec2& position);
    void drawAds(DrawList2D& list);
    // A banner's strip is kept free of canvases (Canvas::setScreenStrips).
    void reserveBannerStrips();
    static AdScreen adScreen();
    // The canvases that are no element of another, in scene order.
    const std::vector<Ref<Canvas>>& rootCanvases();
    // The live buttons of the topmost panel, in drawing order.
    std::vector<const Hit*> panelButtons() const;
    void drawFocus(DrawList2D& list);

    Engine& engine_;
    std::vector<Hit> hits_;
    std::unordered_map<const Component*, Vec4> rects_;
    std::map<int, Capture> captures_;
    std::uint64_t laidOutFrame_ = ~std::uint64_t{0};
    DrawList2D scratch_;
    std::unordered_map<const TypeInfo*, UiRole> roles_;
    std::vector<Ref<Canvas>> canvases_; // every canvas of the scene, in scene order
    std::vector<Ref<Canvas>> rootCanvases_;
    std::vector<Ref<Component>> panels_; // UiPanels laid out, bottom first
    bool fullScreenAd_ = false;
    Ref<Component> focus_; // the button a gamepad moved to
    std::vector<const TypeInfo*> hiddenTypes_;
    bool canvasesChanged_ = true;
    std::uint64_t rootsHierarchy_ = 0;
};

} // namespace fl
