#pragma once
// The privacy consent panel of the main menu. Until the player accepts the
// terms ("privacy" stored as 1) the panel is up whenever the menu opens,
// and the menu's back key stays without effect (GameConstants.policyPanelOn
// clear). Either answer starts the ad network through the placement facade
// with the consent given and asks for the banner 1 s later; accepting also
// starts analytics and, 0.25 s later, creates the analytics object.
// Declining stores nothing, so the question comes back on the next visit.
//
// Scene fields: privacyPanel (shown in the scene as built), analyticsObject
// (the analytics object's template), privacyLink (the privacy policy page;
// default: the product setting store.privacyPage).
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/scene/Prefab.h"

#include <string>

namespace fl {
template <class T> class Describe;
} // namespace fl

namespace game {

class PrivacyPolicy : public fl::Behaviour {
public:
    PrivacyPolicy();

    fl::Ref<fl::GameObject> privacyPanel;
    fl::PrefabRef analyticsObject;
    std::string privacyLink;

    static void describe(fl::Describe<PrivacyPolicy>& d);

    void start() override;

    // Panel controls.
    void togglePrivacyPanel(bool val);
    void acceptPolicy();
    void declinePolicy();
    void visitWebsite();

    // Scheduled by name after an answer.
    void analyticsStart();
    void banner();
};

} // namespace game
