// The options dialogs of the four page tools. Each showing is a new window over the
// page's OptionsState, which keeps the committed and the working values between
// showings: the controls show the working values, "&Ok" (and Enter) checks and commits
// them, "&Cancel" (and Esc) puts the committed values back, and the close box keeps the
// working values as they were last read. The pages show them modeless: only the tools sheet
// waits for them, every other window stays usable.
#pragma once
#include <functional>

#include <wx/dialog.h>
#include <wx/scrolwin.h>

#include "resources/ids.h"
#include "tools/ToolOptions.h"
#include "tools/ToolTexts.h"

// What every tool's options dialog shares: the owner-password group and the buttons.
class CToolOptionsDlg : public wxDialog {
public:
    using PasswordIds = ids::tools::options::PasswordControls;

    // Shows the window modeless; `closed` runs once when it closes (Ok, Cancel, Esc or
    // the close box), after which the window destroys itself.
    void ShowModeless(std::function<void()> closed);
    // Forgets the close handler, for a window replaced by a new one.
    void ForgetClosedHandler() { closed_ = nullptr; }
    // The window that holds every control; it scrolls what a small screen leaves no
    // room for.
    wxWindow* GetBody() const { return body_; }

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
    // Gives every spin button the width its two arrows need, moving what follows it
    // on its row, and widens the dialog, its groups and its buttons' place to match.
    void WidenSpinButtons();
    // Takes "Ok" and "Cancel" out of the part that scrolls, into a row at the foot.
    void KeepButtonsInView();
    // Screen readers read each field with the radio button that names it; a spin button
    // is stepped from its field's Up and Down keys.
    void JoinFieldsToCaptionsAndSpins();
    // Ends the dialog, modal or not, with `result`.
    void Dismiss(int result);

    PasswordIds ids_;
    std::function<void()> closed_;
    wxScrolledWindow* body_;
};

// An options dialog over its page's OptionsState.
template <class Values, class Base>
class CStatefulOptionsDlg : public Base {
protected:
    template <class... BaseArgs>
    explicit CStatefulOptionsDlg(velmora::OptionsState<Values>& state, BaseArgs&&... args)
        : Base(std::forward<BaseArgs>(args)...), state_(state)
    {
    }
    velmora::PasswordOptions& WorkingPassword() override { return state_.Working().password; }
    velmora::CheckResult CommitWorking() override { return state_.Ok(this->kind_); }
    void RevertWorking() override { state_.Cancel(); }

    velmora::OptionsState<Values>& state_;
};

class CPDFFileMergerOptionsDlg : public CStatefulOptionsDlg<velmora::MergerOptions, CToolOptionsDlg> {
public:
    static constexpr const PasswordIds& kPasswordIds = ids::tools::options::kMergerPassword;

    // `kind`: the tool whose options these are (its caption and messages).
    CPDFFileMergerOptionsDlg(wxWindow* parent, velmora::ToolKind kind,
                             velmora::OptionsState<velmora::MergerOptions>& state);

protected:
    bool ReadToolControls() override { return true; }
    void WriteToolControls() override {}
    void UpdateToolEnabling() override {}
};

class CPDFFileSplitterOptionsDlg : public CStatefulOptionsDlg<velmora::SplitterOptions, CToolOptionsDlg> {
public:
    using SplitIds = ids::tools::options::SplitControls;
    static constexpr const PasswordIds& kPasswordIds = ids::tools::options::kSplitterPassword;
    static constexpr const SplitIds& kSplitIds = ids::tools::options::kSplitter;

    CPDFFileSplitterOptionsDlg(wxWindow* parent, velmora::OptionsState<velmora::SplitterOptions>& state);

protected:
    bool ReadToolControls() override;
    void WriteToolControls() override;
    void UpdateToolEnabling() override;
};

// The page extractor's and remover's dialogs: a page range, a preset or a page list.
class CPageSelectionOptionsDlg : public CToolOptionsDlg {
public:
    using SelectionIds = ids::tools::options::SelectionControls;

protected:
    CPageSelectionOptionsDlg(wxWindow* parent, velmora::ToolKind kind, const PasswordIds& passwordIds,
                             const SelectionIds& selectionIds);
    bool ReadSelection(int* rangeMode, int* presetIndex, int* from, int* to, wxString* list);
    void WriteSelection(int rangeMode, int presetIndex, int from, int to, const wxString& list);
    void UpdateToolEnabling() override;

    SelectionIds selection_;
};

// The selection values of either tool's options, read and written alike.
template <class Values>
class CPageSelectionOptionsDlgFor : public CStatefulOptionsDlg<Values, CPageSelectionOptionsDlg> {
protected:
    using CStatefulOptionsDlg<Values, CPageSelectionOptionsDlg>::CStatefulOptionsDlg;
    bool ReadToolControls() override
    {
        Values& working = this->state_.Working();
        return this->ReadSelection(&working.rangeMode, &working.presetIndex, &working.fromPage, &working.toPage,
                                   &working.pageList);
    }
    void WriteToolControls() override
    {
        const Values& working = this->state_.Working();
        this->WriteSelection(working.rangeMode, working.presetIndex, working.fromPage, working.toPage,
                             working.pageList);
    }
};

class CPDFPageExtractorOptionsDlg : public CPageSelectionOptionsDlgFor<velmora::ExtractorOptions> {
public:
    static constexpr const PasswordIds& kPasswordIds = ids::tools::options::kExtractorPassword;
    static constexpr const SelectionIds& kSelectionIds = ids::tools::options::kExtractorSelection;

    CPDFPageExtractorOptionsDlg(wxWindow* parent, velmora::OptionsState<velmora::ExtractorOptions>& state);

protected:
    // The selection and the extract mode.
    bool ReadToolControls() override;
    void WriteToolControls() override;
};

class CPDFPageRemoverOptionsDlg : public CPageSelectionOptionsDlgFor<velmora::RemoverOptions> {
public:
    static constexpr const PasswordIds& kPasswordIds = ids::tools::options::kRemoverPassword;
    static constexpr const SelectionIds& kSelectionIds = ids::tools::options::kRemoverSelection;

    CPDFPageRemoverOptionsDlg(wxWindow* parent, velmora::OptionsState<velmora::RemoverOptions>& state);
};
