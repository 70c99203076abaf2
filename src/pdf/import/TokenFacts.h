// The facts of a source opened for queries only (its page count, its information
// entries) read from the few objects that hold them, token by token (TokenDictionary),
// where qpdf's cross-reference data places them: qpdf itself reads only the object
// streams they lie in, never the objects in them. Reading the catalog through qpdf
// parses every object of its object stream, the page tree's root with its list of
// every page among them: most of the time the facts of a long file took.
//
// What it does not fully understand throws UnusualObject (TokenObjects), and the caller
// reads the facts through qpdf; so does an entry that names another object where qpdf
// would follow the reference.
#pragma once
#include <qpdf/QPDF.hh>

#include "pdf/import/PageTree.h"
#include "pdf/import/TokenDictionary.h"
#include "pdf/import/TokenObjects.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velmora::pdi {

class TokenFacts : public PageTreeNodes {
public:
    // The information entries by key: the text of each entry that is a string (UTF-8,
    // InfoTextUtf8), nothing for one that names another object (qpdf reads it).
    // Entries of any other kind are not texts, and are not here.
    using InfoTexts = std::map<std::string, std::optional<std::string>>;

    // `file` is the source's parse, `input` its file (what it reads counts as read by
    // the source, which checks the file is still the one opened).
    TokenFacts(QPDF& file, std::shared_ptr<InputSource> input);

    // The objects the cross-reference data lists.
    unsigned long long objectEntries() const { return objects_.objectEntries(); }
    // The trailer's information dictionary's entries.
    InfoTexts infoTexts();

    QPDFObjGen root() override;
    std::optional<NodeEntries> node(QPDFObjGen id, bool root) override;
    std::optional<QPDFObjGen> childReference(int i) override;
    ChildEntries child(int i) override;
    bool isPage(QPDFObjGen id) override;

private:
    // A node's children follow one another through the object streams, and the
    // information dictionary may send the reading back to the catalog's; on the ways
    // down to the first and the last page, going down to a child read among its
    // siblings reads its stream again: two a level, for trees 16 levels deep (65,536
    // pages of two children per node, far more of more).
    static constexpr std::size_t kStreamsReadAgain = 4 + 2 * 16;
    TokenObjects objects_;
    // The node read last: its children.
    std::vector<QPDFObjGen> kids_;
};

}  // namespace velmora::pdi
