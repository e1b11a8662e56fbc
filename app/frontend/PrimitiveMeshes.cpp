// PrimitiveMeshes: the geometry's upload, and instanced draws that point at their first instance.
#include "app/frontend/PrimitiveMeshes.h"

#include <vector>

namespace Velmora::App {

// Puts all the unit meshes into one static vertex buffer and one index buffer under a single
// vertex array, and draws copies of a mesh with per-instance floats from a separate buffer. The
// constructor needs a current GL context and keeps only each mesh's index range once the geometry
// is uploaded. SetInstanceLayout then makes the instance buffer, UploadInstances fills it, and
// each DrawInstanced picks a mesh and a first instance.
PrimitiveMeshes::PrimitiveMeshes() {
    const PrimitiveGeometry geometry;
    for (int mesh = 0; mesh < MeshCount; ++mesh)
        ranges_[mesh] = geometry.range(static_cast<Mesh>(mesh));
    using Vertex = PrimitiveGeometry::Vertex;
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices().size() * sizeof(Vertex)),
                 geometry.vertices().data(), GL_STATIC_DRAW);
    glGenBuffers(1, &indexBuffer_);
    // The vertex array records this binding, so it is made while the array is bound; a draw then
    // binds the array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.indices().size() * sizeof(GLuint)),
                 geometry.indices().data(), GL_STATIC_DRAW);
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
        // Divisor 1 moves the attribute on once an instance instead of once a vertex; where it
        // reads from is set at each draw.
        glVertexAttribDivisor(FirstInstanceAttribute + static_cast<GLuint>(i), 1);
    }
    glBindVertexArray(0);
}

void PrimitiveMeshes::UploadInstances(const float* data, std::size_t count) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // The whole store is replaced, so `first` in later draws counts from this upload.
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(count * static_cast<std::size_t>(instanceFloats_) * sizeof(float)),
                 data, GL_STREAM_DRAW);
}

void PrimitiveMeshes::DrawInstanced(Mesh mesh, std::size_t first, std::size_t count) const {
    if (count == 0)
        return;
    glBindVertexArray(vertexArray_);
    PointInstanceAttributes(first);
    const PrimitiveGeometry::Range& range = ranges_[static_cast<int>(mesh)];
    // The offset is in bytes: the box fills indices 0 to 35, so the sphere after it starts at 36 *
    // 4 = 144. Indices count from the start of the shared vertex list, so no base vertex is
    // needed.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(range.first * sizeof(GLuint)),
                            static_cast<GLsizei>(count));
    glBindVertexArray(0);
}

// OpenGL 3.3 has no base instance for instanced draws, so each draw points the attributes at its
// first instance.
void PrimitiveMeshes::PointInstanceAttributes(std::size_t first) const {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto stride = static_cast<GLsizei>(static_cast<std::size_t>(instanceFloats_) * sizeof(float));
    // With sizes {4, 3} the stride is 28 bytes, and `first` = 5 starts at byte 140, its second
    // attribute at 156.
    std::size_t offset = first * static_cast<std::size_t>(instanceFloats_) * sizeof(float);
    for (std::size_t i = 0; i < instanceLayout_.size(); ++i) {
        glVertexAttribPointer(FirstInstanceAttribute + static_cast<GLuint>(i), instanceLayout_[i], GL_FLOAT,
                              GL_FALSE, stride, reinterpret_cast<const void*>(offset));
        offset += static_cast<std::size_t>(instanceLayout_[i]) * sizeof(float);
    }
}

} // namespace Velmora::App
