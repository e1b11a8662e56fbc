// PrimitiveGeometry: building the unit meshes as indexed triangle lists with their normals.
#include "app/frontend/PrimitiveGeometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Velmora::App {

namespace {

using Engine::Vector3;
using Vertex = PrimitiveGeometry::Vertex;

constexpr float Pi = 3.14159265358979f;

// Facets around the axis and from pole to pole.
struct Detail {
    int segments;
    int rings;
};
// Enough facets that spheres read as round at phone size, few enough for a software renderer.
constexpr Detail Fine{12, 8};
// For shapes a few pixels across, where even these facets are smaller than a quarter of a pixel.
constexpr Detail Rough{8, 4};
// From pole to pole as fine as the fine one is around: for spheres small enough that its extra
// rings stray from the outline by less than a quarter of a pixel, as its segments still do.
constexpr Detail Middle{12, 6};
// For shapes under two pixels across.
constexpr Detail Coarsest{6, 4};

// Indexed, so that a vertex shared by several triangles is shaded once: the software renderer
// spends most of its time on the main thread on vertices and triangles.
class MeshBuilder {
public:
    MeshBuilder(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices)
        : vertices_(vertices), indices_(indices) {}

    void Box() {
        for (int axis = 0; axis < 3; ++axis)
            for (const float side : {-0.5f, 0.5f}) {
                Vector3 normal(0.0f);
                normal[axis] = side * 2.0f;
                Vector3 u(0.0f), v(0.0f);
                u[(axis + 1) % 3] = 0.5f;
                v[(axis + 2) % 3] = 0.5f;
                const Vector3 centre = normal * 0.5f;
                Quad(centre - u - v, centre + u - v, centre + u + v, centre - u + v, normal);
            }
    }

    void Sphere(Detail detail) { Rings(detail, detail.rings); }
    // The upper half, for the ends of capsules, whose other halves would hide inside the body.
    void Dome(Detail detail) { Rings(detail, detail.rings / 2); }

    void Tube(Detail detail) {
        const std::uint32_t bottom = Next();
        for (const float y : {-0.5f, 0.5f})
            for (int segment = 0; segment < detail.segments; ++segment) {
                const Vector3 rim = CirclePoint(detail, segment);
                Add({rim + Vector3(0.0f, y, 0.0f), rim * 2.0f});
            }
        const std::uint32_t top = bottom + static_cast<std::uint32_t>(detail.segments);
        for (int segment = 0; segment < detail.segments; ++segment) {
            const std::uint32_t here = static_cast<std::uint32_t>(segment);
            const std::uint32_t next = Around(detail, segment + 1);
            Triangle(bottom + here, top + here, top + next);
            Triangle(bottom + here, top + next, bottom + next);
        }
    }

    void Cylinder(Detail detail) {
        Tube(detail);
        for (const float y : {-0.5f, 0.5f}) {
            const Vector3 normal(0.0f, y * 2.0f, 0.0f);
            const std::uint32_t centre = Add({Vector3(0.0f, y, 0.0f), normal});
            for (int segment = 0; segment < detail.segments; ++segment)
                Add({CirclePoint(detail, segment) + Vector3(0.0f, y, 0.0f), normal});
            for (int segment = 0; segment < detail.segments; ++segment)
                Triangle(centre, centre + 1 + static_cast<std::uint32_t>(segment),
                         centre + 1 + Around(detail, segment + 1));
        }
    }

    // In the x-z plane, facing up.
    void Plane() {
        Quad({-0.5f, 0.0f, -0.5f}, {-0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, -0.5f},
             Engine::Math::Up);
    }

    // In the x-y plane, facing -z: the sprite that particles are drawn with.
    void SpriteQuad() {
        const Vector3 back(0.0f, 0.0f, -1.0f);
        Quad({-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, back);
    }

private:
    std::uint32_t Next() const { return static_cast<std::uint32_t>(vertices_.size()); }
    std::uint32_t Add(const Vertex& vertex) {
        vertices_.push_back(vertex);
        return Next() - 1;
    }
    // Wound to face the way its corners' normals point; one without area is left out, as it would
    // cost the renderer a triangle and show nothing.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vertex& first = vertices_[a];
        const Vector3 facing =
            glm::cross(vertices_[b].position - first.position, vertices_[c].position - first.position);
        if (glm::dot(facing, facing) == 0.0f)
            return;
        if (glm::dot(facing, first.normal + vertices_[b].normal + vertices_[c].normal) < 0.0f)
            std::swap(b, c);
        indices_.insert(indices_.end(), {a, b, c});
    }
    // A flat quad a-b-c-d around its edge.
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal) {
        const std::uint32_t first = Add({a, normal});
        Add({b, normal});
        Add({c, normal});
        Add({d, normal});
        Triangle(first, first + 1, first + 2);
        Triangle(first, first + 2, first + 3);
    }
    // The rings of a sphere from its top pole down to ring `last` of detail.rings; the bottom pole
    // when that is the last ring. A pole is one vertex, and a ring closes on its first vertex.
    void Rings(Detail detail, int last) {
        const std::uint32_t pole = Add({SpherePoint(detail, 0, 0), Engine::Math::Up});
        const int fullRings = std::min(last, detail.rings - 1);
        const std::uint32_t firstRing = Next();
        for (int ring = 1; ring <= fullRings; ++ring)
            for (int segment = 0; segment < detail.segments; ++segment) {
                const Vector3 point = SpherePoint(detail, ring, segment);
                Add({point, point * 2.0f});
            }
        const auto at = [&](int ring, int segment) {
            return firstRing + static_cast<std::uint32_t>((ring - 1) * detail.segments) +
                   Around(detail, segment);
        };
        for (int segment = 0; segment < detail.segments; ++segment)
            Triangle(pole, at(1, segment), at(1, segment + 1));
        for (int ring = 1; ring < fullRings; ++ring)
            for (int segment = 0; segment < detail.segments; ++segment) {
                Triangle(at(ring, segment), at(ring + 1, segment), at(ring + 1, segment + 1));
                Triangle(at(ring, segment), at(ring + 1, segment + 1), at(ring, segment + 1));
            }
        if (last < detail.rings)
            return;
        const std::uint32_t bottom = Add({SpherePoint(detail, detail.rings, 0), -Engine::Math::Up});
        for (int segment = 0; segment < detail.segments; ++segment)
            Triangle(at(fullRings, segment), bottom, at(fullRings, segment + 1));
    }
    static std::uint32_t Around(Detail detail, int segment) {
        return static_cast<std::uint32_t>(segment % detail.segments);
    }
    static Vector3 SpherePoint(Detail detail, int ring, int segment) {
        const float polar = Pi * static_cast<float>(ring) / static_cast<float>(detail.rings);
        const float azimuth = 2.0f * Pi * static_cast<float>(segment) / static_cast<float>(detail.segments);
        return 0.5f * Vector3(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                              std::sin(polar) * std::sin(azimuth));
    }
    static Vector3 CirclePoint(Detail detail, int segment) {
        const float azimuth = 2.0f * Pi * static_cast<float>(segment) / static_cast<float>(detail.segments);
        return 0.5f * Vector3(std::cos(azimuth), 0.0f, std::sin(azimuth));
    }

    std::vector<Vertex>& vertices_;
    std::vector<std::uint32_t>& indices_;
};

} // namespace

PrimitiveGeometry::PrimitiveGeometry() {
    MeshBuilder builder(vertices_, indices_);
    const auto add = [&](Mesh mesh, auto build) {
        const std::size_t first = indices_.size();
        build();
        ranges_[static_cast<int>(mesh)] = {first, indices_.size() - first};
    };
    add(Mesh::Box, [&] { builder.Box(); });
    add(Mesh::Sphere, [&] { builder.Sphere(Fine); });
    add(Mesh::Dome, [&] { builder.Dome(Fine); });
    add(Mesh::Cylinder, [&] { builder.Cylinder(Fine); });
    add(Mesh::Tube, [&] { builder.Tube(Fine); });
    add(Mesh::Plane, [&] { builder.Plane(); });
    add(Mesh::Quad, [&] { builder.SpriteQuad(); });
    add(Mesh::CoarseSphere, [&] { builder.Sphere(Rough); });
    add(Mesh::CoarseDome, [&] { builder.Dome(Rough); });
    add(Mesh::CoarseCylinder, [&] { builder.Cylinder(Rough); });
    add(Mesh::CoarseTube, [&] { builder.Tube(Rough); });
    add(Mesh::MiddleSphere, [&] { builder.Sphere(Middle); });
    add(Mesh::MiddleDome, [&] { builder.Dome(Middle); });
    add(Mesh::CoarsestSphere, [&] { builder.Sphere(Coarsest); });
    add(Mesh::CoarsestDome, [&] { builder.Dome(Coarsest); });
    add(Mesh::CoarsestCylinder, [&] { builder.Cylinder(Coarsest); });
    add(Mesh::CoarsestTube, [&] { builder.Tube(Coarsest); });
}

bool PrimitiveGeometry::Solid(Mesh mesh) {
    return mesh != Mesh::Plane && mesh != Mesh::Quad;
}

} // namespace Velmora::App
