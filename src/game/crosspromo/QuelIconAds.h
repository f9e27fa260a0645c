#pragma once
// One icon slot of the more-games panel, on an object with an Image and a
// Button. It stays hidden until the fetcher's entry `indexOfAd` has its
// icon, checking every `waitTime` seconds (the fetcher's current rest), and
// gives up for good when that entry does not exist or is inactive. A click
// on a shown icon opens the promoted game's store page.
//
// Fields a level designer sets:
//   indexOfAd   which promoted game of the list this slot shows
#include "platform/core/Routine.h"
#include "platform/reflect/Registry.h"

namespace game {

class QuelIconAds : public fl::Behaviour {
public:
    static void describe(fl::Describe<QuelIconAds>& d);

    void start() override;

    fl::Routine WaitForAdsToBeFetched();
    void ShowAdIcon();
    void onclick();

    int indexOfAd = 0;
    bool showingAd = false;

private:
    void show(bool visible);
};

} // namespace game
