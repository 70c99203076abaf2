#include "platform/PathCompactor.h"

#include <vector>

namespace velmora {
namespace {

const wxString kEllipsis = wxString::FromUTF8("\xE2\x80\xA6");

wxString JoinParts(const std::vector<wxString>& parts, size_t begin, size_t end)
{
    wxString text;
    for (size_t i = begin; i < end; ++i) {
        if (i > begin)
            text += '/';
        text += parts[i];
    }
    return text;
}

// The longest start of the text that fits with an ellipsis after it.
wxString CutEnd(const wxString& text, int maxWidth, const TextMeasure& measure)
{
    size_t low = 0, high = text.length();
    while (low < high) {
        size_t middle = (low + high + 1) / 2;
        if (measure(text.Left(middle) + kEllipsis) <= maxWidth)
            low = middle;
        else
            high = middle - 1;
    }
    return text.Left(low) + kEllipsis;
}

}  // namespace

wxString CompactPath(const wxString& path, int maxWidth, const TextMeasure& measure)
{
    if (measure(path) <= maxWidth)
        return path;

    // "/a/b/c" splits into "", "a", "b", "c": the empty head keeps the leading slash.
    std::vector<wxString> parts;
    wxString rest = path;
    while (rest.length() > 1 && rest.EndsWith("/"))
        rest.RemoveLast();
    for (;;) {
        int slash = rest.Find('/');
        if (slash == wxNOT_FOUND) {
            parts.push_back(rest);
            break;
        }
        parts.push_back(rest.Left(slash));
        rest = rest.Mid(slash + 1);
    }
    const size_t n = parts.size();
    const wxString& name = parts.back();

    // Keep fewer and fewer folders, as many from the front as from the end, with an
    // ellipsis for those dropped from the middle, until the text fits.
    const size_t folders = n - 1;
    for (size_t kept = folders; kept-- > 0;) {
        size_t head = (kept + 1) / 2;
        size_t tail = kept / 2;
        wxString front = head == 0 ? kEllipsis : JoinParts(parts, 0, head) + "/" + kEllipsis;
        wxString candidate = front + "/" + JoinParts(parts, n - 1 - tail, n);
        if (measure(candidate) <= maxWidth)
            return candidate;
    }
    // Even "…/name" is too wide: the name alone, cut at its end when it must be.
    return measure(name) <= maxWidth ? name : CutEnd(name, maxWidth, measure);
}

}  // namespace velmora
