/*
 * Turns a level plan and its runs into a picture file. Write first has Arrange fix every size from
 * the plan, then opens a cairo surface, lets Picture draw title, rows and legend on it, and saves
 * it. Rows are drawn in world units under a clip and a transform, while title, distance scale and
 * legend are drawn in pixels. The legend's line count is worked out before drawing because the
 * surface needs its height up front, so LegendLines and DrawLegend must agree. Fonts must outlive
 * the surface and the context.
 */
#include "app/map/MapPainter.h"

#include <algorithm>
#include <array>
#include <cairo-ft.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <cmath>
#include <fmt/format.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <memory>

namespace Velmora::App {

namespace {

using Kind = LevelPlan::Kind;

// Components run from 0 to 1, as cairo takes them.
struct Colour {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

// Pixels per world unit, the same along and across the track.
constexpr double Scale = 5.0;
// World units of track in one row of the picture.
constexpr double RowSpan = 160.0;
// The margin, title, scale band, row gap and legend sizes are in pixels, unlike the spans, rooms
// and radii in world units.
constexpr double Margin = 24.0;
constexpr double TitleHeight = 44.0;
// Above each row: the distance scale.
constexpr double ScaleBand = 20.0;
constexpr double RowGap = 16.0;
constexpr double LegendLine = 22.0;
constexpr int LegendColumns = 4;
// Beyond the side limits and behind the chaser, the ground shown around what the level holds.
constexpr double SideRoom = 3.0;
constexpr double EndRoom = 8.0;
// Distance scale: a tick every MinorTick units, a labelled one every MajorTick.
constexpr int MinorTick = 10;
// Must stay a multiple of MinorTick, since DrawScale steps by MinorTick and labels a tick only
// when it lands on a multiple of this.
constexpr int MajorTick = 50;
// Figures on the track drawn as a dot of this radius (world units), whatever their body.
constexpr double FigureRadius = 1.1;
// Half the width of a cross or triangle in world units: at 5 pixels a unit, a cross is 13 pixels
// wide.
constexpr double MarkSize = 1.3;

constexpr Colour Paper{0.97, 0.97, 0.95};
constexpr Colour Ink{0.12, 0.12, 0.14};
constexpr Colour Limit{0.85, 0.1, 0.1};

// The table is indexed by the kind's value, so its order must follow the enum's. A kind added
// without a colour at the end would come out black, because the array fills missing entries with
// zeros.
Colour KindColour(Kind kind) {
    static constexpr std::array<Colour, LevelPlan::KindCount> Colours = {{
        {0.62, 0.64, 0.68}, // track
        {0.2, 0.75, 0.3},   // positive gate
        {0.88, 0.2, 0.2},   // negative gate
        {0.55, 0.33, 0.18}, // coffee cup
        {0.98, 0.78, 0.15}, // jump
        {0.95, 0.5, 0.1},   // obstacle
        {0.36, 0.24, 0.12}, // mud
        {0.2, 0.35, 0.85},  // spanker
        {0.55, 0.3, 0.6},   // fat man
        {0.25, 0.65, 0.95}, // splasher
        {0.8, 0.68, 0.4},   // rope
        {0.3, 0.55, 0.5},   // human
        {0.1, 0.1, 0.1},    // figure
        {0.7, 0.7, 0.76},   // rotator
        {0.9, 0.75, 0.05},  // opponent
        {0.7, 0.55, 0.45},  // crowd
        {0.45, 0.45, 0.45}, // activator
        {0.95, 0.95, 0.95}, // finish gate
        {0.1, 0.1, 0.1},    // finish trigger
        {1.0, 0.42, 0.68},  // runner
        {0.18, 0.18, 0.22}, // chaser
    }};
    return Colours[static_cast<std::size_t>(kind)];
}

// A colour for each run, apart from the elements' colours; more runs than colours repeat them.
Colour RunColour(std::size_t run) {
    static constexpr std::array<Colour, 6> Colours = {{{0.6, 0.0, 0.6},
                                                       {0.0, 0.42, 0.8},
                                                       {0.0, 0.55, 0.4},
                                                       {0.85, 0.3, 0.0},
                                                       {0.4, 0.2, 0.1},
                                                       {0.0, 0.0, 0.0}}};
    // With six colours, the seventh run (index 6) takes the first colour again.
    return Colours[run % Colours.size()];
}

// Kinds drawn as a dot where they stand rather than by the ground their body covers.
bool IsFigure(Kind kind) {
    return kind == Kind::Runner || kind == Kind::Chaser || kind == Kind::Opponent || kind == Kind::Crowd;
}

// The legend's text for one run. The win is tested first, so the rank's sign only tells a caught
// run from an undecided one, and an undecided run shows neither time nor hits.
std::string Outcome(const MapRun& run) {
    const LevelRunResult& result = run.result;
    const std::string hits = fmt::format("{} hit{}", result.hits, result.hits == 1 ? "" : "s");
    if (result.won())
        return fmt::format("skill {:.2f}: won in {:.1f} s, {}", run.skill, result.time, hits);
    if (result.rank < 0)
        return fmt::format("skill {:.2f}: caught at {:.1f} s, {}", run.skill, result.time, hits);
    return fmt::format("skill {:.2f}: undecided", run.skill);
}

// Where the picture's parts go: the rows of track, one under the other, and the legend below them.
struct Layout {
    // World position along the track of the first row's left edge; xMin is the position across it
    // at the top edge of every row.
    double zMin = 0.0;
    double xMin = 0.0;
    double xMax = 0.0;
    int rows = 1;
    double rowHeight = 0.0;
    double legendTop = 0.0;
    double width = 0.0;
    double height = 0.0;

    // Pixel y of the row's track area, below its scale band. With rows 80 pixels high, row 0
    // starts at 44 + 20 = 64 and row 1 at 44 + 116 + 20 = 180.
    double RowTop(int row) const { return TitleHeight + row * (ScaleBand + rowHeight + RowGap) + ScaleBand; }
    double RowStart(int row) const { return zMin + row * RowSpan; }
    // If zMin is -8, row 1 starts at z 152, so z 172 lies at 24 + 20 * 5 = 124 pixels. EnterRow's
    // transform must give the same result, or the ticks would not line up with the track.
    double PixelX(double z, int row) const { return Margin + (z - RowStart(row)) * Scale; }
};

// Measures the plan and derives the page from it. The order matters: the row height needs the
// final x range, RowTop needs the row height, and the total height needs legendTop.
Layout Arrange(const LevelPlan& plan, int legendLines) {
    Layout layout;
    double zMin = plan.start;
    double zMax = plan.finish;
    for (const LevelPlan::Element& element : plan.elements) {
        // The track's own pieces do not stretch the picture, so track that runs on far beyond the
        // elements, the start and the finish adds no empty rows.
        if (element.kind == Kind::Track)
            continue;
        for (const LevelPlan::Area& area : element.areas) {
            zMin = std::min<double>(zMin, area.min.y);
            zMax = std::max<double>(zMax, area.max.y);
        }
        // Across the track only the element's place counts, not its areas; what reaches past the
        // row's edge is cut by the clip in EnterRow.
        layout.xMin = std::min<double>(layout.xMin, element.place.x);
        layout.xMax = std::max<double>(layout.xMax, element.place.x);
    }
    layout.zMin = std::floor(zMin - EndRoom);
    const double zEnd = zMax + EndRoom;
    layout.xMin = std::min<double>(layout.xMin, plan.leftLimit) - SideRoom;
    layout.xMax = std::max<double>(layout.xMax, plan.rightLimit) + SideRoom;
    // A partly filled last row counts as a whole one: from -8 to 308 is 316 units, 1.975 spans, so
    // two rows. The picture keeps its full width even then.
    layout.rows = std::max(1, static_cast<int>(std::ceil((zEnd - layout.zMin) / RowSpan)));
    layout.rowHeight = (layout.xMax - layout.xMin) * Scale;
    layout.width = 2.0 * Margin + RowSpan * Scale;
    // RowTop of the row after the last one, less its scale band, which is the last row's bottom
    // edge plus one RowGap.
    layout.legendTop = layout.RowTop(layout.rows) - ScaleBand;
    layout.height = layout.legendTop + legendLines * LegendLine + Margin;
    return layout;
}

// The picture's two faces, read straight from their files with FreeType, so that the text is the same
// on every machine and nothing of the system's font configuration is read. A face whose file is
// missing is left out, and its text is drawn with cairo's own fallback.
class Fonts {
public:
    Fonts() {
        // Without a library both Load calls return null, and the picture is still drawn.
        if (FT_Init_FreeType(&library_) != 0)
            library_ = nullptr;
        regular_ = Load(RegularFile);
        bold_ = Load(BoldFile);
    }
    // Must run after the context and the surface are gone, because cairo's static data may be
    // reset only when no cairo object is in use any more. Write ensures this by declaring its
    // Fonts before both.
    ~Fonts() {
        for (cairo_font_face_t* face : {regular_, bold_})
            if (face != nullptr)
                cairo_font_face_destroy(face);
        // cairo keeps the faces it has used until told to let them go, and the faces their FreeType
        // data, which must go before the library.
        cairo_debug_reset_static_data();
        if (library_ != nullptr)
            FT_Done_FreeType(library_);
    }
    // A copy would release the same faces and library a second time.
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    cairo_font_face_t* Face(bool bold) const { return bold ? bold_ : regular_; }

private:
    static constexpr const char* RegularFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* BoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    cairo_font_face_t* Load(const char* file) {
        FT_Face face = nullptr;
        if (library_ == nullptr || FT_New_Face(library_, file, 0, &face) != 0)
            return nullptr;
        cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
        // The FreeType face lives as long as cairo's face does.
        static const cairo_user_data_key_t key{};
        // cairo tells user data apart by the key's address, not its content, which is why the key
        // is static and one key can serve both faces.
        cairo_font_face_set_user_data(cairoFace, &key, face,
                                      [](void* data) { FT_Done_Face(static_cast<FT_Face>(data)); });
        return cairoFace;
    }

    FT_Library library_ = nullptr;
    cairo_font_face_t* regular_ = nullptr;
    cairo_font_face_t* bold_ = nullptr;
};

// Draws the whole page onto a context it borrows. Colour, line width, dash and font are state of
// that context and stay in force until changed, so each method sets what it needs and switches
// dashes off again.
class Picture {
public:
    Picture(cairo_t* cairo, const Fonts& fonts, const LevelPlan& plan, const std::vector<MapRun>& runs,
            const Layout& layout)
        : cairo_(cairo), fonts_(fonts), plan_(plan), runs_(runs), layout_(layout) {}

    // Each row draws the complete plan and lets the clip keep its own stretch, so an element
    // crossing a row's end appears in both rows without being split. The save and restore pair
    // drops the clip and transform again; DrawScale comes before it because its ticks lie in
    // pixels above the clipped area.
    void Draw() {
        SetColour(Paper);
        cairo_paint(cairo_);
        DrawTitle();
        for (int row = 0; row < layout_.rows; ++row) {
            DrawScale(row);
            cairo_save(cairo_);
            EnterRow(row);
            DrawTrack();
            DrawElements();
            DrawRuns();
            cairo_restore(cairo_);
        }
        DrawLegend();
    }

    // Must count the lines as DrawLegend lays them out, or the legend would run off the page or
    // leave a gap. The extra kind is the side limit's entry, the extra run line the marks' key.
    // Nine kinds and three runs give (10 + 3) / 4 = 3 lines plus 2 + 1, six in all.
    static int LegendLines(const LevelPlan& plan, const std::vector<MapRun>& runs) {
        const int kinds = static_cast<int>(KindsPresent(plan).size()) + 1;
        const int kindLines = (kinds + LegendColumns - 1) / LegendColumns;
        const int runLines = runs.empty() ? 0 : static_cast<int>((runs.size() + 1) / 2) + 1;
        return kindLines + runLines;
    }

private:
    static std::vector<Kind> KindsPresent(const LevelPlan& plan) {
        std::vector<Kind> kinds;
        for (int kind = 0; kind < LevelPlan::KindCount; ++kind)
            if (!plan.Of(static_cast<Kind>(kind)).empty())
                kinds.push_back(static_cast<Kind>(kind));
        return kinds;
    }

    void DrawTitle() {
        SetColour(Ink);
        Font(16.0, true);
        Text(Margin, 28.0,
             fmt::format("{}: {:.0f} units from the start to the finish, side limits {:g} to {:g}",
                         plan_.scene, plan_.finish - plan_.start, plan_.leftLimit, plan_.rightLimit));
    }

    // Distances from the runner's start along the top of the row.
    void DrawScale(int row) {
        const double top = layout_.RowTop(row);
        const double from = layout_.RowStart(row);
        SetColour(Ink);
        Font(10.0, false);
        cairo_set_line_width(cairo_, 1.0);
        // The first multiple of MinorTick at or after the row's left edge. With the start at 0, a
        // row from 152 begins at 160 and one from -23 at -20, so ground behind the start gets
        // negative distances.
        const int first = static_cast<int>(std::ceil((from - plan_.start) / MinorTick)) * MinorTick;
        // The right edge is included, so a tick that falls exactly between two rows is drawn at
        // the end of one and the start of the next.
        for (int distance = first; plan_.start + distance <= from + RowSpan; distance += MinorTick) {
            const double x = layout_.PixelX(plan_.start + distance, row);
            const bool major = distance % MajorTick == 0;
            cairo_move_to(cairo_, x, top);
            cairo_line_to(cairo_, x, top - (major ? 7.0 : 3.0));
            cairo_stroke(cairo_);
            if (major)
                Text(x + 2.0, top - 8.0, fmt::format("{}", distance));
        }
    }

    // From here on, drawing is in world units: x along the page is the track's z, y down the page its x.
    void EnterRow(int row) {
        const double top = layout_.RowTop(row);
        cairo_rectangle(cairo_, Margin, top, RowSpan * Scale, layout_.rowHeight);
        // The clip is set in pixels, before the transform below changes what coordinates mean.
        cairo_clip(cairo_);
        // Scaling applies to the coordinates first, then this shift. For row 1 starting at z 152
        // the shift is 24 - 760 = -736, so z 172 lands on 860 - 736 = 124, as PixelX has it.
        cairo_translate(cairo_, Margin - layout_.RowStart(row) * Scale, top - layout_.xMin * Scale);
        cairo_scale(cairo_, Scale, Scale);
    }

    void DrawTrack() {
        for (const LevelPlan::Element* track : plan_.Of(Kind::Track))
            for (const LevelPlan::Area& area : track->areas) {
                Rectangle(area);
                SetColour(KindColour(Kind::Track));
                cairo_fill(cairo_);
            }
        SetColour(Limit);
        LineWidth(1.0);
        // cairo measures dashes in the units in force when stroking, so the six pixels are divided
        // by Scale.
        const std::array<double, 1> dash = {6.0 / Scale};
        cairo_set_dash(cairo_, dash.data(), 1, 0.0);
        for (const double limit : {plan_.leftLimit, plan_.rightLimit}) {
            // The limits run through all rows in one line, and the clip leaves this row's part.
            cairo_move_to(cairo_, layout_.zMin, limit);
            cairo_line_to(cairo_, layout_.zMin + layout_.rows * RowSpan, limit);
            cairo_stroke(cairo_);
        }
        // Left on, the dash would also break up the start and finish lines and the outlines drawn
        // after them.
        cairo_set_dash(cairo_, nullptr, 0, 0.0);
        DrawAcross(plan_.start, Ink);
        DrawAcross(plan_.finish, Ink);
    }

    void DrawAcross(double z, const Colour& colour) {
        SetColour(colour);
        LineWidth(2.0);
        cairo_move_to(cairo_, z, plan_.leftLimit);
        cairo_line_to(cairo_, z, plan_.rightLimit);
        cairo_stroke(cairo_);
    }

    // Later shapes cover earlier ones: splines lie lowest, then solid bodies, then volumes, and
    // the figures on top. Track pieces are left out because DrawTrack has already laid them down.
    void DrawElements() {
        DrawSplines();
        // Solid bodies first, so that the volumes that reach over them show above.
        for (const bool volumes : {false, true})
            for (const LevelPlan::Element& element : plan_.elements)
                if (element.kind != Kind::Track && !IsFigure(element.kind))
                    DrawAreas(element, volumes);
        for (const LevelPlan::Element& element : plan_.elements)
            if (IsFigure(element.kind))
                DrawFigure(element);
    }

    // Draws either the solid areas or the volumes, so an element with both kinds of area is
    // handled in both passes. The fill preserves the path so that the same rectangle can then be
    // outlined.
    void DrawAreas(const LevelPlan::Element& element, bool volumes) {
        const Colour colour = KindColour(element.kind);
        for (const LevelPlan::Area& area : element.areas) {
            if (area.volume != volumes)
                continue;
            Rectangle(area);
            SetColour(colour, volumes ? 0.3 : 1.0);
            cairo_fill_preserve(cairo_);
            SetColour(volumes ? colour : Ink, volumes ? 0.9 : 0.6);
            LineWidth(volumes ? 1.0 : 0.5);
            cairo_stroke(cairo_);
        }
    }

    void DrawFigure(const LevelPlan::Element& element) {
        cairo_new_sub_path(cairo_);
        // A place holds the position across the track in x and along it in y, so the two are
        // swapped for the page.
        cairo_arc(cairo_, element.place.y, element.place.x, FigureRadius, 0.0, 2.0 * M_PI);
        SetColour(KindColour(element.kind));
        cairo_fill_preserve(cairo_);
        SetColour(Ink);
        LineWidth(0.75);
        cairo_stroke(cairo_);
    }

    void DrawSplines() {
        const std::array<double, 2> dash = {5.0 / Scale, 3.0 / Scale};
        cairo_set_dash(cairo_, dash.data(), 2, 0.0);
        SetColour(KindColour(Kind::Opponent));
        LineWidth(2.0);
        for (const LevelPlan::Line& line : plan_.splines)
            Polyline(line.points);
        cairo_set_dash(cairo_, nullptr, 0, 0.0);
    }

    void DrawRuns() {
        for (std::size_t i = 0; i < runs_.size(); ++i) {
            const Colour colour = RunColour(i);
            // Set anew for each run, because the marks of the run before leave their own opaque
            // colour and line width behind.
            SetColour(colour, 0.85);
            LineWidth(2.0);
            Polyline(runs_[i].result.path);
            for (const TrackMark& mark : runs_[i].result.marks)
                DrawMark(mark.kind, mark.place.y, mark.place.x, colour);
        }
    }

    // A cross for a hit, a triangle pointing along the track for a boost, a ring for the catch.
    void DrawMark(TrackMark::Kind kind, double z, double x, const Colour& colour) {
        SetColour(colour);
        LineWidth(2.0);
        switch (kind) {
        case TrackMark::Kind::Hit:
            cairo_move_to(cairo_, z - MarkSize, x - MarkSize);
            cairo_line_to(cairo_, z + MarkSize, x + MarkSize);
            cairo_move_to(cairo_, z - MarkSize, x + MarkSize);
            cairo_line_to(cairo_, z + MarkSize, x - MarkSize);
            cairo_stroke(cairo_);
            break;
        case TrackMark::Kind::Boost:
            cairo_move_to(cairo_, z + MarkSize, x);
            cairo_line_to(cairo_, z - MarkSize, x - MarkSize);
            cairo_line_to(cairo_, z - MarkSize, x + MarkSize);
            cairo_close_path(cairo_);
            cairo_fill(cairo_);
            break;
        case TrackMark::Kind::Catch:
            cairo_new_sub_path(cairo_);
            cairo_arc(cairo_, z, x, 2.0 * MarkSize, 0.0, 2.0 * M_PI);
            LineWidth(3.0);
            cairo_stroke(cairo_);
            break;
        }
    }

    // Fills slots from left to right, four to a line, with the side limit straight after the last
    // kind. Then come the runs, two to a line, and the marks' key, which is left out along with
    // them when there are no runs.
    void DrawLegend() {
        const std::vector<Kind> kinds = KindsPresent(plan_);
        double y = layout_.legendTop + LegendLine * 0.5;
        const double column = (layout_.width - 2.0 * Margin) / LegendColumns;
        Font(11.0, false);
        const auto slotX = [&](int slot) { return Margin + (slot % LegendColumns) * column; };
        const auto slotY = [&](int slot) { return y + (slot / LegendColumns) * LegendLine; };
        int slot = 0;
        for (const Kind kind : kinds) {
            LegendSwatch(slotX(slot), slotY(slot), KindColour(kind), LevelPlan::KindName(kind),
                         IsFigure(kind));
            ++slot;
        }
        LegendLimit(slotX(slot), slotY(slot));
        ++slot;
        // Rounds up to whole lines, so that the runs start below a partly filled one.
        y += ((slot + LegendColumns - 1) / LegendColumns) * LegendLine;
        if (runs_.empty())
            return;
        const double half = (layout_.width - 2.0 * Margin) / 2.0;
        for (std::size_t i = 0; i < runs_.size(); ++i)
            LegendRun(Margin + static_cast<double>(i % 2) * half, y + static_cast<double>(i / 2) * LegendLine,
                      RunColour(i), Outcome(runs_[i]));
        y += static_cast<double>((runs_.size() + 1) / 2) * LegendLine;
        LegendMarks(Margin, y);
    }

    void LegendSwatch(double x, double y, const Colour& colour, std::string_view name, bool figure) {
        // Text leaves cairo's current point at the end of the name before, and an arc would be
        // joined to it by a line.
        cairo_new_sub_path(cairo_);
        if (figure)
            cairo_arc(cairo_, x + 7.0, y, 5.0, 0.0, 2.0 * M_PI);
        else
            cairo_rectangle(cairo_, x, y - 6.0, 14.0, 12.0);
        SetColour(colour);
        cairo_fill_preserve(cairo_);
        SetColour(Ink, 0.6);
        cairo_set_line_width(cairo_, 0.75);
        cairo_stroke(cairo_);
        SetColour(Ink);
        Text(x + 20.0, y + 4.0, std::string(name));
    }

    void LegendLimit(double x, double y) {
        SetColour(Limit);
        cairo_set_line_width(cairo_, 1.0);
        // No division by Scale here, because the legend is drawn in pixels.
        const std::array<double, 1> dash = {6.0};
        cairo_set_dash(cairo_, dash.data(), 1, 0.0);
        cairo_move_to(cairo_, x, y);
        cairo_line_to(cairo_, x + 14.0, y);
        cairo_stroke(cairo_);
        cairo_set_dash(cairo_, nullptr, 0, 0.0);
        SetColour(Ink);
        Text(x + 20.0, y + 4.0, "side limit");
    }

    void LegendRun(double x, double y, const Colour& colour, const std::string& text) {
        SetColour(colour);
        cairo_set_line_width(cairo_, 3.0);
        cairo_move_to(cairo_, x, y);
        cairo_line_to(cairo_, x + 24.0, y);
        cairo_stroke(cairo_);
        SetColour(Ink);
        Text(x + 30.0, y + 4.0, text);
    }

    // The marks' shapes, drawn at the picture's scale so they look as they do on the track.
    void LegendMarks(double x, double y) {
        const std::array<std::pair<TrackMark::Kind, const char*>, 3> marks = {
            {{TrackMark::Kind::Hit, "hit"},
             {TrackMark::Kind::Boost, "boosted"},
             {TrackMark::Kind::Catch, "caught"}}};
        for (const auto& [kind, name] : marks) {
            // The scale covers the mark alone; the name is written after the restore, or its
            // letters would come out five times as large.
            cairo_save(cairo_);
            cairo_translate(cairo_, x + 8.0, y);
            cairo_scale(cairo_, Scale, Scale);
            DrawMark(kind, 0.0, 0.0, Ink);
            cairo_restore(cairo_);
            SetColour(Ink);
            Text(x + 24.0, y + 4.0, name);
            x += 110.0;
        }
    }

    // Swaps the axes: an area's y, along the track, becomes the page's x.
    void Rectangle(const LevelPlan::Area& area) {
        cairo_rectangle(cairo_, area.min.y, area.min.x, area.max.y - area.min.y, area.max.x - area.min.x);
    }

    void Polyline(const std::vector<Engine::Vector2>& points) {
        // A single point makes no line, and an empty path has no front to start from.
        if (points.size() < 2)
            return;
        cairo_move_to(cairo_, points.front().y, points.front().x);
        for (std::size_t i = 1; i < points.size(); ++i)
            cairo_line_to(cairo_, points[i].y, points[i].x);
        cairo_stroke(cairo_);
    }

    // A line width in pixels, whatever the scale in force.
    void LineWidth(double pixels) {
        double width = pixels;
        double unused = 0.0;
        // Under the scale of 5, two pixels become 0.4 units. The width is read again in the units
        // in force at the stroke, so call this after the scale is set and stroke before it
        // changes.
        cairo_device_to_user_distance(cairo_, &width, &unused);
        cairo_set_line_width(cairo_, std::abs(width));
    }

    void SetColour(const Colour& colour, double alpha = 1.0) {
        cairo_set_source_rgba(cairo_, colour.r, colour.g, colour.b, alpha);
    }

    void Font(double size, bool bold) {
        if (cairo_font_face_t* face = fonts_.Face(bold))
            cairo_set_font_face(cairo_, face);
        cairo_set_font_size(cairo_, size);
    }

    // The y given is the text's baseline, which is why legend entries add 4 pixels to centre it on
    // their swatch.
    void Text(double x, double y, const std::string& text) {
        cairo_move_to(cairo_, x, y);
        cairo_show_text(cairo_, text.c_str());
    }

    // All borrowed; Write keeps them alive until Draw has returned.
    cairo_t* cairo_;
    const Fonts& fonts_;
    const LevelPlan& plan_;
    const std::vector<MapRun>& runs_;
    const Layout& layout_;
};

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct CairoDeleter {
    void operator()(cairo_t* cairo) const { cairo_destroy(cairo); }
};

std::string Problem(cairo_status_t status, const std::filesystem::path& file) {
    return fmt::format("cannot write {}: {}", file.string(), cairo_status_to_string(status));
}

} // namespace

// Returns an empty string on success, else the message from Problem. Errors are looked for after
// creating the surface, after drawing and after writing.
std::string MapPainter::Write(const LevelPlan& plan, const std::vector<MapRun>& runs,
                              const std::filesystem::path& file) {
    const Layout layout = Arrange(plan, Picture::LegendLines(plan, runs));
    // An exact match: any other ending, even .SVG, gives a PNG.
    const bool svg = file.extension() == ".svg";
    const auto width = static_cast<int>(std::ceil(layout.width));
    const auto height = static_cast<int>(std::ceil(layout.height));
    // The fonts outlive the surface, which an SVG writes its glyphs from when it is finished.
    const Fonts fonts;
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        svg ? cairo_svg_surface_create(file.c_str(), width, height)
            : cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    // cairo reports a failed creation through the status of the surface it returns, not through a
    // null pointer.
    if (const cairo_status_t status = cairo_surface_status(surface.get()); status != CAIRO_STATUS_SUCCESS)
        return Problem(status, file);
    {
        std::unique_ptr<cairo_t, CairoDeleter> cairo(cairo_create(surface.get()));
        Picture(cairo.get(), fonts, plan, runs, layout).Draw();
        // A context keeps its first error and ignores the drawing that follows, so one check after
        // Draw covers every call in it.
        if (const cairo_status_t status = cairo_status(cairo.get()); status != CAIRO_STATUS_SUCCESS)
            return Problem(status, file);
    }
    if (svg) {
        // Finishing completes the file's output. Left to the deleter, it would happen after the
        // return, when a failed write could no longer be reported.
        cairo_surface_finish(surface.get());
        const cairo_status_t status = cairo_surface_status(surface.get());
        return status == CAIRO_STATUS_SUCCESS ? std::string() : Problem(status, file);
    }
    const cairo_status_t status = cairo_surface_write_to_png(surface.get(), file.c_str());
    return status == CAIRO_STATUS_SUCCESS ? std::string() : Problem(status, file);
}

} // namespace Velmora::App

const Velmora::App::MapModule* VelmoraMapModule() {
    // Static, so the pointer handed out stays valid for as long as the module is loaded, and the
    // caller has nothing to free.
    static constexpr Velmora::App::MapModule module{Velmora::App::MapPainter::Write};
    return &module;
}
