/*
 * Tests the helpers that turn Windows-style file dialog arguments into toolkit ones, then the
 * shared dialogs and controls built on them. The save-dialog cases need no user: SaveDialogAnswers
 * replaces the system file chooser with one that hands back a typed path, and intercepts every
 * modal dialog. Message boxes are answered and recorded, and any other dialog is cancelled. So
 * CQXFileDialog::DoModal runs its whole overwrite check inside the test, and the recorded
 * questions and chooser calls show which path it took.
 */
#include <gtest/gtest.h>

#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/wx.h>

#include <fstream>

#include "support/TempDir.h"

#include "controls/ui/CFolderDialog.h"
#include "controls/ui/CQXFileDialog.h"
#include "controls/ui/CPageRangeEdit.h"
#include "controls/ui/CSortHeaderCtrl.h"
#include "controls/ui/FileDialogOptions.h"

using namespace velmora;

TEST(FileDialogOptions, WindowsArgumentsMapToTheFileDialog)
{
    // The trailing "||" is dropped and each extension is spelled as bracketed letter pairs, so
    // "*.upr" becomes "*.[uU][pP][rR]" and matches any case.
    EXPECT_EQ(FilterToWildcard("Project Files (*.upr)|*.upr||"), "Project Files (*.upr)|*.[uU][pP][rR]");
    EXPECT_EQ(FilterToWildcard("Images|*.jpg;*.png|GIF|*.gif||"),
              "Images|*.[jJ][pP][gG];*.[pP][nN][gG]|GIF|*.[gG][iI][fF]");

    EXPECT_EQ(FileDialogStyle(false, 0x1806), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    EXPECT_EQ(FileDialogStyle(true, 0x1804), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    // Hide-read-only and explorer add no style; multi-select gives wxFD_MULTIPLE.
    EXPECT_EQ(FileDialogStyle(true, OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_EXPLORER),
              wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);

    // The extension is added only when missing. From a space-separated list the first one is used,
    // and an empty path stays empty.
    EXPECT_EQ(WithDefaultExtension("/p/settings", "upr"), "/p/settings.upr");
    EXPECT_EQ(WithDefaultExtension("/p/settings.upr", "upr"), "/p/settings.upr");
    EXPECT_EQ(WithDefaultExtension("/p/img", "jpg jpeg png"), "/p/img.jpg");
    EXPECT_EQ(WithDefaultExtension("", "upr"), "");
}

namespace {
// Types a name into the file dialog (and cancels it the second time), and answers
// every question with `answer`.
class SaveDialogAnswers : public wxModalDialogHook {
public:
    // The installed chooser writes `typed` as the path and succeeds only on its first call, so a
    // second showing counts as Cancel.
    SaveDialogAnswers(wxString typed, int answer) : answer_(answer)
    {
        Register();
        CQXFileDialog::SetSystemChooser([this, typed](wxFileDialog&, wxString* path) {
            *path = typed;
            return ++fileDialogs == 1;
        });
    }
    // Puts back the default chooser and unregisters, so later tests get real dialogs.
    ~SaveDialogAnswers() override
    {
        CQXFileDialog::SetSystemChooser({});
        Unregister();
    }
    // Returning anything but wxID_NONE keeps the dialog from showing and becomes its result.
    // Message boxes get answer_, and any other dialog is cancelled.
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            questions.push_back(box->GetMessage());
            return answer_;
        }
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
    // Each message box's text, in the order asked.
    std::vector<wxString> questions;
    int fileDialogs = 0;

private:
    int answer_;
};
}  // namespace

TEST(SharedControls, SavingUnderANameThatGetsAnExistingFilesExtensionAsksFirst)
{
    velmora::test::TempDir dir;
    const wxString folder = wxString::FromUTF8(dir.path().string());
    std::ofstream((dir / "proj.upr").string()) << "kept";
    const unsigned flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
    {
        // Typed without an extension, the name gets the default "upr" and so names the file made
        // above.
        SaveDialogAnswers answers(folder + "/proj", wxID_NO);
        CQXFileDialog dialog(false, "upr", wxEmptyString, flags, "Project Files (*.upr)|*.upr||", nullptr);
        EXPECT_EQ(dialog.DoModal(), CQXFileDialog::IDCANCEL);  // No: the dialog again, then Cancel
        ASSERT_EQ(answers.questions.size(), 1u);
        EXPECT_EQ(answers.questions[0], "proj.upr already exists.\nDo you want to replace it?");
        EXPECT_EQ(answers.fileDialogs, 2);
    }
    {
        SaveDialogAnswers answers(folder + "/proj", wxID_YES);
        CQXFileDialog dialog(false, "upr", wxEmptyString, flags, "Project Files (*.upr)|*.upr||", nullptr);
        EXPECT_EQ(dialog.DoModal(), CQXFileDialog::IDOK);
        // The chosen path carries the default extension.
        EXPECT_EQ(dialog.GetChosenPath(), folder + "/proj.upr");
        EXPECT_EQ(answers.questions.size(), 1u);
    }
    {
        // A new name is not asked about.
        SaveDialogAnswers answers(folder + "/other", wxID_NO);
        CQXFileDialog dialog(false, "upr", wxEmptyString, flags, "Project Files (*.upr)|*.upr||", nullptr);
        EXPECT_EQ(dialog.DoModal(), CQXFileDialog::IDOK);
        EXPECT_EQ(dialog.GetChosenPath(), folder + "/other.upr");
        EXPECT_TRUE(answers.questions.empty());
    }
}

TEST(SharedControls, SortHeaderMarksOneColumnAndRefusesMissingOnes)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "sort");
    auto* list = new wxListCtrl(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    list->AppendColumn("Name");
    list->AppendColumn("Size");
    CSortHeaderCtrl header;
    // A report-mode list has a header, so Init succeeds.
    ASSERT_TRUE(header.Init(list));
    EXPECT_TRUE(header.SetSortImage(1, CSortHeaderCtrl::kDescending));
    EXPECT_EQ(list->GetSortIndicator(), 1);
    EXPECT_FALSE(list->IsAscendingSortIndicator());
    EXPECT_TRUE(header.SetSortImage(0, CSortHeaderCtrl::kNoSortImage));
    EXPECT_EQ(list->GetSortIndicator(), 1) << "clearing another column leaves the arrow";
    EXPECT_TRUE(header.SetSortImage(1, CSortHeaderCtrl::kNoSortImage));
    EXPECT_EQ(list->GetSortIndicator(), -1);
    // The list has only columns 0 and 1.
    EXPECT_FALSE(header.SetSortImage(2, CSortHeaderCtrl::kAscending));

    auto* icons = new wxListCtrl(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_ICON);
    CSortHeaderCtrl none;
    // An icon-view list has no header, so Init refuses it.
    EXPECT_FALSE(none.Init(icons));
    frame->Destroy();
}

TEST(SharedControls, PageRangeEditTakesOnlyListCharacters)
{
    for (int key : std::initializer_list<int>{'0', '9', ',', '-', ' ', WXK_BACK})
        EXPECT_TRUE(CPageRangeEdit::IsAccepted(key)) << key;
    // A letter, punctuation outside the range syntax, and a character beyond ASCII are all
    // refused.
    for (int key : std::initializer_list<int>{'a', '.', ';', '+', 0x00E9})
        EXPECT_FALSE(CPageRangeEdit::IsAccepted(key)) << key;
}

TEST(SharedControls, FolderDialogKeepsAtMostAFullPath)
{
    CFolderDialog dialog("Set destination PDF file path:", wxString('a', 3000), nullptr, 0x51);
    // The 3000-character initial folder is cut to kMaxPath characters; no folder is chosen until
    // the dialog runs.
    EXPECT_EQ(dialog.GetInitialFolder().length(), CFolderDialog::kMaxPath);
    EXPECT_TRUE(dialog.GetFolderPath().empty());
}
