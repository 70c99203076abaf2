// Cancel on a long source: the merger's Cancel pressed as the run takes up a source of
// 16,000 pages ends the run with no output, having read less of the source than it
// holds, where counting its pages once visited every page (with the parse read again
// over and over) before the run could see the cancel.
#include <gtest/gtest.h>

#include <filesystem>

#include "ToolFakes.h"
#include "engine/CPDFBuildingDlg.h"
#include "fixtures/Fixtures.h"
#include "pdf/pdf.h"
#include "resources/ids.h"
#include "support/TempDir.h"

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

TEST(LongSourceCancel, CancelAsTheMergerTakesUpALongSourceEndsTheRunWithNoOutput)
{
    TempDir dir;
    const fs::path source = dir / "long.pdf";
    WriteLongPdf(source.string(), 16000);
    FakeMergerPage page;
    page.destination = Wx(dir / "merged.pdf");
    page.Add(source);
    bool pressed = false;
    page.View().onText = [&](int id, const wxString& text) {
        if (id == ids::toolprogress::kMerger.fileName && text == "long.pdf" && !pressed) {
            pressed = true;
            page.progress.run.Cancel();
        }
    };
    FakePower power;
    const long long before = PDF_get_pdi_read_bytes();
    RunToolOnItsOwnEngine(page, power, &CPDFBuildingDlg::PrepareMergerSources, &CPDFBuildingDlg::RunFileMerger);
    const long long read = PDF_get_pdi_read_bytes() - before;

    ASSERT_TRUE(pressed) << "the run never showed the source";
    EXPECT_FALSE(fs::exists(dir / "merged.pdf"));
    EXPECT_TRUE(page.View().messages.empty()) << page.View().messages.front().text.utf8_string();
    EXPECT_LT(read, static_cast<long long>(fs::file_size(source)))
        << "the run read " << read << " bytes of the source before it saw the cancel";
}

}  // namespace
}  // namespace velmora::test
