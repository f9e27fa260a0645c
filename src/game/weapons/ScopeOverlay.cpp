#include "game/weapons/ScopeOverlay.h"

#include "game/weapons/Gun.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace game {
namespace {

constexpr int kScopeTexels = 1024;
constexpr int kSightsTexels = 128;
constexpr float kLens = 0.47f;         // lens radius, of the picture's side
constexpr float kVignetteStart = 0.7f; // of the lens radius
constexpr float kVignetteAlpha = 0.45f;
constexpr float kHair = 1.6f;          // half width of a fine hair, texels at 1024
constexpr float kPost = 7.0f;          // half width of a post
constexpr float kPostStart = 0.62f;    // posts begin this far out, of the lens radius
// Range marks below the centre, of the lens radius, for 100..400 m.
constexpr float kMarks[] = {0.035f, 0.085f, 0.15f, 0.235f};
constexpr float kMarkWidth[] = {0.10f, 0.08f, 0.06f, 0.045f};

struct Canvas {
    int size;
    std::vector<std::uint8_t> px;
    explicit Canvas(int s) : size(s), px(static_cast<std::size_t>(s) * s * 4, 0) {}
    // Lays `c` over the pixel at `cover` (0..1).
    void over(int x, int y, const fl::Color& c, float cover) {
        if (x < 0 || y < 0 || x >= size || y >= size || cover <= 0.0f) return;
        std::uint8_t* p = &px[(static_cast<std::size_t>(y) * size + x) * 4];
        const float a = std::clamp(c.w * cover, 0.0f, 1.0f);
        const float da = p[3] / 255.0f;
        const float oa = a + da * (1.0f - a);
        for (int i = 0; i < 3; ++i) {
            const float dc = p[i] / 255.0f;
            const float oc = oa > 0.0f ? (c[i] * a + dc * da * (1.0f - a)) / oa : 0.0f;
            p[i] = static_cast<std::uint8_t>(std::lround(std::clamp(oc, 0.0f, 1.0f) * 255.0f));
        }
        p[3] = static_cast<std::uint8_t>(std::lround(oa * 255.0f));
    }
    // A filled box from (x0, y0) to (x1, y1), edges softened over a texel.
    void box(float x0, float y0, float x1, float y1, const fl::Color& c) {
        for (int y = static_cast<int>(std::floor(y0)); y <= static_cast<int>(std::ceil(y1)); ++y)
            for (int x = static_cast<int>(std::floor(x0)); x <= static_cast<int>(std::ceil(x1)); ++x) {
                const float cx = std::clamp(std::min(x + 1.0f, x1) - std::max(static_cast<float>(x), x0), 0.0f, 1.0f);
                const float cy = std::clamp(std::min(y + 1.0f, y1) - std::max(static_cast<float>(y), y0), 0.0f, 1.0f);
                over(x, y, c, cx * cy);
            }
    }
    fl::TexturePtr texture() const { return fl::Texture::fromPixels(size, size, px); }
};

} // namespace

void ScopeOverlay::describe(fl::Describe<ScopeOverlay>& d) {
    d.field("style", &ScopeOverlay::style)
     .field("reticleColor", &ScopeOverlay::reticleColor)
     .field("hudAim", &ScopeOverlay::hudAim)
     .field("scopeView", &ScopeOverlay::scopeView);
}

void ScopeOverlay::showAim(bool visible) {
    fl::GameObject* aim = hudAim.get();
    if (!aim || visible == !hidAim_) return;
    hidAim_ = !visible;
    aim->setActive(visible);
}

void ScopeOverlay::onDisable() {
    shown_ = false;
    showAim(true);
    if (fl::GameObject* view = scopeView.get()) view->setActive(false);
    countdownAside(false);
}

void ScopeOverlay::countdownAside(bool aside) {
    fl::GameObject* view = scopeView.get();
    fl::GameObject* hud = view ? view->parent() : nullptr;
    fl::Transform* frame = hud ? hud->transform().find("TimerFrame") : nullptr;
    auto* rect = frame ? frame->gameObject().getComponent<fl::RectTransform>() : nullptr;
    if (!rect || aside == countdownHome_.has_value()) return;
    fl::Transform& t = frame->gameObject().transform();
    if (aside) {
        countdownHome_ = Placement{rect->anchorMin, rect->anchorMax, rect->pivot, t.localPosition()};
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
        t.setLocalPosition({24, -100, 0});
    } else {
        rect->anchorMin = countdownHome_->anchorMin;
        rect->anchorMax = countdownHome_->anchorMax;
        rect->pivot = countdownHome_->pivot;
        t.setLocalPosition(countdownHome_->position);
        countdownHome_.reset();
    }
}

bool ScopeOverlay::inView() const {
    const Gun* gun = gun_.get();
    const fl::Camera* view = gun ? gun->NormalCamera.get() : nullptr;
    return gun && gun->Active && gun->Zooming && picture_ && view && view->isActiveAndEnabled();
}

void ScopeOverlay::update() {
    fl::GameObject* view = scopeView.get();
    if (!view || style == "sights") return;
    shown_ = inView();
    showAim(!shown_);
    if (view->activeSelf() != shown_) view->setActive(shown_);
    countdownAside(shown_);
    if (shown_) placeScope();
}

void ScopeOverlay::placeScope() {
    // The bars reach from the screen's sides to the lens, which fills the
    // screen's height in the middle.
    fl::GameObject* view = scopeView.get();
    const fl::Canvas* canvas = view->getComponentInParent<fl::Canvas>();
    if (!canvas) return;
    const fl::Vec4 r = canvas->rect();
    const float bar = std::max(0.0f, (r.z - r.w) * 0.5f) + 1.0f;
    for (const char* name : {"LeftDark", "RightDark"})
        if (fl::Transform* t = view->transform().find(name))
            if (auto* rect = t->gameObject().getComponent<fl::RectTransform>()) rect->sizeDelta = {bar, 0.0f};
}

namespace {

Canvas drawScope(int size, const fl::Color& reticle) {
    Canvas c(size);
    const float mid = size * 0.5f;
    const float lens = size * kLens;
    const float scale = static_cast<float>(size) / 1024.0f;
    const fl::Color dark{0.01f, 0.01f, 0.012f, 1.0f};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - mid, dy = y + 0.5f - mid;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Soft rim over two texels, then the vignette inside it.
            const float outside = std::clamp((r - lens) / (2.0f * scale) + 0.5f, 0.0f, 1.0f);
            const float t = std::clamp((r / lens - kVignetteStart) / (1.0f - kVignetteStart), 0.0f, 1.0f);
            c.over(x, y, dark, std::max(outside, t * t * kVignetteAlpha));
        }
    const float hair = kHair * scale;
    const float post = kPost * scale;
    const float inner = lens * kPostStart;
    // Fine hairs right across the lens, heavy posts from the rim inwards
    // (none at the top, so the target's head stays clear above the centre).
    c.box(mid - lens, mid - hair, mid + lens, mid + hair, reticle);
    c.box(mid - hair, mid - lens, mid + hair, mid + lens, reticle);
    c.box(mid - lens, mid - post, mid - inner, mid + post, reticle);
    c.box(mid + inner, mid - post, mid + lens, mid + post, reticle);
    c.box(mid - post, mid + inner, mid + post, mid + lens, reticle);
    // Range marks: short bars across the lower hair, narrowing with range.
    for (std::size_t i = 0; i < std::size(kMarks); ++i) {
        const float y = mid + lens * kMarks[i];
        const float w = lens * kMarkWidth[i];
        c.box(mid - w, y - hair, mid + w, y + hair, reticle);
    }
    return c;
}

// The full-size picture takes some 15 ms to draw, and every start of the
// player's rig asks for it again: it is drawn once a run for each reticle
// colour and its pixels are copied into a fresh texture after that.
fl::TexturePtr fullScope(const fl::Color& reticle) {
    static std::vector<std::pair<fl::Color, Canvas>> drawn;
    auto it = std::find_if(drawn.begin(), drawn.end(), [&](const auto& d) { return d.first == reticle; });
    if (it == drawn.end()) it = drawn.insert(drawn.end(), {reticle, drawScope(kScopeTexels, reticle)});
    return it->second.texture();
}

} // namespace

fl::TexturePtr ScopeOverlay::makeScope(int size, const fl::Color& reticle) { return drawScope(size, reticle).texture(); }

fl::TexturePtr ScopeOverlay::makeSights(int size, const fl::Color& reticle) {
    Canvas c(size);
    const float mid = size * 0.5f;
    const float ring = size * 0.36f;
    const float width = size * 0.035f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - mid, dy = y + 0.5f - mid;
            const float r = std::sqrt(dx * dx + dy * dy);
            c.over(x, y, reticle, std::clamp(width - std::abs(r - ring) + 0.5f, 0.0f, 1.0f));
            c.over(x, y, reticle, std::clamp(size * 0.05f - r + 0.5f, 0.0f, 1.0f));
        }
    return c.texture();
}

void ScopeOverlay::start() {
    gun_.reset(getComponent<Gun>());
    if (style == "sights") {
        picture_ = makeSights(kSightsTexels, reticleColor);
    } else {
        if (style != "scope") fl::log::warning(gameObject().path(), ": ScopeOverlay: unknown style '", style, "', drawn as a scope");
        picture_ = fullScope(reticleColor);
        if (fl::GameObject* view = scopeView.get()) {
            if (fl::Transform* lens = view->transform().find("Lens"))
                if (auto* image = lens->gameObject().getComponent<fl::Image>()) {
                    image->setSprite(fl::Sprite::of(picture_));
                    image->preserveAspect = true;
                }
            view->setActive(false);
        }
    }
}

void ScopeOverlay::onGUI() {
    if (scopeView && style != "sights") return;
    shown_ = inView();
    showAim(!shown_);
    if (!shown_) return;
    const float w = static_cast<float>(fl::Screen::width());
    const float h = static_cast<float>(fl::Screen::height());
    if (style == "sights") {
        const float side = h * 0.08f;
        fl::Gui::drawTexture({(w - side) * 0.5f, (h - side) * 0.5f, side, side}, picture_);
        return;
    }
    // The lens fills the screen's height; the sides beyond it are dark.
    const float left = (w - h) * 0.5f;
    fl::Gui::drawTexture({left, 0.0f, h, h}, picture_);
    fl::Gui::setColor({0.01f, 0.01f, 0.012f, 1.0f});
    if (left > 0.0f) {
        fl::Gui::drawTexture({0.0f, 0.0f, left + 1.0f, h}, fl::Texture::white());
        fl::Gui::drawTexture({left + h - 1.0f, 0.0f, left + 1.0f, h}, fl::Texture::white());
    }
    fl::Gui::setColor({1, 1, 1, 1});
}

} // namespace game
