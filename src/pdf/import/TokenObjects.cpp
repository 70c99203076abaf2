/*
 * Copies qpdf's cross-reference table into a sorted vector of small entries, then places an input
 * at any listed object and hands it to TokenDictionary. A type 1 entry gets the file's own input
 * at the object's offset; a type 2 entry gets an input over its decoded object stream. Only the
 * stream read last is kept, and each change to another stream decodes it again and counts as a
 * reading. Encryption, qpdf's warnings, odd entries and malformed stream headers throw
 * UnusualObject.
 */
#include "pdf/import/TokenObjects.h"

#include "pdf/import/SourceFileInput.h"

#include <qpdf/BufferInputSource.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace velmora::pdi {

TokenObjects::TokenObjects(QPDF& file, std::shared_ptr<InputSource> input, std::size_t streamsReadAgain)
    : file_(file), input_(std::move(input)), streamsReadAgain_(streamsReadAgain)
{
    if (file_.isEncrypted())
        Unusual("an encrypted file");
    // What qpdf repaired is read as repaired, through qpdf.
    if (file_.anyWarnings())
        Unusual("a file qpdf warned about");
    const std::map<QPDFObjGen, QPDFXRefEntry> table = file_.getXRefTable();
    xref_.reserve(table.size());
    for (const auto& [id, entry] : table) {
        const int type = entry.getType();
        // Entries of any type other than 1 or 2 keep 0 here, and seek() refuses them when it meets
        // them.
        xref_.push_back(Entry{id, type, type == 1 ? static_cast<long long>(entry.getOffset())
                                        : type == 2 ? entry.getObjStreamNumber()
                                                    : 0});
    }
}

const TokenObjects::Entry* TokenObjects::entry(QPDFObjGen id) const
{
    // qpdf's table is a map: its copy comes sorted.
    auto found = std::lower_bound(xref_.begin(), xref_.end(), id,
                                  [](const Entry& entry, QPDFObjGen wanted) { return entry.id < wanted; });
    return found != xref_.end() && found->id == id ? &*found : nullptr;
}

std::pair<std::shared_ptr<InputSource>, bool> TokenObjects::seek(QPDFObjGen id)
{
    const Entry* listed = entry(id);
    if (!listed)
        Unusual("an object the cross-reference data does not list");
    if (listed->type == 1) {
        const qpdf_offset_t offset = listed->offsetOrStream;
        if (offset < 0)
            Unusual("an object before the file's start");
        // The source's own input is shared, so each seek moves it for whoever reads next: the
        // object must be read before another one is sought.
        input_->seek(offset, SEEK_SET);
        return {input_, true};
    }
    if (listed->type != 2 || id.getGen() != 0)
        Unusual("an odd cross-reference entry");
    const ObjectStream& stream = objectStream(static_cast<int>(listed->offsetOrStream));
    auto offset = stream.offsets.find(id.getObj());
    if (offset == stream.offsets.end())
        Unusual("an object its object stream does not hold");
    // Stored offsets already include /First, so they are positions in the decoded data.
    stream.input->seek(offset->second, SEEK_SET);
    return {stream.input, false};
}

TokenDictionary TokenObjects::dictionary(QPDFObjGen id, const std::vector<std::string>& keys)
{
    auto [input, withHeader] = seek(id);
    return TokenDictionary(input, id, withHeader, keys);
}

TokenValue TokenObjects::object(QPDFObjGen id)
{
    auto [input, withHeader] = seek(id);
    return TokenDictionary::readObject(input, id, withHeader);
}

std::pair<int, int> TokenObjects::place(QPDFObjGen id) const
{
    const Entry* listed = entry(id);
    const int stream = listed && listed->type == 2 ? static_cast<int>(listed->offsetOrStream) : 0;
    return {stream, id.getObj()};
}

const TokenObjects::ObjectStream& TokenObjects::objectStream(int number)
{
    // The stream read last is served again with no reading counted. Checking data keeps the
    // default number 0 from matching before any stream has been read.
    if (stream_.data && stream_.number == number)
        return stream_;
    readStreams_.insert(number);
    // Readings minus distinct streams counts the re-readings. With an allowance of 36, reading A,
    // B, A, B makes 4 readings of 2 streams, which is 2 beyond once each, and the 37th re-reading
    // throws. The counts grow even when the load below then fails.
    if (++streamReadings_ - readStreams_.size() > streamsReadAgain_)
        Unusual("object streams read again and again");
    const Entry* listed = entry(QPDFObjGen(number, 0));
    if (!listed || listed->type != 1)
        Unusual("an object stream not in the file itself");
    ObjectStream stream;
    stream.number = number;
    long long objects = 0;
    long long first = 0;
    // Errors in reading the source file, and this reader's own refusals, pass through unchanged;
    // any other error qpdf throws becomes UnusualObject carrying qpdf's message.
    try {
        // qpdf reads the stream object alone, not the objects in it.
        QPDFObjectHandle object = file_.getObject(number, 0);
        if (!object.isStream())
            Unusual("an object stream that is no stream");
        QPDFObjectHandle dict = object.getDict();
        if (!dict.isDictionaryOfType("/ObjStm") || !dict.getKey("/N").isInteger() || !dict.getKey("/First").isInteger())
            Unusual("an object stream of another type");
        objects = dict.getKey("/N").getIntValue();
        first = dict.getKey("/First").getIntValue();
        stream.data = object.getStreamData(qpdf_dl_specialized);
    } catch (const SourceFileError&) {
        throw;
    } catch (const UnusualObject&) {
        throw;
    } catch (const std::exception& e) {
        // qpdf refused the object stream: its own reading says how.
        Unusual(e.what());
    }
    // Warnings qpdf gives while reading or decoding this stream also hand the file to qpdf.
    if (file_.anyWarnings())
        Unusual("an object stream qpdf warned about");
    stream.input = std::make_shared<BufferInputSource>(input_->getName() + " object stream " + std::to_string(number),
                                                       stream.data.get());
    // Its header: the number and the offset (from /First) of each object, in pairs.
    QPDFTokenizer tokenizer;
    // A header shorter than /N pairs reads end of file, which IntegerOfToken refuses.
    tokenizer.allowEOF();
    constexpr long long kLargest = std::numeric_limits<int>::max();
    if (objects < 0 || first < 0 || first > kLargest)
        Unusual("an object stream header out of range");
    for (long long i = 0; i < objects; ++i) {
        const long long object = IntegerOfToken(tokenizer.readToken(stream.input, "", true));
        const long long offset = IntegerOfToken(tokenizer.readToken(stream.input, "", true));
        // Keeps object numbers and offsets within int range. For example, /First 100 and the pair
        // 12 40 place object 12 at 140 in the decoded data.
        if (object < 0 || object > kLargest || offset < 0 || offset + first > kLargest)
            Unusual("an object stream header out of range");
        if (object == number)
            Unusual("an object stream that holds itself");
        // Of an object listed twice, qpdf reads the last.
        stream.offsets[static_cast<int>(object)] = offset + first;
    }
    stream_ = std::move(stream);
    return stream_;
}

}  // namespace velmora::pdi
