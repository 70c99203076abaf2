#include "pdf/import/TokenFacts.h"

#include "pdf/import/InfoText.h"
#include "pdf/import/SourceFileInput.h"

#include <qpdf/BufferInputSource.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <cstdio>
#include <limits>

namespace velmora::pdi {

namespace {

[[noreturn]] void Unusual(const std::string& what)
{
    throw UnusualObject(what);
}

// What a node is read for; the last four are kInheritableAttributes.
const std::vector<std::string> kNodeKeys{"/Count",    "/Kids",    "/Parent", "/Resources",
                                         "/MediaBox", "/CropBox", "/Rotate"};

bool Present(const TokenValue* value)
{
    return value && value->kind != TokenValue::Kind::Null;
}

// An entry qpdf would read by following the reference it holds.
void RefuseReference(const TokenValue* value)
{
    if (value && value->kind == TokenValue::Kind::Reference)
        Unusual("an entry naming another object");
}

}  // namespace

TokenFacts::TokenFacts(QPDF& file, std::shared_ptr<InputSource> input) : file_(file), input_(std::move(input))
{
    if (file_.isEncrypted())
        Unusual("an encrypted file");
    // What qpdf repaired is read as repaired, through qpdf.
    if (file_.anyWarnings())
        Unusual("a file qpdf warned about");
    xref_ = file_.getXRefTable();
}

TokenDictionary TokenFacts::read(QPDFObjGen id, const std::vector<std::string>& keys)
{
    auto entry = xref_.find(id);
    if (entry == xref_.end())
        Unusual("an object the cross-reference data does not list");
    if (entry->second.getType() == 1) {
        const qpdf_offset_t offset = entry->second.getOffset();
        if (offset < 0)
            Unusual("an object before the file's start");
        input_->seek(offset, SEEK_SET);
        return TokenDictionary(input_, id, true, keys);
    }
    if (entry->second.getType() != 2 || id.getGen() != 0)
        Unusual("an odd cross-reference entry");
    const ObjectStream& stream = objectStream(entry->second.getObjStreamNumber());
    auto offset = stream.offsets.find(id.getObj());
    if (offset == stream.offsets.end())
        Unusual("an object its object stream does not hold");
    stream.input->seek(offset->second, SEEK_SET);
    return TokenDictionary(stream.input, id, false, keys);
}

const TokenFacts::ObjectStream& TokenFacts::objectStream(int number)
{
    if (stream_.data && stream_.number == number)
        return stream_;
    // A node's children follow one another through the object streams, and the
    // information dictionary may send the reading back to the catalog's: a file that
    // sends it back and forth is left to qpdf, which reads each stream once.
    readStreams_.insert(number);
    if (++streamReadings_ > readStreams_.size() + kStreamsReadAgain)
        Unusual("object streams read again and again");
    auto entry = xref_.find(QPDFObjGen(number, 0));
    if (entry == xref_.end() || entry->second.getType() != 1)
        Unusual("an object stream not in the file itself");
    ObjectStream stream;
    stream.number = number;
    long long objects = 0;
    long long first = 0;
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
    if (file_.anyWarnings())
        Unusual("an object stream qpdf warned about");
    stream.input = std::make_shared<BufferInputSource>(input_->getName() + " object stream " + std::to_string(number),
                                                       stream.data.get());
    // Its header: the number and the offset (from /First) of each object, in pairs.
    QPDFTokenizer tokenizer;
    tokenizer.allowEOF();
    constexpr long long kLargest = std::numeric_limits<int>::max();
    if (objects < 0 || first < 0 || first > kLargest)
        Unusual("an object stream header out of range");
    for (long long i = 0; i < objects; ++i) {
        const long long object = IntegerOfToken(tokenizer.readToken(stream.input, "", true));
        const long long offset = IntegerOfToken(tokenizer.readToken(stream.input, "", true));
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

QPDFObjGen TokenFacts::root()
{
    QPDFObjectHandle catalog = file_.getTrailer().getKey("/Root");
    if (!catalog.isIndirect())
        Unusual("a catalog in the trailer itself");
    TokenDictionary entries = read(catalog.getObjGen(), {"/Pages"});
    const TokenValue* pages = entries.find("/Pages");
    if (!pages || pages->kind != TokenValue::Kind::Reference)
        Unusual("a page tree root that is no reference");
    return pages->reference;
}

std::optional<PageTreeNodes::NodeEntries> TokenFacts::node(QPDFObjGen id, bool)
{
    kids_.clear();
    TokenDictionary entries = read(id, kNodeKeys);
    const TokenValue* count = entries.find("/Count");
    const TokenValue* kids = entries.find("/Kids");
    RefuseReference(count);
    RefuseReference(kids);
    // Children that are no references are read through qpdf.
    if (kids && kids->kind == TokenValue::Kind::Array)
        Unusual("a child that is no reference");
    if (!count || count->kind != TokenValue::Kind::Integer || !kids || kids->kind != TokenValue::Kind::References)
        return std::nullopt;
    if (kids->references.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        Unusual("too many children");
    kids_ = kids->references;
    std::optional<QPDFObjGen> parent;
    const TokenValue* parentEntry = entries.find("/Parent");
    if (Present(parentEntry))
        parent = parentEntry->kind == TokenValue::Kind::Reference ? parentEntry->reference : QPDFObjGen();
    // A reference counts as an attribute, whatever it leads to: finding a page then
    // looks at the nodes above it, as it does for any node that has one.
    bool inheritable = false;
    for (const char* key : kInheritableAttributes)
        inheritable = inheritable || Present(entries.find(key));
    return NodeEntries{count->integer, static_cast<int>(kids_.size()), parent, inheritable};
}

std::optional<QPDFObjGen> TokenFacts::childReference(int i)
{
    return kids_.at(static_cast<size_t>(i));
}

PageTreeNodes::ChildEntries TokenFacts::child(int i)
{
    const QPDFObjGen id = kids_.at(static_cast<size_t>(i));
    TokenDictionary entries = read(id, {"/Type", "/Count"});
    const TokenValue* type = entries.find("/Type");
    RefuseReference(type);
    const bool isPages = type && type->kind == TokenValue::Kind::Name && type->text == "/Pages";
    const bool isPage = type && type->kind == TokenValue::Kind::Name && type->text == "/Page";
    std::optional<long long> pages;
    if (isPages) {
        const TokenValue* count = entries.find("/Count");
        RefuseReference(count);
        if (count && count->kind == TokenValue::Kind::Integer)
            pages = count->integer;
    } else if (isPage) {
        pages = 1;
    }
    return ChildEntries{pages, isPage, true, id};
}

TokenFacts::InfoTexts TokenFacts::infoTexts()
{
    QPDFObjectHandle info = file_.getTrailer().getKey("/Info");
    if (!info.isIndirect()) {
        if (info.isNull())
            return {};
        Unusual("an information dictionary in the trailer itself");
    }
    InfoTexts texts;
    const TokenDictionary entries = read(info.getObjGen(), {});
    for (const auto& [key, value] : entries.entries()) {
        if (value.kind == TokenValue::Kind::String)
            texts[key] = InfoTextUtf8(value.text);
        else if (value.kind == TokenValue::Kind::Reference)
            texts[key] = std::nullopt;
    }
    return texts;
}

}  // namespace velmora::pdi
