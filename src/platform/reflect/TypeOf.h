#pragma once
// Forward declaration of the registry lookup used by templates that add
// components; defined in Registry.h.
namespace fl {
struct TypeInfo;
template <class T> const TypeInfo& typeInfoOf();
} // namespace fl
