/*
 * Answers a page tree walk's questions and reads the information dictionary's texts by reading
 * single dictionaries through TokenObjects, keeping only the keys each question needs; only the
 * trailer comes from qpdf's parse. node() stores the children of the node it reads in kids_, and
 * childReference() and child() index those by position, so both refer to whichever node node()
 * read last. A catalog or information dictionary written into the trailer itself, a child written
 * in place, and an entry holding a reference all throw UnusualObject.
 */
#include "pdf/import/TokenFacts.h"

#include "pdf/import/InfoText.h"
#include "pdf/import/SourceFileInput.h"

#include <qpdf/QPDFObjectHandle.hh>

#include <cstdio>
#include <limits>

namespace velmora::pdi {

namespace {

// What a node is read for; the last four are kInheritableAttributes.
const std::vector<std::string> kNodeKeys{"/Count",    "/Kids",    "/Parent", "/Resources",
                                         "/MediaBox", "/CropBox", "/Rotate"};

// A null entry counts as absent, as PDF treats a key whose value is null as missing.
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

TokenFacts::TokenFacts(QPDF& file, std::shared_ptr<InputSource> input)
    : objects_(file, std::move(input), kStreamsReadAgain)
{
}

QPDFObjGen TokenFacts::root()
{
    QPDFObjectHandle catalog = objects_.file().getTrailer().getKey("/Root");
    if (!catalog.isIndirect())
        Unusual("a catalog in the trailer itself");
    TokenDictionary entries = objects_.dictionary(catalog.getObjGen(), {"/Pages"});
    const TokenValue* pages = entries.find("/Pages");
    if (!pages || pages->kind != TokenValue::Kind::Reference)
        Unusual("a page tree root that is no reference");
    return pages->reference;
}

std::optional<PageTreeNodes::NodeEntries> TokenFacts::node(QPDFObjGen id, bool)
{
    // Cleared first, so a node that returns nothing or throws leaves no children of an earlier
    // node to index.
    kids_.clear();
    TokenDictionary entries = objects_.dictionary(id, kNodeKeys);
    const TokenValue* count = entries.find("/Count");
    const TokenValue* kids = entries.find("/Kids");
    RefuseReference(count);
    RefuseReference(kids);
    // Children that are no references are read through qpdf.
    if (kids && kids->kind == TokenValue::Kind::Array)
        Unusual("a child that is no reference");
    // A missing or non-integer /Count, or a missing /Kids, gives no entries; an empty /Kids array
    // reads as References and passes with no children.
    if (!count || count->kind != TokenValue::Kind::Integer || !kids || kids->kind != TokenValue::Kind::References)
        return std::nullopt;
    // The child count is returned as an int, and children are indexed by int.
    if (kids->references.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        Unusual("too many children");
    kids_ = kids->references;
    std::optional<QPDFObjGen> parent;
    const TokenValue* parentEntry = entries.find("/Parent");
    // A /Parent that is present but is not a reference still counts as a parent, given as the
    // default object id, so only an absent or null /Parent leaves none.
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
    // at() throws std::out_of_range for an index past the last child of the node that node() read.
    return kids_.at(static_cast<size_t>(i));
}

PageTreeNodes::ChildEntries TokenFacts::child(int i)
{
    const QPDFObjGen id = kids_.at(static_cast<size_t>(i));
    TokenDictionary entries = objects_.dictionary(id, {"/Type", "/Count"});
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

bool TokenFacts::isPage(QPDFObjGen id)
{
    TokenDictionary entries = objects_.dictionary(id, {"/Type"});
    const TokenValue* type = entries.find("/Type");
    RefuseReference(type);
    return type && type->kind == TokenValue::Kind::Name && type->text == "/Page";
}

TokenFacts::InfoTexts TokenFacts::infoTexts()
{
    QPDFObjectHandle info = objects_.file().getTrailer().getKey("/Info");
    // A missing /Info gives no texts; a dictionary written into the trailer itself is refused.
    if (!info.isIndirect()) {
        if (info.isNull())
            return {};
        Unusual("an information dictionary in the trailer itself");
    }
    InfoTexts texts;
    const TokenDictionary entries = objects_.dictionary(info.getObjGen(), {});
    for (const auto& [key, value] : entries.entries()) {
        if (value.kind == TokenValue::Kind::String)
            texts[key] = InfoTextUtf8(value.text);
        else if (value.kind == TokenValue::Kind::Reference)
            texts[key] = std::nullopt;
    }
    return texts;
}

}  // namespace velmora::pdi
