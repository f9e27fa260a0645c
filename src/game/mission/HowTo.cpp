#include "game/mission/HowTo.h"

#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Gui.h"

namespace game {
namespace {

constexpr const char* kCameraType = "AS_ActionCamera";
const fl::Vec4 kPanel{20, 20, 300, 170}; // x, y, width, height in pixels

struct PlainRefs : fl::WriteContext {
    std::string refOf(const fl::GameObject& o) override { return o.path(); }
};
struct NoRefs : fl::LoadContext {
    fl::GameObject* resolveObject(const std::string& ref, std::string& error) override {
        error = "no object '" + ref + "'";
        return nullptr;
    }
    bool checkPrefab(const std::string&, std::string&) override { return true; }
};

// The slow-motion camera, reached through the fields it registers, so the
// overlay needs nothing of the weapon code but the camera's field names.
class ActionCameraFields {
public:
    static ActionCameraFields find(fl::World& world) {
        ActionCameraFields camera;
        camera.type_ = fl::Registry::global().find(kCameraType);
        if (!camera.type_) return camera;
        for (fl::Component* c : world.componentsOfType(*camera.type_, true)) {
            camera.component_ = c;
            break;
        }
        return camera;
    }
    explicit operator bool() const { return component_ != nullptr; }

    int presetCount() const {
        const fl::Json list = read("ActionPresets");
        return list.is_array() ? static_cast<int>(list.size()) : 0;
    }
    int presetIndex() const { return read("PresetIndex").get<int>(); }
    void setPresetIndex(int index) {
        NoRefs refs;
        std::string error;
        if (!field("PresetIndex").set(component_, index, refs, error))
            throw std::runtime_error(std::string(kCameraType) + ".PresetIndex: " + error);
    }

private:
    const fl::FieldInfo& field(const char* name) const {
        const fl::FieldInfo* f = type_->findField(name);
        if (!f) throw std::runtime_error(std::string(kCameraType) + " has no field '" + name + "'");
        return *f;
    }
    fl::Json read(const char* name) const {
        PlainRefs refs;
        return field(name).get(component_, refs);
    }
    const fl::TypeInfo* type_ = nullptr;
    fl::Component* component_ = nullptr;
};

} // namespace

void HowTo::describe(fl::Describe<HowTo>& d) {
    d.field("presetname", &HowTo::presetname).op("cyclePreset", &HowTo::cyclePreset);
}

howto::PresetChoice howto::nextPreset(int index, int presetCount) {
    const int next = index + 1;
    if (next >= presetCount) return {-1, "Random Presets"};
    return {next, "Preset " + std::to_string(next)};
}

std::string HowTo::overlayText(const std::string& presetName) {
    return "\n"
           "  How to play\n"
           "\n"
           "   - Shoot :Left Mouse\n"
           "   - Zoom :Right Mouse\n"
           "   - Zoom Scale:Scroll Mouse\n"
           "   - Keep Breath :Hold Left Shift\n"
           "   - Switch Guns :Q \n"
           "   - Change Bullet Action :F \n"
           "     " +
           presetName;
}

void HowTo::onGUI() {
    fl::Gui::textArea(kPanel, overlayText(presetname));
    if (fl::Input::getKeyDown("F")) cyclePreset();
}

void HowTo::cyclePreset() {
    ActionCameraFields camera = ActionCameraFields::find(gameObject().world());
    if (!camera) throw fl::MissingReference(kCameraType, "the slow-motion camera");
    const howto::PresetChoice choice = howto::nextPreset(camera.presetIndex(), camera.presetCount());
    camera.setPresetIndex(choice.index);
    presetname = choice.name;
}

} // namespace game
