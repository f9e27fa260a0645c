#pragma once
// What an ad load asks for: keywords and extra key-value pairs (such as
// "npa" = "1", non-personalised advertising). Built with AdRequest::Builder.
#include "platform/core/Json.h"

#include <map>
#include <string>
#include <vector>

namespace fl {

class AdRequest {
public:
    class Builder;

    const std::vector<std::string>& keywords() const { return keywords_; }
    const std::map<std::string, std::string>& extras() const { return extras_; }
    // The extras as a JSON object, for trace records.
    Json extrasJson() const;

private:
    std::vector<std::string> keywords_;
    std::map<std::string, std::string> extras_;
};

class AdRequest::Builder {
public:
    Builder& addKeyword(std::string keyword);
    Builder& addExtra(std::string key, std::string value);
    AdRequest build() const { return request_; }

private:
    AdRequest request_;
};

} // namespace fl
