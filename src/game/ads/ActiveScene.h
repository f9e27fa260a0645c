#pragma once
// Which screen a rewarded-video loader sits in; names its reward log line.
// In scene files: "MainMenu", "Selection", "Level", "Gameplay" (or 0 to 3).
#include "platform/reflect/FieldCodec.h"

#include <array>

namespace game {
enum class ActiveScene { MainMenu = 0, Selection = 1, Level = 2, Gameplay = 3 };
inline constexpr std::array<const char*, 4> kActiveSceneNames = {"MainMenu", "Selection", "Level", "Gameplay"};
} // namespace game

template <>
struct fl::FieldCodec<game::ActiveScene> {
    static bool read(const Json& j, game::ActiveScene& v, LoadContext&, std::string& e) {
        for (int i = 0; i < 4; ++i) {
            if (j == game::kActiveSceneNames[static_cast<std::size_t>(i)] || j == i) {
                v = static_cast<game::ActiveScene>(i);
                return true;
            }
        }
        e = "expected \"MainMenu\", \"Selection\", \"Level\" or \"Gameplay\"";
        return false;
    }
    static Json write(const game::ActiveScene& v, WriteContext&) {
        return game::kActiveSceneNames[static_cast<std::size_t>(v)];
    }
};
