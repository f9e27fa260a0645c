/*
 * Lays out and draws the canvases each frame, and routes pointers and focus using what that layout
 * recorded. The layout pass walks every root canvas, draws graphics as it goes and fills the lists
 * of hits, rects and panels in drawing order, so the last entry is the topmost. Presses and focus
 * moves search those lists, and first lay out if the current frame has not been laid out yet. A
 * press captures its handler, which then gets that pointer's moves and release. Ads and overlay
 * items are drawn over the canvases and are offered a press before them.
 */
#include "platform/ui/UiSubsystem.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/reflect/Registry.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Font.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/services/AdViews.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Gui.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenOverlay.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiPanel.h"

#include <algorithm>
#include <unordered_map>

namespace fl {
namespace {
// z and w are the width and height. The right and bottom edges are excluded, so a point on the
// border of two touching rects belongs to only one of them.
bool inside(const Vec4& r, const Vec2& p) { return p.x >= r.x && p.y >= r.y && p.x < r.x + r.z && p.y < r.y + r.w; }

// A component that is not a Behaviour is judged by its object's active state alone.
bool liveComponent(const Component& c) {
    if (c.type().isBehaviour) return static_cast<const Behaviour&>(c).isActiveAndEnabled();
    return c.gameObject().activeInHierarchy();
}

// Loads ad pictures by full path once; the advertising service names files.
TexturePtr adPicture(const std::string& path) {
    static std::unordered_map<std::string, TexturePtr> cache;
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    std::string error;
    TexturePtr t = Texture::load(path, error);
    cache[path] = t; // a failed load is remembered as null: the title panel shows
    return t;
}
} // namespace

UiSubsystem::UiSubsystem(Engine& engine) : engine_(engine) {}

// The screen keeps this flag outside the subsystem, so it is cleared here; otherwise the pointer
// would stay freed after the UI is gone.
UiSubsystem::~UiSubsystem() { Screen::setPointerFreedByUi(false); }

UiSubsystem* UiSubsystem::current() { return Engine::currentSubsystem<UiSubsystem>(); }

void UiSubsystem::sceneLoaded(const Json&) {
    // Held pointers are dropped without a pointerUp, since their handlers belong to the scene
    // being replaced.
    captures_.clear();
    hits_.clear();
    rects_.clear();
    panels_.clear();
    focus_.reset(nullptr);
}

const std::vector<Ref<Canvas>>& UiSubsystem::rootCanvases() {
    const World& world = engine_.world();
    // The cached roots hold until a canvas comes or goes or the hierarchy version moves; the
    // second case only repeats the nesting test below.
    if (!canvasesChanged_ && rootsHierarchy_ == world.hierarchyVersion()) return rootCanvases_;
    // The scene is searched for canvases only when one came or went; an
    // object moved elsewhere in the hierarchy (a round lodged in a body, an
    // effect handed to a new parent) can only change which of the known
    // canvases sit inside another.
    if (canvasesChanged_) {
        canvases_.clear();
        for (Component* c : world.componentsOfType(typeInfoOf<Canvas>(), false)) canvases_.emplace_back(static_cast<Canvas*>(c));
    }
    canvasesChanged_ = false;
    rootsHierarchy_ = world.hierarchyVersion();
    rootCanvases_.clear();
    for (const Ref<Canvas>& ref : canvases_) {
        Canvas* c = ref.get();
        if (!c) continue;
        bool nested = false;
        for (GameObject* p = c->gameObject().parent(); p && !nested; p = p->parent()) nested = p->getComponent<Canvas>() != nullptr;
        if (!nested) rootCanvases_.emplace_back(c); // a nested canvas is laid out as an element of its root
    }
    return rootCanvases_;
}

void UiSubsystem::layout(DrawList2D& list) {
    hits_.clear();
    rects_.clear();
    panels_.clear();
    laidOutFrame_ = engine_.clock().frameCount;
    // Must come before any canvas is measured: scale() and rect() read the strips this sets.
    reserveBannerStrips();
    const float screenH = static_cast<float>(Screen::height());
    // Screen-space canvases end above a bottom strip; world-space ones are
    // placed on the whole screen.
    const float canvasBottom = screenH - Canvas::bottomStripPixels();
    const TypeInfo& rectType = typeInfoOf<RectTransform>();
    const TypeInfo& panelType = typeInfoOf<UiPanel>();

    std::vector<Canvas*> roots;
    for (const Ref<Canvas>& c : rootCanvases())
        if (Canvas* canvas = c.get(); canvas && canvas->isActiveAndEnabled()) roots.push_back(canvas);
    // Ascending, so higher canvases draw later and their hits land later in the list. The stable
    // sort keeps canvases of equal order in the order they were found, so they do not swap places
    // between frames.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });

    for (Canvas* canvas : roots) {
        float scale = canvas->scale();
        Vec4 canvasRect = canvas->rect();
        // For a world-space canvas this call overwrites both the rect and the scale; when it fails
        // the canvas is neither drawn nor hit this frame.
        if (canvas->renderMode == CanvasMode::WorldSpace && !canvas->worldPlacement(canvasRect, scale)) continue;
        // Rect in canvas units (y up) and the scale inherited from above.
        struct Walker {
            UiSubsystem& ui;
            DrawList2D& list;
            const TypeInfo& rectType;
            const TypeInfo& panelType;
            float scale;
            float screenH; // the screen row the canvas's y = 0 lies on
            // The panel index is passed by value: an object's children inherit it, while its
            // siblings keep the one from above. It is -1 outside any panel.
            void walk(GameObject& o, const Vec4& parent, const Vec2& inherited, int panel, bool root = false) {
                Vec4 r = parent;
                Vec2 own = inherited;
                const Component* rectComponent = nullptr;
                // The canvas sets its own rect; a RectTransform on it is ignored.
                for (const auto& comp : o.components())
                    if (std::find(ui.hiddenTypes_.begin(), ui.hiddenTypes_.end(), &comp->type()) != ui.hiddenTypes_.end()) return;
                // Runs before the drawing loop because each component on the object needs the
                // final rect and panel index, wherever the RectTransform or UiPanel stands in the
                // component list.
                for (const auto& comp : o.components()) {
                    if (&comp->type() == &panelType) {
                        panel = static_cast<int>(ui.panels_.size());
                        ui.panels_.emplace_back(comp.get());
                    }
                    // Only the first RectTransform counts. An object without one keeps its
                    // parent's rect and scale.
                    if (root || rectComponent || &comp->type() != &rectType) continue;
                    rectComponent = comp.get();
                    r = static_cast<const RectTransform*>(comp.get())->placeIn(parent, inherited);
                    const Vec3 s = o.transform().localScale();
                    own = inherited * Vec2(s.x, s.y);
                }
                // Flips y from up to down. With a 720 pixel screen and scale 1, a rect at y 20 and
                // 30 high gets its top at 720 - 50 = 670.
                const Vec4 px{r.x * scale, screenH - (r.y + r.w) * scale, r.z * scale, r.w * scale};
                const float pxScale = scale * std::abs(own.y);
                if (rectComponent) ui.rects_[rectComponent] = px;
                for (const auto& comp : o.components()) {
                    const UiRole role = ui.roleOf(*comp);
                    if (role.none() || !liveComponent(*comp)) continue;
                    ui.rects_[comp.get()] = px;
                    if (role.graphic) {
                        UiDrawContext ctx{list, px, pxScale};
                        // The graphic interface is not a base of Component, so reaching it takes a
                        // dynamic_cast; the role guarantees the result is not null.
                        dynamic_cast<UiGraphic*>(comp.get())->drawUi(ctx);
                    }
                    if (role.handler)
                        ui.hits_.push_back({Ref<Component>(comp.get()), dynamic_cast<PointerHandler*>(comp.get()), px, pxScale, panel});
                }
                // Children come after their parent, so they draw over it and their hits are found
                // first.
                for (const auto& child : o.children())
                    if (child->activeInHierarchy()) walk(*child, r, own, panel);
            }
        } walker{*this, list, rectType, panelType, scale, canvas->renderMode == CanvasMode::WorldSpace ? screenH : canvasBottom};
        // The root flag makes the walk keep the rect the canvas worked out for itself.
        walker.walk(canvas->gameObject(), canvasRect, {1, 1}, -1, true);
    }
}

UiSubsystem::UiRole UiSubsystem::roleOf(Component& c) {
    // What a component type does for the UI is fixed by its type: look it
    // up once instead of casting every component every frame.
    auto it = roles_.find(&c.type());
    if (it != roles_.end()) return it->second;
    const UiRole role{dynamic_cast<UiGraphic*>(&c) != nullptr, dynamic_cast<PointerHandler*>(&c) != nullptr};
    roles_.emplace(&c.type(), role);
    return role;
}

bool UiSubsystem::drawUi(DrawList2D& list) {
    layout(list);
    // The immediate-mode pass draws into the same list after the canvases, so it lies over them;
    // focus, ads and overlay items follow in that order.
    Gui::begin(list);
    engine_.world().dispatch(HookList::OnGUI);
    Gui::end();
    drawFocus(list);
    drawAds(list);
    ScreenOverlay::instance().draw(list);
    Screen::setPointerFreedByUi(panelShown());
    return true;
}

AdScreen UiSubsystem::adScreen() { return {Screen::width(), Screen::height(), ScreenOverlay::scale()}; }

void UiSubsystem::reserveBannerStrips() {
    // Both start at zero, so the strips are given back once no banner or no ad source is left.
    float top = 0, bottom = 0;
    if (AdViewSource* source = AdViewSource::current()) {
        const AdScreen screen = adScreen();
        for (const AdViewDraw& v : source->adViews(screen)) {
            if (v.kind != AdViewKind::Banner) continue;
            // A banner starting at the top edge reserves down to its lower side; any other
            // reserves from its upper side to the screen's bottom. On a 720 pixel screen one at y
            // 670 takes 50 pixels below. Several banners share the deepest strip.
            if (v.frame.y <= 0.5f) top = std::max(top, v.frame.y + v.frame.height);
            else bottom = std::max(bottom, static_cast<float>(screen.height) - v.frame.y);
        }
    }
    Canvas::setScreenStrips(top, bottom);
}

void UiSubsystem::drawAds(DrawList2D& list) {
    // Reset every frame, so the flag falls as soon as no full-screen ad is shown.
    fullScreenAd_ = false;
    AdViewSource* source = AdViewSource::current();
    if (!source) return;
    const AdScreen screen = adScreen();
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    FontPtr font = Font::defaultFont();
    auto label = [&](const std::string& text, const Vec4& box, float pixelSize, const Color& colour) {
        // Without a font the panels and buttons are still drawn, only unlabelled.
        if (!font || text.empty()) return;
        TextStyle ts;
        ts.pixelSize = pixelSize;
        ts.anchor = TextAnchor::MiddleCenter;
        list.text(*font, text, box, ts, colour);
    };
    auto box = [](const AdRect& r) { return Vec4{r.x, r.y, r.width, r.height}; };
    for (const AdViewDraw& v : source->adViews(screen)) {
        const Vec4 frame = box(v.frame);
        if (v.kind != AdViewKind::Banner) fullScreenAd_ = true;
        if (v.kind == AdViewKind::Banner) {
            // The banner's strip is its own across the whole width.
            list.rect({0, frame.y, w, frame.w}, {0.05f, 0.06f, 0.05f, 1});
        } else {
            list.rect({0, 0, w, h}, {0, 0, 0, 1});
        }
        TexturePtr picture = v.image.empty() ? nullptr : adPicture(v.image);
        if (picture) {
            list.image(frame, picture, {1, 1, 1, 1});
        } else {
            list.rect(frame, {0.12f, 0.16f, 0.12f, 1});
            // The title takes 40% of the frame's height up to a cap: a 50 pixel banner at scale 1
            // gets 20 pixels, a 300 pixel frame gets 28 rather than 120.
            label(v.title, frame, std::min(frame.w * 0.4f, 28.0f * screen.scale), {1, 1, 1, 1});
        }
        if (!v.action.empty()) {
            // The call-to-action button: the one way from the ad to the store.
            const Vec4 a = box(v.action);
            list.rect({a.x - 2, a.y - 2, a.z + 4, a.w + 4}, {1, 1, 1, 1});
            list.rect(a, {0.13f, 0.55f, 0.2f, 1});
            label(v.actionLabel, a, a.w * 0.45f, {1, 1, 1, 1});
        }
        if (!v.closeButton.empty()) {
            // A white-rimmed dark square with a white cross, plain on any picture.
            const Vec4 c = box(v.closeButton);
            const float rim = std::max(2.0f, c.z * 0.06f);
            list.rect(c, {1, 1, 1, 1});
            list.rect({c.x + rim, c.y + rim, c.z - 2 * rim, c.w - 2 * rim}, {0.08f, 0.08f, 0.08f, 1});
            label("\xC3\x97", c, c.w * 0.8f, {1, 1, 1, 1}); // U+00D7, the close cross
        }
    }
}

bool UiSubsystem::adTap(const Vec2& p) {
    AdViewSource* source = AdViewSource::current();
    if (!source) return false;
    return source->adTap(p.x, p.y, adScreen());
}

bool UiSubsystem::adBack() {
    AdViewSource* source = AdViewSource::current();
    return source && source->adBack();
}

void UiSubsystem::ensureLayout() {
    // Input may arrive before this frame is drawn. The layout then goes to a scratch list that is
    // not shown, though the drawUi methods do run; drawUi() lays out again for the real list.
    if (laidOutFrame_ == engine_.clock().frameCount) return;
    scratch_.clear();
    layout(scratch_);
}

const UiSubsystem::Hit* UiSubsystem::pick(const Vec2& p) const {
    // Backwards through drawing order, so the topmost element wins.
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
        // The component may have been destroyed or disabled since the layout. Its handler pointer
        // is raw and may be used only after the reference is known to resolve.
        if (!it->component.get() || !liveComponent(*it->component.get())) continue;
        if (it->handler->acceptsPointer() && inside(it->rect, p)) return &*it;
    }
    return nullptr;
}

bool UiSubsystem::overUi(const Vec2& p) {
    ensureLayout();
    return pick(p) != nullptr;
}

bool UiSubsystem::pointerDown(int pointer, const Vec2& p) {
    // Ads are asked first, then the overlay, and a press either one takes does not reach the
    // canvases.
    if (adTap(p) || ScreenOverlay::instance().press(p)) return true;
    ensureLayout();
    const Hit* h = pick(p);
    if (!h) return false;
    captures_[pointer] = {h->component, h->handler, h->rect, h->scale};
    // A copy, because the handler may cause captures_ to change while it runs, for instance
    // through releaseAll().
    Capture c = captures_[pointer];
    World::guarded(*c.component.get(), "pointerDown", [&] { c.handler->pointerDown({pointer, p, c.rect, c.scale}); });
    return true;
}

void UiSubsystem::pointerMove(int pointer, const Vec2& p) {
    auto it = captures_.find(pointer);
    if (it == captures_.end()) return;
    Capture c = it->second;
    if (!c.component.get()) {
        captures_.erase(it);
        return;
    }
    // The handler gets the rect and scale from the moment of the press, so a drag keeps its frame
    // of reference even if the element moves, and goes on outside the rect.
    World::guarded(*c.component.get(), "pointerDrag", [&] { c.handler->pointerDrag({pointer, p, c.rect, c.scale}); });
}

void UiSubsystem::pointerUp(int pointer, const Vec2& p) {
    auto it = captures_.find(pointer);
    if (it == captures_.end()) return;
    Capture c = it->second;
    // Removed before the call, so the handler already sees the pointer as free.
    captures_.erase(it);
    if (!c.component.get()) return;
    World::guarded(*c.component.get(), "pointerUp", [&] { c.handler->pointerUp({pointer, p, c.rect, c.scale}, inside(c.rect, p)); });
}

void UiSubsystem::releaseAll() {
    // The captures are moved out first, so handlers run with none held and cannot disturb this
    // loop.
    auto held = captures_;
    captures_.clear();
    for (auto& entry : held) {
        // Named, not a structured binding: the lambda below captures them.
        const auto pointer = entry.first;
        auto& c = entry.second;
        if (c.component.get())
            World::guarded(*c.component.get(), "pointerUp", [&] { c.handler->pointerUp({pointer, {-1, -1}, c.rect, c.scale}, false); });
    }
}

bool UiSubsystem::elementRect(const Component& c, Vec4& rect) const {
    // Rects come from the last layout. A component that was hidden, inactive or outside the
    // canvases then has no entry and gives false, leaving the output untouched.
    auto it = rects_.find(&c);
    if (it == rects_.end()) return false;
    rect = it->second;
    return true;
}

// A hidden type removes every object carrying it, with all its children, from the next layout on.
// Repeating a call has no further effect.
void UiSubsystem::setTypeHidden(const TypeInfo& type, bool hidden) {
    auto it = std::find(hiddenTypes_.begin(), hiddenTypes_.end(), &type);
    if (hidden && it == hiddenTypes_.end()) hiddenTypes_.push_back(&type);
    if (!hidden && it != hiddenTypes_.end()) hiddenTypes_.erase(it);
}

std::vector<const UiSubsystem::Hit*> UiSubsystem::panelButtons() const {
    std::vector<const Hit*> out;
    if (panels_.empty()) return out;
    // Panels are stored in drawing order, so the last is on top. A hit carries only its innermost
    // panel, so buttons of a panel nested in another count for the inner one.
    const int top = static_cast<int>(panels_.size()) - 1;
    for (const Hit& h : hits_) {
        if (h.panel != top || !h.component.get() || !liveComponent(*h.component.get())) continue;
        if (auto* b = dynamic_cast<Button*>(h.component.get()); b && b->interactable) out.push_back(&h);
    }
    return out;
}

Button* UiSubsystem::focused() const {
    Component* c = focus_.get();
    if (!c) return nullptr;
    // Checked against the top panel's buttons on each call, so a stored focus that is no longer
    // usable counts as none without having to be cleared.
    for (const Hit* h : panelButtons())
        if (h->component.get() == c) return static_cast<Button*>(c);
    return nullptr; // its panel went away or another is on top
}

bool UiSubsystem::pressDefault() {
    ensureLayout();
    if (panels_.empty()) return false;
    auto* panel = static_cast<UiPanel*>(panels_.back().get());
    Button* byDefault = panel ? panel->defaultButton.get() : nullptr;
    Button* target = focused();
    // A focused button pressed hands the focus back to the default, so a
    // mission picked with A is played with A again.
    if (target && target != byDefault) focus_.reset(nullptr);
    if (!target) target = byDefault;
    std::string error;
    if (target && target->isActiveAndEnabled()) target->click(error);
    // True whenever a panel is up, even if nothing was clicked, so the caller can tell that the
    // panel took the key.
    return true;
}

bool UiSubsystem::moveFocus(int dx, int dy) {
    ensureLayout();
    if (panels_.empty()) return false;
    const auto buttons = panelButtons();
    if (buttons.empty()) return true;
    auto centre = [](const Vec4& r) { return Vec2(r.x + r.z * 0.5f, r.y + r.w * 0.5f); };
    const Hit* from = nullptr;
    for (const Hit* h : buttons)
        if (h->component.get() == focused()) from = h;
    if (!from) {
        // The first move lands on the default button (or the first).
        auto* panel = static_cast<UiPanel*>(panels_.back().get());
        const Component* wanted = panel ? panel->defaultButton.get() : nullptr;
        from = buttons.front();
        for (const Hit* h : buttons)
            if (h->component.get() == wanted) from = h;
        focus_.reset(from->component.get());
        return true;
    }
    // The nearest button whose centre lies ahead in the direction asked,
    // straying sideways counting double.
    const Vec2 start = centre(from->rect);
    // Rects are in screen pixels with y down, so a positive dy moves the focus down the screen.
    const Vec2 dir{static_cast<float>(dx), static_cast<float>(dy)};
    const Hit* best = nullptr;
    float bestCost = 0;
    for (const Hit* h : buttons) {
        if (h == from) continue;
        const Vec2 d = centre(h->rect) - start;
        const float ahead = d.x * dir.x + d.y * dir.y;
        // Skips buttons behind or level with the start, with half a pixel of tolerance for
        // rounding.
        if (ahead <= 0.5f) continue;
        const float side = std::abs(d.x * dir.y - d.y * dir.x);
        // Moving right, a button 100 across and 20 down costs 100 + 2 * 20 = 140, so one 130
        // straight ahead wins.
        const float cost = ahead + 2.0f * side;
        if (!best || cost < bestCost) {
            best = h;
            bestCost = cost;
        }
    }
    // With nothing ahead the focus stays where it is; it does not wrap around.
    if (best) focus_.reset(best->component.get());
    return true;
}

void UiSubsystem::drawFocus(DrawList2D& list) {
    const Button* b = focused();
    Vec4 r;
    if (!b || !elementRect(*b, r)) return;
    // Three overlay units thick but at least 2 pixels, so the frame stays visible on small
    // screens.
    const float t = std::max(2.0f, 3.0f * ScreenOverlay::scale());
    const Color c{1.0f, 0.85f, 0.2f, 1.0f};
    // The top and bottom bars run past both sides by the thickness to fill the corners; the side
    // bars cover just the button's height, so the bars do not overlap.
    list.rect({r.x - t, r.y - t, r.z + 2 * t, t}, c);
    list.rect({r.x - t, r.y + r.w, r.z + 2 * t, t}, c);
    list.rect({r.x - t, r.y, t, r.w}, c);
    list.rect({r.x + r.z, r.y, t, r.w}, c);
}

} // namespace fl
