// A FIFO (or a folder) where a file is expected: every reader of files the user did not
// create refuses it at once with a message naming it, and a build goes on past it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "BuildRunFixture.h"
#include "browser/CBuildingDlg.h"
#include "engine/EnginePdfInfoSource.h"
#include "engine/TiffSource.h"
#include "platform/FileProfile.h"
#include "platform/PrivateFile.h"
#include "settings/ProjectFile.h"

namespace velmora::test {
namespace {

// Opens the FIFOs' writing ends when a reader still waits on them after the grace time,
// so a reader that blocks fails the test instead of hanging it.
class FifoWatch {
public:
    // The thread spends up to ten seconds polling done_ every 20 ms, then keeps opening each
    // FIFO's writing end until done_ is set. A non-blocking open for writing succeeds only while
    // some process has the FIFO open for reading. So a successful open both proves a reader is
    // waiting on it and releases a reader blocked in open, and closing it at once gives that
    // reader end of file.
    explicit FifoWatch(std::vector<fs::path> fifos) : fifos_(std::move(fifos))
    {
        thread_ = std::thread([this] {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!done_ && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            while (!done_) {
                for (const fs::path& fifo : fifos_) {
                    const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
                    if (fd >= 0) {
                        blocked_ = true;
                        ::close(fd);
                    }
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    // done_ must be set before join: the thread's second loop ends only on it, so joining first
    // would wait forever.
    ~FifoWatch()
    {
        done_ = true;
        thread_.join();
    }
    // Whether a reader had to be freed.
    bool Blocked() const { return blocked_; }

private:
    std::vector<fs::path> fifos_;
    // These are atomic because the watcher thread and the test thread both touch them.
    std::atomic<bool> done_{false}, blocked_{false};
    std::thread thread_;
};

// EXPECT rather than ASSERT, so a failed mkfifo is reported and the path is still returned for the
// test to go on with.
fs::path MakeFifo(const fs::path& path)
{
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
    return path;
}

TEST_F(BuildRun, AFifoAmongTheSourcesIsReportedAndTheBuildGoesOn)
{
    AllToOne();
    AutomaticSize();
    Image("a.png", 40, 30, "#ff0000");
    std::vector<fs::path> fifos;
    // Three FIFOs named like a PDF, a TIFF and a PNG sit between the two real images in the source
    // list.
    for (const char* name : {"x.pdf", "y.tif", "z.png"}) {
        fifos.push_back(MakeFifo(dir / name));
        build.source.Add(dir / name);
    }
    Image("b.png", 40, 30, "#0000ff");
    {
        // The watch lives only for the run, so its destructor stops and joins the thread before
        // the output is checked.
        FifoWatch watch(fifos);
        ASSERT_TRUE(Run());
        EXPECT_FALSE(watch.Blocked()) << "the build waited on a FIFO";
    }
    // Only a.png and b.png become pages, hence two.
    EXPECT_EQ(PdfPageCount(dir / "book.pdf"), 2) << Messages();
    const std::string messages = Messages();
    for (const char* name : {"x.pdf", "y.tif", "z.png"})
        EXPECT_NE(messages.find(name), std::string::npos) << name << " not reported: " << messages;
}

TEST(NonRegularFiles, EveryReaderRefusesAFifoOrAFolderAtOnce)
{
    TempDir dir;
    const fs::path fifo = MakeFifo(dir / "fifo.pdf");
    const fs::path folder = dir / "folder.pdf";
    fs::create_directory(folder);

    // Each entry names a reader for the trace and calls it on one path, checking the failure that
    // reader reports.
    const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> readers = {
        {"the lists' PDF facts",
         [](const fs::path& path) {
             EnginePdfInfoSource source;
             EXPECT_EQ(source.Read(wxString::FromUTF8(path.string())).statusText, "Can't Access PDF");
         }},
        {"the settings file",
         [](const fs::path& path) {
             std::string bytes;
             EXPECT_THROW(ReadPrivateFile(wxString::FromUTF8(path.string()), &bytes), PrivateFileError);
             // Besides ReadPrivateFile throwing, the settings profile must name the file it could
             // not load.
             FileProfile profile(wxString::FromUTF8(path.string()));
             EXPECT_NE(profile.LoadProblem().Find(wxString::FromUTF8(path.string())), wxNOT_FOUND);
         }},
        {"a project file",
         [](const fs::path& path) {
             MemoryProfile staged;
             wxString error;
             EXPECT_FALSE(ReadProjectFile(wxString::FromUTF8(path.string()), "Settings", StoredKinds(), &staged, &error));
             EXPECT_NE(error.Find(wxString::FromUTF8(path.string())), wxNOT_FOUND) << error;
         }},
        {"a request file",
         [](const fs::path& path) {
             CBuildingDlg request;
             request.SetRequestFilePath(wxString::FromUTF8(path.string()));
             EXPECT_EQ(request.ReadRequest(), 0);
         }},
        {"a TIFF source",
         [](const fs::path& path) {
             TiffSourceFacts facts;
             EXPECT_FALSE(CountTiffPages(path.string(), facts));
         }},
    };
    for (const auto& [what, read] : readers) {
        for (const fs::path& path : {fifo, folder}) {
            SCOPED_TRACE(std::string(what) + ": " + path.filename().string());
            // A fresh watch per reader and path keeps a stuck reader from spilling into the next
            // case. It watches the FIFO even while the folder is read, where no reader of the FIFO
            // is expected.
            FifoWatch watch({fifo});
            read(path);
            EXPECT_FALSE(watch.Blocked()) << "waited on the FIFO";
        }
    }
}

}  // namespace
}  // namespace velmora::test
