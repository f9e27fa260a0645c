#pragma once
// What the game last asked of the banner. In scene files: "Show" or "Hide"
// (or 0 and 1).
#include "platform/reflect/FieldCodec.h"

namespace game {
enum class BannerStatus { Show = 0, Hide = 1 };
} // namespace game

template <>
struct fl::FieldCodec<game::BannerStatus> {
    static bool read(const Json& j, game::BannerStatus& v, LoadContext&, std::string& e) {
        if (j == "Show" || j == 0) { v = game::BannerStatus::Show; return true; }
        if (j == "Hide" || j == 1) { v = game::BannerStatus::Hide; return true; }
        e = "expected \"Show\" or \"Hide\"";
        return false;
    }
    static Json write(const game::BannerStatus& v, WriteContext&) {
        return v == game::BannerStatus::Hide ? "Hide" : "Show";
    }
};
