// A source's objects read token by token (TokenDictionary) where qpdf's cross-reference
// data places them, without making qpdf objects of them: qpdf itself reads only the
// object streams they lie in, never the objects in them. A few entries of a few
// objects (a document's facts, the destinations its links name) cost little this way,
// where qpdf parses every object of each object stream they lie in.
//
// What it does not fully understand throws UnusualObject, and the caller reads through
// qpdf, which repairs or refuses what it must: an encrypted file (its strings would
// need decrypting), a file qpdf repaired or warned about, an object not where the
// cross-reference data says.
#pragma once
#include <qpdf/QPDF.hh>

#include "pdf/import/TokenDictionary.h"

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace velmora::pdi {

class TokenObjects {
public:
    // `file` is the source's parse, `input` its file (what it reads counts as read by
    // the source, which checks the file is still the one opened). Reading the object
    // streams again and again (more than `streamsReadAgain` times beyond once each)
    // throws UnusualObject: a file that sends the reading back and forth is left to qpdf,
    // which reads each stream once.
    TokenObjects(QPDF& file, std::shared_ptr<InputSource> input, std::size_t streamsReadAgain);

    QPDF& file() { return file_; }
    // The objects the cross-reference data lists.
    unsigned long long objectEntries() const { return xref_.size(); }

    // Object `id`'s dictionary, the entries `keys` kept (every one when empty).
    TokenDictionary dictionary(QPDFObjGen id, const std::vector<std::string>& keys);
    // Object `id` whole.
    TokenValue object(QPDFObjGen id);

    // Where object `id` lies, for reading many in the file's order: the object stream
    // holding it (0 for none) and its object number.
    std::pair<int, int> place(QPDFObjGen id) const;

private:
    // An object stream, decoded, and where each of its objects begins in it.
    struct ObjectStream {
        int number = 0;
        std::shared_ptr<Buffer> data;
        std::shared_ptr<InputSource> input;
        std::map<int, long long> offsets;
    };

    // The input at object `id`, and whether its header comes first (an object of the
    // file itself).
    std::pair<std::shared_ptr<InputSource>, bool> seek(QPDFObjGen id);
    const ObjectStream& objectStream(int number);

    QPDF& file_;
    std::shared_ptr<InputSource> input_;
    // qpdf's cross-reference entries by object, sorted: a few words each, as a long
    // file lists a hundred thousand objects, where a copy of qpdf's own table took
    // as much memory as the table itself.
    struct Entry {
        QPDFObjGen id;
        int type;                // 1 in the file itself, 2 in an object stream
        long long offsetOrStream;  // the offset, or the object stream's number
    };
    std::vector<Entry> xref_;
    // Object `id`'s entry; nullptr when the data does not list it.
    const Entry* entry(QPDFObjGen id) const;
    // The object stream read last: objects read in order lie in a few, one after another.
    ObjectStream stream_;
    std::size_t streamsReadAgain_;
    std::set<int> readStreams_;
    std::size_t streamReadings_ = 0;
};

}  // namespace velmora::pdi
