#include "platform/core/Object.h"

namespace fl {
namespace {
std::uint64_t nextObjectId = 1;
}

Object::Object() : id_(nextObjectId++) {}

Object::~Object() {
    if (anchor_) anchor_->target = nullptr;
}

const std::shared_ptr<Anchor>& Object::anchor() const {
    if (!anchor_) anchor_ = std::make_shared<Anchor>(Anchor{const_cast<Object*>(this)});
    return anchor_;
}

} // namespace fl
