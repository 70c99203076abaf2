/*
 * Stores the window placement and the shell integration flags as integers in the profile, one
 * value per field, each named by putting the entry into a format. The placement's fields, formats
 * and defaults stand in one table that both save and load walk, so a field added there is written
 * and read alike.
 */
#include "app/MainFrameProfile.h"

#include "platform/Profile.h"

namespace velmora {

namespace {

struct PlacementValue {
    const char* format;
    // The WindowPlacement member this value is read into and written from.
    int WindowPlacement::*field;
    int defaultValue;
};

// In the order they are written and read.
constexpr PlacementValue kPlacementValues[] = {
    {"%s_showCmd", &WindowPlacement::showCmd, kShowNormal},
    {"%s_ptMinPosition.x", &WindowPlacement::minX, 0},
    {"%s_ptMinPosition.y", &WindowPlacement::minY, 0},
    {"%s_ptMaxPosition.x", &WindowPlacement::maxX, 0},
    {"%s_ptMaxPosition.y", &WindowPlacement::maxY, 0},
    {"%s_rcNormalPosition.top", &WindowPlacement::top, 0},
    {"%s_rcNormalPosition.left", &WindowPlacement::left, 0},
    {"%s_rcNormalPosition.right", &WindowPlacement::right, 0},
    {"%s_rcNormalPosition.bottom", &WindowPlacement::bottom, 0},
};

wxString Name(const char* format, const wxString& entry)
{
    // The format's %s takes the entry: "%s_Enabled" with "ShellIntegrate" gives
    // "ShellIntegrate_Enabled".
    return wxString::Format(format, entry);
}

}  // namespace

void SaveWindowPlacement(Profile& profile, const wxString& section, const wxString& entry,
                         const WindowPlacement& placement)
{
    for (const PlacementValue& value : kPlacementValues)
        profile.WriteProfileInt(section, Name(value.format, entry), placement.*value.field);
}

WindowPlacement LoadWindowPlacement(const Profile& profile, const wxString& section, const wxString& entry)
{
    WindowPlacement placement;
    for (const PlacementValue& value : kPlacementValues)
        placement.*value.field = profile.GetProfileInt(section, Name(value.format, entry), value.defaultValue);
    return placement;
}

void SaveShellIntegration(Profile& profile, const wxString& section, const wxString& entry,
                          const ShellIntegration& flags)
{
    profile.WriteProfileInt(section, Name("%s_Enabled", entry), flags.enabled);
    profile.WriteProfileInt(section, Name("%s_Disabled", entry), flags.disabled);
}

ShellIntegration LoadShellIntegration(const Profile& profile, const wxString& section, const wxString& entry)
{
    ShellIntegration flags;
    // Without stored values the integration reads as enabled and not disabled.
    flags.enabled = profile.GetProfileInt(section, Name("%s_Enabled", entry), 1);
    flags.disabled = profile.GetProfileInt(section, Name("%s_Disabled", entry), 0);
    return flags;
}

}  // namespace velmora
