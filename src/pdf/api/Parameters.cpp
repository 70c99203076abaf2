/*
 * Maps the names of the string and numeric parameters to the code that sets or reads them.
 * SetParameter looks a key up, ignoring ASCII case, in a static table whose entries also say when
 * the key may be used: before any document, at any time, or only inside one. The scope is checked
 * before the setter runs, so a key refused for its timing changes nothing. SetValue and GetValue
 * handle a small fixed set of numeric keys directly: the page duration, the page width and height,
 * and the four crop box corners, picked by index.
 */
#include "pdf/api/Parameters.h"

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "pdf/api/PdfObject.h"
#include "pdf/options/OptionList.h"

namespace velmora::pdf {

namespace {

// BeforeDocument holds only while p.document is null; InDocument only while a document is open;
// Anywhere is never refused.
enum class Scope { BeforeDocument, Anywhere, InDocument };

struct ParameterKey {
    const char* key;
    Scope scope;
    std::function<void(PDF&, const std::string&)> set;
};

// The key is passed so that ParseBoolean can name it when the value is not a boolean.
void Flag(bool& target, const std::string& value, const char* key)
{
    target = ParseBoolean(value, key);
}

const std::vector<ParameterKey>& ParameterKeys()
{
    // Built once, on the first call, as a function-local static. Lookup walks it in order and
    // stops at the first match, so each key must appear once.
    static const std::vector<ParameterKey> keys{
        {"compatibility", Scope::BeforeDocument, [](PDF& p, auto& v) { p.security.setCompatibility(v); }},
        {"userpassword", Scope::BeforeDocument, [](PDF& p, auto& v) { p.security.setUserPassword(v); }},
        {"masterpassword", Scope::BeforeDocument, [](PDF& p, auto& v) { p.security.setMasterPassword(v); }},
        {"permissions", Scope::BeforeDocument, [](PDF& p, auto& v) { p.security.setPermissions(v); }},
        {"imagewarning", Scope::Anywhere, [](PDF& p, auto& v) { Flag(p.imageWarning, v, "imagewarning"); }},
        {"fontwarning", Scope::Anywhere, [](PDF& p, auto& v) { Flag(p.fontWarning, v, "fontwarning"); }},
        {"pdiwarning", Scope::Anywhere, [](PDF& p, auto& v) { Flag(p.pdiWarning, v, "pdiwarning"); }},
        {"autosubsetting", Scope::Anywhere, [](PDF& p, auto& v) { Flag(p.autoSubsetting, v, "autosubsetting"); }},
        {"usercoordinates", Scope::Anywhere, [](PDF& p, auto& v) { Flag(p.userCoordinates, v, "usercoordinates"); }},
        {"importlinks", Scope::Anywhere, [](PDF& p, auto& v) { Flag(p.importLinks, v, "importlinks"); }},
        {"base", Scope::Anywhere, [](PDF& p, auto& v) { p.viewer.setBaseUrl(v); }},
        {"hidetoolbar", Scope::Anywhere, [](PDF& p, auto& v) { p.viewer.setFlag("hidetoolbar", ParseBoolean(v, "hidetoolbar")); }},
        {"hidemenubar", Scope::Anywhere, [](PDF& p, auto& v) { p.viewer.setFlag("hidemenubar", ParseBoolean(v, "hidemenubar")); }},
        {"hidewindowui", Scope::Anywhere, [](PDF& p, auto& v) { p.viewer.setFlag("hidewindowui", ParseBoolean(v, "hidewindowui")); }},
        {"displaydoctitle", Scope::Anywhere,
         [](PDF& p, auto& v) { p.viewer.setFlag("displaydoctitle", ParseBoolean(v, "displaydoctitle")); }},
        {"openaction", Scope::Anywhere, [](PDF& p, auto& v) { p.viewer.setOpenAction(v); }},
        {"openmode", Scope::Anywhere, [](PDF& p, auto& v) { p.viewer.setOpenMode(v); }},
        {"transition", Scope::InDocument,
         [](PDF& p, auto& v) { p.doc().setTransition(v, p.security.compatibility()); }},
    };
    return keys;
}

void CheckScope(PDF& p, Scope scope, const std::string& key)
{
    switch (scope) {
    case Scope::BeforeDocument:
        // A document that has been begun and not yet ended makes these keys too late.
        if (p.document) throw PdfLibError(kWrongScope, "'" + key + "' must be set before the document begins");
        break;
    case Scope::InDocument:
        // Called only for its throw: doc() raises kWrongScope when no document is open.
        p.doc();
        break;
    case Scope::Anywhere:
        break;
    }
}

// The position in this array is the corner index handed to setCropBox and cropBox: llx 0, lly 1,
// urx 2, ury 3.
constexpr std::array kCropKeys{"cropbox/llx", "cropbox/lly", "cropbox/urx", "cropbox/ury"};

// The comparison is exact and case-sensitive, so callers lowercase the key first. Any other key
// gives -1.
int CropIndex(const std::string& key)
{
    for (size_t i = 0; i < kCropKeys.size(); ++i)
        if (key == kCropKeys[i]) return static_cast<int>(i);
    return -1;
}

}  // namespace

void SetParameter(PDF& p, const std::string& key, const std::string& value)
{
    // Only the lowercased copy is matched; the key as given is kept for the error messages.
    std::string lower = LowerAscii(key);
    for (const ParameterKey& entry : ParameterKeys()) {
        if (lower != entry.key) continue;
        CheckScope(p, entry.scope, key);
        entry.set(p, value);
        return;
    }
    throw PdfLibError(kBadParameter, "Unknown parameter '" + key + "'");
}

void SetValue(PDF& p, const std::string& key, double value)
{
    std::string lower = LowerAscii(key);
    if (lower == "duration") {
        // The negated test also rejects NaN. Infinity passes it.
        if (!(value >= 0)) throw PdfLibError(kBadParameter, "A page duration must not be negative");
        p.doc().setDuration(value);
        return;
    }
    int crop = CropIndex(lower);
    if (crop < 0) throw PdfLibError(kBadParameter, "Unknown value '" + key + "'");
    // Unlike the duration, a crop corner must be finite, so infinity is refused here.
    if (!std::isfinite(value)) throw PdfLibError(kBadParameter, "'" + key + "' needs a number");
    p.doc().page().setCropBox(crop, value);
}

// The third argument is unused. Every key is read from the current page, so a document with a page
// is needed.
double GetValue(PDF& p, const std::string& key, double)
{
    std::string lower = LowerAscii(key);
    if (lower == "pagewidth") return p.doc().page().width();
    if (lower == "pageheight") return p.doc().page().height();
    int crop = CropIndex(lower);
    if (crop < 0) throw PdfLibError(kBadParameter, "Unknown value '" + key + "'");
    return p.doc().page().cropBox(crop);
}

}  // namespace velmora::pdf
