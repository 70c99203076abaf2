/*
 * Checks the desktop's open-with list: every offered application has an id and a name, and opening
 * with an unknown one fails with a message that names the file.
 */
#include "browser/OpenWithApps.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace {

using velmora::test::TempDir;

TEST(OpenWithApps, AnUnknownApplicationOpensNothingAndTheMessageNamesTheFile)
{
    TempDir dir;
    const wxString path = wxString::FromUTF8((dir / "report.pdf").string());
    velmora::OpenWithApps& apps = velmora::DesktopOpenWithApps();
    // The list may be empty on a machine without applications, so only the entries present are
    // checked.
    for (const velmora::AppChoice& app : apps.ApplicationsFor(path, false)) {
        EXPECT_FALSE(app.id.empty());
        EXPECT_FALSE(app.name.empty());
    }
    wxString error;
    EXPECT_FALSE(apps.OpenWith("no-such-application-here.desktop", path, &error));
    EXPECT_NE(error.Find(path), wxNOT_FOUND);
}

}  // namespace
