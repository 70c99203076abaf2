#include "pdf/import/MarkupAppearance.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <set>
#include <vector>

#include "pdf/PdfNumber.h"
#include "pdf/import/FieldAppearance.h"

namespace velmora::pdi {

using velmora::pdf::FormatNumber;

namespace {

// Bézier handle length for a quarter circle of radius 1.
constexpr double kCircleHandle = 0.5523;
// Points of a path kept; beyond that a hostile list is cut.
constexpr std::size_t kMostPoints = 1 << 16;
// A line end's length along the path, in border widths: its circle's or square's side,
// its arrow's depth, its butt's or slash's reach across the path doubled.
constexpr double kLineEndWidths = 6;
// tan 30 degrees: an arrow's arms leave its tip at 30 degrees from the path.
constexpr double kArrowSpread = 0.5773502691896258;
// A wavy underline's half wave along the text, in points; its height is a sixth of the
// marked stretch's.
constexpr double kSquigglyHalfWave = 2;
constexpr double kSquigglyHeightShare = 1.0 / 6;
// A line's caption (/Cap), as readers draw it whatever /DA says: Helvetica of 9 points,
// black, centred on the line's middle; inline (the default) its baseline this share of
// the size below the line, in a gap of its width and this many points more on each side;
// on top its descent twice the border's width above the line.
constexpr double kCaptionSize = 9;
constexpr double kCaptionInlineDrop = 0.289;
constexpr double kCaptionGap = 2;
constexpr double kCaptionDescent = 0.212;
// The side of a note's icon, in points: readers draw it at this size at the top left of
// the note's rectangle, whatever the rectangle's size.
constexpr double kNoteSide = 24;

std::string N(double v)
{
    return FormatNumber(std::isfinite(v) ? v : 0);
}

std::vector<double> Numbers(QPDFObjectHandle array)
{
    std::vector<double> out;
    if (!array.isArray()) return out;
    for (QPDFObjectHandle item : array.aitems()) {
        if (out.size() >= 2 * kMostPoints) break;
        if (!item.isNumber()) return {};
        const double v = item.getNumericValue();
        if (!std::isfinite(v) || std::fabs(v) > 1e7) return {};
        out.push_back(v);
    }
    return out;
}

// Colour operators of a colour array, "rg" for fill, "RG" for stroke; `fallback` when none.
std::string Colour(QPDFObjectHandle colour, bool stroke, const std::string& fallback)
{
    std::vector<double> v = Numbers(colour);
    if (v.size() != 1 && v.size() != 3 && v.size() != 4) return fallback;
    std::string out;
    for (double c : v) out += N(std::clamp(c, 0.0, 1.0)) + " ";
    const char* op = v.size() == 1 ? "g" : v.size() == 3 ? "rg" : "k";
    std::string name = op;
    if (stroke) std::transform(name.begin(), name.end(), name.begin(), [](char c) { return char(std::toupper(c)); });
    return out + name + "\n";
}

// Fill colour operators ("1 0 0 rg", a line break after or not) as the same colour for
// strokes ("1 0 0 RG\n").
std::string Stroking(std::string fill)
{
    while (!fill.empty() && (fill.back() == '\n' || fill.back() == ' ')) fill.pop_back();
    const std::size_t space = fill.rfind(' ');
    const std::string op = fill.substr(space == std::string::npos ? 0 : space + 1);
    const std::string values = space == std::string::npos ? std::string() : fill.substr(0, space + 1);
    const char* stroke = op == "g" ? "G" : op == "rg" ? "RG" : op == "k" ? "K" : nullptr;
    return stroke ? values + stroke + "\n" : "0 G\n";
}

bool HasColour(QPDFObjectHandle colour)
{
    const std::size_t n = Numbers(colour).size();
    return n == 1 || n == 3 || n == 4;
}

double BorderWidth(QPDFObjectHandle annotation)
{
    QPDFObjectHandle style = annotation.getKey("/BS");
    double w = 1;
    if (style.isDictionary() && style.getKey("/W").isNumber())
        w = style.getKey("/W").getNumericValue();
    else if (annotation.getKey("/Border").isArray() && annotation.getKey("/Border").getArrayNItems() >= 3 &&
             annotation.getKey("/Border").getArrayItem(2).isNumber())
        w = annotation.getKey("/Border").getArrayItem(2).getNumericValue();
    return std::isfinite(w) ? std::clamp(w, 0.0, 100.0) : 1;
}

std::string Path(const std::vector<double>& points)
{
    std::string out;
    for (std::size_t i = 0; i + 1 < points.size(); i += 2)
        out += N(points[i]) + " " + N(points[i + 1]) + (i == 0 ? " m\n" : " l\n");
    return out;
}

std::string Ellipse(double llx, double lly, double urx, double ury)
{
    const double cx = (llx + urx) / 2, cy = (lly + ury) / 2, rx = (urx - llx) / 2, ry = (ury - lly) / 2;
    const double kx = rx * kCircleHandle, ky = ry * kCircleHandle;
    auto c = [](double a, double b, double c2, double d, double e, double f) {
        return N(a) + " " + N(b) + " " + N(c2) + " " + N(d) + " " + N(e) + " " + N(f) + " c\n";
    };
    return N(cx + rx) + " " + N(cy) + " m\n" + c(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry) +
           c(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy) + c(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry) +
           c(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy) + "h\n";
}

// A square from `low` to `high` on both axes with corners rounded by `radius`.
std::string RoundedSquare(double low, double high, double radius)
{
    const double k = radius * (1 - kCircleHandle);
    const double a = low + radius, b = high - radius;
    return N(a) + " " + N(low) + " m " + N(b) + " " + N(low) + " l " + N(high - k) + " " + N(low) + " " + N(high) + " " +
           N(low + k) + " " + N(high) + " " + N(a) + " c " + N(high) + " " + N(b) + " l " + N(high) + " " + N(high - k) +
           " " + N(high - k) + " " + N(high) + " " + N(b) + " " + N(high) + " c " + N(a) + " " + N(high) + " l " +
           N(low + k) + " " + N(high) + " " + N(low) + " " + N(high - k) + " " + N(low) + " " + N(b) + " c " + N(low) +
           " " + N(a) + " l " + N(low) + " " + N(low + k) + " " + N(low + k) + " " + N(low) + " " + N(a) + " " + N(low) +
           " c h\n";
}

struct Quad {
    double x[4], y[4];  // upper left, upper right, lower left, lower right as written
};

std::vector<Quad> Quads(QPDFObjectHandle annotation)
{
    const std::vector<double> v = Numbers(annotation.getKey("/QuadPoints"));
    std::vector<Quad> quads;
    for (std::size_t i = 0; i + 8 <= v.size(); i += 8) {
        Quad q;
        for (int k = 0; k < 4; ++k) {
            q.x[k] = v[i + 2 * k];
            q.y[k] = v[i + 2 * k + 1];
        }
        quads.push_back(q);
    }
    return quads;
}

// How far a line end reaches from the path's end point, for a border of width `width`:
// a reversed arrow's arms run outward its depth, and a miter or cap adds a border width.
double LineEndReach(double width)
{
    return (kLineEndWidths + 1) * width;
}

// The points a geometric mark is drawn through (x, y pairs): its quad points, line ends,
// vertices or ink; none for the kinds drawn in their rectangle.
std::vector<double> GeometryPoints(QPDFObjectHandle annotation, const std::string& subtype)
{
    if (subtype == "/Highlight" || subtype == "/Underline" || subtype == "/StrikeOut" || subtype == "/Squiggly") {
        std::vector<double> points = Numbers(annotation.getKey("/QuadPoints"));
        points.resize(points.size() / 8 * 8);
        return points;
    }
    if (subtype == "/Line") {
        std::vector<double> points = Numbers(annotation.getKey("/L"));
        return points.size() == 4 ? points : std::vector<double>();
    }
    if (subtype == "/Polygon" || subtype == "/PolyLine") {
        std::vector<double> points = Numbers(annotation.getKey("/Vertices"));
        points.resize(points.size() / 2 * 2);
        return points.size() >= 4 ? points : std::vector<double>();
    }
    std::vector<double> points;
    QPDFObjectHandle list = annotation.getKey("/InkList");
    if (subtype != "/Ink" || !list.isArray()) return points;
    for (QPDFObjectHandle path : list.aitems()) {
        std::vector<double> v = Numbers(path);
        points.insert(points.end(), v.begin(), v.end() - static_cast<std::ptrdiff_t>(v.size() % 2));
        if (points.size() > 2 * kMostPoints) break;
    }
    return points;
}

std::string TextOf(QPDFObjectHandle value)
{
    return value.isString() ? value.getUTF8Value() : std::string();
}

class MarkupPainter {
public:
    MarkupPainter(QPDFObjectHandle a, double llx, double lly, double urx, double ury, velmora::pdf::DocumentFonts& fonts,
                  const velmora::pdf::FontResourceNamer& names)
        : a_(a), llx_(llx), lly_(lly), urx_(urx), ury_(ury), fonts_(fonts), names_(names)
    {
        subtype_ = a.getKey("/Subtype").isName() ? a.getKey("/Subtype").getName() : "";
        width_ = BorderWidth(a);
        if (a.getKey("/CA").isNumber()) {
            const double ca = a.getKey("/CA").getNumericValue();
            out_.opacity = std::isfinite(ca) ? std::clamp(ca, 0.0, 1.0) : 1;
        }
    }

    DrawnMarkup draw()
    {
        std::string& o = out_.operators;
        const std::string stroke = Colour(a_.getKey("/C"), true, "0 G\n");
        const bool interior = HasColour(a_.getKey("/IC"));
        const std::string fill = Colour(a_.getKey("/IC"), false, "");
        const double inset = width_ / 2;
        o += "q\n" + N(width_) + " w\n" + Dashes();
        if (subtype_ == "/Square" || subtype_ == "/Circle") {
            o += stroke + fill;
            const double x0 = llx_ + inset, y0 = lly_ + inset, x1 = urx_ - inset, y1 = ury_ - inset;
            o += subtype_ == "/Square" ? N(x0) + " " + N(y0) + " " + N(x1 - x0) + " " + N(y1 - y0) + " re\n"
                                       : Ellipse(x0, y0, x1, y1);
            o += interior ? (width_ > 0 ? "B\n" : "f\n") : (width_ > 0 ? "S\n" : "n\n");
        } else if (subtype_ == "/Line") {
            const std::vector<double> line = Numbers(a_.getKey("/L"));
            if (line.size() == 4) {
                o += stroke + fill;
                drawLine(Shortened(line), line);
                o += LineEnds(line, interior);
            }
        } else if (subtype_ == "/Polygon" || subtype_ == "/PolyLine") {
            const std::vector<double> points = Numbers(a_.getKey("/Vertices"));
            if (points.size() >= 4) {
                o += stroke + fill;
                o += subtype_ == "/PolyLine" ? Path(Shortened(points)) + "S\n" + LineEnds(points, interior)
                                             : Path(points) + (interior ? "h B\n" : "h S\n");
            }
        } else if (subtype_ == "/Ink") {
            o += stroke + "1 J 1 j\n";
            QPDFObjectHandle list = a_.getKey("/InkList");
            std::size_t points = 0;
            if (list.isArray())
                for (QPDFObjectHandle path : list.aitems()) {
                    const std::vector<double> v = Numbers(path);
                    points += v.size();
                    if (points > 2 * kMostPoints) break;
                    if (v.size() == 2) o += N(v[0]) + " " + N(v[1]) + " m " + N(v[0]) + " " + N(v[1]) + " l\n";
                    else o += Path(v);
                }
            o += "S\n";
        } else if (subtype_ == "/Highlight") {
            out_.multiply = true;
            o += Colour(a_.getKey("/C"), false, "1 1 0 rg\n");
            for (const Quad& q : Quads(a_)) o += HighlightPath(q);
        } else if (subtype_ == "/Underline" || subtype_ == "/StrikeOut" || subtype_ == "/Squiggly") {
            // Readers draw these one point wide, whatever the border says.
            o += stroke + Colour(a_.getKey("/C"), false, "0 g\n") + "1 w\n";
            for (const Quad& q : Quads(a_)) o += TextLineMark(q);
        } else if (subtype_ == "/FreeText") {
            drawFreeText();
        } else if (subtype_ == "/Text") {
            drawNote();
        } else if (subtype_ == "/Stamp") {
            drawStamp();
        } else if (subtype_ == "/FileAttachment") {
            drawAttachment();
        }
        o += "Q\n";
        return std::move(out_);
    }

private:
    // A line from `drawn` (its ends pulled back for closed line ends) with its caption
    // (/Contents where /Cap is true) along the line from `whole`'s start to its end: over
    // the line at its middle, which leaves a gap for it, or above it (/CP /Top); /CO moves
    // the caption along and across the line.
    void drawLine(const std::vector<double>& drawn, const std::vector<double>& whole)
    {
        std::string& o = out_.operators;
        std::string caption = a_.getKey("/Cap").isBool() && a_.getKey("/Cap").getBoolValue() ? TextOf(a_.getKey("/Contents")) : "";
        std::replace(caption.begin(), caption.end(), '\r', ' ');
        std::replace(caption.begin(), caption.end(), '\n', ' ');
        const double length = std::hypot(whole[2] - whole[0], whole[3] - whole[1]);
        if (caption.find_first_not_of(' ') == std::string::npos || length <= 0) {
            o += Path(drawn) + "S\n";
            return;
        }
        const int font = fonts_.load("Helvetica", true, true);
        const double width = velmora::pdf::MeasureTextLine(fonts_, font, kCaptionSize, caption);
        const double ux = (whole[2] - whole[0]) / length, uy = (whole[3] - whole[1]) / length;
        const double mx = (whole[0] + whole[2]) / 2, my = (whole[1] + whole[3]) / 2;
        const bool top = a_.getKey("/CP").isNameAndEquals("/Top");
        if (top) {
            o += Path(drawn) + "S\n";
        } else {
            // The parts of the line before and after the gap, each only where the line runs.
            const double half = width / 2 + kCaptionGap;
            auto onLine = [&](double x, double y) { return (x - whole[0]) * ux + (y - whole[1]) * uy; };
            const double a0 = onLine(drawn[0], drawn[1]), a1 = onLine(drawn[2], drawn[3]);
            const double gap0 = length / 2 - half, gap1 = length / 2 + half;
            auto at = [&](double t) { return N(whole[0] + ux * t) + " " + N(whole[1] + uy * t); };
            if (gap0 > a0) o += at(a0) + " m " + at(std::min(gap0, a1)) + " l S\n";
            if (gap1 < a1) o += at(std::max(gap1, a0)) + " m " + at(a1) + " l S\n";
        }
        const std::vector<double> offset = Numbers(a_.getKey("/CO"));
        const double along = offset.size() == 2 ? offset[0] : 0, across = offset.size() == 2 ? offset[1] : 0;
        const double baseline = top ? 2 * width_ + kCaptionDescent * kCaptionSize : -kCaptionInlineDrop * kCaptionSize;
        o += "q " + N(ux) + " " + N(uy) + " " + N(-uy) + " " + N(ux) + " " + N(mx) + " " + N(my) + " cm 0 g\n";
        line(caption, font, kCaptionSize, along - width / 2, baseline + across);
        o += "Q\n";
    }

    // Whether the end of style `style` is a closed shape drawn inside the path's end,
    // which the path stops short of.
    static bool ClosedEnd(QPDFObjectHandle style)
    {
        return style.isName() && (style.getName() == "/ClosedArrow" || style.getName() == "/Circle" ||
                                  style.getName() == "/Square" || style.getName() == "/Diamond");
    }

    // The path through `points` (x, y pairs) with each end that has a closed shape pulled
    // back by the shape's length, as readers draw it: the path does not run through the
    // shape.
    std::vector<double> Shortened(std::vector<double> points) const
    {
        QPDFObjectHandle ends = a_.getKey("/LE");
        const std::size_t n = points.size() / 2 * 2;
        if (!ends.isArray() || ends.getArrayNItems() != 2 || n < 4) return points;
        const double pull = kLineEndWidths * width_;
        auto pullBack = [&](std::size_t end, std::size_t from) {
            const double dx = points[end] - points[from], dy = points[end + 1] - points[from + 1];
            const double length = std::hypot(dx, dy);
            if (length <= 0) return;
            const double t = std::min(pull, length) / length;
            points[end] -= dx * t;
            points[end + 1] -= dy * t;
        };
        if (ClosedEnd(ends.getArrayItem(0))) pullBack(0, 2);
        if (ClosedEnd(ends.getArrayItem(1))) pullBack(n - 2, n - 4);
        return points;
    }

    // Arrow heads (pointing out, or in for the reversed ones), circles, squares, diamonds,
    // butts and slashes at the ends (/LE) of a path through `points`, as readers draw them:
    // six border widths long, the closed shapes inside the path's end.
    std::string LineEnds(const std::vector<double>& points, bool interior) const
    {
        QPDFObjectHandle ends = a_.getKey("/LE");
        const std::size_t n = points.size() / 2 * 2;
        if (!ends.isArray() || ends.getArrayNItems() != 2 || n < 4) return {};
        // A slash leans the same way at both ends: along the path's direction of travel.
        const double startLength = std::hypot(points[2] - points[0], points[3] - points[1]);
        const double endLength = std::hypot(points[n - 2] - points[n - 4], points[n - 1] - points[n - 3]);
        const double sx = startLength > 0 ? (points[2] - points[0]) / startLength : 0;
        const double sy = startLength > 0 ? (points[3] - points[1]) / startLength : 0;
        const double ex = endLength > 0 ? (points[n - 2] - points[n - 4]) / endLength : 0;
        const double ey = endLength > 0 ? (points[n - 1] - points[n - 3]) / endLength : 0;
        return LineEnd(ends.getArrayItem(0), points[0], points[1], -sx, -sy, sx, sy, interior) +
               LineEnd(ends.getArrayItem(1), points[n - 2], points[n - 1], ex, ey, ex, ey, interior);
    }

    // The end of style `style` at (x, y), (ux, uy) the unit direction out of the path there
    // and (tx, ty) the path's direction of travel.
    std::string LineEnd(QPDFObjectHandle style, double x, double y, double ux, double uy, double tx, double ty,
                        bool interior) const
    {
        if (!style.isName() || (ux == 0 && uy == 0)) return {};
        const std::string name = style.getName();
        const double size = kLineEndWidths * width_;
        if (size <= 0) return {};
        const std::string close = interior ? "h B\n" : "h S\n";
        // Across the path, half the size.
        const double px = -uy * size / 2, py = ux * size / 2;
        if (name == "/OpenArrow" || name == "/ClosedArrow" || name == "/ROpenArrow" || name == "/RClosedArrow") {
            const bool reversed = name[1] == 'R';
            // The tip at the end; the arms run back along the path, or out beyond it when reversed.
            const double bx = reversed ? x + ux * size : x - ux * size, by = reversed ? y + uy * size : y - uy * size;
            const double ax = -uy * size * kArrowSpread, ay = ux * size * kArrowSpread;
            const bool closed = name.find("Closed") != std::string::npos;
            return N(bx + ax) + " " + N(by + ay) + " m " + N(x) + " " + N(y) + " l " + N(bx - ax) + " " + N(by - ay) +
                   " l " + (closed ? close : "S\n");
        }
        // The closed shapes' centre: half their size inside the end.
        const double cx = x - ux * size / 2, cy = y - uy * size / 2;
        if (name == "/Circle") return Ellipse(cx - size / 2, cy - size / 2, cx + size / 2, cy + size / 2) + (interior ? "B\n" : "S\n");
        if (name == "/Square") {
            const double ax = ux * size / 2, ay = uy * size / 2;
            return N(cx + ax + px) + " " + N(cy + ay + py) + " m " + N(cx - ax + px) + " " + N(cy - ay + py) + " l " +
                   N(cx - ax - px) + " " + N(cy - ay - py) + " l " + N(cx + ax - px) + " " + N(cy + ay - py) + " l " +
                   close;
        }
        if (name == "/Diamond") {
            const double ax = ux * size / 2, ay = uy * size / 2;
            return N(cx + ax) + " " + N(cy + ay) + " m " + N(cx + px) + " " + N(cy + py) + " l " + N(cx - ax) + " " +
                   N(cy - ay) + " l " + N(cx - px) + " " + N(cy - py) + " l " + close;
        }
        if (name == "/Butt") return N(x + px) + " " + N(y + py) + " m " + N(x - px) + " " + N(y - py) + " l S\n";
        if (name == "/Slash") {
            // Across the path, leaning forward by a quarter of its length.
            const double lx = -ty * size / 2 + tx * size / 4, ly = tx * size / 2 + ty * size / 4;
            return N(x + lx) + " " + N(y + ly) + " m " + N(x - lx) + " " + N(y - ly) + " l S\n";
        }
        return {};
    }

    // The dash pattern of a dashed border, for the kinds drawn with a border.
    std::string Dashes() const
    {
        static const std::set<std::string> bordered = {"/Square", "/Circle", "/Line", "/Polygon", "/PolyLine", "/Ink", "/FreeText"};
        QPDFObjectHandle style = a_.getKey("/BS");
        if (!bordered.count(subtype_) || !style.isDictionary() || !style.getKey("/S").isNameAndEquals("/D")) return {};
        return BorderDashes(style);
    }

    // An underline at the marked stretch's bottom, a line through its middle, or a wavy
    // line rising a sixth of its height from its bottom in waves of a fixed length.
    std::string TextLineMark(const Quad& q) const
    {
        const double height = std::hypot(q.x[0] - q.x[2], q.y[0] - q.y[2]);
        // The stretch's bottom edge, and its direction up.
        const double bx0 = q.x[2], by0 = q.y[2], bx1 = q.x[3], by1 = q.y[3];
        const double length = std::hypot(bx1 - bx0, by1 - by0);
        if (length <= 0 || height <= 0) return {};
        const double upx = (q.x[0] - q.x[2]) / height, upy = (q.y[0] - q.y[2]) / height;
        std::string out;
        if (subtype_ == "/Squiggly") {
            const double wave = height * kSquigglyHeightShare;
            const double dx = (bx1 - bx0) / length, dy = (by1 - by0) / length;
            // Crests and troughs by turns from a crest at the start, the last point on the
            // stretch's end at the height the wave has there.
            constexpr int kMostWaves = 8192;
            for (int i = 0; i <= kMostWaves; ++i) {
                double t = i * kSquigglyHalfWave, lift = i % 2 == 0 ? wave : 0;
                const bool last = t >= length || i == kMostWaves;
                if (last) {
                    const double before = i % 2 == 0 ? 0 : wave, share = (length - (i - 1) * kSquigglyHalfWave) / kSquigglyHalfWave;
                    lift = before + (lift - before) * std::clamp(share, 0.0, 1.0);
                    t = length;
                }
                out += N(bx0 + dx * t + upx * lift) + " " + N(by0 + dy * t + upy * lift) + (i == 0 ? " m\n" : " l\n");
                if (last) break;
            }
            return out + "S\n";
        }
        if (subtype_ == "/StrikeOut") {
            const double lift = height / 2;
            return N(bx0 + upx * lift) + " " + N(by0 + upy * lift) + " m " + N(bx1 + upx * lift) + " " +
                   N(by1 + upy * lift) + " l S\n";
        }
        // An underline: a band a point wide filled, with a point more half-way along its
        // lower edge. A renderer snaps a plain line or rectangle to whole pixels, which
        // readers do not do to the underlines they draw (they do to a line through).
        return N(bx0 - upx / 2) + " " + N(by0 - upy / 2) + " m " + N((bx0 + bx1 - upx) / 2) + " " +
               N((by0 + by1 - upy) / 2) + " l " + N(bx1 - upx / 2) + " " + N(by1 - upy / 2) + " l " + N(bx1 + upx / 2) +
               " " + N(by1 + upy / 2) + " l " + N(bx0 + upx / 2) + " " + N(by0 + upy / 2) + " l h f\n";
    }

    // A highlighted stretch with rounded ends: each side bulges out by a quarter of the
    // stretch's height in a curve, as readers fill it.
    static std::string HighlightPath(const Quad& q)
    {
        // Upper left, upper right, lower left, lower right as written.
        const double height = std::hypot(q.x[0] - q.x[2], q.y[0] - q.y[2]);
        const double length = std::hypot(q.x[3] - q.x[2], q.y[3] - q.y[2]);
        if (height <= 0 || length <= 0)
            return N(q.x[0]) + " " + N(q.y[0]) + " m " + N(q.x[1]) + " " + N(q.y[1]) + " l " + N(q.x[3]) + " " +
                   N(q.y[3]) + " l " + N(q.x[2]) + " " + N(q.y[2]) + " l h f\n";
        const double r = height / 4;
        const double ax = (q.x[3] - q.x[2]) / length * r, ay = (q.y[3] - q.y[2]) / length * r;  // along, a quarter
        const double upx = (q.x[0] - q.x[2]) / height * r, upy = (q.y[0] - q.y[2]) / height * r;
        auto pt = [](double x, double y) { return N(x) + " " + N(y) + " "; };
        return pt(q.x[2], q.y[2]) + "m " + pt(q.x[3], q.y[3]) + "l " +
               pt(q.x[3] + ax + upx, q.y[3] + ay + upy) + pt(q.x[1] + ax - upx, q.y[1] + ay - upy) + pt(q.x[1], q.y[1]) +
               "c " + pt(q.x[0], q.y[0]) + "l " + pt(q.x[0] - ax - upx, q.y[0] - ay - upy) +
               pt(q.x[2] - ax + upx, q.y[2] - ay + upy) + pt(q.x[2], q.y[2]) + "c h f\n";
    }

    void line(const std::string& text, int font, double size, double x, double y, double positionX = 0)
    {
        if (text.empty()) return;
        velmora::pdf::TextLineOptions options;
        options.positionX = positionX;
        const velmora::pdf::LaidOutLine laid = velmora::pdf::LayoutTextLine(fonts_, font, size, text, x, y, options, names_);
        out_.operators += laid.operators;
        for (char32_t c : laid.missing)
            if (out_.missing.find(c) == std::u32string::npos) out_.missing += c;
    }

    void drawFreeText()
    {
        std::string& o = out_.operators;
        const TextStyle style = ReadTextStyle(TextOf(a_.getKey("/DA")));
        const double size = style.size > 0 ? style.size : 12;
        const std::string colour = style.colour + "\n";
        if (HasColour(a_.getKey("/C")))
            o += Colour(a_.getKey("/C"), false, "") + N(llx_) + " " + N(lly_) + " " + N(urx_ - llx_) + " " +
                 N(ury_ - lly_) + " re f\n";
        // Readers draw the border in the text's colour.
        if (width_ > 0)
            o += Stroking(colour) + N(llx_ + width_ / 2) + " " + N(lly_ + width_ / 2) + " " + N(urx_ - llx_ - width_) + " " +
                 N(ury_ - lly_ - width_) + " re S\n";
        const int font = fonts_.load("Helvetica", true, true);
        // Readers keep the text twice the border's width from the edges and set its lines
        // one size apart, the first a size below that.
        const double pad = 2 * width_;
        o += N(llx_) + " " + N(lly_) + " " + N(urx_ - llx_) + " " + N(ury_ - lly_) + " re W n\n" + colour;
        double baseline = ury_ - pad - size;
        const double room = urx_ - llx_ - 2 * pad;
        const int quadding = a_.getKey("/Q").isInteger() ? static_cast<int>(a_.getKey("/Q").getIntValue()) : 0;
        const double positionX = quadding == 1 ? 50 : quadding == 2 ? 100 : 0;
        const double x = positionX == 0 ? llx_ + pad : positionX == 50 ? (llx_ + urx_) / 2 : urx_ - pad;
        for (const std::string& text : velmora::pdf::WrapText(fonts_, font, size, TextOf(a_.getKey("/Contents")), room)) {
            if (baseline < lly_) break;
            line(text, font, size, x, baseline, positionX);
            baseline -= size;
        }
    }

    // A note as readers show it: the icon of its /Name (the sheet of a Note for none or
    // for a name not among these), in grey with a shadow on a rounded square of its colour
    // (white when it has none), of a fixed size at the top left of its rectangle.
    // Drawn in a square of 24 units.
    void drawNote()
    {
        struct Icon {
            const char* name;
            double inset, radius;  // the rounded square's distance from the edges, its corners
            const char* glyph;
        };
        static const Icon kIcons[] = {
            // A speech bubble with its tail down on the left.
            {"/Comment", 1, 3,
             "2 w 8 10 m 8 4 l 13 10 l 16 10 l 18.21 10 20 11.79 20 14 c 20 17 l 20 19.21 18.21 21 16 21 c 8 21 l "
             "5.79 21 4 19.21 4 17 c 4 14 l 4 11.79 5.79 10 8 10 c h S\n"},
            // A key pointing down to the left: a ring with a disc inside, a shaft with teeth.
            {"/Key", 1, 3,
             "1.95 w 20.25 16.25 m 20.25 18.96 18.06 21.15 15.35 21.15 c 12.64 21.15 10.45 18.96 10.45 16.25 c "
             "10.45 13.54 12.64 11.35 15.35 11.35 c 18.06 11.35 20.25 13.54 20.25 16.25 c h S\n"
             "19 17.45 m 19 18.55 18.1 19.45 17 19.45 c 15.9 19.45 15 18.55 15 17.45 c 15 16.35 15.9 15.45 17 15.45 c "
             "18.1 15.45 19 16.35 19 17.45 c h 17.5 17.75 m 17.5 18.03 17.28 18.25 17 18.25 c 16.72 18.25 16.5 18.03 "
             "16.5 17.75 c 16.5 17.47 16.72 17.25 17 17.25 c 17.28 17.25 17.5 17.47 17.5 17.75 c h f*\n"
             "9.75 15.25 m 2 7.5 l 2.5 4.5 l 5.5 3.5 l 7.25 4.5 l 7.9 6 l 9.75 6.5 l 11 9 l 12.75 8.25 l 14 10 l "
             "11.8 12.3 l h 3.89 6.83 m 10.79 13.23 l 11.41 12.57 l 7 8 l 4.51 6.17 l h f*\n"},
            // A sheet with three lines of writing, pinned at the top.
            {"/Note", 0, 3.5,
             "2 w 9 19 m 4 19 l 4 8 l 4 5.5 5 4 6.5 4 c 20 4 l S 18 19 m 18 8 l 18 6 19 4.5 19.5 4 c S "
             "9.5 16.5 m 13.5 21.5 l S\n16 21.5 m 16 22.88 14.88 24 13.5 24 c 12.12 24 11 22.88 11 21.5 c "
             "11 20.12 12.12 19 13.5 19 c 14.88 19 16 20.12 16 21.5 c h f\n"
             "1 w 6.5 14.5 m 15.5 14.5 l S 6.5 11.5 m 13.5 11.5 l S 6.75 8.5 m 15.5 8.5 l S\n"},
            // A question mark.
            {"/Help", 1, 3,
             "2.5 w 8.25 17.5 m 8.25 19.5 10.75 20 12.75 20 c 14.75 20 16 17.5 16 15.5 c 16 13 12 12 12 9.5 c "
             "12 9 l S\n13.25 4.5 m 13.25 5.33 12.58 6 11.75 6 c 10.92 6 10.25 5.33 10.25 4.5 c "
             "10.25 3.67 10.92 3 11.75 3 c 12.58 3 13.25 3.67 13.25 4.5 c h f\n"},
            // A narrow paragraph mark under a star.
            {"/NewParagraph", 1, 3,
             "10 19.25 m 7.24 19.25 5 17.35 5 15 c 5 12.65 7.24 10.75 10 10.75 c h f\n"
             "2 w 10 4 m 10 18.25 l S 14 4 m 14 14 l S\n"
             "1 w 14.96 22.75 m 13.63 19.39 l 10.03 19.03 l 12.82 16.73 l 12.04 13.2 l 15.09 15.14 l "
             "18.21 13.31 l 17.31 16.81 l 20.01 19.21 l 16.41 19.44 l h S\n"},
            // A paragraph mark.
            {"/Paragraph", 1, 3,
             "11 20 m 8.24 20 6 18.15 6 15.88 c 6 13.6 8.24 11.75 11 11.75 c h f\n"
             "2 w 11 4 m 11 19 l 15 19 l 15 4 l S\n"},
            // Four lines of writing, the third pushed left by a wedge pointing at it.
            {"/Insert", 1, 3,
             "2 w 12 19 m 20 19 l S 12 15 m 20 15 l S 9 11 m 17 11 l S 12 7 m 20 7 l S\n"
             "4 13 m 6 11 l 4 9 l h B\n"},
            // Two names more that readers know: a ring and a cross.
            {"/Circle", 1, 3,
             "2.5 w 19.5 12.5 m 19.5 16.64 16.14 20 12 20 c 7.86 20 4.5 16.64 4.5 12.5 c 4.5 8.36 7.86 5 12 5 c "
             "16.14 5 19.5 8.36 19.5 12.5 c h S\n"},
            {"/Cross", 1, 3, "2.5 w 6 18 m 18 6 l S 18 18 m 6 6 l S\n"},
        };
        const std::string name = a_.getKey("/Name").isName() ? a_.getKey("/Name").getName() : "";
        const auto named = [](const std::string& wanted) {
            return std::find_if(std::begin(kIcons), std::end(kIcons), [&](const Icon& i) { return wanted == i.name; });
        };
        const Icon* icon = named(name);
        if (icon == std::end(kIcons)) icon = named("/Note");
        std::string& o = out_.operators;
        o += "1 0 0 1 " + N(llx_) + " " + N(ury_ - kNoteSide) + " cm\n";
        o += Colour(a_.getKey("/C"), false, "1 g\n") + RoundedSquare(icon->inset, kNoteSide - icon->inset, icon->radius) +
             "f\n1 J 1 j\n";
        o += std::string("q 1 0 0 1 0 -1 cm 0.533 0.541 0.522 RG 0.533 0.541 0.522 rg\n") + icon->glyph + "Q\n";
        o += std::string("q 0.729 0.741 0.714 RG 0.729 0.741 0.714 rg\n") + icon->glyph + "Q\n";
    }

    // A file attachment as readers show it: an icon by its /Name (a push pin when it has
    // none, or one of no known icon), stretched over its rectangle, in grey with a
    // shadow on a rounded square of its colour (on nothing when it has no colour).
    // Drawn in a square of 20 units.
    void drawAttachment()
    {
        std::string& o = out_.operators;
        const double w = urx_ - llx_, h = ury_ - lly_;
        o += N(w / 20) + " 0 0 " + N(h / 20) + " " + N(llx_) + " " + N(lly_) + " cm\n";
        if (HasColour(a_.getKey("/C"))) o += Colour(a_.getKey("/C"), false, "") + RoundedSquare(0.9, 19.1, 2.5) + "f\n";
        const std::string name = a_.getKey("/Name").isName() ? a_.getKey("/Name").getName() : "";
        std::string glyph;
        if (name == "/Paperclip") {
            // An outer strand round a narrower inner loop, rising to the right.
            glyph = "8.3 16.2 m 6 14 4.2 12.5 4.2 10.5 c 4.2 5.5 l 4.2 3.8 5 2.6 6 2.6 c 17 11.2 l "
                    "18.5 12.5 17 16.5 15 16.6 c 13.8 16.7 13 16.3 12.4 15.8 c 7.3 10.8 l "
                    "6.4 9.8 6.8 7.6 8.4 7.6 c 9.2 7.6 9.8 8 10.3 8.5 c 12.7 11 l 13.4 12 12.4 13.9 11.2 13.2 c "
                    "10.5 12.6 l S\n";
        } else if (name == "/Graph") {
            glyph = "2.4 17.5 m 2.4 3.5 l 17.5 3.5 l S\n5.5 6.5 m 9 10 l 11 8.5 l 15.5 13.5 l S\n"
                    "13 14.5 m 16.5 14.5 l 16.5 11 l S\n";
        } else if (name == "/Tag") {
            // A square turned half-way with its upper left corner cut, an eyelet and its
            // string, and lines of writing.
            glyph = "2.5 9.2 m 2.1 17.1 l 10.6 17.5 l 17.9 9.6 l 11.7 2.1 l h S\n" + Ellipse(4.8, 12.75, 6.8, 14.75) +
                    "S\n8.7 11.7 m 12.2 8.2 l S\n7.4 10.4 m 10.9 6.9 l S\n10 13 m 13.5 9.5 l S\n"
                    "q 0.75 w 6.8 13.75 m 9 17.5 13 18 15 17.3 c 16.5 16.8 17 15.5 18 14.6 c S Q\n";
        } else {
            // A push pin pointing down to the left: its head, its disc and its needle.
            glyph = "10.2 16.8 m 17 11.3 l 11.7 9.2 l 10.4 6.9 l 4.6 11.3 l 8.3 12.1 l h S\n7.2 8.7 m 3.8 4.2 l S\n";
        }
        o += "1.5 w 1 J 1 j\n";
        o += "q 1 0 0 1 0 -0.75 cm 0.533 0.541 0.522 RG 0.533 0.541 0.522 rg\n" + glyph + "Q\n";
        o += "q 0.729 0.741 0.714 RG 0.729 0.741 0.714 rg\n" + glyph + "Q\n";
    }

    // A stamp drawn by its name: the name in capitals, framed, fitted to the rectangle.
    void drawStamp()
    {
        std::string name = a_.getKey("/Name").isName() ? a_.getKey("/Name").getName().substr(1) : "Draft";
        std::string label;
        for (std::size_t i = 0; i < name.size(); ++i) {
            const char c = name[i];
            if (i > 0 && std::isupper(static_cast<unsigned char>(c)) && std::islower(static_cast<unsigned char>(name[i - 1])))
                label += ' ';
            label += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        std::string& o = out_.operators;
        const std::string colour = HasColour(a_.getKey("/C")) ? Colour(a_.getKey("/C"), false, "") : "0.75 0.1 0.1 rg\n";
        const std::string strokeColour = Stroking(colour);
        const double w = urx_ - llx_, h = ury_ - lly_, frame = std::max(1.0, std::min(w, h) / 12);
        o += strokeColour + N(frame) + " w " + N(llx_ + frame / 2) + " " + N(lly_ + frame / 2) + " " + N(w - frame) +
             " " + N(h - frame) + " re S\n" + colour;
        const int font = fonts_.load("Helvetica-Bold", true, true);
        velmora::pdf::TextLineOptions options;
        options.boxWidth = w - 4 * frame;
        options.boxHeight = h - 4 * frame;
        options.positionX = 50;
        options.positionY = 50;
        options.fit = velmora::pdf::TextFit::Meet;
        if (options.boxWidth <= 0 || options.boxHeight <= 0) return;
        const velmora::pdf::LaidOutLine laid = velmora::pdf::LayoutTextLine(fonts_, font, 12, label, llx_ + 2 * frame,
                                                                            lly_ + 2 * frame, options, names_);
        o += laid.operators;
    }

    mutable QPDFObjectHandle a_;
    double llx_, lly_, urx_, ury_;
    velmora::pdf::DocumentFonts& fonts_;
    const velmora::pdf::FontResourceNamer& names_;
    std::string subtype_;
    double width_ = 1;
    DrawnMarkup out_;
};

}  // namespace

bool MarkupDrawable(const std::string& subtype)
{
    static const std::set<std::string> kinds = {"/Square",    "/Circle",    "/Line",     "/Polygon", "/PolyLine",
                                                "/Ink",       "/Highlight", "/Underline", "/StrikeOut", "/Squiggly",
                                                "/FreeText",  "/Text",      "/Stamp",     "/FileAttachment"};
    return kinds.count(subtype) > 0;
}

std::optional<MarkupBox> DrawnMarkupBox(QPDFObjectHandle annotation, const MarkupBox& rect)
{
    const std::string subtype = annotation.getKey("/Subtype").isName() ? annotation.getKey("/Subtype").getName() : "";
    if (subtype == "/Text") return MarkupBox{rect.llx, rect.ury - kNoteSide, rect.llx + kNoteSide, rect.ury};
    const std::vector<double> points = GeometryPoints(annotation, subtype);
    if (points.empty()) {
        const bool geometric = subtype != "/Square" && subtype != "/Circle" && subtype != "/FreeText" &&
                               subtype != "/Stamp" && subtype != "/FileAttachment";
        if (geometric || rect.urx <= rect.llx || rect.ury <= rect.lly) return std::nullopt;
        return rect;
    }
    MarkupBox box{points[0], points[1], points[0], points[1]};
    for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
        box.llx = std::min(box.llx, points[i]);
        box.urx = std::max(box.urx, points[i]);
        box.lly = std::min(box.lly, points[i + 1]);
        box.ury = std::max(box.ury, points[i + 1]);
    }
    const double width = BorderWidth(annotation);
    double pad = width + 2 + (subtype == "/Line" || subtype == "/PolyLine" ? LineEndReach(width) : 0);
    // A line's caption: about a size wide a letter, centred on its middle, moved by /CO.
    if (subtype == "/Line" && annotation.getKey("/Cap").isBool() && annotation.getKey("/Cap").getBoolValue()) {
        const std::vector<double> offset = Numbers(annotation.getKey("/CO"));
        const double moved = offset.size() == 2 ? std::hypot(offset[0], offset[1]) : 0;
        const double reach = TextOf(annotation.getKey("/Contents")).size() * kCaptionSize / 2 + moved + 2 * width + 2 * kCaptionSize;
        const double mx = (points[0] + points[2]) / 2, my = (points[1] + points[3]) / 2;
        box.llx = std::min(box.llx, mx - reach);
        box.lly = std::min(box.lly, my - reach);
        box.urx = std::max(box.urx, mx + reach);
        box.ury = std::max(box.ury, my + reach);
    }
    // A highlight's rounded ends bulge out by a quarter of its height.
    if (subtype == "/Highlight")
        for (const Quad& q : Quads(annotation)) pad = std::max(pad, std::hypot(q.x[0] - q.x[2], q.y[0] - q.y[2]) / 4 + 2);
    return MarkupBox{box.llx - pad, box.lly - pad, box.urx + pad, box.ury + pad};
}

DrawnMarkup DrawMarkup(QPDFObjectHandle annotation, double llx, double lly, double urx, double ury,
                       velmora::pdf::DocumentFonts& fonts, const velmora::pdf::FontResourceNamer& resourceName)
{
    return MarkupPainter(annotation, llx, lly, urx, ury, fonts, resourceName).draw();
}

std::string BorderDashes(QPDFObjectHandle style)
{
    std::vector<double> lengths = style.getKey("/D").isArray() ? Numbers(style.getKey("/D")) : std::vector<double>{3};
    constexpr std::size_t kMostDashes = 16;
    double total = 0;
    for (double length : lengths) {
        if (length < 0) return {};
        total += length;
    }
    if (lengths.empty() || lengths.size() > kMostDashes || total <= 0) return {};
    std::string out = "[";
    for (double length : lengths) out += N(length) + " ";
    out.back() = ']';
    return out + " 0 d\n";
}

}  // namespace velmora::pdi
