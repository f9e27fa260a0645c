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
    // `frontOnly`: its back is never seen (the ground, looked down on), so
    // it is drawn from the front only, whose triangles wind about their
    // normals as a closed built-in shape's do.
    explicit Mesh(MeshData data, bool frontOnly = false);

    const MeshData& data() const { return data_; }
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }
    float radius() const { return radius_; }
    bool frontOnly() const { return frontOnly_; }
    // Replaces the vertices and triangles; the next frame uploads them.
    void set(MeshData data);

private:
    MeshData data_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
    float radius_ = 0;
    bool frontOnly_ = false;
};

using MeshPtr = std::shared_ptr<const Mesh>;

} // namespace fl
