// A prefab file read from disk as a spawn would read it, then built.
#include "FuzzEngine.h"

#include "platform/scene/Prefab.h"
#include "platform/scene/SceneReader.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fl::Engine& e = fl::fuzz::engine();
    // The process id in the name keeps fuzz processes running side by side from overwriting each
    // other's file.
    static const std::string dir = [] {
        const std::string d = std::filesystem::temp_directory_path().string() + "/frontline-fuzz-prefab-" +
                              std::to_string(getpid());
        std::filesystem::create_directories(d);
        return d;
    }();
    // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
    // before the prefab is read. Truncating drops the tail of a longer earlier input.
    std::ofstream(dir + "/Fuzz.prefab.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    fl::PrefabLibrary prefabs(dir);
    fl::SceneReader reader(e.world(), prefabs);
    std::string error;
    reader.buildPrefab("Fuzz", error);
    return 0;
}
