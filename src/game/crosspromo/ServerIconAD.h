#pragma once
// Fetches the list of promoted games once per run and downloads their icons
// for the icon slots (QuelIconAds). One fetcher lives for the whole run on
// an object that survives scene loads; later copies remove themselves.
//
// While the device is offline, and after a failed request or a status other
// than 200, it tries again after `waitTime` seconds of game time, which
// grows by one per try up to 10. A reply that is not a list of promoted
// games ends the fetch: `adsFetched` stays false and the slots keep
// waiting. Entries that are inactive or promote this game are dropped, and
// past kMostListedGames the rest of the list. Icons are downloaded only for
// the entries the slots show (each slot's indexOfAd), so a long list costs
// no more requests or memory than a short one.
//
// The back key, pressed more than 1 s of real time after the last one it
// handled, switches between the first two scenes of the build list (from
// index 0 to 1, from any other to 0), in whatever scene is open but the
// ones that keep the back key for a job of their own. The fetcher outlives
// the scene that made it, so that list names scenes, not the one it is in.
//
// Fields a level designer sets:
//   fetchURL          the list's address (default: crossPromo.fetchURL)
//   AdsPanel          the more-games panel, hidden when no entry remains
//   iconsPlacements   the icon slots, in entry order
//   moreGamesButton   the button that opens the panel (optional)
//   switchSceneOnBack the back key switches scenes as above (true)
//   scenesWithOwnBackKey  scenes whose back key is theirs (the main menu's
//                     quit prompt, the gameplay pause): none by default
//   showIcon, indexToShow  kept for the scenes; no behaviour
#include "game/crosspromo/IconAd.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/reflect/Registry.h"

#include <string>
#include <vector>

namespace game {

class ServerIconAD : public fl::Behaviour {
public:
    ServerIconAD();
    static void describe(fl::Describe<ServerIconAD>& d);

    void awake() override;
    void update() override;
    void onDestroy() override;

    fl::Routine GetRequest(std::string uri);
    fl::Routine GetTextureForAds(std::size_t index);
    void MoreGamesClicked();
    void CancelMoreGames();
    void ShowAdsPanel();
    void HideAdsPanel();
    void SwitchScene();
    void ShowAdIcon(int index);

    // The entry a slot shows, or null when there is none at `index`.
    IconAd* entry(int index);

    std::vector<IconAd> fetchedAds;
    bool showIcon = false;
    int indexToShow = 0;
    bool adsFetched = false;
    int waitTime = 1; // seconds; grows by 1 per failed try, up to 10
    std::string fetchURL;
    fl::Ref<fl::GameObject> AdsPanel;
    std::vector<fl::Ref<fl::GameObject>> iconsPlacements;
    std::vector<fl::Ref<fl::GameObject>> attachedObjects;
    double lastEscape = 0; // real seconds
    fl::Ref<fl::GameObject> moreGamesButton;
    bool switchSceneOnBack = true;
    std::vector<std::string> scenesWithOwnBackKey;

    inline static fl::Ref<ServerIconAD> serverAdInstance;
    static constexpr std::size_t kMostListedGames = 100;

private:
    void takeReply(const std::string& body);
    // Indexes into fetchedAds that a slot shows, each once.
    std::vector<std::size_t> shownEntries() const;
    void growWaitTime() { if (waitTime <= 9) ++waitTime; }
};

} // namespace game
