// The values of the four tools' options dialogs. Each dialog keeps two sets: the
// committed set, which the page and the engine read, and the working set, which its
// controls show and edit. "Ok" checks the working set and commits it; "Cancel" puts the
// committed set back into the working set.
#pragma once
#include <optional>

#include <wx/string.h>

#include "settings/SettingsPage.h"  // CheckResult
#include "tools/ToolTexts.h"

namespace velmora {

// How secured source files are opened: 0 the owner password is asked file by file,
// 1 the given owner password is used for every file.
struct PasswordOptions {
    int mode = 0;
    wxString password;
    wxString confirmation;
};

struct MergerOptions {
    PasswordOptions password;
};

struct SplitterOptions {
    int splitMode = 0;     // 0 into a number of parts, 1 into parts of a number of pages
    int pagesPerPart = 1;
    int partCount = 1;
    int rangeMode = 0;     // 0 the first page to the last, 1 from a page to a page
    int fromPage = 1;
    int toPage = 1;
    PasswordOptions password;
};

struct ExtractorOptions {
    int rangeMode = 1;     // 0 from..to, 1 preset, 2 page-number list
    int extractMode = 1;   // 0 one file per page, 1 all pages of a source in one file
    int presetIndex = 0;   // all, first, last, odd, even
    int fromPage = 1;
    int toPage = 1;
    wxString pageList;
    PasswordOptions password;
};

struct RemoverOptions {
    int rangeMode = 1;     // 0 from..to, 1 preset, 2 page-number list
    int presetIndex = 0;   // first, last, odd, even
    int fromPage = 1;
    int toPage = 1;
    wxString pageList;
    PasswordOptions password;
};

// The password check of "Ok" in mode 1: both empty, or the two differ.
CheckResult CheckOwnerPassword(const PasswordOptions& working, ToolKind kind);

// The page numbers of the options dialogs: whole numbers from 1 to 9999999.
constexpr int kMaxPageNumber = 9999999;
std::optional<int> ParsePageNumber(const wxString& text);

// One click of a spin arrow: a negative delta counts up (without bound), a positive
// one counts down but never below 1.
int SpinStep(int value, int delta);

// An options dialog's two sets and the rules between them.
template <typename Values>
class OptionsState {
public:
    OptionsState() = default;

    const Values& Committed() const { return committed_; }
    Values& Working() { return working_; }
    const Values& Working() const { return working_; }

    int GetPasswordMode() const { return committed_.password.mode; }
    wxString GetOwnerPassword() const { return committed_.password.password; }

    // "Ok": the password check in working mode 1, then the commit. A password typed in
    // mode 0 is dropped: the working passwords take the committed ones back.
    CheckResult Ok(ToolKind kind)
    {
        if (working_.password.mode == 1) {
            if (CheckResult failure = CheckOwnerPassword(working_.password, kind))
                return failure;
        }
        if (working_.password.mode != 1) {
            working_.password.password = committed_.password.password;
            working_.password.confirmation = committed_.password.confirmation;
        }
        committed_ = working_;
        return std::nullopt;
    }

    // "Cancel".
    void Cancel() { working_ = committed_; }

private:
    Values committed_;
    Values working_;
};

}  // namespace velmora
