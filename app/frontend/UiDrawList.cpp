// UiDrawList: paths of shapes turned into triangles with a fading fringe along their edges.
#include "app/frontend/UiDrawList.h"

#include <algorithm>
#include <cmath>

namespace Velmora::App {

namespace {

using Engine::Vector2;

constexpr float Pi = 3.14159265358979f;
// How far a drawn curve may stray from the true circle, in pixels.
constexpr float CurveError = 0.3f;
// A sharp corner's outward offset is capped at this many times its edges' offset.
constexpr float MaxMiter = 10.0f;

// Keeps the colour and clears only alpha, so that a fringe fades out without shifting towards
// black.
UiColor Transparent(UiColor color) {
    return color & 0x00ffffffu;
}

int CircleSegments(float radius) {
    // At this radius or below, the cosine below would be zero or negative, or the division would
    // be by zero.
    if (radius <= CurveError)
        return 4;
    // A chord spanning 2 * Pi / n strays from the circle by radius * (1 - cos(Pi / n)); this
    // solves for n. A radius of 10 gives 12.8, rounded up to 13 and then to the even 14.
    const int segments = static_cast<int>(std::ceil(Pi / std::acos(1.0f - CurveError / radius)));
    return std::clamp(segments + segments % 2, 4, 512);
}

// Positive for a path that runs clockwise on the screen, whose y runs down.
float SignedArea(const std::vector<Vector2>& path) {
    float area = 0.0f;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const Vector2 a = path[i], b = path[(i + 1) % path.size()];
        // The shoelace sum: the unit square (0,0), (1,0), (1,1), (0,1) adds up to 2, an area of
        // +1.
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

} // namespace

UiColor ScreenColor(const glm::vec4& color) {
    // Without the clamp a channel above 1 would spill into the next channel's byte.
    const glm::vec4 clamped = glm::clamp(color, glm::vec4(0.0f), glm::vec4(1.0f));
    auto byte = [](float channel) { return static_cast<UiColor>(channel * 255.0f + 0.5f); };
    return byte(clamped.x) | byte(clamped.y) << 8 | byte(clamped.z) << 16 | byte(clamped.w) << 24;
}

// Has to run before anything is added, since the other methods read the last clip and the last
// command without checking that there is one.
void UiDrawList::Reset(Vector2 size) {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clips_.assign(1, {Vector2(0.0f), size});
    commands_.push_back({Vector2(0.0f), size, 0, 0});
}

void UiDrawList::PushClipRect(Vector2 min, Vector2 max) {
    const Clip& current = clips_.back();
    // The maximum is never let below the minimum, so rectangles that do not meet give an empty
    // clip rather than an inverted one: 120..150 within 0..100 becomes 120..120.
    const Clip clip{glm::max(min, current.min),
                    glm::max(glm::min(max, current.max), glm::max(min, current.min))};
    clips_.push_back(clip);
    SetClip(clip);
}

void UiDrawList::PopClipRect() {
    // The frame's own rectangle stays at the bottom of the stack, so there is a clip left to
    // return to.
    if (clips_.size() > 1)
        clips_.pop_back();
    SetClip(clips_.back());
}

void UiDrawList::AddRectFilled(Vector2 min, Vector2 max, UiColor color, float rounding) {
    RoundedRectPath(min, max, rounding);
    // An axis-aligned rectangle on whole pixels needs no fringe, and looks crisper without one.
    if (path_.size() == 4) {
        const std::uint32_t first = AddVertex(min, color);
        AddVertex({max.x, min.y}, color);
        AddVertex(max, color);
        AddVertex({min.x, max.y}, color);
        AddTriangle(first, first + 1, first + 2);
        AddTriangle(first, first + 2, first + 3);
        return;
    }
    FillPath(color);
}

void UiDrawList::AddRect(Vector2 min, Vector2 max, UiColor color, float rounding, float thickness) {
    // Centred on the outermost pixels' centres, so that a one-pixel outline covers whole pixels.
    RoundedRectPath(min + Vector2(0.5f), max - Vector2(0.5f), rounding);
    StrokePath(color, thickness);
}

void UiDrawList::AddCircleFilled(Vector2 centre, float radius, UiColor color) {
    CirclePath(centre, radius);
    FillPath(color);
}

void UiDrawList::AddCircle(Vector2 centre, float radius, UiColor color, float thickness) {
    CirclePath(centre, radius);
    StrokePath(color, thickness);
}

void UiDrawList::AddTriangleFilled(Vector2 a, Vector2 b, Vector2 c, UiColor color) {
    path_.assign({a, b, c});
    FillPath(color);
}

void UiDrawList::AddConvexPolyFilled(const std::vector<Vector2>& points, UiColor color) {
    path_ = points;
    FillPath(color);
}

void UiDrawList::AddImage(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, UiColor color) {
    // AddVertex would mark the command as one of shapes, so the vertices are pushed directly. The
    // command has to be settled before AddTriangle counts indices into it.
    Paint(true);
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    vertices_.push_back({min, uvMin, color});
    vertices_.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}, color});
    vertices_.push_back({max, uvMax, color});
    vertices_.push_back({{min.x, max.y}, {uvMin.x, uvMax.y}, color});
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first, first + 2, first + 3);
}

void UiDrawList::RoundedRectPath(Vector2 min, Vector2 max, float rounding) {
    path_.clear();
    // Stopping one pixel short of half a side keeps a straight stretch between neighbouring
    // corners: a 20 by 10 rectangle with rounding 8 gets 4.
    rounding =
        std::min({rounding, std::abs(max.x - min.x) * 0.5f - 1.0f, std::abs(max.y - min.y) * 0.5f - 1.0f});
    // Rounded paths have at least two points a corner, so AddRectFilled can tell this plain one by
    // its four points.
    if (rounding < 0.5f) {
        path_.assign({min, {max.x, min.y}, max, {min.x, max.y}});
        return;
    }
    // With y running down, angles grow clockwise on the screen: Pi is the left and 1.5 * Pi the
    // top, so the corners follow from top left round to bottom left.
    ArcPath({min.x + rounding, min.y + rounding}, rounding, Pi, 1.5f * Pi);
    ArcPath({max.x - rounding, min.y + rounding}, rounding, 1.5f * Pi, 2.0f * Pi);
    ArcPath({max.x - rounding, max.y - rounding}, rounding, 0.0f, 0.5f * Pi);
    ArcPath({min.x + rounding, max.y - rounding}, rounding, 0.5f * Pi, Pi);
}

void UiDrawList::CirclePath(Vector2 centre, float radius) {
    path_.clear();
    const int segments = CircleSegments(radius);
    // Stops before the full turn, which would repeat the first point; the path closes by itself.
    for (int i = 0; i < segments; ++i) {
        const float angle = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(segments);
        path_.push_back(centre + radius * Vector2(std::cos(angle), std::sin(angle)));
    }
}

void UiDrawList::ArcPath(Vector2 centre, float radius, float fromAngle, float toAngle) {
    const float share = (toAngle - fromAngle) / (2.0f * Pi);
    // Takes the arc's share of a full circle's segments: a quarter of 14 is 3.5, so 4 segments
    // and, with both ends included, 5 points.
    const int segments =
        std::max(1, static_cast<int>(std::ceil(static_cast<float>(CircleSegments(radius)) * share)));
    for (int i = 0; i <= segments; ++i) {
        const float angle =
            fromAngle + (toAngle - fromAngle) * static_cast<float>(i) / static_cast<float>(segments);
        path_.push_back(centre + radius * Vector2(std::cos(angle), std::sin(angle)));
    }
}

// Inner points half a pixel inside the path carry the colour; outer ones half a pixel outside fade it.
void UiDrawList::FillPath(UiColor color) {
    if (path_.size() < 3)
        return;
    // PathNormals points outwards only for a clockwise path; the other way round, the fringe would
    // fall inside the shape.
    if (SignedArea(path_) < 0.0f)
        std::reverse(path_.begin(), path_.end());
    PathNormals();
    const auto count = static_cast<std::uint32_t>(path_.size());
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    for (std::uint32_t i = 0; i < count; ++i) {
        AddVertex(path_[i] - normals_[i] * 0.5f, color);
        AddVertex(path_[i] + normals_[i] * 0.5f, Transparent(color));
    }
    // A fan from the first inner point, which covers the shape only if it is convex. Inner points
    // have even offsets, so four corners give (0, 2, 4) and (0, 4, 6).
    for (std::uint32_t i = 2; i < count; ++i)
        AddTriangle(first, first + 2 * (i - 1), first + 2 * i);
    // A quad along each edge joins the inner points to the transparent outer ones; the modulo
    // closes the ring.
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t inner = first + 2 * i, next = first + 2 * ((i + 1) % count);
        AddTriangle(inner, next, next + 1);
        AddTriangle(inner, next + 1, inner + 1);
    }
}

// Four points a corner: the fading fringe, the outline's two edges, the fringe on the inside.
void UiDrawList::StrokePath(UiColor color, float thickness) {
    if (path_.size() < 2)
        return;
    PathNormals();
    // The solid part is a pixel narrower than the thickness, as the two fringes add about half a
    // pixel each. Thickness 3 gives a solid width of 2; thickness 1 gives none, just two fringes
    // meeting at full colour.
    const float half = std::max(thickness - 1.0f, 0.0f) * 0.5f;
    const auto count = static_cast<std::uint32_t>(path_.size());
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    for (std::uint32_t i = 0; i < count; ++i) {
        AddVertex(path_[i] + normals_[i] * (half + 1.0f), Transparent(color));
        AddVertex(path_[i] + normals_[i] * half, color);
        AddVertex(path_[i] - normals_[i] * half, color);
        AddVertex(path_[i] - normals_[i] * (half + 1.0f), Transparent(color));
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t at = first + 4 * i, next = first + 4 * ((i + 1) % count);
        // Three strips lie side by side between two corners: outer fringe, solid middle, inner
        // fringe.
        for (std::uint32_t strip = 0; strip < 3; ++strip) {
            AddTriangle(at + strip, next + strip, next + strip + 1);
            AddTriangle(at + strip, next + strip + 1, at + strip + 1);
        }
    }
}

// Fills normals_ in two passes over the same storage, first with one unit normal an edge, then
// with one offset a point. The path must not be empty, which both callers check.
void UiDrawList::PathNormals() {
    const std::size_t count = path_.size();
    std::vector<Vector2>& edges = normals_;
    edges.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Vector2 along = path_[(i + 1) % count] - path_[i];
        const float length = glm::length(along);
        // For an edge running right, (1, 0), this is (0, -1), which is up and out of a clockwise
        // path. Repeated points have no direction and get zero instead of a division by zero.
        edges[i] = length > 0.0f ? Vector2(along.y, -along.x) / length : Vector2(0.0f);
    }
    // Each point's offset is its two edges' normals averaged and lengthened, so both edges move by one.
    Vector2 previous = edges[count - 1];
    for (std::size_t i = 0; i < count; ++i) {
        const Vector2 edge = edges[i];
        Vector2 offset = (previous + edge) * 0.5f;
        const float lengthSquared = glm::dot(offset, offset);
        // A right angle averages (0, -1) and (1, 0) to (0.5, -0.5), squared length 0.5, and
        // becomes (1, -1). Edges that double back average to almost nothing and are left so.
        if (lengthSquared > 1e-6f)
            offset *= std::min(1.0f / lengthSquared, MaxMiter * MaxMiter);
        // The edge's normal is kept before its slot is overwritten, because the next point still
        // needs it.
        previous = edge;
        edges[i] = offset;
    }
}

void UiDrawList::SetClip(const Clip& clip) {
    Command& last = commands_.back();
    // A command without indices is given the new clip, so pushes and pops with nothing drawn
    // between them leave no empty commands behind.
    if (last.count == 0) {
        last.clipMin = clip.min;
        last.clipMax = clip.max;
        return;
    }
    commands_.push_back({clip.min, clip.max, indices_.size(), 0});
}

void UiDrawList::Paint(bool glyphs) {
    Command& last = commands_.back();
    // An empty command can still become either kind; one with indices is closed, and its successor
    // keeps the same clip.
    if (last.count == 0)
        last.glyphs = glyphs;
    else if (last.glyphs != glyphs)
        commands_.push_back({last.clipMin, last.clipMax, indices_.size(), 0, glyphs});
}

// Every shape's vertex comes through here, and glyphs' never do; shapes read no texture.
std::uint32_t UiDrawList::AddVertex(Vector2 position, UiColor color) {
    Paint(false);
    vertices_.push_back({position, Vector2(0.0f), color});
    return static_cast<std::uint32_t>(vertices_.size() - 1);
}

void UiDrawList::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices_.insert(indices_.end(), {a, b, c});
    // Indices belong to the last command, so Paint must have chosen it before a shape's first
    // triangle.
    commands_.back().count += 3;
}

} // namespace Velmora::App
