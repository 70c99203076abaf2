/*
 * Holds the fixed button sets of the three toolbars and the prompt and label strings of their
 * commands. Each definition is a function-local static, built on the first call and returned by
 * reference, so all callers share one copy. A button record points into its toolbar's image strip
 * by index. ButtonText and ButtonPrompt split a command's single string at its first line break.
 */
#include "app/ToolbarButtons.h"

#include <algorithm>
#include <utility>

#include "resources/ids.h"

namespace velmora {

using namespace ids::frame;

namespace {

// Each string is the prompt, a line break, then the label. A command missing from this table gets
// empty texts.
constexpr std::pair<int, const char*> kCommandStrings[] = {
    {kUpOneLevel, "Up one level\nUp"},
    {kShowFolders, "Show Folders\nFolders"},
    {kViews, "Views\nViews"},
    {kSortFile, "Sort file\nSort"},
    {kFileFilter, "File Filter\nFilter"},
    {kRefresh, "Refresh\nRefresh"},
    {kMoveUp, "Move up selected file\nMove Up"},
    {kMoveDown, "Move down selected file\nMove Down"},
    {kRemove, "Remove selected file\nRemove"},
    {kSearchPdf, "PDF Doc Info Finder\nSearch PDF"},
    {kShowPdfOnly, "Show PDF files only\nShow PDF Only"},
    {kGo, "Go\nGo"},
    {kLoadSettingsButton, "Load Settings\nLoad Settings"},
    {kSaveSettingsButton, "Save Settings\nSave Settings"},
    {kBuild, "Build selected files to PDF\nBuild"},
    {kSettings, "Settings\nSettings"},
    {kHelp, "Help\nHelp"},
};

// Separators carry command 0 and image -1, so nothing is drawn from the strip for them.
constexpr ToolBarButtonRecord Sep() { return {0, -1, ButtonKind::Separator, true}; }
constexpr ToolBarButtonRecord Button(int command, int image, ButtonKind kind = ButtonKind::Normal)
{
    return {command, image, kind, true};
}

}  // namespace

wxString TextOptionName(int option)
{
    static const char* const kNames[kTextOptionCount] = {"Show text labels", "Selective text on right",
                                                         "No text labels"};
    // An option outside 0 to 2 gives an empty name instead of an index into the table.
    return option >= 0 && option < kTextOptionCount ? kNames[option] : "";
}

const ToolbarDefinition& PdfBuildToolbarDefinition()
{
    // Image indices count buttons only, skipping separators, so they match cells 0 to 4 of this
    // toolbar's strip.
    static const ToolbarDefinition definition{
        kPdfBuildToolBar,
        "PDFBuildToolBarState",
        {Button(kLoadSettingsButton, 0), Button(kSaveSettingsButton, 1), Sep(), Button(kBuild, 2, ButtonKind::DropDown), Button(kSettings, 3), Sep(),
         Button(kHelp, 4)},
        {kBuild, kSettings, kHelp, kLoadSettingsButton, kSaveSettingsButton, kCustomizeCommand}};
    return definition;
}

const ToolbarDefinition& FolderToolbarDefinition()
{
    static const ToolbarDefinition definition{
        kFolderToolBar,
        "FolderToolBarState",
        {Button(kUpOneLevel, 0), Sep(), Button(kShowFolders, 1, ButtonKind::Check), Button(kViews, 2, ButtonKind::WholeDropDown), Sep(),
         Button(kSortFile, 3, ButtonKind::DropDown), Button(kFileFilter, 4, ButtonKind::DropDown), Sep(), Button(kMoveUp, 5),
         Button(kMoveDown, 6), Button(kRemove, 7), Button(kRefresh, 8), Sep(), Button(kSearchPdf, 9), Button(kShowPdfOnly, 10, ButtonKind::Check)},
        {kUpOneLevel, kShowFolders, kViews, kSortFile, kFileFilter, kRefresh, kMoveUp, kMoveDown, kRemove, kSearchPdf, kShowPdfOnly, kCustomizeCommand}};
    return definition;
}

const ToolbarDefinition& GoToolbarDefinition()
{
    static const ToolbarDefinition definition{
        kGoToolBar, "GoToolBarState", {Button(kGo, 0, ButtonKind::DropDown)}, {kGo, kCustomizeCommand}};
    return definition;
}

wxString CommandStrings(int command)
{
    // This is a linear search over the 17 entries, and the first entry with a matching command
    // wins.
    auto it = std::find_if(std::begin(kCommandStrings), std::end(kCommandStrings),
                           [command](const auto& entry) { return entry.first == command; });
    return it == std::end(kCommandStrings) ? wxString() : wxString(it->second);
}

wxString ButtonText(int command)
{
    const wxString strings = CommandStrings(command);
    const int lineBreak = strings.Find('\n');
    // "Sort file\nSort" gives "Sort". With no break at all the label is empty, and any text after
    // a second break is dropped.
    return lineBreak == wxNOT_FOUND ? wxString() : strings.Mid(lineBreak + 1).BeforeFirst('\n');
}

wxString ButtonPrompt(int command)
{
    // With no break, the whole string is the prompt; an unknown command gives an empty prompt.
    return CommandStrings(command).BeforeFirst('\n');
}

}  // namespace velmora
