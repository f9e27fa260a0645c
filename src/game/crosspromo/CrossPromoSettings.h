#pragma once
// The cross-promotion settings of the product (config/product.json):
//
//   "crossPromo": {
//     "fetchURL": "https://…",      list of promoted games; "" = none this run
//     "timeoutSeconds": 10,         each request, connect included
//     "maxReplyBytes": 1048576,     the list reply (1 MiB)
//     "maxImageBytes": 4194304,     one icon download (4 MiB)
//     "maxIconPixels": 1024         widest and tallest icon accepted
//   }
//
// and the store's details page ("store.detailsPage") that icons open. A
// value of the wrong type or out of range is a fault of the settings file
// (fl::configProblem) and keeps its default.
#include "platform/core/Json.h"

#include <cstddef>
#include <string>

namespace game {

struct CrossPromoSettings {
    std::string fetchURL;
    std::string storeDetailsPage;
    double timeoutSeconds = 10;
    std::size_t maxReplyBytes = 1 << 20;
    std::size_t maxImageBytes = 4 << 20;
    int maxIconPixels = 1024;

    // From the running engine's product settings; defaults without one.
    static CrossPromoSettings current();
    static CrossPromoSettings fromConfig(const fl::Json& productConfig);
};

} // namespace game
