#pragma once
// The calls the engine makes into behaviours. A behaviour type's hook mask
// records which of them it overrides; only those types join the per-frame
// lists, so idle components cost nothing per frame.
#include <cstdint>

namespace fl {

enum class Hook : std::uint8_t {
    Awake,
    OnEnable,
    Start,
    Update,
    FixedUpdate,
    LateUpdate,
    OnGUI,
    OnTriggerEnter,
    OnTriggerExit,
    OnJointBreak,
    OnAnimatorIK,
    OnApplicationQuit,
    OnDisable,
    OnDestroy,
    Count
};

using HookMask = std::uint32_t;

constexpr HookMask hookBit(Hook h) { return HookMask(1) << static_cast<unsigned>(h); }

// Hooks the engine dispatches over a list each frame (or fixed step).
enum class HookList : std::uint8_t { Update, FixedUpdate, LateUpdate, OnGUI, Count };

constexpr Hook hookOf(HookList l) {
    switch (l) {
    case HookList::Update: return Hook::Update;
    case HookList::FixedUpdate: return Hook::FixedUpdate;
    case HookList::LateUpdate: return Hook::LateUpdate;
    case HookList::OnGUI: return Hook::OnGUI;
    case HookList::Count: break;
    }
    return Hook::Count;
}

} // namespace fl
