// The links of imported pages that an output carries (PDF_set_parameter "importlinks"):
// where each imported page was shown, and the links placed with it, written when the
// document is finished, once every page a link may point to is known. A web link is
// written as it was; a link to a page of its own source points to the output page that
// shows that page (the first, if several do) and is left out when none does.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include "pdf/fit/Matrix.h"

namespace velmora::pdf {

class ObjectWriter;

// A destination inside the link's own source: a page object and its view ("/XYZ",
// "/Fit", "/FitH", ...) with the view's numbers in that page's coordinates (none where
// the source had null).
struct LinkTarget {
    QPDFObjGen page;
    std::string view;
    std::vector<std::optional<double>> numbers;
};

struct CarriedLink {
    // Where the link lies: in its source page's coordinates when read, in the output
    // page's once placed.
    QPDFObjectHandle::Rectangle rect;
    // The entries of its border and colour (/Border /BS /C /H) in PDF syntax, which
    // names no object: a manual carries tens of thousands of links, held until the end.
    std::string style;
    // Set for a web link: its address and whether it sends the mouse's place (/IsMap).
    std::optional<std::string> uri;
    bool isMap = false;
    // Set for a link to a page of the same source.
    std::optional<LinkTarget> target;
};

class CarriedLinks {
public:
    // Source page `page` of the opened source `source` is shown on output page
    // `outputPage` (from 0) under `toPage` (its coordinates onto the output page's).
    void pageShown(unsigned long long source, QPDFObjGen page, int outputPage, const Matrix& toPage);
    // A link of that source placed on output page `outputPage`, its rectangle in the
    // output page's coordinates.
    void add(unsigned long long source, int outputPage, CarriedLink link);

    bool onPage(int outputPage) const { return linksByPage_.count(outputPage) > 0; }
    // The page's /Annots is output object `arrayNumber`, written by write() with the
    // page's own annotations `own` (output numbers) and its carried links.
    void pageEnded(int outputPage, int arrayNumber, std::vector<int> own);

    // The bytes its links hold until written (their records and the tables they share),
    // the part of a long merge's memory that grows with its links.
    std::size_t heldBytes() const;

    // Writes every carried link and the pages' /Annots arrays; `pageNumbers` are the
    // output pages' object numbers.
    void write(ObjectWriter& writer, const std::vector<int>& pageNumbers);

private:
    struct Shown {
        int outputPage;
        Matrix toPage;
    };
    // A link as kept until the end, in a few words: a manual carries tens of
    // thousands, and a merge of manuals hundreds of thousands. Its source, style,
    // address and target are kept once per output (`sources_`, `styles_`,
    // `addresses_`, `targets_`): half the links of a manual point to a place another
    // link points to, and a file merged several times shares all its targets.
    struct Placed {
        QPDFObjectHandle::Rectangle rect;
        std::uint32_t source;  // index into sources_
        std::uint32_t style;
        std::uint32_t detail;  // index into addresses_ (web) or targets_ (to a page)
        enum Kind : std::uint8_t { kOther, kWeb, kWebIsMap, kToPage } kind;
    };
    // A place a link points to in its source: a page (keyOf), its view (index into
    // views_) and the view's first numbers (MapView reads no more), which of them null.
    struct Target {
        static constexpr std::size_t kNumbers = 4;
        std::uint64_t page;
        double numbers[kNumbers];
        std::uint32_t view;
        std::uint8_t numberCount;
        std::uint8_t nullNumbers;
        bool operator==(const Target& other) const;
    };
    static std::size_t hashOf(const Target& target);
    std::uint32_t targetOf(const Target& target);
    std::uint32_t sourceOf(unsigned long long source);
    struct PageAnnotations {
        int arrayNumber;
        std::vector<int> own;
    };
    static std::uint64_t keyOf(QPDFObjGen page);

    struct ShownPage {
        unsigned long long source;
        std::uint64_t page;
        Shown shown;
    };
    // Every page shown, in order: looked up only when there are links to write, so an
    // output without links pays a record per page and nothing more.
    std::vector<ShownPage> shown_;
    std::map<int, std::vector<Placed>> linksByPage_;
    std::vector<std::string> styles_;
    std::unordered_map<std::string, std::uint32_t> styleIndex_;
    std::vector<std::string> addresses_;
    std::vector<std::string> views_;
    std::vector<unsigned long long> sources_;
    std::unordered_map<unsigned long long, std::uint32_t> sourceIndex_;
    std::vector<Target> targets_;
    // Where each target is in targets_, by its hash: its index plus one in a table at
    // most half full, 0 in a free slot (a few bytes a target, where a node-based map
    // took more than the target itself).
    std::vector<std::uint32_t> targetSlots_;
    // The index of `text` in `table`, added when new.
    static std::uint32_t indexOf(std::vector<std::string>& table, const std::string& text);
    std::uint32_t styleOf(const std::string& style);
    std::map<int, PageAnnotations> arrays_;
};

}  // namespace velmora::pdf
