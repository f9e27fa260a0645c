/*
 * Builds a level's ground from one height grid, made the first time it is asked for and then kept.
 * Waking derives the drawn mesh, the physics collider and the navigation surface from that grid,
 * while height queries read it directly and so work even before this object has woken. Grid and
 * build each run once, so shape fields changed afterwards leave the finished ground as it is.
 */
#include "platform/terrain/Terrain.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/reflect/Registry.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/terrain/TerrainShape.h"

namespace fl {

void Terrain::describe(Describe<Terrain>& d) {
    d.field("size", &Terrain::size)
        .field("resolution", &Terrain::resolution)
        .field("height", &Terrain::height)
        .field("featureSize", &Terrain::featureSize)
        .field("seed", &Terrain::seed)
        .field("heightMap", &Terrain::heightMap)
        .field("pads", &Terrain::pads)
        .field("layers", &Terrain::layers)
        .field("tile", &Terrain::tile)
        .field("color", &Terrain::color)
        .field("navigation", &Terrain::navigation)
        .field("collision", &Terrain::collision);
}

const HeightGrid& Terrain::grid() {
    if (!grid_) {
        TerrainRecipe r;
        r.size = size;
        r.resolution = resolution;
        r.height = height;
        r.featureSize = featureSize;
        r.seed = seed;
        r.heightMap = heightMap.get();
        r.pads = pads;
        grid_ = std::make_shared<HeightGrid>(makeHeights(r));
    }
    return *grid_;
}

float Terrain::groundHeight(const Vec3& world) {
    const Vec3 local = transform().inverseTransformPoint(world);
    const HeightGrid& g = grid();
    // Half the side: 128 cells of 1.5625 m give 100 m. Beyond it heightAt would clamp to the
    // edge's height, so the object's own height is returned instead.
    const float half = static_cast<float>(g.columns - 1) * g.spacing * 0.5f;
    if (std::abs(local.x) > half || std::abs(local.z) > half) return transform().position().y;
    return transform().transformPoint(Vec3(local.x, heightAt(g, local.x, local.z), local.z)).y;
}

Terrain* Terrain::under(const Vec3& world) {
    if (!Engine::has()) return nullptr;
    // Objects of a scene being woken are not yet active in the hierarchy:
    // a prop before the ground in the file still finds it.
    for (Terrain* t : Engine::current().world().findObjectsOfType<Terrain>(true)) {
        if (!t->gameObject().activeSelf()) continue;
        const Vec3 local = t->transform().inverseTransformPoint(world);
        // Measured from the size field with the same 1 m floor as makeHeights, so searching for a
        // terrain does not force its grid to be made.
        const float half = std::max(t->size, 1.0f) * 0.5f;
        if (std::abs(local.x) <= half && std::abs(local.z) <= half) return t;
    }
    return nullptr;
}

void Terrain::awake() { build(); }

void Terrain::build() {
    if (set_) return;
    set_ = true;
    const HeightGrid& g = grid();
    // makeGroundMesh takes just the seed and pads from the recipe; the heights come from the grid.
    TerrainRecipe r;
    r.seed = seed;
    r.pads = pads;

    GameObject& o = gameObject();
    auto* mr = o.getComponent<MeshRenderer>();
    if (!mr) mr = &o.addComponent<MeshRenderer>();
    mr->customMesh = std::make_shared<Mesh>(makeGroundMesh(g, r), true); // every triangle faces up
    Material& m = mr->material();
    m.name = o.name() + " ground";
    m.color = color;
    m.tile = std::max(tile, 0.1f);
    m.specular = 0.02f;
    m.layers = layers;
    if (m.layers.empty()) {
        for (const char* name : {"grass", "dirt", "mud", "rock"}) {
            std::string error;
            TexturePtr t = TextureCache::get(std::string("textures/surfaces/") + name + ".png", error);
            if (!t) log::warning(o.name(), ": ", error);
            // A picture that fails to load leaves white in its slot, so later layers still line up
            // with their vertex weights.
            m.layers.push_back(t ? t : Texture::white());
        }
    }
    if (m.layers.size() > Material::kMaxLayers) m.layers.resize(Material::kMaxLayers);

    if (collision) {
        auto* c = o.getComponent<TerrainCollider>();
        if (!c) c = &o.addComponent<TerrainCollider>();
        // The collider shares the grid pointer, which the grid() call above has already filled.
        c->setGrid(grid_);
    }
    if (navigation) {
        auto* nav = o.getComponent<NavMeshSource>();
        if (!nav) nav = &o.addComponent<NavMeshSource>();
        auto surface = std::make_shared<NavSurface>();
        const MeshData& mesh = mr->customMesh->data();
        surface->vertices.reserve(mesh.vertices.size());
        // Taking the drawn mesh's positions and indices gives navigation the same triangles as the
        // visible ground.
        for (const MeshVertex& v : mesh.vertices) surface->vertices.push_back(v.position);
        surface->indices = mesh.indices;
        nav->area = NavArea::Walkable;
        nav->surface = std::move(surface);
    }
}

} // namespace fl
