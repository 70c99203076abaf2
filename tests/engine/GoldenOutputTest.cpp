// Whole outputs of a fixed set of builds and page-tool runs, compared with the outputs
// recorded under tests/fixtures/golden: each output's objects as qpdf reads them (the
// creation dates and document IDs, which change with every run, set aside; secured
// files read with their password), a checksum of each page rendered small, and what the
// run showed. Any change in what a run writes fails here, naming the lines that differ
// and showing the content streams of the new outputs as text.
//
// After a change that is meant to alter the outputs, write the files anew with
// VELMORA_UPDATE_GOLDEN=1 build/tests/test_engine --gtest_filter='Golden*'
// and review the difference before committing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "BuildRunFixture.h"
#include "ToolFakes.h"
#include "engine/PageSelection.h"
#include "fixtures/Fixtures.h"
#include "settings/TiffOptionsSettings.h"
#include "settings/ViewerOptionsSettings.h"

#ifndef VELMORA_GOLDEN_DIR
#error "VELMORA_GOLDEN_DIR names the folder of the recorded outputs"
#endif

namespace velmora::test {
namespace {

// Folds each byte into the hash and writes the result as sixteen lowercase hex digits. The text
// depends only on the bytes, so a checksum in a recording stays comparable from run to run.
std::string Checksum(const std::string& bytes)
{
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    static const char digits[] = "0123456789abcdef";
    std::string text(16, '0');
    // Fills the text from its last place backwards, four bits at a time. A hash ending in hex 2f
    // puts 'f' in place 15 and '2' in place 14, and leading zero nibbles keep their '0'.
    for (int i = 15; i >= 0; --i, hash >>= 4)
        text[static_cast<std::size_t>(i)] = digits[hash & 0xF];
    return text;
}

// Replaces each occurrence of `from` with `to`, searching again just past the inserted text so
// that a `to` containing `from` is never replaced again. An empty `from` is left alone because it
// would match everywhere.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    if (from.empty())
        return;
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Replaces the value after every `key` up to (not including) `end`, leaving a fixed
// text or the checksum of what it replaced.
void ReplaceValues(std::string& json, const std::string& key, char end, const std::function<std::string(const std::string&)>& by)
{
    // Each value runs from just after the key to the next `end`. If a key has no `end` after it,
    // the rest of the text is left as it is. The key text itself is kept, so each key is replaced
    // once.
    for (auto at = json.find(key); at != std::string::npos; at = json.find(key, at + 1)) {
        const auto begin = at + key.size();
        const auto stop = json.find(end, begin);
        if (stop == std::string::npos)
            return;
        json.replace(begin, stop - begin, by(json.substr(begin, stop - begin)));
    }
}

// Yields the qpdf password option with a trailing space, or nothing for an empty password, so it
// can go straight before the file name.
std::string PasswordOption(const std::string& password)
{
    return password.empty() ? std::string() : "--password=" + ShellQuote(password) + " ";
}

// The bytes of base64 text; stops at the first character that is none of its own.
std::string FromBase64(const std::string& text)
{
    // Decodes "TWE=" as 19, 22 and 4, then stops at '=': after 'W', (19*64+22)>>4 is 77, giving
    // 'M', and after 'E' the next byte is 97, giving 'a', so the result is "Ma".
    static const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    unsigned bits = 0;
    int count = 0;
    for (char c : text) {
        const auto value = digits.find(c);
        if (value == std::string::npos)
            break;
        // Bits shifted past the top of the unsigned value wrap away. This does not matter, because
        // only the lowest count+8 bits are ever read.
        bits = (bits << 6) | static_cast<unsigned>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return bytes;
}

// Page content and other streams of text, by the checksum that stands for them in a
// snapshot: shown when a snapshot differs from its recording.
using StreamTexts = std::vector<std::pair<std::string, std::string>>;

// Only printable ASCII, newline, carriage return and tab count as text, which keeps binary image
// data out of the failure report; an empty stream counts as text.
bool IsText(const std::string& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](unsigned char c) { return c >= 32 ? c < 127 : c == '\n' || c == '\r' || c == '\t'; });
}

// The objects of `pdf` as qpdf reads them, with stream data as checksums of their
// decoded bytes, and the values that differ from run to run fixed. The streams that are
// text are added to `streams`.
std::string NormalisedJson(const fs::path& pdf, const std::string& password, StreamTexts& streams)
{
    // Asks qpdf for version 2 JSON of every object, with stream data inline as base64 after
    // generalized filters are decoded, so checksums follow content rather than compression.
    // Standard error is merged in, so a qpdf error lands in the snapshot too.
    std::string json = RunCommand("qpdf --json=2 --json-key=qpdf --json-stream-data=inline --decode-level=generalized " +
                                  PasswordOption(password) + ShellQuote(pdf.string()) + " 2>&1");
    const auto fixed = [](const std::string&) { return std::string("fixed"); };
    // Replaces each stream's data with a checksum of its base64 text, and keeps the decoded bytes
    // of text streams under that same checksum so CompareWithGolden can show them.
    ReplaceValues(json, "\"data\": \"", '"', [&](const std::string& data) {
        const std::string checksum = "checksum " + Checksum(data);
        const std::string bytes = FromBase64(data);
        if (IsText(bytes))
            streams.emplace_back(checksum, bytes);
        return checksum;
    });
    // Creation and modification dates change with every run, so their values become "fixed".
    ReplaceValues(json, "\"/CreationDate\": \"", '"', fixed);
    ReplaceValues(json, "\"/ModDate\": \"", '"', fixed);
    // The document ID is random, and the keys of a secured file derive from it.
    ReplaceValues(json, "\"/ID\": [", ']', fixed);
    // Each of these entries is fixed in turn; an unsecured file has none of them, and its JSON is
    // left as it is.
    for (const char* key : {"\"/O\": \"", "\"/U\": \"", "\"/OE\": \"", "\"/UE\": \"", "\"/Perms\": \""})
        ReplaceValues(json, key, '"', fixed);
    return json;
}

// The checksum of each page rendered at 12 dpi, one line per page.
std::string RenderedPages(const fs::path& pdf, const std::string& password)
{
    // Renders into a temporary folder that goes away with `render`, so only this PDF's pages get
    // listed.
    TempDir render;
    // pdftoppm takes the password as the owner password, which is the one the secured cases
    // supply.
    const std::string passwordOption = password.empty() ? "" : "-opw " + ShellQuote(password) + " ";
    RunCommand("pdftoppm -r 12 " + passwordOption + ShellQuote(pdf.string()) + " " +
               ShellQuote((render / "page").string()) + " 2>&1");
    std::vector<fs::path> pages;
    // The page files are sorted because directory order is unspecified. A render that fails leaves
    // no files and so no lines, which still differs from a recording that has pages.
    for (const auto& entry : fs::directory_iterator(render.path()))
        pages.push_back(entry.path());
    std::sort(pages.begin(), pages.end());
    std::string lines;
    for (const fs::path& page : pages)
        lines += page.filename().string() + " " + Checksum(ReadAll(page)) + "\n";
    return lines;
}

// Lists each shown message as its caption in brackets and its text, then each question, one per
// line. The run's folder becomes "<dir>" so the temporary path does not reach the recording.
std::string MessagesOf(const FakeRunView& view, const fs::path& dir)
{
    std::string lines;
    for (const ShownMessage& message : view.messages)
        lines += "[" + message.caption.utf8_string() + "] " + message.text.utf8_string() + "\n";
    for (const wxString& question : view.questions)
        lines += "[question] " + question.utf8_string() + "\n";
    ReplaceAll(lines, dir.string(), "<dir>");
    return lines;
}

// What a run left in `dir` besides `before`, each output in name order; and the text
// of its outputs' text streams.
struct RunSnapshot {
    std::string text;
    StreamTexts streams;
};

// Collects every regular file at any depth under `dir` that was not in `before`, sorted by path so
// the order is fixed. For each file it records the path relative to `dir`, qpdf's encryption
// report when a password is given, the page checksums and the normalised objects.
RunSnapshot Snapshot(const fs::path& dir, const std::set<fs::path>& before, const std::string& password,
                     const std::string& messages)
{
    RunSnapshot snapshot;
    std::vector<fs::path> outputs;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file() && !before.count(entry.path()))
            outputs.push_back(entry.path());
    std::sort(outputs.begin(), outputs.end());
    std::string text = "== messages\n" + messages;
    for (const fs::path& output : outputs) {
        text += "== output " + fs::relative(output, dir).string() + "\n";
        if (!password.empty())
            text += "-- encryption\n" + RunCommand("qpdf --show-encryption " + PasswordOption(password) +
                                                   ShellQuote(output.string()) + " 2>&1");
        text += "-- pages\n" + RenderedPages(output, password);
        text += "-- objects\n" + NormalisedJson(output, password, snapshot.streams) + "\n";
    }
    snapshot.text = text;
    return snapshot;
}

// Gathers every regular file at any depth under `dir`. Taken before a run, it lets Snapshot tell
// the sources from the outputs.
std::set<fs::path> FilesIn(const fs::path& dir)
{
    std::set<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file())
            files.insert(entry.path());
    return files;
}

// Splits at each newline without keeping it, and a final newline adds no empty line. So "a\n\nb\n"
// gives "a", "" and "b", and empty text gives no lines.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        const auto end = text.find('\n', begin);
        lines.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        begin = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// Where two texts part: the lines between their common beginning and their common end,
// each side's marked "-" (recorded) or "+" (now), with the recorded line numbers.
std::string LineDifference(const std::string& recorded, const std::string& now)
{
    const std::vector<std::string> a = Lines(recorded), b = Lines(now);
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head])
        ++head;
    std::size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    // Each side shows at most 60 differing lines and then a count of the rest, which keeps a
    // failure readable when a whole page's objects change.
    constexpr std::size_t kMostLines = 60;
    std::string text = "first difference at line " + std::to_string(head + 1) + "\n";
    const auto side = [&](const std::vector<std::string>& lines, const char* mark) {
        const std::size_t end = lines.size() - tail;
        for (std::size_t i = head; i < end && i < head + kMostLines; ++i)
            text += mark + lines[i] + "\n";
        if (end > head + kMostLines)
            text += std::string(mark) + "... " + std::to_string(end - head - kMostLines) + " more lines\n";
    };
    side(a, "-");
    side(b, "+");
    return text;
}

// With VELMORA_UPDATE_GOLDEN set to exactly 1, writes the snapshot as the new recording and
// passes. Otherwise a missing recording stops the test, an exact match passes, and any difference
// fails.
void CompareWithGolden(const std::string& name, const RunSnapshot& run)
{
    const std::string& snapshot = run.text;
    const fs::path golden = fs::path(VELMORA_GOLDEN_DIR) / (name + ".txt");
    const char* update = std::getenv("VELMORA_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        fs::create_directories(golden.parent_path());
        WriteFileBytes(golden.string(), snapshot);
        return;
    }
    ASSERT_TRUE(fs::exists(golden)) << golden << " is missing; write it with VELMORA_UPDATE_GOLDEN=1";
    const std::string recorded = ReadAll(golden);
    if (snapshot == recorded)
        return;
    std::string streams;
    // Lists only streams whose checksum appears nowhere in the recording, which are the new or
    // changed ones.
    for (const auto& [checksum, text] : run.streams)
        if (recorded.find(checksum) == std::string::npos)
            streams += "-- stream of " + checksum + "\n" + text + "\n";
    ADD_FAILURE() << "outputs differ from " << golden << "\n"
                  << LineDifference(recorded, snapshot) << "== the new streams that are text\n"
                  << (streams.empty() ? "(none)\n" : streams);
}

// ---------------------------------------------------------------- builds

// A PDF source of `pageCount` pages of 200 x 100 points, each showing its label.
fs::path LabelledPdf(const fs::path& dir, const std::string& name, int pageCount, const std::string& label)
{
    PdfOptions options;
    options.pages = pageCount;
    options.labelPrefix = label;
    options.width = 200;
    options.height = 100;
    WritePdf((dir / name).string(), options);
    return dir / name;
}


// Declared ahead because BuildCase's prepare takes a GoldenBuild before the class is defined.
class GoldenBuild;

struct BuildCase {
    const char* name;
    const char* password;  // opens the outputs of a secured build
    // Sets up one case's sources and settings on the fixture before its run.
    std::function<void(GoldenBuild&)> prepare;
};

// Lets gtest print a case by its name rather than by its raw bytes.
void PrintTo(const BuildCase& c, std::ostream* out) { *out << c.name; }

// The using declarations make these BuildRun members public, so the case lambdas in kBuilds, which
// sit outside the class, can call them.
class GoldenBuild : public BuildRun, public ::testing::WithParamInterface<BuildCase> {
public:
    using BuildRun::AllToOne;
    using BuildRun::Areas;
    using BuildRun::Watermark;
    using BuildRun::Change;
    using BuildRun::dir;
    using BuildRun::pages;
    using BuildRun::PatternImage;

    // A small pattern image of the given kind, added to the sources; big enough that
    // the build does not pass it over as an empty file.
    void Source(const std::string& name, int width = 32, int height = 24)
    {
        // A failed assertion here returns from this helper only. The case's prepare carries on,
        // with the failure already recorded.
        ASSERT_GE(fs::file_size(PatternImage(name, width, height)), 100u) << name;
    }

    // Writes a 32 x 24 TIFF with `pageCount` pages into the case folder and lists it as a source.
    void Tiff(const std::string& name, int pageCount)
    {
        TiffOptions options;
        options.pages = pageCount;
        WriteTiff((dir / name).string(), 32, 24, options);
        build.source.Add(dir / name);
    }

    void Pdf(const std::string& name, int pageCount, const std::string& label)
    {
        build.source.Add(LabelledPdf(dir.path(), name, pageCount, label));
    }

};

// Each case's name serves as both its test name and its recording's file name. The password opens
// its outputs and is empty for unsecured builds.
const BuildCase kBuilds[] = {
    {"build_one_to_one_image_kinds", "",
     [](GoldenBuild& b) {
         // Six images, one per kind, with no setting changed.
         for (const char* name : {"a.jpg", "b.png", "c.gif", "d.bmp", "e.tif", "f.jp2"})
             b.Source(name);
     }},
    {"build_all_to_one_automatic_size", "",
     [](GoldenBuild& b) {
         b.AllToOne();
         b.Change(b.pages.GetPageOptionsPage(), [](PageOptionsValues& v) { v.standardIndex = 0; });
         // Images of differing sizes and orientations, so the recording shows how each one is
         // placed on a page of automatic size.
         b.Source("a.png", 32, 24);
         b.Source("b.jpg", 24, 32);
         b.Source("c.bmp", 40, 16);
     }},
    {"build_n_up_two_sheets", "",
     [](GoldenBuild& b) {
         b.AllToOne();
         b.Change(b.pages.GetPageOptionsPage(), [](PageOptionsValues& v) {
             v.pagesPerSheetIndex = 3;  // four per sheet
             v.ordersIndex = 1;
             v.marginTop = v.marginLeft = 0.5f;
         });
         // Five sources at four per sheet fill one sheet and start a second.
         for (const char* name : {"a.png", "b.jpg", "c.gif", "d.png", "e.bmp"})
             b.Source(name);
     }},
    {"build_decorations_across_two_outputs", "",
     [](GoldenBuild& b) {
         b.Source("first.png");
         b.Source("second.jpg");
         b.Areas([](HeaderFooterValues& v) {
             // Both areas mix #[PageNumber] and #[FileName] with fixed text, so the recording
             // shows the values each page of each output receives.
             v.header.textContent = "Page #[PageNumber] of #[FileName]";
             v.header.textSize = 8;
             v.header.position = 0;
             v.footer.textContent = "#[FileName] / #[PageNumber]";
             v.footer.position = 2;
             v.footer.colour = 0x0000FF;
             v.footer.webLink = "https://example.org/footer";
         });
         b.Watermark([](WatermarkValues& v) {
             v.textContent = "DRAFT #[PageNumber]";
             v.textRotation = 45;
             v.textColour = 0x00FF00;
             v.textWebLink = "https://example.org/mark";
         });
     }},
    {"build_image_decorations_n_up", "",
     [](GoldenBuild& b) {
         b.AllToOne();
         // The stamp is written before FilesIn runs, so it stays out of the snapshot. The header
         // and watermark use it, but it is not listed as a source.
         WritePng((b.dir / "stamp.png").string(), 16, 16);
         b.Change(b.pages.GetPageOptionsPage(), [](PageOptionsValues& v) { v.pagesPerSheetIndex = 1; });
         for (const char* name : {"a.png", "b.jpg", "c.gif"})
             b.Source(name);
         const wxString stamp = Wx(b.dir / "stamp.png");
         b.Areas([&](HeaderFooterValues& v) {
             v.header.type = 1;
             v.header.imageContent = stamp;
             v.header.fitMode = 1;
             v.footer.textContent = "S#[PageNumber]";
             v.footer.fitMode = 0;
         });
         b.Watermark([&](WatermarkValues& v) {
             v.type = 1;
             v.imageContent = stamp;
             v.imageRotation = 30;
             v.horizontalPosition = 0;
             v.verticalPosition = 2;
         });
     }},
    {"build_decorations_on_automatic_pages", "",
     [](GoldenBuild& b) {
         // Every page of its own size: the option lists and the watermark's place are
         // made anew for each page.
         b.AllToOne();
         b.Change(b.pages.GetPageOptionsPage(), [](PageOptionsValues& v) { v.standardIndex = 0; });
         WritePng((b.dir / "stamp.png").string(), 16, 16);
         b.Source("wide.png", 48, 24);
         b.Source("tall.jpg", 24, 48);
         b.Source("square.gif", 32, 32);
         const wxString stamp = Wx(b.dir / "stamp.png");
         b.Areas([&](HeaderFooterValues& v) {
             v.header.textContent = "#[FileName] #[PageNumber]";
             v.header.webLink = "https://example.org/header";
             v.footer.type = 1;
             v.footer.imageContent = stamp;
             v.footer.position = 2;
         });
         b.Watermark([](WatermarkValues& v) {
             v.textContent = "COPY";
             v.textRotation = 300;
             v.horizontalPosition = 2;
             v.verticalPosition = 0;
         });
     }},
    {"build_tiff_page_list_with_pdf_source", "",
     [](GoldenBuild& b) {
         b.AllToOne();
         b.Change(b.pages.GetTIFFImagePage(), [](TiffOptionsValues& v) {
             v.rangeOption = TiffOptionsSettings::kPageListOption;
             // The list names page 3 before 1-2 and leaves out page 4 of a four-page TIFF; the
             // snapshot records which pages the build takes and in what order.
             v.pageNumberList = "3, 1-2";
         });
         b.Tiff("scan.tif", 4);
         b.Pdf("doc.pdf", 2, "D");
         b.Source("tail.png");
     }},
    {"build_tiff_one_pdf_per_page", "",
     [](GoldenBuild& b) {
         b.Change(b.pages.GetTIFFImagePage(), [](TiffOptionsValues& v) {
             v.rangeOption = 0;
             // The range starts above where it ends, 3 then 2, on a three-page TIFF; the recording
             // holds whatever outputs the build writes for that.
             v.fromPage = 3;
             v.toPage = 2;
             v.convertMode = 0;
         });
         b.Tiff("scan.tif", 3);
     }},
    {"build_security_aes", "owner",
     [](GoldenBuild& b) {
         b.Source("a.png");
         // Both a user and an owner password are set, and the snapshot opens the outputs with the
         // owner one.
         b.Change(b.pages.GetSecurityPage(), [](SecurityValues& v) {
             v.level = 4;
             v.userPasswordEnabled = 1;
             v.userPassword = v.userPasswordConfirm = "user";
             v.ownerPasswordEnabled = 1;
             v.ownerPassword = v.ownerPasswordConfirm = "owner";
             v.disablePrint = 1;
             v.disableCopyAndExtract = 1;
         });
         b.Change(b.pages.GetDocumentInfoPage(), [](DocumentInfoValues& v) { v.title = "Secured"; });
     }},
    {"build_security_rc4_40", "owner",
     [](GoldenBuild& b) {
         b.AllToOne();
         b.Source("a.png");
         b.Source("b.jpg");
         // Only an owner password is set, and the case's "owner" password is passed to qpdf and
         // pdftoppm when reading.
         b.Change(b.pages.GetSecurityPage(), [](SecurityValues& v) {
             v.level = 1;
             v.ownerPasswordEnabled = 1;
             v.ownerPassword = v.ownerPasswordConfirm = "owner";
             v.disableModify = 1;
         });
     }},
    {"build_viewer_options_and_document_information", "",
     [](GoldenBuild& b) {
         b.AllToOne();
         b.Source("a.png");
         b.Source("b.png");
         b.Change(b.pages.GetViewerOptionsPage(), [](ViewerOptionsValues& v) {
             v.hideToolBar = 1;
             v.hideMenuBar = 1;
             v.displayTitle = 1;
             v.pageFit = 2;
             v.pageMode = 2;
             v.pageLayout = 3;
             v.transitionEffect = 2;
             v.transitionDuration = 3;
         });
         b.Change(b.pages.GetDocumentInfoPage(), [](DocumentInfoValues& v) {
             v.title = "Title";
             v.author = "Ann";
             v.subject = "Subject";
             v.keywords = "one two";
         });
     }},
    {"build_viewer_full_screen_with_transitions", "",
     [](GoldenBuild& b) {
         b.AllToOne();
         b.Source("a.png");
         b.Source("b.gif");
         b.Change(b.pages.GetViewerOptionsPage(), [](ViewerOptionsValues& v) {
             v.pageMode = ViewerOptionsSettings::kFullScreenMode;
             v.transitionEffect = 3;
             v.transitionDuration = ViewerOptionsSettings::kCustomDuration;
             v.customDurationSeconds = 7;
         });
     }},
};

// prepare runs before FilesIn, so every file it writes, sources and stamps alike, is left out of
// the snapshot. A failed run stops the test with its messages before anything is compared.
TEST_P(GoldenBuild, OutputsMatchTheRecordedOnes)
{
    GetParam().prepare(*this);
    const std::set<fs::path> sources = FilesIn(dir.path());
    ASSERT_TRUE(Run()) << Messages();
    CompareWithGolden(GetParam().name,
                      Snapshot(dir.path(), sources, GetParam().password, MessagesOf(build.view, dir.path())));
}

// The name generator names each instance after its case, which gtest requires to be letters,
// digits and underscores; the same name picks the recording.
INSTANTIATE_TEST_SUITE_P(Builds, GoldenBuild, ::testing::ValuesIn(kBuilds),
                         [](const ::testing::TestParamInfo<BuildCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- page tools

struct ToolCase {
    const char* name;
    // Writes the sources into `in`, runs the tool with its outputs in `out`, and answers
    // what the run showed.
    std::function<std::string(const fs::path& in, const fs::path& out, FakePower&)> run;
};

void PrintTo(const ToolCase& c, std::ostream* out) { *out << c.name; }

// Points any tool page's output at `out` and sets its naming mode and prefix; it works for any
// page type with these three fields.
template <class Page>
void Name(Page& page, const fs::path& out, int nameMode, const wxString& prefix)
{
    page.location = Wx(out);
    page.nameMode = nameMode;
    page.prefix = prefix;
}

const ToolCase kTools[] = {
    {"tool_merge",
     [](const fs::path& in, const fs::path& out, FakePower& power) {
         FakeMergerPage page;
         page.Add(LabelledPdf(in, "a.pdf", 2, "A"));
         page.Add(LabelledPdf(in, "b.pdf", 3, "B"));
         // The third file is added unselected, so the recording shows which files reach the merged
         // output.
         page.Add(LabelledPdf(in, "unselected.pdf", 1, "U"), false);
         page.destination = Wx(out / "merged.pdf");
         RunToolOnItsOwnEngine(page, power, &CPDFBuildingDlg::PrepareMergerSources, &CPDFBuildingDlg::RunFileMerger);
         // Messages are made relative to the folder that holds both `in` and `out`, so paths under
         // either show as under <dir>.
         return MessagesOf(page.View(), in.parent_path());
     }},
    {"tool_split_a_range_into_parts",
     [](const fs::path& in, const fs::path& out, FakePower& power) {
         FakeSplitterPage page;
         page.Add(LabelledPdf(in, "ten.pdf", 10, "P"));
         Name(page, out, 1, "part");
         page.fromToRange = true;
         page.fromPage = 2;
         page.toPage = 8;
         page.n = 3;
         RunToolOnItsOwnEngine(page, power, &CPDFBuildingDlg::PrepareSplitterSources, &CPDFBuildingDlg::RunFileSplitter);
         return MessagesOf(page.View(), in.parent_path());
     }},
    {"tool_extract_a_list_into_one_and_a_preset_per_page",
     [](const fs::path& in, const fs::path& out, FakePower& power) {
         FakeExtractorPage inOne;
         inOne.Add(LabelledPdf(in, "six.pdf", 6, "S"));
         Name(inOne, out, 0, "");
         inOne.extractMode = 1;
         inOne.rangeMode = kPageRangeTable;
         inOne.SetList("5, 1-2, 6-");
         RunToolOnItsOwnEngine(inOne, power, &CPDFBuildingDlg::PrepareExtractorSources, &CPDFBuildingDlg::RunPageExtractor);

         // The second run reuses six.pdf written by the first and writes into the same `out`; both
         // runs' messages are returned together.
         FakeExtractorPage perPage;
         perPage.Add(in / "six.pdf");
         Name(perPage, out, 1, "each");
         perPage.extractMode = 0;
         perPage.rangeMode = kPageRangePreset;
         perPage.presetIndex = 4;  // even pages
         RunToolOnItsOwnEngine(perPage, power, &CPDFBuildingDlg::PrepareExtractorSources, &CPDFBuildingDlg::RunPageExtractor);
         return MessagesOf(inOne.View(), in.parent_path()) + MessagesOf(perPage.View(), in.parent_path());
     }},
    {"tool_remove_a_range_from_two_files",
     [](const fs::path& in, const fs::path& out, FakePower& power) {
         FakeRemoverPage page;
         page.Add(LabelledPdf(in, "five.pdf", 5, "F"));
         page.Add(LabelledPdf(in, "three.pdf", 3, "T"));
         Name(page, out, 0, "");
         // Removes pages 2 to 3 from each listed file, one of five pages and one of three.
         page.rangeMode = kPageRangeFromTo;
         page.fromPage = 2;
         page.toPage = 3;
         RunToolOnItsOwnEngine(page, power, &CPDFBuildingDlg::PrepareRemoverSources, &CPDFBuildingDlg::RunPageRemover);
         return MessagesOf(page.View(), in.parent_path());
     }},
};

// Each parameter gets its own test object, and so a fresh temporary folder and FakePower.
class GoldenTool : public ::testing::TestWithParam<ToolCase> {
protected:
    TempDir dir;
    FakePower power;
};

TEST_P(GoldenTool, OutputsMatchTheRecordedOnes)
{
    // Sources go in `in` and outputs in `out`, so Snapshot of `out` needs no list of earlier
    // files.
    const fs::path in = dir / "in", out = dir / "out";
    fs::create_directories(in);
    fs::create_directories(out);
    const std::string messages = GetParam().run(in, out, power);
    CompareWithGolden(GetParam().name, Snapshot(out, {}, "", messages));
}

INSTANTIATE_TEST_SUITE_P(Tools, GoldenTool, ::testing::ValuesIn(kTools),
                         [](const ::testing::TestParamInfo<ToolCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::test
