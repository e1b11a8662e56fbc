// UiDrawList: the triangles of one frame's widgets, in drawable pixels from the top-left corner, cut
// into commands by clip rectangle and by whether they are glyphs, for UiRenderer to draw from one
// upload. Shapes are filled convex paths and closed outlines whose edges fade out over a fringe one
// pixel wide, so they look smooth without multisampling, which a software renderer would pay for on
// every pixel of the 3D view too.
#pragma once

#include "engine/core/Math.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Velmora::App {

// Red in the lowest byte, alpha in the highest, as the vertex attribute reads four bytes.
using UiColor = std::uint32_t;

// A widget colour for drawing, clamped to 0..1. Widget colours are taken as written, the way a designer
// picks them on screen; only the scene's shapes carry linear colours.
UiColor ScreenColor(const glm::vec4& color);

class UiDrawList {
public:
    struct Vertex {
        Engine::Vector2 position;
        // Into the glyph atlas; shapes have none.
        Engine::Vector2 uv;
        UiColor color;
    };
    // Indices [firstIndex, firstIndex + count) drawn inside one clip rectangle, all of them glyphs
    // or all of them shapes: a shape's pixels need no texture read, which costs a software renderer
    // more than all the rest of a widget's pixel.
    struct Command {
        Engine::Vector2 clipMin;
        Engine::Vector2 clipMax;
        std::size_t firstIndex = 0;
        std::size_t count = 0;
        bool glyphs = false;
    };

    // Empties the list for a frame of `size` pixels, the first clip rectangle.
    void Reset(Engine::Vector2 size);

    // Clips what follows to the rectangle, within the current clip, until the matching pop.
    void PushClipRect(Engine::Vector2 min, Engine::Vector2 max);
    void PopClipRect();

    // `rounding` is the corners' radius, at most half the shorter side.
    void AddRectFilled(Engine::Vector2 min, Engine::Vector2 max, UiColor color, float rounding = 0.0f);
    // An outline `thickness` pixels wide, centred on the rectangle's edge.
    void AddRect(Engine::Vector2 min, Engine::Vector2 max, UiColor color, float rounding, float thickness);
    void AddCircleFilled(Engine::Vector2 centre, float radius, UiColor color);
    // A ring `thickness` pixels wide, centred on the circle.
    void AddCircle(Engine::Vector2 centre, float radius, UiColor color, float thickness);
    void AddTriangleFilled(Engine::Vector2 a, Engine::Vector2 b, Engine::Vector2 c, UiColor color);
    // A convex polygon, its points in order either way round.
    void AddConvexPolyFilled(const std::vector<Engine::Vector2>& points, UiColor color);
    // A quad of the atlas, without a fringe: glyphs carry soft edges of their own.
    void AddImage(Engine::Vector2 min, Engine::Vector2 max, Engine::Vector2 uvMin, Engine::Vector2 uvMax,
                  UiColor color);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<Command>& commands() const { return commands_; }

private:
    struct Clip {
        Engine::Vector2 min;
        Engine::Vector2 max;
    };

    // The outline of a rectangle with round corners, clockwise on the screen, into path_.
    void RoundedRectPath(Engine::Vector2 min, Engine::Vector2 max, float rounding);
    void CirclePath(Engine::Vector2 centre, float radius);
    // A quarter (or more) of a circle from `fromAngle` to `toAngle`, radians, clockwise on the screen.
    void ArcPath(Engine::Vector2 centre, float radius, float fromAngle, float toAngle);
    void FillPath(UiColor color);
    void StrokePath(UiColor color, float thickness);
    // How far each point of path_ moves outwards to move its two edges out by one pixel.
    void PathNormals();
    void SetClip(const Clip& clip);
    // Makes the last command one of glyphs or of shapes, starting another where it holds the other.
    void Paint(bool glyphs);
    std::uint32_t AddVertex(Engine::Vector2 position, UiColor color);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);

    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Command> commands_;
    std::vector<Clip> clips_;
    std::vector<Engine::Vector2> path_;
    std::vector<Engine::Vector2> normals_;
};

} // namespace Velmora::App
