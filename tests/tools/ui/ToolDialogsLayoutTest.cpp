// What a person reads in the tools' dialogs: the progress percentages have room for
// "100%", and no label, choice or button of an options dialog is cut off, nor one of
// its spin arrows, nor does one run over the border of its group.
#include <gtest/gtest.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/wx.h>

#include <memory>

#include "tools/ui/CToolProgressDlg.h"
#include "tools/ui/ToolOptionsDialogs.h"

namespace {

// Every text control of `dialog` (the window holding its controls) shows its whole
// text inside the dialog, every spin button both its arrows, and nothing runs into
// anything else.
void ExpectNothingCut(wxWindow* dialog)
{
    for (wxWindow* child : dialog->GetChildren()) {
        const bool text = dynamic_cast<wxStaticText*>(child) || dynamic_cast<wxRadioButton*>(child) ||
                          dynamic_cast<wxButton*>(child) || dynamic_cast<wxSpinButton*>(child);
        if (text) {
            EXPECT_GE(child->GetSize().x, child->GetBestSize().x) << child->GetLabel() << child->GetId();
            for (wxWindow* other : dialog->GetChildren())
                if (other != child && !dynamic_cast<wxStaticBox*>(other))
                    EXPECT_FALSE(child->GetRect().Intersects(other->GetRect()))
                        << child->GetLabel() << " runs into " << other->GetId();
        }
        EXPECT_LE(child->GetRect().GetRight(), dialog->GetClientSize().x) << child->GetId();
        // What stands in a group keeps clear of the group's border.
        if (dynamic_cast<wxStaticBox*>(child))
            continue;
        for (wxWindow* group : dialog->GetChildren()) {
            const wxRect border = group->GetRect();
            if (dynamic_cast<wxStaticBox*>(group) && border.Contains(child->GetRect().GetTopLeft()))
                EXPECT_LE(child->GetRect().GetRight() + 4, border.GetRight())
                    << child->GetLabel() << child->GetId() << " touches the border of " << group->GetLabel();
        }
    }
}

TEST(ToolDialogsLayout, ProgressPercentagesHaveRoomForAHundredPercent)
{
    for (auto kind : {velmora::ToolKind::kMerger, velmora::ToolKind::kSplitter, velmora::ToolKind::kExtractor,
                      velmora::ToolKind::kRemover}) {
        CToolProgressDlg dialog(nullptr, kind);
        const auto& controls = velmora::GetToolProgressIds(kind).controls;
        for (int id : {controls.filePercent, controls.pagePercent}) {
            wxWindow* label = dialog.FindWindow(id);
            ASSERT_NE(label, nullptr);
            label->SetLabel("100%");
            EXPECT_GE(label->GetSize().x, label->GetTextExtent("100%").x) << id;
        }
    }
}

TEST(ToolDialogsLayout, OptionsDialogsCutNothingOff)
{
    velmora::OptionsState<velmora::MergerOptions> merger;
    velmora::OptionsState<velmora::SplitterOptions> splitter;
    velmora::OptionsState<velmora::ExtractorOptions> extractor;
    velmora::OptionsState<velmora::RemoverOptions> remover;
    std::unique_ptr<CToolOptionsDlg> dialogs[] = {
        std::make_unique<CPDFFileMergerOptionsDlg>(nullptr, velmora::ToolKind::kMerger, merger),
        std::make_unique<CPDFFileSplitterOptionsDlg>(nullptr, splitter),
        std::make_unique<CPDFPageExtractorOptionsDlg>(nullptr, extractor),
        std::make_unique<CPDFPageRemoverOptionsDlg>(nullptr, remover),
    };
    for (auto& dialog : dialogs) {
        SCOPED_TRACE(dialog->GetTitle());
        ExpectNothingCut(dialog->GetBody());
    }
}

}  // namespace
