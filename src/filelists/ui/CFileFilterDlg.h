// The "File Filter" dialog: show all files, or only the ticked types. Every file list
// embeds one and keeps its values between showings; each showing starts from the kept
// values, and only OK changes them. The list reads the values and applies them itself.
#pragma once
#include <array>

#include <wx/dialog.h>

#include "filelists/FileFilterValues.h"

class wxCheckBox;
class wxRadioButton;

class CFileFilterDlg {
public:
    // The window of one showing.
    class Window : public wxDialog {
    public:
        Window(wxWindow* parent, const velmora::FileFilterValues& values, bool autoApplyEnabled);
        velmora::FileFilterValues ReadValues(velmora::FileFilterValues kept) const;
        wxCheckBox* TypeBox(velmora::TypeGroup group) const { return typeBoxes_[static_cast<size_t>(group)]; }
        wxCheckBox* AutoApplyBox() const { return autoApply_; }
        wxRadioButton* ShowAllButton() const { return showAll_; }
        wxRadioButton* ApplyCriteriaButton() const { return applyCriteria_; }

    private:
        void EnableTypeBoxes(bool enable);

        wxRadioButton* showAll_ = nullptr;
        wxRadioButton* applyCriteria_ = nullptr;
        std::array<wxCheckBox*, velmora::kTypeGroupCount> typeBoxes_{};
        wxCheckBox* autoApply_ = nullptr;
    };

    explicit CFileFilterDlg(wxWindow* parent = nullptr) : parent_(parent) {}

    // Whether the "Apply file filtering criteria automatically" box can be changed.
    void EnableAutoApplyOption(bool enable) { autoApplyEnabled_ = enable; }

    // Shows the dialog modally over `parent` (the constructor's parent when null);
    // wxID_OK keeps the choices, wxID_CANCEL changes nothing.
    int DoModal(wxWindow* parent = nullptr);

    const velmora::FileFilterValues& GetValues() const { return values_; }
    velmora::FileFilterValues& Values() { return values_; }
    bool IsShowAll() const { return values_.IsShowAll(); }

private:
    wxWindow* parent_;
    bool autoApplyEnabled_ = true;
    velmora::FileFilterValues values_;
};
