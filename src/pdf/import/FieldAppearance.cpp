#include "pdf/import/FieldAppearance.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>
#include <vector>

#include "pdf/PdfNumber.h"
#include "pdf/font/Utf8.h"
#include "pdf/import/MarkupAppearance.h"

namespace velmora::pdi {

using velmora::pdf::FormatNumber;

namespace {

constexpr double kDefaultSize = 12;
constexpr double kLeastAutoSize = 4;
constexpr double kMostAutoSize = 12;
// How far text keeps from the border, as readers keep it.
constexpr double kPadding = 2;
constexpr double kLineSpacing = 1.15;
// How far below a box's middle readers set the baseline of a single line, in its size.
constexpr double kCentredDrop = 0.4;

}  // namespace

TextStyle ReadTextStyle(const std::string& appearance)
{
    TextStyle style;
    style.size = kDefaultSize;
    std::istringstream in(appearance);
    std::vector<std::string> operands;
    std::string token;
    while (in >> token) {
        if (token == "Tf" && operands.size() >= 2 && operands[operands.size() - 2].rfind('/', 0) == 0) {
            style.fontName = operands[operands.size() - 2].substr(1);
            const double size = std::strtod(operands.back().c_str(), nullptr);
            style.size = std::isfinite(size) && size >= 0 && size < 1000 ? size : kDefaultSize;
        } else if ((token == "g" && operands.size() >= 1) || (token == "rg" && operands.size() >= 3) ||
                   (token == "k" && operands.size() >= 4)) {
            const std::size_t count = token == "g" ? 1 : token == "rg" ? 3 : 4;
            std::string colour;
            for (std::size_t i = operands.size() - count; i < operands.size(); ++i) {
                const double v = std::strtod(operands[i].c_str(), nullptr);
                colour += FormatNumber(std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0) + " ";
            }
            style.colour = colour + token;
        }
        if (token.empty() || std::isalpha(static_cast<unsigned char>(token[0])) || token[0] == '\'' ||
            token[0] == '"')
            operands.clear();
        else
            operands.push_back(token);
    }
    return style;
}

namespace {

// The standard font nearest the field's font: its family and style from the font's name.
std::string StandardFontFor(const TextStyle& style, const FormDefaults* form)
{
    std::string name = style.fontName;
    if (form) {
        auto found = form->fontNames.find(style.fontName);
        if (found != form->fontNames.end()) name = found->second;
    }
    auto has = [&](const char* part) { return name.find(part) != std::string::npos; };
    if (has("Zapf") || has("ZaDb") || has("Dingbat")) return "ZapfDingbats";
    if (has("Symbol")) return "Symbol";
    const bool bold = has("Bold") || has("bold") || has("Black") || has("Heavy");
    const bool italic = has("Italic") || has("italic") || has("Oblique");
    if (has("Cour") || has("Mono") || has("Cour")) {
        return std::string("Courier") + (bold && italic ? "-BoldOblique" : bold ? "-Bold" : italic ? "-Oblique" : "");
    }
    if (has("Times") || has("Serif") || has("Roman") || has("TiRo") || has("TiBo")) {
        return std::string("Times") + (bold && italic ? "-BoldItalic" : bold ? "-Bold" : italic ? "-Italic" : "-Roman");
    }
    return std::string("Helvetica") + (bold && italic ? "-BoldOblique" : bold ? "-Bold" : italic ? "-Oblique" : "");
}

// The components of a colour array of /MK (grey, RGB or CMYK), each within 0 to 1;
// empty for none or for an array that is no colour.
std::vector<double> WidgetColourValues(QPDFObjectHandle colour)
{
    if (!colour.isArray()) return {};
    std::vector<double> values;
    for (QPDFObjectHandle item : colour.aitems()) {
        if (!item.isNumber()) return {};
        const double v = item.getNumericValue();
        values.push_back(std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0);
    }
    if (values.size() != 1 && values.size() != 3 && values.size() != 4) return {};
    return values;
}

// A colour array of /MK as fill ("rg") or stroke ("RG") operators; empty for none.
std::string ColourOperators(QPDFObjectHandle colour, bool stroke)
{
    const std::vector<double> values = WidgetColourValues(colour);
    if (values.empty()) return {};
    const char* fill[] = {"", "g", "", "rg", "k"};
    const char* strokes[] = {"", "G", "", "RG", "K"};
    std::string out;
    for (double v : values) out += FormatNumber(v) + " ";
    return out + (stroke ? strokes[values.size()] : fill[values.size()]) + "\n";
}

// A bevelled border's light and dark sides for the border colour `colour`: halfway to
// white and halfway to black, as fill operators; empty for no colour.
std::pair<std::string, std::string> BevelColours(QPDFObjectHandle colour)
{
    const std::vector<double> values = WidgetColourValues(colour);
    if (values.empty()) return {};
    // In CMYK no ink is white.
    const bool inks = values.size() == 4;
    std::string light, dark;
    for (double v : values) {
        light += FormatNumber(inks ? v / 2 : (1 + v) / 2) + " ";
        dark += FormatNumber(inks ? (1 + v) / 2 : v / 2) + " ";
    }
    const char* op = values.size() == 1 ? "g\n" : values.size() == 3 ? "rg\n" : "k\n";
    return {light + op, dark + op};
}

double WidgetBorderWidth(QPDFObjectHandle widget)
{
    QPDFObjectHandle style = widget.getKey("/BS");
    if (style.isDictionary() && style.getKey("/W").isNumber()) return style.getKey("/W").getNumericValue();
    QPDFObjectHandle border = widget.getKey("/Border");
    if (border.isArray() && border.getArrayNItems() >= 3 && border.getArrayItem(2).isNumber())
        return border.getArrayItem(2).getNumericValue();
    return 1;
}

std::string RectanglePath(double x, double y, double w, double h)
{
    return FormatNumber(x) + " " + FormatNumber(y) + " " + FormatNumber(w) + " " + FormatNumber(h) + " re";
}

class FieldPainter {
public:
    FieldPainter(const WidgetField& field, QPDFObjectHandle widget, double width, double height,
                 velmora::pdf::DocumentFonts& fonts, const velmora::pdf::FontResourceNamer& names)
        : field_(field), widget_(widget), width_(width), height_(height), fonts_(fonts), names_(names)
    {
        style_ = ReadTextStyle(field.appearance);
        font_ = fonts_.load(StandardFontFor(style_, field.form.get()), true, true);
        QPDFObjectHandle mk = widget.getKey("/MK");
        QPDFObjectHandle style = widget.getKey("/BS");
        if (mk.isDictionary()) {
            background_ = ColourOperators(mk.getKey("/BG"), false);
            border_ = ColourOperators(mk.getKey("/BC"), true);
            caption_ = mk.getKey("/CA").isString() ? mk.getKey("/CA").getUTF8Value() : "";
            const bool bevelled = style.isDictionary() && style.getKey("/S").isNameAndEquals("/B");
            const bool inset = style.isDictionary() && style.getKey("/S").isNameAndEquals("/I");
            if (bevelled || inset) {
                auto [light, dark] = BevelColours(mk.getKey("/BC"));
                bevelLight_ = bevelled ? light : dark;
                bevelDark_ = bevelled ? dark : light;
            }
            if (!border_.empty() && style.isDictionary() && style.getKey("/S").isNameAndEquals("/U"))
                underline_ = ColourOperators(mk.getKey("/BC"), false);
            if (!border_.empty() && style.isDictionary() && style.getKey("/S").isNameAndEquals("/D"))
                dashes_ = BorderDashes(style);
        }
        // A border width the widget states keeps its text in by that much, drawn or not,
        // as readers lay it out; one it does not state counts only under a drawn border.
        const bool stated = style.isDictionary() || widget.getKey("/Border").isArray();
        const double border = stated || !border_.empty() ? WidgetBorderWidth(widget) : 0;
        borderWidth_ = std::isfinite(border) ? std::clamp(border, 0.0, std::min(width, height) / 2) : 0;
        inset_ = borderWidth_ + kPadding;
    }

    DrawnField draw()
    {
        if (!background_.empty()) out_.operators += background_ + RectanglePath(0, 0, width_, height_) + " f\n";
        if (!border_.empty() && borderWidth_ > 0) {
            if (!bevelLight_.empty())
                drawBevel();
            else if (!underline_.empty())
                // Readers stroke an underline along the box's bottom edge: half of it shows.
                out_.operators += underline_ + RectanglePath(0, 0, width_, borderWidth_ / 2) + " f\n";
            else
                out_.operators += "q\n" + border_ + FormatNumber(borderWidth_) + " w\n" + dashes_ +
                                  RectanglePath(borderWidth_ / 2, borderWidth_ / 2, width_ - borderWidth_,
                                                height_ - borderWidth_) +
                                  " S\nQ\n";
        }
        if (field_.type == "/Tx" && !field_.password())
            drawText();
        else if (field_.type == "/Ch")
            field_.comboBox() ? drawOneLine(field_.value, positionX()) : drawList();
        else if (field_.pushButton())
            drawOneLine(caption_, 50);  // its caption, centred as readers draw it
        else if (field_.type == "/Btn")
            drawState();
        return std::move(out_);
    }

private:
    double size() const { return style_.size > 0 ? style_.size : kMostAutoSize; }

    // A bevelled (or inset) border as readers draw it: the border's band lit on its top
    // and left sides and shaded on its bottom and right (the other way round when inset),
    // the two meeting on the diagonals of the lower left and upper right corners.
    void drawBevel()
    {
        const std::string w = FormatNumber(width_), h = FormatNumber(height_), b = FormatNumber(borderWidth_);
        const std::string wb = FormatNumber(width_ - borderWidth_), hb = FormatNumber(height_ - borderWidth_);
        out_.operators += bevelLight_ + "0 0 m 0 " + h + " l " + w + " " + h + " l " + wb + " " + hb + " l " + b +
                          " " + hb + " l " + b + " " + b + " l h f\n";
        out_.operators += bevelDark_ + w + " " + h + " m " + w + " 0 l 0 0 l " + b + " " + b + " l " + wb + " " + b +
                          " l " + wb + " " + hb + " l h f\n";
    }

    void line(const std::string& text, double size, double x, double baseline, double positionX)
    {
        if (text.empty()) return;
        velmora::pdf::TextLineOptions options;
        options.positionX = positionX;
        const velmora::pdf::LaidOutLine laid =
            velmora::pdf::LayoutTextLine(fonts_, font_, size, text, x, baseline, options, names_);
        out_.operators += laid.operators;
        for (char32_t c : laid.missing)
            if (out_.missing.find(c) == std::u32string::npos) out_.missing += c;
    }

    void beginText()
    {
        out_.operators += "/Tx BMC\nq\n" + RectanglePath(borderWidth_, borderWidth_, width_ - 2 * borderWidth_,
                                                      height_ - 2 * borderWidth_) +
                          " W n\n" + style_.colour + "\n";
    }
    void endText() { out_.operators += "Q\nEMC\n"; }

    double alignedX(double positionX) const
    {
        return positionX == 0 ? inset_ : positionX == 50 ? width_ / 2 : width_ - inset_;
    }
    double positionX() const { return field_.quadding * 50.0; }

    // The baseline of a line of `size` centred in the box's height: readers set it four
    // tenths of the size below the box's middle, whatever the face.
    double centredBaseline(double size) const { return height_ / 2 - kCentredDrop * size; }

    // The size of 0 for a single line, as readers fit it: the whole points of the height
    // inside the border, fewer where the line would not fit the width inside the padding.
    double fittedLineSize(const std::string& text) const
    {
        constexpr double kRounding = 1e-6;  // a size that fits exactly is not a point less
        double size = std::floor(height_ - 2 * borderWidth_ + kRounding);
        const double perPoint = velmora::pdf::MeasureTextLine(fonts_, font_, 1, text);
        const double room = width_ - 2 * inset_;
        if (perPoint > 0 && perPoint * size > room) size = std::floor(room / perPoint + kRounding);
        // An absurd box gives no absurd size: no larger than /DA may set one.
        constexpr double kMostFittedSize = 999;
        return std::clamp(size, 1.0, kMostFittedSize);
    }

    void drawOneLine(const std::string& text, double positionX)
    {
        beginText();
        const double size = style_.size > 0 ? style_.size : fittedLineSize(text);
        line(text, size, alignedX(positionX), centredBaseline(size), positionX);
        endText();
    }

    void drawText()
    {
        if (field_.comb() && field_.maxLength > 0) return drawComb();
        if (!field_.multiline()) {
            // A single-line field shows its value as one line, breaks as spaces.
            std::string text = field_.value;
            std::replace(text.begin(), text.end(), '\r', ' ');
            std::replace(text.begin(), text.end(), '\n', ' ');
            return drawOneLine(text, positionX());
        }
        const double size = style_.size > 0 ? style_.size : kMostAutoSize;
        const double room = width_ - 2 * inset_;
        const std::vector<std::string> lines = velmora::pdf::WrapText(fonts_, font_, size, field_.value, room);
        beginText();
        const auto& metrics = fonts_.font(font_).metrics();
        double baseline = height_ - inset_ - metrics.ascent / 1000 * size;
        for (const std::string& text : lines) {
            if (baseline + metrics.ascent / 1000 * size < 0) break;  // below the box: nothing shows
            line(text, size, alignedX(positionX()), baseline, positionX());
            baseline -= size * kLineSpacing;
        }
        endText();
    }

    void drawComb()
    {
        const std::u32string characters = velmora::pdf::DecodeUtf8(field_.value);
        const double cell = width_ / field_.maxLength;
        double size = this->size();
        if (style_.size <= 0) size = std::max(kLeastAutoSize, std::min(size, (height_ - 2 * borderWidth_) / kLineSpacing));
        beginText();
        const std::size_t count = std::min<std::size_t>(characters.size(), field_.maxLength);
        for (std::size_t i = 0; i < count; ++i)
            line(velmora::pdf::EncodeUtf8(characters.substr(i, 1)), size, cell * (i + 0.5), centredBaseline(size), 50);
        endText();
    }

    void drawList()
    {
        const double size = this->size();
        beginText();
        const auto& metrics = fonts_.font(font_).metrics();
        double top = height_ - borderWidth_;
        for (std::size_t i = field_.topIndex; i < field_.options.size() && top > 0; ++i) {
            const std::string& option = field_.options[i];
            const double lineHeight = size * kLineSpacing;
            if (std::find(field_.chosen.begin(), field_.chosen.end(), option) != field_.chosen.end())
                out_.operators += "q 0.6 0.75 0.87 rg " + RectanglePath(borderWidth_, top - lineHeight,
                                                                     width_ - 2 * borderWidth_, lineHeight) +
                                  " f Q\n";
            line(option, size, alignedX(positionX()), top - metrics.ascent / 1000 * size, positionX());
            top -= lineHeight;
        }
        endText();
    }

    void drawState()
    {
        if (field_.state.empty() || field_.state == "Off") return;
        // The mark of /MK /CA in ZapfDingbats, a check by default and a dot for radio buttons.
        std::string mark = caption_.empty() ? (field_.radio() ? "l" : "4") : caption_;
        const int dingbats = fonts_.load("ZapfDingbats", false, false);
        double size = style_.size > 0 ? style_.size : std::min(width_, height_) * 0.8;
        const double room = std::min(width_, height_) - 2 * borderWidth_;
        size = std::clamp(size, 1.0, std::max(1.0, room));
        velmora::pdf::TextLineOptions options;
        options.positionX = 50;
        options.positionY = 50;
        const velmora::pdf::LaidOutLine laid =
            velmora::pdf::LayoutTextLine(fonts_, dingbats, size, mark, width_ / 2, height_ / 2, options, names_);
        out_.operators += "q " + style_.colour + "\n" + laid.operators + "Q\n";
    }

    const WidgetField& field_;
    QPDFObjectHandle widget_;
    double width_, height_;
    velmora::pdf::DocumentFonts& fonts_;
    const velmora::pdf::FontResourceNamer& names_;
    TextStyle style_;
    int font_ = -1;
    std::string background_, border_, caption_;
    std::string bevelLight_, bevelDark_;  // fill colours of a bevelled or inset border's sides
    std::string underline_;               // the fill colour of an underline border
    std::string dashes_;                  // a dashed border's pattern
    double borderWidth_ = 0, inset_ = kPadding;
    DrawnField out_;
};

}  // namespace

DrawnField DrawField(const WidgetField& field, QPDFObjectHandle widget, double width, double height,
                     velmora::pdf::DocumentFonts& fonts, const velmora::pdf::FontResourceNamer& resourceName)
{
    return FieldPainter(field, widget, width, height, fonts, resourceName).draw();
}

}  // namespace velmora::pdi
