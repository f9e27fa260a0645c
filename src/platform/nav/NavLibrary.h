#pragma once
// Registers the navigation component types: NavMeshSource and NavMeshAgent,
// and reads NavArea fields by name ("walkable", "obstacle"). Safe to call
// more than once.
#include "platform/nav/NavMeshSource.h"
#include "platform/reflect/FieldCodec.h"

namespace fl {

void registerNavLibrary();

template <>
struct FieldCodec<NavArea> {
    static bool read(const Json& j, NavArea& v, LoadContext&, std::string& e) {
        if (j == "walkable") v = NavArea::Walkable;
        else if (j == "obstacle") v = NavArea::Obstacle;
        else {
            e = "expected \"walkable\" or \"obstacle\"";
            return false;
        }
        return true;
    }
    static Json write(const NavArea& v, WriteContext&) { return v == NavArea::Obstacle ? "obstacle" : "walkable"; }
};

} // namespace fl
