// The options dialogs of the four page tools. Each showing is a new window over the
// page's OptionsState, which keeps the committed and the working values between
// showings: the controls show the working values, "&Ok" checks and commits them,
// "&Cancel" puts the committed values back, and closing otherwise keeps the working
// values as they were last read.
#pragma once
#include <wx/dialog.h>

#include "tools/ToolOptions.h"
#include "tools/ToolTexts.h"

// What every tool's options dialog shares: the owner-password group and the buttons.
class CToolOptionsDlg : public wxDialog {
public:
    struct PasswordIds {
        int enterIndividually, applyGiven, password, confirmation, ok, cancel;
    };

protected:
    CToolOptionsDlg(wxWindow* parent, velmora::ToolKind kind, const PasswordIds& ids);
    // After the tool's controls exist: fills them and binds the buttons.
    void Finish(const wxSize& dialogUnits);

    // The tool's own values: false (with the message shown) when a number is bad.
    virtual bool ReadToolControls() = 0;
    virtual void WriteToolControls() = 0;
    virtual void UpdateToolEnabling() = 0;
    virtual velmora::PasswordOptions& WorkingPassword() = 0;
    virtual velmora::CheckResult CommitWorking() = 0;
    virtual void RevertWorking() = 0;

    // A page-number edit read into `value`; false after its warning.
    bool ReadPageNumber(int editId, int* value);
    void WriteNumber(int editId, int value);
    // The spin arrows of an edit count its number up and down.
    void BindSpin(int spinId, int editId);
    void EnableControls(std::initializer_list<int> controlIds, bool enable);
    bool IsChecked(int radioId) const;
    void Check(int radioId);

    velmora::ToolKind kind_;

private:
    bool ReadControls();
    void WriteControls();
    void UpdatePasswordEnabling();
    void OnOk();

    PasswordIds ids_;
};

class CPDFFileMergerOptionsDlg : public CToolOptionsDlg {
public:
    CPDFFileMergerOptionsDlg(wxWindow* parent, velmora::OptionsState<velmora::MergerOptions>& state);

protected:
    bool ReadToolControls() override { return true; }
    void WriteToolControls() override {}
    void UpdateToolEnabling() override {}
    velmora::PasswordOptions& WorkingPassword() override { return state_.Working().password; }
    velmora::CheckResult CommitWorking() override { return state_.Ok(kind_); }
    void RevertWorking() override { state_.Cancel(); }

private:
    velmora::OptionsState<velmora::MergerOptions>& state_;
};

class CPDFFileSplitterOptionsDlg : public CToolOptionsDlg {
public:
    CPDFFileSplitterOptionsDlg(wxWindow* parent, velmora::OptionsState<velmora::SplitterOptions>& state);

protected:
    bool ReadToolControls() override;
    void WriteToolControls() override;
    void UpdateToolEnabling() override;
    velmora::PasswordOptions& WorkingPassword() override { return state_.Working().password; }
    velmora::CheckResult CommitWorking() override { return state_.Ok(kind_); }
    void RevertWorking() override { state_.Cancel(); }

private:
    velmora::OptionsState<velmora::SplitterOptions>& state_;
};

// The page extractor's and remover's dialogs: a page range, a preset or a page list.
class CPageSelectionOptionsDlg : public CToolOptionsDlg {
public:
    struct SelectionIds {
        int rangeRadio, presetRadio, listRadio, from, fromSpin, to, toSpin, preset, list;
    };

protected:
    CPageSelectionOptionsDlg(wxWindow* parent, velmora::ToolKind kind, const PasswordIds& passwordIds,
                             const SelectionIds& selectionIds);
    bool ReadSelection(int* rangeMode, int* presetIndex, int* from, int* to, wxString* list);
    void WriteSelection(int rangeMode, int presetIndex, int from, int to, const wxString& list);
    void UpdateToolEnabling() override;

    SelectionIds selection_;
};

class CPDFPageExtractorOptionsDlg : public CPageSelectionOptionsDlg {
public:
    CPDFPageExtractorOptionsDlg(wxWindow* parent, velmora::OptionsState<velmora::ExtractorOptions>& state);

protected:
    bool ReadToolControls() override;
    void WriteToolControls() override;
    velmora::PasswordOptions& WorkingPassword() override { return state_.Working().password; }
    velmora::CheckResult CommitWorking() override { return state_.Ok(kind_); }
    void RevertWorking() override { state_.Cancel(); }

private:
    velmora::OptionsState<velmora::ExtractorOptions>& state_;
};

class CPDFPageRemoverOptionsDlg : public CPageSelectionOptionsDlg {
public:
    CPDFPageRemoverOptionsDlg(wxWindow* parent, velmora::OptionsState<velmora::RemoverOptions>& state);

protected:
    bool ReadToolControls() override;
    void WriteToolControls() override;
    velmora::PasswordOptions& WorkingPassword() override { return state_.Working().password; }
    velmora::CheckResult CommitWorking() override { return state_.Ok(kind_); }
    void RevertWorking() override { state_.Cancel(); }

private:
    velmora::OptionsState<velmora::RemoverOptions>& state_;
};
