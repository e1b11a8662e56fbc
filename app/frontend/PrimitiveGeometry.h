// PrimitiveGeometry: the unit meshes of the shapes the front ends draw, as one list of vertices and
// one of triangles, built without any GL so that their shape can be checked on its own. Each mesh is
// one unit across on every axis it has, centred on its origin, so a shape's size scales it directly.
// Every triangle is wound counter-clockwise seen from the side its normals point to, so that a
// renderer may leave out the faces turned away from the camera; round meshes come in a fine and a
// coarser make or two, for shapes too small on screen to show their facets.
#pragma once

#include "engine/core/Math.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Velmora::App {

class PrimitiveGeometry {
public:
    // A dome is the upper half of the sphere; a tube is the cylinder without its ends, the body of a
    // capsule, whose ends are domes. The coarse ones have the same shape in fewer facets, a coarse
    // dome fitting a coarse tube's rim, and the coarsest ones in fewer still. The middle ones have
    // the fine ones' facets around and fewer from pole to pole, so a middle dome fits the fine
    // tube's rim.
    enum class Mesh {
        Box,
        Sphere,
        Dome,
        Cylinder,
        Tube,
        Plane,
        Quad,
        CoarseSphere,
        CoarseDome,
        CoarseCylinder,
        CoarseTube,
        MiddleSphere,
        MiddleDome,
        CoarsestSphere,
        CoarsestDome,
        CoarsestCylinder,
        CoarsestTube
    };
    static constexpr int MeshCount = 17;

    struct Vertex {
        Engine::Vector3 position;
        Engine::Vector3 normal;
    };
    // A mesh's triangles: `count` indices from `first` on.
    struct Range {
        std::size_t first = 0;
        std::size_t count = 0;
    };

    PrimitiveGeometry();

    // Whether the mesh is the surface of a solid (a tube and two domes together, as a capsule), so
    // that only its faces towards the camera can be seen; the flat ones are seen from both sides.
    static bool Solid(Mesh mesh);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    // Three a triangle, into vertices().
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    Range range(Mesh mesh) const { return ranges_[static_cast<int>(mesh)]; }

private:
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    Range ranges_[MeshCount];
};

} // namespace Velmora::App
