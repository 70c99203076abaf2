#include "app/ToolbarButtons.h"

#include <algorithm>
#include <utility>

namespace velmora {

namespace {

constexpr std::pair<int, const char*> kCommandStrings[] = {
    {1008, "Up one level\nUp"},
    {1010, "Show Folders\nFolders"},
    {1012, "Views\nViews"},
    {1014, "Sort file\nSort"},
    {1016, "File Filter\nFilter"},
    {1018, "Refresh\nRefresh"},
    {1034, "Move up selected file\nMove Up"},
    {1036, "Move down selected file\nMove Down"},
    {1038, "Remove selected file\nRemove"},
    {1918, "PDF Doc Info Finder\nSearch PDF"},
    {1928, "Show PDF files only\nShow PDF Only"},
    {1060, "Go\nGo"},
    {3030, "Load Settings\nLoad Settings"},
    {3032, "Save Settings\nSave Settings"},
    {1042, "Build selected files to PDF\nBuild"},
    {1044, "Settings\nSettings"},
    {1046, "Help\nHelp"},
};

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
    return option >= 0 && option < kTextOptionCount ? kNames[option] : "";
}

const ToolbarDefinition& PdfBuildToolbarDefinition()
{
    static const ToolbarDefinition definition{
        1028,
        "PDFBuildToolBarState",
        {Button(3030, 0), Button(3032, 1), Sep(), Button(1042, 2, ButtonKind::DropDown), Button(1044, 3), Sep(),
         Button(1046, 4)},
        {1042, 1044, 1046, 3030, 3032, kCustomizeCommand}};
    return definition;
}

const ToolbarDefinition& FolderToolbarDefinition()
{
    static const ToolbarDefinition definition{
        1006,
        "FolderToolBarState",
        {Button(1008, 0), Sep(), Button(1010, 1, ButtonKind::Check), Button(1012, 2, ButtonKind::WholeDropDown), Sep(),
         Button(1014, 3, ButtonKind::DropDown), Button(1016, 4, ButtonKind::DropDown), Sep(), Button(1034, 5),
         Button(1036, 6), Button(1038, 7), Button(1018, 8), Sep(), Button(1918, 9), Button(1928, 10, ButtonKind::Check)},
        {1008, 1010, 1012, 1014, 1016, 1018, 1034, 1036, 1038, 1918, 1928, kCustomizeCommand}};
    return definition;
}

const ToolbarDefinition& GoToolbarDefinition()
{
    static const ToolbarDefinition definition{
        1058, "GoToolBarState", {Button(1060, 0, ButtonKind::DropDown)}, {1060, kCustomizeCommand}};
    return definition;
}

wxString CommandStrings(int command)
{
    auto it = std::find_if(std::begin(kCommandStrings), std::end(kCommandStrings),
                           [command](const auto& entry) { return entry.first == command; });
    return it == std::end(kCommandStrings) ? wxString() : wxString(it->second);
}

wxString ButtonText(int command)
{
    const wxString strings = CommandStrings(command);
    const int lineBreak = strings.Find('\n');
    return lineBreak == wxNOT_FOUND ? wxString() : strings.Mid(lineBreak + 1).BeforeFirst('\n');
}

wxString ButtonPrompt(int command)
{
    return CommandStrings(command).BeforeFirst('\n');
}

}  // namespace velmora
