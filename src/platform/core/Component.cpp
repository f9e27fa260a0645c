/*
 * Answers name and tag queries through the object and type pointers that GameObject sets on
 * attaching; they are null before that.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/reflect/Registry.h"

namespace fl {

Component::~Component() = default;

const std::string& Component::typeName() const { return type_->name; }
const std::string& Component::name() const { return gameObject_->name(); }
bool Component::compareTag(const std::string& tag) const { return gameObject_->compareTag(tag); }

} // namespace fl
