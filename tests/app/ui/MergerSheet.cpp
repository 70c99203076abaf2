/*
 * Drives the program's tools sheet on the merger page by keys and mouse. Field positions are
 * measured on a probe sheet built in the test's own process, then added to the on-screen origin of
 * the program's sheet, which xwininfo reads by its caption. So MergerFieldsInTheSheet runs before
 * the program's sheet opens.
 */
#include "MergerSheet.h"

#include <cstdlib>

#include "FileChooserKeys.h"
#include "ProgramRun.h"
#include "resources/ids.h"
#include "tools/ui/CPDFToolsPropertySheet.h"
#include "support/TempDir.h"
#include "support/ui/UserInput.h"

namespace velmora::test {

bool AddFile(UserInput& in, const std::filesystem::path& file)
{
    in.Key('A', wxMOD_ALT);
    return ChooseInTheFileChooser(in, file);
}

bool OptionsOpenAndClose(UserInput& in)
{
    // Each wait comes before its key so the key reaches the window; a failed wait returns false
    // and sends no more keys.
    if (!WaitUntil([] { return WindowActive(kToolsCaption); }))
        return false;
    in.Key('O', wxMOD_ALT);
    if (!WaitUntil([] { return WindowActive(kMergerOptions); }))
        return false;
    in.Key(WXK_ESCAPE);
    return WaitUntil([] { return !WindowShown(kMergerOptions); });
}

MergerFields MergerFieldsInTheSheet()
{
    // Positions are taken from the probe's client origin: a field at screen (140,260) with origin
    // (100,200) gives (40,60).
    auto* probe = new CPDFToolsPropertySheet(nullptr, nullptr, ToolPageServices{});
    probe->OpenOnPage(ids::tools::kOpenMerger);
    ShowAndFocus(probe);
    const wxPoint origin = probe->ClientToScreen(wxPoint(0, 0));
    auto inSheet = [&](int id) {
        wxWindow* field = probe->GetFileMergerPage()->FindWindow(id);
        return wxRect(field->GetScreenPosition() - origin, field->GetSize());
    };
    const MergerFields fields{inSheet(CPDFToolsPDFFileMergerPropertyPage::kIds.name),
                              inSheet(CPDFToolsPDFFileMergerPropertyPage::kIds.location),
                              inSheet(CPDFToolsPDFFileMergerPropertyPage::kIds.chooseLocation)};
    probe->Destroy();
    // The probe has the sheet's caption, so it must be gone before later waits look for that
    // caption.
    WaitUntil([] { return !WindowShown(kToolsCaption); });
    return fields;
}

namespace {

// The screen point of the program's sheet's top left corner (its client area).
wxPoint SheetOrigin()
{
    const std::string info = RunCommand(std::string("xwininfo -name '") + kToolsCaption + "'");
    auto number = [&](const std::string& label) {
        const std::size_t at = info.find(label);
        // A missing label gives -1 instead of failing.
        return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + label.size());
    };
    return wxPoint(number("Absolute upper-left X:"), number("Absolute upper-left Y:"));
}

}  // namespace

void ClickInTheSheet(UserInput& in, const wxRect& control)
{
    in.MoveToScreen(SheetOrigin() + control.GetPosition() + wxPoint(control.width / 2, control.height / 2));
    in.Press();
    in.Release();
}

void TypeInto(UserInput& in, const wxRect& field, const std::string& text)
{
    ClickInTheSheet(in, field);
    // The click's focus settles before the text is typed.
    Settle(300);
    in.Type(text.c_str());
}

}  // namespace velmora::test
