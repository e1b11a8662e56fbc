// The unit meshes are drawn with the faces turned away from the camera left out, so every solid must
// be closed and wound outwards all over: a gap, or one triangle wound the wrong way, shows as a hole
// in a body on screen. A capsule is put together as the renderer does it: a tube, a dome on its top
// and a dome turned upside down under it, drawn with the other winding because its matrix mirrors.
#include "app/frontend/PrimitiveGeometry.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <tuple>
#include <vector>

namespace {

using Velmora::App::PrimitiveGeometry;
using Mesh = PrimitiveGeometry::Mesh;
using Engine::Vector3;

struct Triangle {
    Vector3 a, b, c;
};

std::vector<Triangle> TrianglesOf(const PrimitiveGeometry& geometry, Mesh mesh) {
    std::vector<Triangle> triangles;
    const PrimitiveGeometry::Range range = geometry.range(mesh);
    for (std::size_t i = range.first; i < range.first + range.count; i += 3) {
        const auto at = [&](std::size_t k) { return geometry.vertices()[geometry.indices()[k]].position; };
        triangles.push_back({at(i), at(i + 1), at(i + 2)});
    }
    return triangles;
}

// Moved up by `lift`, and for a mirrored copy turned upside down with its winding reversed, as
// drawing it with the other front face does.
std::vector<Triangle> Placed(std::vector<Triangle> triangles, float lift, bool upsideDown) {
    for (Triangle& t : triangles) {
        for (Vector3* corner : {&t.a, &t.b, &t.c})
            *corner = Vector3(corner->x, (upsideDown ? -corner->y : corner->y) + lift, corner->z);
        if (upsideDown)
            std::swap(t.b, t.c);
    }
    return triangles;
}

// Corners that meet are found by place: the same point reached by two makes (a ring of the dome and
// the rim of the tube) differs in its last bits.
using Point = std::tuple<long, long, long>;
Point PlaceOf(const Vector3& v) {
    const auto snap = [](float x) { return std::lround(x * 1.0e4f); };
    return {snap(v.x), snap(v.y), snap(v.z)};
}

// Each edge of a closed surface wound consistently is crossed once each way; returns the edges that
// are not, as a count.
int OpenOrMiswoundEdges(const std::vector<Triangle>& triangles) {
    std::map<std::pair<Point, Point>, int> edges;
    for (const Triangle& t : triangles)
        for (const auto& [from, to] : {std::pair{t.a, t.b}, std::pair{t.b, t.c}, std::pair{t.c, t.a}})
            ++edges[{PlaceOf(from), PlaceOf(to)}];
    int faults = 0;
    for (const auto& [edge, count] : edges) {
        const auto reverse = edges.find({edge.second, edge.first});
        if (count != 1 || reverse == edges.end() || reverse->second != 1)
            ++faults;
    }
    return faults;
}

// Positive when the triangles wind counter-clockwise seen from outside.
float SignedVolume(const std::vector<Triangle>& triangles) {
    float volume = 0.0f;
    for (const Triangle& t : triangles)
        volume += glm::dot(t.a, glm::cross(t.b, t.c)) / 6.0f;
    return volume;
}

std::vector<Triangle> Capsule(const PrimitiveGeometry& geometry, Mesh tube, Mesh dome) {
    std::vector<Triangle> capsule = TrianglesOf(geometry, tube);
    for (const float end : {-0.5f, 0.5f}) {
        const std::vector<Triangle> cap = Placed(TrianglesOf(geometry, dome), end, end < 0.0f);
        capsule.insert(capsule.end(), cap.begin(), cap.end());
    }
    return capsule;
}

TEST(PrimitiveGeometry, EverySolidIsClosedAndWoundOutwards) {
    const PrimitiveGeometry geometry;
    constexpr float Pi = 3.14159265f;
    const struct {
        const char* name;
        std::vector<Triangle> triangles;
        // Of the shape it is named after, which its facets can only cut a part off.
        float volume;
    } solids[] = {
        {"box", TrianglesOf(geometry, Mesh::Box), 1.0f},
        {"sphere", TrianglesOf(geometry, Mesh::Sphere), Pi / 6.0f},
        {"coarse sphere", TrianglesOf(geometry, Mesh::CoarseSphere), Pi / 6.0f},
        {"middle sphere", TrianglesOf(geometry, Mesh::MiddleSphere), Pi / 6.0f},
        {"coarsest sphere", TrianglesOf(geometry, Mesh::CoarsestSphere), Pi / 6.0f},
        {"cylinder", TrianglesOf(geometry, Mesh::Cylinder), Pi / 4.0f},
        {"coarse cylinder", TrianglesOf(geometry, Mesh::CoarseCylinder), Pi / 4.0f},
        {"coarsest cylinder", TrianglesOf(geometry, Mesh::CoarsestCylinder), Pi / 4.0f},
        {"capsule", Capsule(geometry, Mesh::Tube, Mesh::Dome), Pi / 4.0f + Pi / 6.0f},
        {"coarse capsule", Capsule(geometry, Mesh::CoarseTube, Mesh::CoarseDome), Pi / 4.0f + Pi / 6.0f},
        {"middle capsule", Capsule(geometry, Mesh::Tube, Mesh::MiddleDome), Pi / 4.0f + Pi / 6.0f},
        {"coarsest capsule", Capsule(geometry, Mesh::CoarsestTube, Mesh::CoarsestDome),
         Pi / 4.0f + Pi / 6.0f},
    };
    for (const auto& solid : solids) {
        SCOPED_TRACE(solid.name);
        ASSERT_FALSE(solid.triangles.empty());
        EXPECT_EQ(OpenOrMiswoundEdges(solid.triangles), 0);
        // Outwards, and not far from the shape it is named after.
        const float volume = SignedVolume(solid.triangles);
        EXPECT_LE(volume, solid.volume * 1.0001f);
        EXPECT_GE(volume, solid.volume * 0.6f);
    }
}

} // namespace
