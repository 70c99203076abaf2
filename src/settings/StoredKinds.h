// What kind of value each stored setting is, for formats that keep the kind beside the
// value (project files as registry hives): numbers, texts, and sealed passwords. The
// profile itself stores every value as text, so the pages describe their values here.
#pragma once
#include <map>
#include <utility>

#include <wx/string.h>

namespace velmora {

enum class StoredKind { Number, Text, Secret };

class StoredKinds {
public:
    void Add(const wxString& section, const wxString& entry, StoredKind kind);
    // A value no page described is a text.
    StoredKind Of(const wxString& section, const wxString& entry) const;
    // Whether a page described a value of `section`: the sections a project applies.
    bool HasSection(const wxString& section) const;

private:
    std::map<std::pair<wxString, wxString>, StoredKind> kinds_;  // by normalised section
};

}  // namespace velmora
