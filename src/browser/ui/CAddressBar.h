// The address bar: the label "Address" and a combo box that shows the folder the
// browser is in, keeps a history of the folders visited (kept in the profile between
// runs), completes typed text from that history, and goes to a typed path on Enter or
// to a dropped folder.
#pragma once
#include <functional>
#include <memory>

#include <wx/panel.h>

#include "browser/AddressHistory.h"
#include "browser/HistoryEntryChecks.h"
#include "controls/ui/CItemTipComboBox.h"
#include "platform/ui/WindowReadings.h"

class BrowserDialogs;
class BrowserHost;
class wxStaticText;

namespace velmora {
class Profile;
}

class CHistoryCombo : public CItemTipComboBox {
public:
    CHistoryCombo(wxWindow* parent, wxWindowID id, BrowserHost* host, BrowserDialogs* dialogs);

    // Puts the text first in the history and shows it; -1 for a blank text.
    int AddToHistory(const wxString& text);
    wxString LoadHistory(const velmora::Profile& profile, const wxString& section, const wxString& prefix,
                         bool saveCurrentText, const wxString& currentTextKey = wxString());
    // Leaves out the folders found gone since they were read or added; the folders
    // are looked at beside the window then, so the end of the program never waits.
    void SaveHistory(velmora::Profile& profile) const;
    const velmora::AddressHistory& GetHistory() const { return history_; }

    static bool IsComputerFolderName(const wxString& text);

    // Asks, with the message given, whether to look again at a path not reached.
    using AskRetry = std::function<bool(const wxString& message)>;
    // Enter: goes to the typed path or the computer, or offers to retry a path that
    // cannot be reached, once the path is looked at beside the window.
    void GoToTypedPath();
    void GoToTypedPath(const wxString& text, AskRetry askRetry);
    // Completes the typed text from the history, the completed rest selected.
    void CompleteTypedText();
    void OnDroppedPaths(const std::vector<wxString>& paths);

private:
    void ShowEntries();
    // Has the entry looked at beside the window (the computer's name is no folder).
    void CheckEntry(const wxString& entry);
    // Shows the folder the file list shows: a typed path not gone to leaves the bar
    // naming the same folder as the list and a build.
    void ShowListFolder();

    BrowserHost* host_;
    BrowserDialogs* dialogs_;
    velmora::AddressHistory history_;
    velmora::HistoryEntryChecks checks_;
    bool completionOn_ = true;
    bool completeNext_ = true;
    bool completing_ = false;
};

class CAddressBar : public wxPanel {
public:
    // Without dialogs, plain message boxes are shown.
    CAddressBar(wxWindow* parent, BrowserHost* host, std::unique_ptr<BrowserDialogs> dialogs = nullptr);
    ~CAddressBar() override;

    CHistoryCombo* GetHistoryCombo() const { return combo_; }
    // The history under "Address Bar", values "MRU List0", "MRU List1", ... and the
    // current text under "MRU List"; returns the current text.
    wxString LoadHistory(const velmora::Profile& profile);
    void SaveHistory(velmora::Profile& profile);

private:
    std::unique_ptr<BrowserDialogs> dialogs_;
    wxStaticText* label_ = nullptr;
    CHistoryCombo* combo_ = nullptr;
};
