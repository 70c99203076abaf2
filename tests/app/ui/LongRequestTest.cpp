// A file manager may hand the program hundreds of thousands of names. The program reads
// them in one pass keeping only where each name starts, so its memory does not grow
// with the text of the names.
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>

#include <gtest/gtest.h>
#include <wx/image.h>

#include "ProgramRun.h"
#include "support/Sanitizers.h"
#include "support/TempDir.h"
#include "support/ui/UserInput.h"

namespace {

namespace fs = std::filesystem;

struct RequestRun {
    bool messageShown = false;
    bool ended = false;
    long peakKb = 0;  // the program's largest resident size
};

// The program started for a One to One request naming `copies` times a real image and
// then a missing file: it reads every name, walks them, stops at the missing one with
// its message, which Enter answers.
RequestRun RunRequest(int copies)
{
    velmora::test::TempDir dir;
    const fs::path files = dir / "files";
    fs::create_directories(files);
    wxImage image(8, 8);
    image.SetRGB(wxRect(0, 0, 8, 8), 20, 120, 200);
    EXPECT_TRUE(image.SaveFile((files / "a.png").string(), wxBITMAP_TYPE_PNG));
    const fs::path request = dir / "request.txt";
    {
        std::ofstream out(request, std::ios::binary);
        out << velmora::test::RequestText("OneToOne", files, "", {});
        for (int i = 0; i < copies; ++i) out << "a.png\r\n";
        out << "missing.png\r\n";
    }
    RequestRun run;
    const pid_t program =
        velmora::test::StartProgram(dir.path(), {"VelmoraExt_ShlInvoke_FileList_OneToOne", request.string()}, dir.path());
    EXPECT_GT(program, 0);
    if (program <= 0) return run;
    int status = -1;
    rusage usage{};
    auto ended = [&] { return wait4(program, &status, WNOHANG, &usage) == program; };
    velmora::test::WaitUntil([&] {
        run.ended = ended();
        run.messageShown = !run.ended && velmora::test::WindowShown("Building...");
        return run.ended || run.messageShown;
    }, 120000);
    if (run.messageShown) {
        // Enter only once the message is up: on the progress window it would press Pause.
        velmora::test::Settle(300);
        velmora::test::UserInput in;
        run.ended = velmora::test::WaitForExit(program, &status, 30000, [&] {
            in.Key(WXK_RETURN);
            velmora::test::Settle(200);
        }, &usage);
    } else if (!run.ended) {
        velmora::test::WaitForExit(program, &status, 0, {}, &usage);  // nothing to wait for: it is ended
    }
    run.peakKb = usage.ru_maxrss;
    EXPECT_EQ(velmora::test::PdfsUnder(dir.path()), std::vector<std::string>{});
    return run;
}

TEST(LongRequestTest, TwoHundredThousandNamesAreReadWithoutTheirTextInMemory)
{
    const RequestRun few = RunRequest(2);
    const RequestRun many = RunRequest(200000);
    for (const RequestRun* run : {&few, &many}) {
        EXPECT_TRUE(run->messageShown) << "no message for the missing file";
        EXPECT_TRUE(run->ended) << "the program did not end";
    }
    if (velmora::test::kAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine: the peak says nothing of what is held";
    // Each name costs the list a few bytes; a copy of its path per name would cost
    // hundreds of megabytes here.
    EXPECT_LT(many.peakKb - few.peakKb, 40 * 1024) << few.peakKb << " KB with 3 names, " << many.peakKb
                                                    << " KB with 200001";
}

}  // namespace
