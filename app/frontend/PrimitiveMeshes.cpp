// PrimitiveMeshes: building the unit meshes as flat triangle lists with their normals.
#include "app/frontend/PrimitiveMeshes.h"

#include "engine/core/Math.h"

#include <cmath>
#include <vector>

namespace Velmora::App {

namespace {

using Engine::Vector3;

// Enough facets that spheres read as round at phone size, few enough for a software renderer.
constexpr int Segments = 12;
constexpr int Rings = 8;
constexpr float Pi = 3.14159265358979f;

struct Vertex {
    Vector3 position;
    Vector3 normal;
};

// Indexed, so that a vertex shared by several triangles is shaded once: the software renderer
// spends most of its time on the main thread shading vertices.
class MeshBuilder {
public:
    // A flat quad a-b-c-d (counter-clockwise seen from the side `normal` points to).
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal) {
        const GLuint first = Add({a, normal});
        Add({b, normal});
        Add({c, normal});
        Add({d, normal});
        Triangle(first, first + 1, first + 2);
        Triangle(first, first + 2, first + 3);
    }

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

    void Sphere() { SphereRings(Rings); }
    // The upper half, for the ends of capsules, whose other halves would hide inside the body.
    void Dome() { SphereRings(Rings / 2); }

    void Tube() {
        const GLuint side = Next();
        for (const float y : {-0.5f, 0.5f})
            for (int segment = 0; segment <= Segments; ++segment) {
                const Vector3 rim = CirclePoint(segment);
                Add({rim + Vector3(0.0f, y, 0.0f), rim * 2.0f});
            }
        Grid(side, 1, Segments);
    }

    void Cylinder() {
        Tube();
        for (const float y : {-0.5f, 0.5f}) {
            const Vector3 normal(0.0f, y * 2.0f, 0.0f);
            const GLuint centre = Add({Vector3(0.0f, y, 0.0f), normal});
            for (int segment = 0; segment <= Segments; ++segment)
                Add({CirclePoint(segment) + Vector3(0.0f, y, 0.0f), normal});
            for (GLuint segment = 0; segment < static_cast<GLuint>(Segments); ++segment)
                Triangle(centre, centre + 1 + segment, centre + 2 + segment);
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

    std::vector<Vertex> vertices;
    std::vector<GLuint> indices;

private:
    GLuint Next() const { return static_cast<GLuint>(vertices.size()); }
    GLuint Add(const Vertex& vertex) {
        vertices.push_back(vertex);
        return Next() - 1;
    }
    void Triangle(GLuint a, GLuint b, GLuint c) {
        for (const GLuint index : {a, b, c})
            indices.push_back(index);
    }
    // Two triangles for every cell of a grid of (rows + 1) x (columns + 1) vertices from `first`.
    void Grid(GLuint first, int rows, int columns) {
        const auto width = static_cast<GLuint>(columns + 1);
        for (GLuint row = 0; row < static_cast<GLuint>(rows); ++row)
            for (GLuint column = 0; column < static_cast<GLuint>(columns); ++column) {
                const GLuint a = first + row * width + column;
                Triangle(a, a + width, a + width + 1);
                Triangle(a, a + width + 1, a + 1);
            }
    }
    // The rings of a sphere from its top down to ring `last` of Rings.
    void SphereRings(int last) {
        const GLuint first = Next();
        for (int ring = 0; ring <= last; ++ring)
            for (int segment = 0; segment <= Segments; ++segment) {
                const Vector3 point = SpherePoint(ring, segment);
                Add({point, point * 2.0f});
            }
        Grid(first, last, Segments);
    }
    static Vector3 SpherePoint(int ring, int segment) {
        const float polar = Pi * static_cast<float>(ring) / Rings;
        const float azimuth = 2.0f * Pi * static_cast<float>(segment) / Segments;
        return 0.5f * Vector3(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                              std::sin(polar) * std::sin(azimuth));
    }
    static Vector3 CirclePoint(int segment) {
        const float azimuth = 2.0f * Pi * static_cast<float>(segment) / Segments;
        return 0.5f * Vector3(std::cos(azimuth), 0.0f, std::sin(azimuth));
    }
};

} // namespace

PrimitiveMeshes::PrimitiveMeshes() {
    MeshBuilder builder;
    auto add = [&](Mesh mesh, void (MeshBuilder::*build)()) {
        const std::size_t first = builder.indices.size();
        (builder.*build)();
        ranges_[static_cast<int>(mesh)] = {first, static_cast<GLsizei>(builder.indices.size() - first)};
    };
    add(Mesh::Box, &MeshBuilder::Box);
    add(Mesh::Sphere, &MeshBuilder::Sphere);
    add(Mesh::Dome, &MeshBuilder::Dome);
    add(Mesh::Cylinder, &MeshBuilder::Cylinder);
    add(Mesh::Tube, &MeshBuilder::Tube);
    add(Mesh::Plane, &MeshBuilder::Plane);
    add(Mesh::Quad, &MeshBuilder::SpriteQuad);

    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(builder.vertices.size() * sizeof(Vertex)),
                 builder.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(builder.indices.size() * sizeof(GLuint)),
                 builder.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(PositionAttribute);
    glVertexAttribPointer(PositionAttribute, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(NormalAttribute);
    glVertexAttribPointer(NormalAttribute, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glBindVertexArray(0);
}

PrimitiveMeshes::~PrimitiveMeshes() {
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void PrimitiveMeshes::SetInstanceLayout(std::vector<int> attributeSizes) {
    instanceLayout_ = std::move(attributeSizes);
    instanceFloats_ = 0;
    for (const int size : instanceLayout_)
        instanceFloats_ += size;
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &instanceBuffer_);
    for (std::size_t i = 0; i < instanceLayout_.size(); ++i) {
        glEnableVertexAttribArray(FirstInstanceAttribute + static_cast<GLuint>(i));
        glVertexAttribDivisor(FirstInstanceAttribute + static_cast<GLuint>(i), 1);
    }
    glBindVertexArray(0);
}

void PrimitiveMeshes::UploadInstances(const float* data, std::size_t count) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(count * static_cast<std::size_t>(instanceFloats_) * sizeof(float)),
                 data, GL_STREAM_DRAW);
}

void PrimitiveMeshes::DrawInstanced(Mesh mesh, std::size_t first, std::size_t count) const {
    if (count == 0)
        return;
    glBindVertexArray(vertexArray_);
    PointInstanceAttributes(first);
    const Range& range = ranges_[static_cast<int>(mesh)];
    glDrawElementsInstanced(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(range.first * sizeof(GLuint)),
                            static_cast<GLsizei>(count));
    glBindVertexArray(0);
}

// OpenGL 3.3 has no base instance for instanced draws, so each draw points the attributes at its
// first instance.
void PrimitiveMeshes::PointInstanceAttributes(std::size_t first) const {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto stride = static_cast<GLsizei>(static_cast<std::size_t>(instanceFloats_) * sizeof(float));
    std::size_t offset = first * static_cast<std::size_t>(instanceFloats_) * sizeof(float);
    for (std::size_t i = 0; i < instanceLayout_.size(); ++i) {
        glVertexAttribPointer(FirstInstanceAttribute + static_cast<GLuint>(i), instanceLayout_[i], GL_FLOAT,
                              GL_FALSE, stride, reinterpret_cast<const void*>(offset));
        offset += static_cast<std::size_t>(instanceLayout_[i]) * sizeof(float);
    }
}

} // namespace Velmora::App
