// A scene file as the game reads it: parsed, then built against the game's
// own prefabs; every input is either built or refused with a message.
#include "FuzzEngine.h"

#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fl::Engine& e = fl::fuzz::engine();
    fl::Json doc;
    std::string error;
    if (!fl::parseJson(fl::fuzz::text(data, size), doc, error)) return 0;
    fl::SceneReader reader(e.world(), e.scenes().prefabs());
    std::vector<std::unique_ptr<fl::GameObject>> roots;
    reader.buildScene(doc, "Fuzz.scene.json", roots, error);
    return 0;
}
