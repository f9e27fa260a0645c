// A scene file as the game reads it: parsed, built against the game's own
// prefabs and made the active scene, so that its navigation mesh is built;
// every input is either played or refused with a message.
#include "FuzzEngine.h"

#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fl::Engine& e = fl::fuzz::engine();
    fl::Json doc;
    std::string error;
    if (!fl::parseJson(fl::fuzz::text(data, size), doc, error)) return 0;
    fl::SceneReader reader(e.world(), e.scenes().prefabs());
    fl::PreparedScene scene;
    scene.name = "Fuzz";
    if (!reader.buildScene(doc, "Fuzz.scene.json", scene.roots, error)) return 0;
    scene.settings = doc.value("settings", fl::Json::object());
    e.scenes().activate(std::move(scene));
    e.world().clearScene();
    return 0;
}
