// The values of the "File Filter" dialog: show all files, or only the ticked type
// groups. Each list reads them after the dialog's OK and applies them itself; only a
// list that names a profile section keeps them in the profile.
#pragma once
#include <array>

#include <wx/string.h>

#include "engine/ExtensionKey.h"

namespace velmora {

class Profile;

class FileFilterValues {
public:
    static constexpr int kShowAllFiles = 0;
    static constexpr int kApplyCriteria = 1;

    // Only PDF files: the fixed filter of the tool and finder lists.
    static FileFilterValues PdfOnly()
    {
        FileFilterValues values;
        values.SetFilterType(kApplyCriteria);
        values.SetShow(TypeGroup::kPdf, true);
        return values;
    }

    int GetFilterType() const { return filterType_; }
    void SetFilterType(int type) { filterType_ = type; }
    bool IsShowAll() const { return filterType_ == kShowAllFiles; }

    bool GetShow(TypeGroup group) const { return show_[static_cast<size_t>(group)]; }
    void SetShow(TypeGroup group, bool show) { show_[static_cast<size_t>(group)] = show; }

    bool GetAutoApply() const { return autoApply_; }
    void SetAutoApply(bool apply) { autoApply_ = apply; }

    // Reads the nine values from the section with the entry prefix; with an empty
    // section or prefix nothing happens and no section is remembered.
    void LoadFromProfile(const Profile& profile, const wxString& section, const wxString& prefix);
    // Writes the nine values to the remembered section; nothing without one.
    void SaveToProfile(Profile& profile) const;

    // Whether a record with this name stays in a list filtered by these values.
    // Folders always stay; so does everything with "Show all files" or no type ticked.
    bool Shows(const wxString& name, bool isFolder) const;

    // The extensions a build from a list with these values accepts.
    wxString AcceptedExtensions() const;

private:
    bool FiltersNothing() const;

    wxString section_;
    wxString prefix_;
    int filterType_ = kShowAllFiles;
    std::array<bool, kTypeGroupCount> show_{};
    bool autoApply_ = true;
};

}  // namespace velmora
