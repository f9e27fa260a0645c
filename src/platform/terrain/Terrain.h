#pragma once
// The ground of a level: rolling hills from noise, or a height-map picture,
// drawn with grass, dirt, mud and rock blended by slope and hollows, fogged
// with distance like everything else; the same heights are the physics
// height field and a walkable surface of the navigation mesh, so soldiers
// and the player walk where the ground is drawn. The object's origin is the
// middle of the ground; keep its rotation and scale at the identity.
//
// Level designer fields:
//   size         metres along each side (200)
//   resolution   grid points along each side, 2..1025 (129)
//   height       metres from the lowest to the highest point (6)
//   featureSize  metres across one hill (50)
//   seed         which hills (1)
//   heightMap    a picture under assets/ whose red channel gives the
//                heights instead of noise (null)
//   pads         [x, z, radius] plots levelled flat for buildings, metres
//                in the ground's space ([])
//   layers       four ground pictures: grass, dirt, mud, rock (the game's
//                own when empty)
//   tile         metres one repeat of a ground picture covers (4)
//   color        tint of the ground ([1, 1, 1])
//   navigation   walkable for the navigation mesh (true)
//   collision    a physics height field (true)
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/physics/HeightGrid.h"
#include "platform/render/Texture.h"

#include <memory>
#include <vector>

namespace fl {

template <class T> class Describe;

class Terrain : public Behaviour {
public:
    float size = 200.0f;
    int resolution = 129;
    float height = 6.0f;
    float featureSize = 50.0f;
    int seed = 1;
    TexturePtr heightMap;
    std::vector<Vec3> pads;
    std::vector<TexturePtr> layers;
    float tile = 4.0f;
    Color color{1, 1, 1, 1};
    bool navigation = true;
    bool collision = true;

    static void describe(Describe<Terrain>& d);
    void awake() override;

    // The ground's height under a world point (metres, world space), made
    // on first use; the height of the object itself when the point lies
    // off the ground.
    float groundHeight(const Vec3& world);
    const HeightGrid& grid();

    // The first terrain of the scene under the point, or null.
    static Terrain* under(const Vec3& world);

private:
    void build();
    std::shared_ptr<HeightGrid> grid_;
    bool set_ = false;
};

} // namespace fl
