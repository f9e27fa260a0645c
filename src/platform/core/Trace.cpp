/*
 * Builds one JSON record per event, stamped with the engine clock or with zeros when no engine
 * exists, then passes it to the observer and the file. Either may be absent; with neither, nothing
 * is built.
 */
#include "platform/core/Trace.h"

#include "platform/core/Engine.h"

#include <cerrno>
#include <cstring>

namespace fl {

Trace::~Trace() { close(); }

bool Trace::open(const std::string& path, std::string& error) {
    close();
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = path + ": cannot write trace: " + std::strerror(errno);
        return false;
    }
    return true;
}

void Trace::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

void Trace::record(std::string_view kind, Json fields) {
    if (!file_ && !observer_) return;
    Json r = Json::object();
    if (Engine::has()) {
        const Clock& c = Engine::current().clock();
        r["frame"] = c.frameCount;
        r["time"] = c.time;
        r["realtime"] = c.realtimeSinceStartup;
    } else {
        r["frame"] = 0;
        r["time"] = 0.0;
        r["realtime"] = 0.0;
    }
    r["kind"] = std::string(kind);
    // Copied after the stamps, so a field named like one of them replaces it.
    if (fields.is_object())
        for (auto& [k, v] : fields.items()) r[k] = std::move(v);
    if (observer_) observer_(r);
    if (file_) {
        // Indent -1 keeps the record on one line; invalid UTF-8 is replaced where the default
        // handler would throw.
        const std::string line = r.dump(-1, ' ', false, Json::error_handler_t::replace);
        std::fwrite(line.data(), 1, line.size(), file_);
        std::fputc('\n', file_);
        std::fflush(file_);
    }
}

void Trace::write(std::string_view kind, Json fields) {
    if (Engine::has()) Engine::current().trace().record(kind, std::move(fields));
}

} // namespace fl
