/*
 * Fills a request through chained builder calls and turns its extras into JSON.
 */
#include "platform/services/AdRequest.h"

namespace fl {

AdRequest::Builder& AdRequest::Builder::addKeyword(std::string keyword) {
    request_.keywords_.push_back(std::move(keyword));
    return *this;
}

AdRequest::Builder& AdRequest::Builder::addExtra(std::string key, std::string value) {
    // Adding a key again replaces its earlier value; keywords keep duplicates.
    request_.extras_[std::move(key)] = std::move(value);
    return *this;
}

Json AdRequest::extrasJson() const {
    Json j = Json::object();
    for (const auto& [k, v] : extras_) j[k] = v;
    return j;
}

} // namespace fl
