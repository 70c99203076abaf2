// A build from real settings models (an empty profile: every page's defaults) over
// real image files, run to its end on the build thread.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "EngineFakes.h"
#include "PdfProbe.h"
#include "platform/Profile.h"
#include "settings/SettingsPages.h"
#include "support/TempDir.h"

namespace velmora::test {

namespace fs = std::filesystem;

class PlainSecrets : public SecretBox {
public:
    wxString Seal(const wxString& plain) const override { return plain; }
    wxString Open(const wxString& stored) const override { return stored; }
};

inline std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class BuildRun : public ::testing::Test {
protected:
    BuildRun() : pages(profile, secrets)
    {
        // The run writes its temporary TIFF copies to the user's data folder.
        if (const char* home = std::getenv("XDG_DATA_HOME"))
            dataHome_ = home;
        setenv("XDG_DATA_HOME", appData.c_str(), 1);
        pages.LoadAllSettings();  // an empty profile: every page's defaults
        Change(pages.GetGeneralPage(), [](GeneralValues& v) { v.skipUnsupportedFile = 0; });
    }

    template <class Page, class Edit>
    void Change(Page* page, Edit edit)
    {
        edit(page->Edited());
        page->CommitDialogValues();
    }
    // The header and footer areas, and the watermark.
    template <class Edit>
    void Areas(Edit edit)
    {
        Change(pages.GetHeaderFooterPage(), edit);
    }
    template <class Edit>
    void Watermark(Edit edit)
    {
        Change(pages.GetWatermarksPage(), edit);
    }

    fs::path Image(const std::string& name, int width = 40, int height = 30, const std::string& colour = "red",
                   const wxString& rotation = "0")
    {
        MakeImage(dir / name, width, height, colour);
        build.source.Add(dir / name, true, rotation);
        return dir / name;
    }

    // A source with the four coloured quadrants, in the type of its extension.
    fs::path PatternImage(const std::string& name, int width, int height)
    {
        MakePatternImage(dir / name, width, height);
        build.source.Add(dir / name);
        return dir / name;
    }

    void AllToOne(const wxString& name = "book")
    {
        Change(pages.GetGeneralPage(), [&](GeneralValues& v) {
            v.buildMode = 1;
            v.name = name;
        });
    }

    void AutomaticSize()
    {
        Change(pages.GetPageOptionsPage(), [](PageOptionsValues& v) { v.standardIndex = 0; });
    }

    // Runs a build to its end; false when a check stopped it before the run.
    bool Run(int allItems = 1)
    {
        CPDFBuildingDlg engine(build.Services(), CopySettingsPages(pages));
        engine.SetAllFiles(allItems);
        if (!engine.OnInitDialog())
            return false;
        EXPECT_TRUE(build.view.WaitForEnd());
        return true;
    }

    // Every message of the run, for failure output.
    std::string Messages() const
    {
        std::string all;
        for (const ShownMessage& message : build.view.messages)
            all += "[" + message.text.utf8_string() + "] ";
        for (const wxString& question : build.view.questions)
            all += "[" + question.utf8_string() + "] ";
        return all;
    }

    wxString LastMessage() const { return build.view.messages.empty() ? wxString() : build.view.messages.back().text; }

    ~BuildRun() override
    {
        if (dataHome_)
            setenv("XDG_DATA_HOME", dataHome_->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }

    TempDir dir;
    // Where the run writes its temporary TIFF copies: the user's data folder.
    fs::path appData = dir / "appdata";
    MemoryProfile profile;
    PlainSecrets secrets;
    SettingsPages pages;
    FakeBuild build;

private:
    std::optional<std::string> dataHome_;
};

}  // namespace velmora::test
