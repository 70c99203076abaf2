// The named destinations of a source file, read in one pass when a link first names one
// and kept while the file is open: a manual's thousands of links name thousands of
// destinations, each looked up in a tree of objects that the parse lets go of and reads
// again now and then between pages (reading each when first asked for, after such
// releases, took half again as long as reading them all at once).
//
// The pass reads them token by token where the cross-reference data places them
// (TokenDestinations), which holds nothing of the parse and reads each object stream
// about once. A file that reading leaves to qpdf (encrypted, repaired, unusual) is read
// through qpdf's objects: the tree node by node, then each destination object in the
// order of their numbers, and the source may let go of its parse between any two of
// them, as a manual's destinations lie in object streams among most of its other
// objects, and holding them all at once took three times the memory of the rest of a
// merge.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <memory>
#include <vector>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include "pdf/document/CarriedLinks.h"
#include "pdf/import/TokenDestinations.h"

namespace velmora::pdi {

// An explicit destination in the same file: an array of a page object and its view, or
// a dictionary holding one under /D.
std::optional<velmora::pdf::LinkTarget> ExplicitTarget(QPDFObjectHandle dest);

// A destination as a link names it: a name (/Dests dictionary) or a string (name tree).
struct DestinationName {
    bool isName = false;
    std::string text;  // the name with its slash, or the string as UTF-8
};

class NamedDestinations {
public:
    // The source's parse as the pass reads it.
    class File {
    public:
        virtual QPDF& file() = 0;
        // The file itself, read where the parse would not be.
        virtual std::shared_ptr<InputSource> input() = 0;
        // An object was read and nothing of the parse is held: the parse may be let go.
        virtual void objectRead() = 0;

    protected:
        ~File() = default;
    };

    // Reads the catalog's /Dests dictionary (destinations named by names) and its /Dests
    // name tree (named by strings). A node met again (a loop) or of another kind is
    // passed over; where qpdf cannot read the tree on, the names read so far are kept.
    // A failure of the file itself (SourceFileError) is thrown.
    explicit NamedDestinations(File& file);

    // Whether they were read token by token, holding nothing of the parse.
    bool readByTokens() const { return byTokens_; }

    // The destination `name` names; none when the file has none of that name, or not
    // one in the same file.
    std::optional<velmora::pdf::LinkTarget> find(const DestinationName& name) const;

private:
    using Index = DestinationTable::Index;
    void readThroughQpdf(File& file);
    // A destination object read later, in the order of the numbers; or one written in
    // place, read at once.
    Index destination(QPDFObjectHandle value, std::vector<std::pair<QPDFObjGen, Index>>& later);
    void readTree(File& file, QPDFObjGen root, std::vector<std::pair<QPDFObjGen, Index>>& later);

    DestinationTable table_;
    bool byTokens_ = false;
};

}  // namespace velmora::pdi
