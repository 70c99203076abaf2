// What every page of the settings sheet shares: its profile section and value prefix,
// loading and saving, and the split between the committed values (what the getters
// return and what is saved) and the dialog values (what the page's controls edit).
#pragma once
#include <optional>

#include <wx/string.h>

namespace velmora {

class Profile;
class StoredKinds;

enum class MessageIcon { Exclamation, Stop, Information, Warning };

// A check of a page that refused its dialog values: the message box to show and,
// where the page names one, the edit control that takes the focus.
struct ValidationFailure {
    wxString message;
    wxString caption;
    MessageIcon icon = MessageIcon::Exclamation;
    int focusControlId = 0;  // 0: the focus is not moved
};
using CheckResult = std::optional<ValidationFailure>;

class SettingsPage {
public:
    virtual ~SettingsPage() = default;

    // Reads every value of the page from `section` into both copies. An empty section
    // changes nothing; an empty prefix is accepted.
    void LoadSettings(const Profile& profile, const wxString& section, const wxString& prefix);
    // Writes the committed values; a page that was never loaded writes nothing.
    void SaveSettings(Profile& profile) const;
    // Adds the kind of every value the page stores in `section` under `prefix`.
    virtual void DescribeValues(const wxString& section, const wxString& prefix, StoredKinds* kinds) const = 0;

    // Runs the page's checks on the dialog values, in the page's order; the first that
    // fails is returned and nothing is committed. When all pass the values are committed.
    CheckResult ApplyDialogValues();
    virtual void CommitDialogValues() = 0;
    virtual void RestoreDialogValues() = 0;

    const wxString& GetSection() const { return section_; }
    const wxString& GetPrefix() const { return prefix_; }

protected:
    virtual void ReadValues(const Profile& profile) = 0;
    virtual void WriteValues(Profile& profile) const = 0;
    virtual CheckResult CheckDialogValues() { return std::nullopt; }

private:
    wxString section_;
    wxString prefix_;
};

}  // namespace velmora
