/*
 * Gives meshes built from data distinct ids and raises the version when data is replaced.
 */
#include "platform/render/Mesh.h"

#include <atomic>

namespace fl {
namespace {
std::atomic<std::uint64_t> nextMeshId{1};
} // namespace

// data_ must stay declared before radius_, which is measured from it.
Mesh::Mesh(MeshData data, bool frontOnly)
    : data_(std::move(data)), id_(nextMeshId++), radius_(data_.radius()), frontOnly_(frontOnly) {}

void Mesh::set(MeshData data) {
    data_ = std::move(data);
    radius_ = data_.radius();
    ++version_;
}

} // namespace fl
