#pragma once
// Scene-file form of a clip field: its name ("shot") or null.
#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/reflect/FieldCodec.h"

namespace fl {

template <>
struct FieldCodec<AudioClipRef> {
    static bool read(const Json& j, AudioClipRef& v, LoadContext&, std::string& e) {
        if (j.is_null()) { v.reset(); return true; }
        if (!j.is_string()) { e = "expected a sound name or null"; return false; }
        v = ClipLibrary::global().get(j.get<std::string>(), e);
        return v != nullptr;
    }
    static Json write(const AudioClipRef& v, WriteContext&) { return v ? Json(v->name()) : Json(nullptr); }
};

} // namespace fl
