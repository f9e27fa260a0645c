// A script of timed actions, parsed and checked as a run checks it.
#include "FuzzEngine.h"

#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fl::fuzz::engine();
    fl::Json doc;
    std::string error;
    if (!fl::parseJson(fl::fuzz::text(data, size), doc, error)) return 0;
    app::Script script;
    script.loadJson(doc, "script.json", error);
    return 0;
}
