/*
 * Reads a page's link annotations into links that hold no object of the source. Named destinations
 * are resolved only in a second step. ReadPageLinks keeps only visible /Link annotations that have
 * an area. It copies their border and colour keys, and takes either a web address, an explicit
 * target, or a destination name for later. WithNamedTargets then looks up each name through the
 * callback and drops the links it cannot place.
 */
#include "pdf/import/PageLinks.h"

#include <qpdf/Constants.h>
#include <qpdf/QPDF.hh>

#include <algorithm>

namespace velmora::pdi {

using velmora::pdf::CarriedLink;
using velmora::pdf::LinkTarget;

namespace {

// Beyond this a value is not a link's border or colour.
constexpr int kDeepestPlainValue = 4;

// A copy of a plain value (numbers, names, strings, booleans, and arrays and
// dictionaries of them) that names no object of the source; streams become null.
QPDFObjectHandle PlainCopy(QPDFObjectHandle value, int depth = 0)
{
    // The top value is depth 0, so anything nested more than four arrays or dictionaries deep is
    // copied as null.
    if (depth > kDeepestPlainValue) return QPDFObjectHandle::newNull();
    if (value.isArray()) {
        QPDFObjectHandle copy = QPDFObjectHandle::newArray();
        for (QPDFObjectHandle item : value.aitems()) copy.appendItem(PlainCopy(item, depth + 1));
        return copy;
    }
    if (value.isDictionary()) {
        QPDFObjectHandle copy = QPDFObjectHandle::newDictionary();
        for (auto& [key, item] : value.ditems()) copy.replaceKey(key, PlainCopy(item, depth + 1));
        return copy;
    }
    // The string's bytes are copied as they are, with no text conversion, so the unparsed style
    // keeps the source's encoding.
    if (value.isString()) return QPDFObjectHandle::newString(value.getStringValue());
    if (value.isName()) return QPDFObjectHandle::newName(value.getName());
    if (value.isInteger()) return QPDFObjectHandle::newInteger(value.getIntValue());
    if (value.isReal()) return QPDFObjectHandle::newReal(value.getRealValue());
    if (value.isBool()) return QPDFObjectHandle::newBool(value.getBoolValue());
    return QPDFObjectHandle::newNull();
}

bool HasArea(const QPDFObjectHandle::Rectangle& r)
{
    return r.urx > r.llx && r.ury > r.lly;
}

}  // namespace

std::vector<ReadLink> ReadPageLinks(SourcePage& page)
{
    std::vector<ReadLink> links;
    QPDFObjectHandle annots = page.page.getObjectHandle().getKey("/Annots");
    if (!annots.isArray()) return links;
    for (QPDFObjectHandle annotation : annots.aitems()) {
        if (!annotation.isDictionary() || !annotation.getKey("/Subtype").isNameAndEquals("/Link")) continue;
        QPDFObjectHandle flags = annotation.getKey("/F");
        // Only an integer /F is tested; a missing or malformed one leaves the link shown.
        if (flags.isInteger() && (flags.getIntValue() & (an_hidden | an_no_view))) continue;
        QPDFObjectHandle rect = annotation.getKey("/Rect");
        if (!rect.isRectangle()) continue;
        CarriedLink link;
        link.rect = rect.getArrayAsRectangle();
        // Reversed corners are put in order here; otherwise a rectangle written top-right first
        // would fail the area test below.
        link.rect = QPDFObjectHandle::Rectangle(std::min(link.rect.llx, link.rect.urx), std::min(link.rect.lly, link.rect.ury),
                                                std::max(link.rect.llx, link.rect.urx), std::max(link.rect.lly, link.rect.ury));
        if (!HasArea(link.rect)) continue;
        for (const char* key : {"/Border", "/BS", "/C", "/H"})
            if (annotation.hasKey(key)) link.style += std::string(key) + " " + PlainCopy(annotation.getKey(key)).unparse() + " ";
        QPDFObjectHandle action = annotation.getKey("/A");
        QPDFObjectHandle type = action.isDictionary() ? action.getKey("/S") : QPDFObjectHandle::newNull();
        if (type.isNameAndEquals("/URI")) {
            QPDFObjectHandle uri = action.getKey("/URI");
            // A web link whose /URI is not a string is dropped.
            if (!uri.isString()) continue;
            link.uri = uri.getStringValue();
            QPDFObjectHandle isMap = action.getKey("/IsMap");
            link.isMap = isMap.isBool() && isMap.getBoolValue();
        } else {
            // Any action other than /URI or /GoTo yields null, which ExplicitTarget refuses, so
            // such links are dropped. /Dest is consulted only when the annotation has no /A at
            // all.
            QPDFObjectHandle dest = type.isNameAndEquals("/GoTo") ? action.getKey("/D")
                                    : action.isNull()             ? annotation.getKey("/Dest")
                                                                  : QPDFObjectHandle::newNull();
            if (dest.isName() || dest.isString()) {
                // The target stays empty here; the name keeps its slash, or a string is taken as
                // UTF-8, to be matched by NamedDestinations::find.
                links.push_back(ReadLink{std::move(link), DestinationName{dest.isName(),
                                                                           dest.isName() ? dest.getName() : dest.getUTF8Value()}});
                continue;
            }
            link.target = ExplicitTarget(dest);
            if (!link.target) continue;
        }
        links.push_back(ReadLink{std::move(link), std::nullopt});
    }
    return links;
}

std::vector<CarriedLink> WithNamedTargets(std::vector<ReadLink> read, const std::function<const NamedDestinations&()>& named)
{
    std::vector<CarriedLink> links;
    links.reserve(read.size());
    for (ReadLink& each : read) {
        if (each.named) {
            // named() is called afresh for each named link and never for a list with none, so the
            // destinations can be read only when a link needs them.
            std::optional<LinkTarget> target = named().find(*each.named);
            if (!target) continue;
            each.link.target = std::move(target);
        }
        links.push_back(std::move(each.link));
    }
    return links;
}

}  // namespace velmora::pdi
