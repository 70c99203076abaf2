// A source's named destinations read token by token (TokenObjects) where the
// cross-reference data places them, without qpdf's objects: the catalog's /Dests
// dictionary (destinations named by names) and its /Dests name tree (named by strings),
// then every destination object in the order the file holds them, so that each object
// stream is read once and nothing of them stays in the source's parse. Read through
// qpdf's objects, a manual's tens of thousands of destinations cost more than its pages.
#pragma once
#include <qpdf/QPDF.hh>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "pdf/document/CarriedLinks.h"

namespace velmora::pdi {

struct TokenValue;

// The destinations by name, each one's target (none where it names no page of the file).
// A manual names tens of thousands, kept while its file is open: each target in a few
// words, its view kept once per table and its numbers in one list for all of them, and
// once all are read (finished) the names in two sorted lists of their bytes alone.
struct DestinationTable {
    using Index = std::uint32_t;
    // While the destinations are read: of a name given twice, the first counts.
    std::unordered_map<std::string, Index> byName;    // with the slash
    std::unordered_map<std::string, Index> byString;  // as UTF-8
    // A new destination's index, its target to come.
    Index add();
    void set(Index index, const std::optional<velmora::pdf::LinkTarget>& target);
    std::optional<velmora::pdf::LinkTarget> target(Index index) const;
    // Every destination read: the names leave the maps for the sorted lists, and the
    // lists give back the room they grew by.
    void finished();
    // The destination of a name (isName) or of a string, once finished.
    std::optional<Index> find(bool isName, const std::string& text) const;

private:
    static constexpr std::uint32_t kNoTarget = 0xffffffffu;
    struct Stored {
        QPDFObjGen page;
        std::uint32_t view = kNoTarget;  // index into views_, kNoTarget for none
        std::uint32_t firstNumber = 0;   // index into numbers_
        std::uint32_t numberCount = 0;
    };
    // Names in their byte order, their bytes one after another: name i ends at ends[i].
    struct SortedNames {
        std::string bytes;
        std::vector<std::uint32_t> ends;
        std::vector<Index> indexes;
    };
    static SortedNames sorted(std::unordered_map<std::string, Index>& names);
    std::vector<Stored> targets_;
    std::vector<std::string> views_;
    // Where each view is in views_: a file may give every destination a view of its own.
    std::unordered_map<std::string, std::uint32_t> viewIndex_;
    // The views' numbers, a null one as NaN (which a PDF number never is).
    std::vector<double> numbers_;
    SortedNames names_, strings_;
};

// Reads them as qpdf's objects would give them; a node of the tree met again (a loop)
// or of another kind is passed over, and of a name given twice the first in the tree's
// order counts. Throws UnusualObject where the file is not plain enough to read this
// way (TokenObjects), and SourceFileError where the file itself fails.
DestinationTable ReadDestinationsByTokens(QPDF& file, std::shared_ptr<InputSource> input);

}  // namespace velmora::pdi
