/*
 * Collects the links of imported pages and writes them once the document is finished. pageShown()
 * records where each source page landed, add() reduces each link to a compact Placed record whose
 * source, style, address and target are stored once in shared tables, and pageEnded() records the
 * object number of a page's /Annots array. write() then resolves each page link against the first
 * output page that showed its target, writes each annotation (as text when its style holds no
 * string, otherwise as an object) and each array, and clears the link tables. Only pages passed to
 * pageEnded() get an array, so write() must come after all the other calls.
 */
#include "pdf/document/CarriedLinks.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "pdf/PdfObjects.h"
#include "pdf/document/NumberedStandIns.h"
#include "pdf/document/ObjectWriter.h"

namespace velmora::pdf {

namespace {

// A number of a view in PDF syntax, as the writer writes it.
std::string Number(std::optional<double> value)
{
    // A missing number is written as the PDF keyword null, so a view keeps its place for each of
    // its numbers.
    return value ? FormatNumber(*value) : std::string("null");
}

// A destination's view and numbers in the output page's coordinates, each item in PDF
// syntax after a blank. A page turned a quarter by its placement shows its horizontal
// views as vertical ones and back.
void MapView(const LinkTarget& target, const Matrix& m, std::string& dest)
{
    const auto& n = target.numbers;
    auto at = [&](std::size_t i) { return i < n.size() ? n[i] : std::nullopt; };
    // A quarter turn puts most of the matrix's weight in b rather than a. When the page is turned,
    // x and y swap roles, and each mapped coordinate depends on both source numbers.
    const bool turned = std::fabs(m.b) > std::fabs(m.a);
    auto point = [&](std::optional<double> x, std::optional<double> y) {
        double outX = 0, outY = 0;
        m.apply(x.value_or(0), y.value_or(0), outX, outY);
        return std::pair<double, double>{outX, outY};
    };
    auto name = [&](const std::string& view) {
        dest += ' ';
        dest += NameSyntax(view);
    };
    auto number = [&](std::optional<double> value) {
        dest += ' ';
        dest += Number(value);
    };
    const std::string& view = target.view;
    if (view == "/XYZ") {
        name(view);
        if (turned) {
            const auto [x, y] = point(at(0), at(1));
            number(x);
            number(y);
        } else {
            // On an unturned page each coordinate is mapped on its own, with the other set to 0.
            // This lets a null left or top stay null instead of becoming a number: for [/XYZ null
            // 700 0] only the top is mapped.
            number(at(0) ? std::optional<double>(point(at(0), 0).first) : std::nullopt);
            number(at(1) ? std::optional<double>(point(0, at(1)).second) : std::nullopt);
        }
        // The zoom is a factor, not a coordinate, so it is copied as it was.
        number(at(2));
    } else if (view == "/FitH" || view == "/FitBH" || view == "/FitV" || view == "/FitBV") {
        // One number: a top for the horizontal views, a left for the vertical ones.
        const bool horizontal = view.back() == 'H';
        // A horizontal view on a turned page is shown as a vertical one: /FitH becomes /FitV, and
        // /FitBV becomes /FitBH.
        const bool shownHorizontal = horizontal != turned;
        // Only "/FitBH" and "/FitBV" have six characters, so the length alone tells whether to
        // keep the B.
        name(std::string(view.size() == 6 ? "/FitB" : "/Fit") + (shownHorizontal ? "H" : "V"));
        if (!at(0)) {
            number(std::nullopt);
        } else {
            const auto [x, y] = horizontal ? point(0, at(0)) : point(at(0), 0);
            // For /FitH 700 on a quarter-turned page, the point (0, 700) is mapped and its x is
            // written, because the shown view is vertical.
            number(shownHorizontal ? y : x);
        }
    } else if (view == "/FitR" && n.size() >= 4 && at(0) && at(1) && at(2) && at(3)) {
        const auto [x1, y1] = point(at(0), at(1));
        const auto [x2, y2] = point(at(2), at(3));
        name(view);
        // The placement may flip either axis, so the corners are sorted again into lower-left and
        // upper-right.
        number(std::min(x1, x2));
        number(std::min(y1, y2));
        number(std::max(x1, x2));
        number(std::max(y1, y2));
    } else {
        // /Fit, /FitB, unknown views and incomplete /FitR views all keep no numbers.
        name(view == "/FitB" ? view : "/Fit");
    }
}

// A plain value (PlainCopy's) in PDF syntax as the writer writes it, a dictionary's
// null entries left out; `deepest` takes the deepest nesting, `level` being the
// value's own. False where it holds a string, which the output may have to encrypt.
bool PlainSyntax(QPDFObjectHandle value, std::string& out, int level, int& deepest)
{
    // On false, `out` holds a partial text that callers do not use. StyleSyntaxOf then leaves
    // `plain` false.
    switch (value.getTypeCode()) {
    case ::ot_array: {
        deepest = std::max(deepest, level);
        out += '[';
        bool first = true;
        for (QPDFObjectHandle item : value.aitems()) {
            if (!first) out += ' ';
            first = false;
            if (!PlainSyntax(item, out, level + 1, deepest)) return false;
        }
        out += ']';
        return true;
    }
    case ::ot_dictionary: {
        deepest = std::max(deepest, level);
        out += "<<";
        for (auto& [key, item] : value.getDictAsMap()) {
            // Skipping null entries matches a dictionary with the key absent.
            if (item.isNull()) continue;
            out += NameSyntax(key);
            out += ' ';
            if (!PlainSyntax(item, out, level + 1, deepest)) return false;
        }
        out += ">>";
        return true;
    }
    case ::ot_string:
        return false;
    case ::ot_name:
        out += NameSyntax(value.getName());
        return true;
    case ::ot_integer:
        out += std::to_string(value.getIntValue());
        return true;
    case ::ot_real:
        out += value.getRealValue();
        return true;
    case ::ot_boolean:
        out += value.getBoolValue() ? "true" : "false";
        return true;
    default:
        out += "null";
        return true;
    }
}

// A link annotation's entries but its /Dest and /Rect, in PDF syntax in the order the
// writer writes a dictionary's (by key), split around where those two go: a link to a
// page is written as syntax, without building an object of it (building them was a
// tenth of a merge of link-heavy files).
struct StyleSyntax {
    bool plain = false;  // no string in it: else the link is written as an object
    std::string beforeDest, beforeRect, afterRect;
    int deepest = 1;
};

// Entries are visited in sorted key order, so the three parts together rebuild the dictionary in
// the writer's order.
StyleSyntax StyleSyntaxOf(QPDFObjectHandle style)
{
    StyleSyntax syntax;
    for (auto& [key, item] : style.getDictAsMap()) {
        if (item.isNull()) continue;
        // A style carrying its own /Dest or /Rect cannot be split around those keys. The link is
        // then written as an object, whose keys are replaced.
        if (key == "/Dest" || key == "/Rect") return syntax;
        // For a parsed style with /Border, /C, /H, /Subtype and /Type: /Border and /C go before
        // /Dest, /H goes between /Dest and /Rect, and /Subtype and /Type go after /Rect.
        std::string& part = key < "/Dest" ? syntax.beforeDest : key < "/Rect" ? syntax.beforeRect : syntax.afterRect;
        part += NameSyntax(key);
        part += ' ';
        // Entry values start at level 2, inside the annotation dictionary at level 1.
        if (!PlainSyntax(item, part, 2, syntax.deepest)) return syntax;
    }
    syntax.plain = true;
    return syntax;
}

}  // namespace

// Packs the object number into the high 32 bits and the generation into the low ones. Object 12,
// generation 0 gives 12 << 32.
std::uint64_t CarriedLinks::keyOf(QPDFObjGen page)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(page.getObj())) << 32) |
           static_cast<std::uint32_t>(page.getGen());
}

// Every showing is kept, including repeats of one page. write() uses the first one.
void CarriedLinks::pageShown(unsigned long long source, QPDFObjGen page, int outputPage, const Matrix& toPage)
{
    shown_.push_back(ShownPage{source, keyOf(page), Shown{outputPage, toPage}});
}

std::uint32_t CarriedLinks::styleOf(const std::string& style)
{
    // The first occurrence of a style text fixes its index. Identical texts share one entry.
    auto [found, added] = styleIndex_.try_emplace(style, static_cast<std::uint32_t>(styles_.size()));
    if (added) styles_.push_back(style);
    return found->second;
}

std::uint32_t CarriedLinks::indexOf(std::vector<std::string>& table, const std::string& text)
{
    // A view is one of a handful of names.
    auto found = std::find(table.begin(), table.end(), text);
    // A linear search is enough here, since the table stays small.
    if (found != table.end()) return static_cast<std::uint32_t>(found - table.begin());
    table.push_back(text);
    return static_cast<std::uint32_t>(table.size() - 1);
}

// add() value-initializes each Target, so number slots past numberCount are 0 and compare equal.
bool CarriedLinks::Target::operator==(const Target& other) const
{
    // Numbers compared by their bits: -0 and 0 are written differently.
    return page == other.page && view == other.view && numberCount == other.numberCount &&
           nullNumbers == other.nullNumbers && std::memcmp(numbers, other.numbers, sizeof numbers) == 0;
}

std::size_t CarriedLinks::hashOf(const Target& target)
{
    std::uint64_t bits[Target::kNumbers];
    std::memcpy(bits, target.numbers, sizeof bits);
    std::uint64_t hash = target.page * 0x9e3779b97f4a7c15ULL;
    auto mix = [&hash](std::uint64_t value) { hash = (hash ^ value) * 0x100000001b3ULL + (hash >> 29); };
    for (std::uint64_t b : bits) mix(b);
    // The view index, count and null mask share one word, so targets differing only in these hash
    // differently.
    mix((static_cast<std::uint64_t>(target.view) << 16) | (target.numberCount << 8) | target.nullNumbers);
    return static_cast<std::size_t>(hash ^ (hash >> 32));
}

std::uint32_t CarriedLinks::targetOf(const Target& target)
{
    // Keeps the table at most half full after this insertion, so probing always reaches a free
    // slot. Its size stays a power of two (64, 128, ...), so the mask works as a modulo. With 32
    // targets in 64 slots, adding a 33rd needs 66 and doubles the table to 128, reinserting every
    // target.
    if (2 * (targets_.size() + 1) > targetSlots_.size()) {
        std::vector<std::uint32_t> slots(std::max<std::size_t>(64, 2 * targetSlots_.size()), 0);
        for (std::size_t i = 0; i < targets_.size(); ++i) {
            std::size_t slot = hashOf(targets_[i]) & (slots.size() - 1);
            while (slots[slot]) slot = (slot + 1) & (slots.size() - 1);
            slots[slot] = static_cast<std::uint32_t>(i + 1);
        }
        targetSlots_ = std::move(slots);
    }
    std::size_t slot = hashOf(target) & (targetSlots_.size() - 1);
    // Linear probing stops at the first free slot, which is where a new target goes.
    for (; targetSlots_[slot]; slot = (slot + 1) & (targetSlots_.size() - 1))
        if (targets_[targetSlots_[slot] - 1] == target) return targetSlots_[slot] - 1;
    targets_.push_back(target);
    targetSlots_[slot] = static_cast<std::uint32_t>(targets_.size());
    return static_cast<std::uint32_t>(targets_.size() - 1);
}

std::uint32_t CarriedLinks::sourceOf(unsigned long long source)
{
    // The links of a source come one after another.
    if (!sources_.empty() && sources_.back() == source) return static_cast<std::uint32_t>(sources_.size() - 1);
    auto [found, added] = sourceIndex_.try_emplace(source, static_cast<std::uint32_t>(sources_.size()));
    if (added) sources_.push_back(source);
    return found->second;
}

void CarriedLinks::add(unsigned long long source, int outputPage, CarriedLink link)
{
    Placed placed{};
    placed.rect = link.rect;
    placed.source = sourceOf(source);
    placed.style = styleOf(link.style);
    // A link with neither an address nor a target is written with only its style and rectangle.
    placed.kind = Placed::kOther;
    if (link.uri) {
        placed.kind = link.isMap ? Placed::kWebIsMap : Placed::kWeb;
        placed.detail = static_cast<std::uint32_t>(addresses_.size());
        addresses_.push_back(std::move(*link.uri));
    } else if (link.target) {
        const LinkTarget& target = *link.target;
        Target kept{};
        kept.page = keyOf(target.page);
        kept.view = indexOf(views_, target.view);
        // Numbers past the fourth are dropped, because MapView reads no more.
        kept.numberCount = static_cast<std::uint8_t>(std::min(target.numbers.size(), Target::kNumbers));
        for (std::size_t i = 0; i < kept.numberCount; ++i) {
            kept.numbers[i] = target.numbers[i].value_or(0);
            // Each null number is kept as 0 with its bit set: [null 700 0] keeps {0, 700, 0} with
            // mask 0b001.
            if (!target.numbers[i]) kept.nullNumbers |= static_cast<std::uint8_t>(1U << i);
        }
        placed.kind = Placed::kToPage;
        placed.detail = targetOf(kept);
    }
    linksByPage_[outputPage].push_back(placed);
}

std::size_t CarriedLinks::heldBytes() const
{
    // Only the vector capacities are counted: targets, slots, sources and each page's Placed list.
    std::size_t bytes = targets_.capacity() * sizeof(Target) + targetSlots_.capacity() * sizeof(std::uint32_t) +
                        sources_.capacity() * sizeof(unsigned long long);
    for (const auto& [page, links] : linksByPage_) bytes += links.capacity() * sizeof(Placed);
    return bytes;
}

void CarriedLinks::pageEnded(int outputPage, int arrayNumber, std::vector<int> own)
{
    // A second call for the same page replaces the recorded array.
    arrays_[outputPage] = PageAnnotations{arrayNumber, std::move(own)};
    // Kept to the end: a page's list grew by doubling, up to twice its links.
    const auto links = linksByPage_.find(outputPage);
    if (links != linksByPage_.end()) links->second.shrink_to_fit();
}

void CarriedLinks::write(ObjectWriter& writer, const std::vector<int>& pageNumbers)
{
    if (arrays_.empty()) return;
    // By source, then by page object: where each shown page went first.
    std::unordered_map<unsigned long long, std::unordered_map<std::uint64_t, Shown>> shownPages;
    // try_emplace keeps the first showing of a page when it was shown several times.
    for (const ShownPage& shown : shown_) shownPages[shown.source].try_emplace(shown.page, shown.shown);
    NumberedStandIns pages;
    std::vector<QPDFObjectHandle> parsedStyles(styles_.size());
    std::vector<std::optional<StyleSyntax>> styleSyntaxes(styles_.size());
    const ObjectWriter::References references = pages.references();
    std::string view, rect, syntax;
    for (auto& [outputPage, annotations] : arrays_) {
        std::string array = "[";
        for (int own : annotations.own) array += std::to_string(own) + " 0 R ";
        // Links come after the page's own annotations in the array, in the order add() received
        // them.
        for (const Placed& placed : linksByPage_[outputPage]) {
            // Each style is parsed once: most links of a file share theirs.
            QPDFObjectHandle& style = parsedStyles[placed.style];
            // Prepending /Type and /Subtype makes the parsed style a complete link annotation. A
            // key repeated in the style text is left to the parser.
            if (!style.isInitialized()) style = QPDFObjectHandle::parse("<< /Type /Annot /Subtype /Link " + styles_[placed.style] + " >>");
            const QPDFObjectHandle::Rectangle& r = placed.rect;
            int number = 0;
            if (placed.kind == Placed::kWeb || placed.kind == Placed::kWebIsMap) {
                QPDFObjectHandle annotation = style.shallowCopy();
                annotation.replaceKey("/Rect", NumberArray({r.llx, r.lly, r.urx, r.ury}));
                QPDFObjectHandle web = QPDFObjectHandle::newDictionary();
                web.replaceKey("/S", QPDFObjectHandle::newName("/URI"));
                web.replaceKey("/URI", QPDFObjectHandle::newString(addresses_[placed.detail]));
                if (placed.kind == Placed::kWebIsMap) web.replaceKey("/IsMap", QPDFObjectHandle::newBool(true));
                annotation.replaceKey("/A", web);
                number = writer.reserve();
                writer.writeObject(number, annotation, references);
            } else if (placed.kind == Placed::kToPage) {
                const Target& kept = targets_[placed.detail];
                auto source = shownPages.find(sources_[placed.source]);
                // A link whose target page is not in this output gets no object and no entry in
                // the array.
                if (source == shownPages.end()) continue;
                auto shown = source->second.find(kept.page);
                if (shown == source->second.end()) continue;  // the page it points to is not in this output
                LinkTarget target{QPDFObjGen(), views_[kept.view], {}};
                for (std::size_t i = 0; i < kept.numberCount; ++i)
                    target.numbers.push_back(kept.nullNumbers & (1U << i) ? std::nullopt
                                                                          : std::optional<double>(kept.numbers[i]));
                // at() throws std::out_of_range when `pageNumbers` lacks the output page where the
                // target was shown.
                const int pageNumber = pageNumbers.at(static_cast<std::size_t>(shown->second.outputPage));
                view.clear();
                MapView(target, shown->second.toPage, view);
                std::optional<StyleSyntax>& styleSyntax = styleSyntaxes[placed.style];
                // Each style is split once and reused for every page link that shares it.
                if (!styleSyntax) styleSyntax = StyleSyntaxOf(style);
                number = writer.reserve();
                // The text is assembled in sorted key order: /Dest after the entries below it,
                // /Rect after those below it.
                if (styleSyntax->plain) {
                    rect = "[" + FormatNumber(r.llx) + ' ' + FormatNumber(r.lly) + ' ' + FormatNumber(r.urx) + ' ' +
                           FormatNumber(r.ury) + ']';
                    syntax = "<<";
                    syntax += styleSyntax->beforeDest;
                    syntax += "/Dest [";
                    syntax += std::to_string(pageNumber);
                    syntax += " 0 R";
                    syntax += view;
                    syntax += ']';
                    syntax += styleSyntax->beforeRect;
                    syntax += "/Rect ";
                    syntax += rect;
                    syntax += styleSyntax->afterRect;
                    syntax += ">>";
                    // The depth is at least 2, because the /Dest and /Rect arrays nest at level 2.
                    writer.writeSyntax(number, syntax, std::max(styleSyntax->deepest, 2));
                } else {
                    QPDFObjectHandle annotation = style.shallowCopy();
                    annotation.replaceKey("/Rect", NumberArray({r.llx, r.lly, r.urx, r.ury}));
                    QPDFObjectHandle dest = QPDFObjectHandle::newArray();
                    dest.appendItem(pages.of(pageNumber));
                    // The view text written by MapView is parsed back into PDF objects and
                    // appended after the page.
                    for (QPDFObjectHandle item : QPDFObjectHandle::parse("[" + view + "]").aitems()) dest.appendItem(item);
                    annotation.replaceKey("/Dest", dest);
                    writer.writeObject(number, annotation, references);
                }
            } else {
                number = writer.reserve();
                QPDFObjectHandle annotation = style.shallowCopy();
                annotation.replaceKey("/Rect", NumberArray({r.llx, r.lly, r.urx, r.ury}));
                writer.writeObject(number, annotation, references);
            }
            array += std::to_string(number) + " 0 R ";
        }
        // Each ended page gets its array, even when it has no carried links.
        writer.writeSyntax(annotations.arrayNumber, array + "]");
    }
    // The link tables are emptied to free their memory. shown_ and views_ stay as they are.
    linksByPage_.clear();
    arrays_.clear();
    styles_.clear();
    styleIndex_.clear();
    addresses_.clear();
    sources_.clear();
    sourceIndex_.clear();
    targets_.clear();
    targetSlots_.clear();
}

}  // namespace velmora::pdf
