// PrimitiveMeshes: the unit meshes of PrimitiveGeometry in one vertex buffer, drawn instanced: one
// draw call a mesh for every copy of it in the frame.
#pragma once

#include "app/frontend/Gl.h"
#include "app/frontend/PrimitiveGeometry.h"

#include <cstddef>
#include <vector>

namespace Velmora::App {

class PrimitiveMeshes {
public:
    using Mesh = PrimitiveGeometry::Mesh;
    static constexpr int MeshCount = PrimitiveGeometry::MeshCount;
    // The vertex layout of every mesh: position then normal, three floats each; the instance
    // attributes follow from location 2 on.
    static constexpr GLuint PositionAttribute = 0;
    static constexpr GLuint NormalAttribute = 1;
    static constexpr GLuint FirstInstanceAttribute = 2;

    PrimitiveMeshes();
    ~PrimitiveMeshes();
    PrimitiveMeshes(const PrimitiveMeshes&) = delete;
    PrimitiveMeshes& operator=(const PrimitiveMeshes&) = delete;

    // The floats of one instance, as attributes of these sizes (1 to 4 floats each) from location
    // FirstInstanceAttribute on. Call once, before any upload.
    void SetInstanceLayout(std::vector<int> attributeSizes);
    // Replaces the instances with `count` of them at `data`, laid out as SetInstanceLayout says.
    void UploadInstances(const float* data, std::size_t count);
    // Draws `count` copies of `mesh` from the uploaded instances starting at `first`; needs the
    // renderer's program in use.
    void DrawInstanced(Mesh mesh, std::size_t first, std::size_t count) const;

private:
    void PointInstanceAttributes(std::size_t first) const;

    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint instanceBuffer_ = 0;
    std::vector<int> instanceLayout_;
    int instanceFloats_ = 0;
    PrimitiveGeometry::Range ranges_[MeshCount];
};

} // namespace Velmora::App
