// The options dialogs of the four page tools. Each showing is a new window over the
// page's OptionsState, which keeps the committed and the working values between
// showings: the controls show the working values, "&Ok" checks and commits them,
// "&Cancel" puts the committed values back, and closing otherwise keeps the working
// values as they were last read. The pages show them modeless: only the tools sheet
// waits for them, every other window stays usable.
#pragma once
#include <functional>

#include <wx/dialog.h>
#include <wx/scrolwin.h>

#include "tools/ToolOptions.h"
#include "tools/ToolTexts.h"

// What every tool's options dialog shares: the owner-password group and the buttons.
class CToolOptionsDlg : public wxDialog {
public:
    struct PasswordIds {
        int enterIndividually, applyGiven, password, confirmation, ok, cancel;
    };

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
    static constexpr PasswordIds kPasswordIds{1193, 1194, 1015, 1016, 1159, 1211};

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
    // The range to split (every page, or from one page to another) and the way to split
    // it (into so many parts, or into parts of so many pages).
    struct SplitIds {
        int everyPage, pageRange, from, fromSpin, to, toSpin;
        int byParts, parts, partsSpin, byPages, pagesPerPart, pagesPerPartSpin;
    };
    static constexpr PasswordIds kPasswordIds{3406, 3408, 3410, 3412, 3402, 3404};
    static constexpr SplitIds kSplitIds{1191, 1192, 1015, 1017, 1016, 1018, 3186, 3188, 3190, 3196, 3192, 3194};

    CPDFFileSplitterOptionsDlg(wxWindow* parent, velmora::OptionsState<velmora::SplitterOptions>& state);

protected:
    bool ReadToolControls() override;
    void WriteToolControls() override;
    void UpdateToolEnabling() override;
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
    static constexpr PasswordIds kPasswordIds{3436, 3438, 3440, 3442, 3432, 3434};
    static constexpr SelectionIds kSelectionIds{3142, 3152, 3156, 3144, 3146, 3148, 3150, 3154, 3158};

    CPDFPageExtractorOptionsDlg(wxWindow* parent, velmora::OptionsState<velmora::ExtractorOptions>& state);

protected:
    // The selection and the extract mode.
    bool ReadToolControls() override;
    void WriteToolControls() override;
};

class CPDFPageRemoverOptionsDlg : public CPageSelectionOptionsDlgFor<velmora::RemoverOptions> {
public:
    static constexpr PasswordIds kPasswordIds{3468, 3470, 3472, 3474, 3464, 3466};
    static constexpr SelectionIds kSelectionIds{3296, 3301, 3303, 3297, 3298, 3299, 3300, 3302, 3304};

    CPDFPageRemoverOptionsDlg(wxWindow* parent, velmora::OptionsState<velmora::RemoverOptions>& state);
};
