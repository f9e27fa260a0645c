#pragma once
// A mesh made by code (the ground of a level, a generated figure): its
// vertices and triangles in object space. A MeshRenderer given one draws it
// instead of its built-in shape; the renderer uploads it on first use and
// again when its version changes. Renderers sharing one mesh and one kind of
// material are drawn together in one call.
#include "platform/render/MeshShape.h"

#include <cstdint>
#include <memory>

namespace fl {

class Mesh {
public:
    explicit Mesh(MeshData data);

    const MeshData& data() const { return data_; }
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }
    float radius() const { return radius_; }
    // Replaces the vertices and triangles; the next frame uploads them.
    void set(MeshData data);

private:
    MeshData data_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
    float radius_ = 0;
};

using MeshPtr = std::shared_ptr<const Mesh>;

} // namespace fl
