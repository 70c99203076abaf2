/*
 * Test probes that make input images and inspect output PDFs through command-line tools. Images
 * come from ImageMagick's convert or from the fixtures' writers. pdfinfo, pdfimages, pdftotext,
 * pdffonts, pdftoppm and qpdf run through RunCommand, and their text is parsed: by line prefix for
 * pdfinfo fields, by whitespace columns for tables, by scanning for tags or keys in bbox output
 * and JSON, and by raw bytes for PPM images. Paths and passwords pass through ShellQuote before
 * reaching the shell.
 */
#include "PdfProbe.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "fixtures/Fixtures.h"
#include "support/TempDir.h"

namespace velmora::test {

namespace {

// Redirecting stderr keeps warnings out of the text the callers parse; status, when given, is
// passed on to RunCommand.
std::string Run(const std::string& command, int* status = nullptr)
{
    return RunCommand(command + " 2>/dev/null", status);
}

// Returns the rest of the first line that begins with label, leading spaces included, or an empty
// string if no line does. rfind at position 0 is the starts-with test.
std::string Field(const std::string& text, const std::string& label)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind(label, 0) == 0)
            return line.substr(label.size());
    return {};
}

// Strips leading spaces and trailing spaces and newlines; a text of only spaces, or an empty one,
// gives an empty string.
std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(" \n");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

}  // namespace

// Makes a solid image of the given size and colour at 72 pixels per inch, and throws if convert
// fails or leaves no file.
void MakeImage(const std::filesystem::path& path, int width, int height, const std::string& colour)
{
    int status = 0;
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    // ImageMagick knows .jpf only by name of its format
    const std::string target = (path.extension() == ".jpf" ? "jp2:" : "") + path.string();
    Run("convert -size " + size + " xc:" + ShellQuote(colour) + " -units PixelsPerInch -density 72 " +
            ShellQuote(target),
        &status);
    if (status != 0 || !std::filesystem::exists(path))
        throw std::runtime_error("cannot make test image " + path.string());
}

// Picks the writer by extension. The match is case-sensitive, so .JPG throws like any unknown
// extension.
void MakePatternImage(const std::filesystem::path& path, int width, int height)
{
    const std::string extension = path.extension().string();
    const std::string file = path.string();
    if (extension == ".jpg" || extension == ".jpeg")
        WriteJpeg(file, width, height);
    else if (extension == ".png")
        WritePng(file, width, height);
    else if (extension == ".gif")
        WriteGif(file, width, height);
    else if (extension == ".bmp")
        WriteBmp(file, width, height);
    else if (extension == ".tif" || extension == ".tiff")
        WriteTiff(file, width, height);
    else if (extension == ".jp2" || extension == ".jpf")
        WriteJpeg2000(file, width, height);
    else
        throw std::runtime_error("no writer for " + file);
}

int PdfPageCount(const std::filesystem::path& pdf)
{
    // Gives −1 when no Pages line comes back.
    const std::string pages = Trim(Field(Run("pdfinfo " + ShellQuote(pdf.string())), "Pages:"));
    return pages.empty() ? -1 : std::stoi(pages);
}

std::string PdfVersion(const std::filesystem::path& pdf, const std::string& password)
{
    // A non-empty password goes to pdfinfo as the user password.
    const std::string options = password.empty() ? "" : "-upw " + ShellQuote(password) + " ";
    return Trim(Field(Run("pdfinfo " + options + ShellQuote(pdf.string())), "PDF version:"));
}

PageBox PdfPageSize(const std::filesystem::path& pdf, int page)
{
    const std::string p = std::to_string(page);
    const std::string info = Run("pdfinfo -f " + p + " -l " + p + " " + ShellQuote(pdf.string()));
    // pdfinfo right-aligns the page number after "Page": page 1 needs four spaces, page 12 three,
    // and five or more digits still get one.
    const std::string size = Field(info, "Page" + std::string(5 - std::min<std::size_t>(p.size(), 4), ' ') + p + " size:");
    PageBox box;
    std::sscanf(size.c_str(), " %lf x %lf", &box.width, &box.height);
    return box;
}

std::string PdfCropBox(const std::filesystem::path& pdf, int page)
{
    const std::string p = std::to_string(page);
    const std::string info = Run("pdfinfo -box -f " + p + " -l " + p + " " + ShellQuote(pdf.string()));
    const std::string box = Field(info, "Page" + std::string(5 - std::min<std::size_t>(p.size(), 4), ' ') + p + " CropBox:");
    double a = 0, b = 0, c = 0, d = 0;
    std::sscanf(box.c_str(), " %lf %lf %lf %lf", &a, &b, &c, &d);
    char text[128];
    // Rounds each coordinate to a whole number, so a box reads like "0 0 612 792"; with no CropBox
    // line all four numbers are 0.
    std::snprintf(text, sizeof text, "%.0f %.0f %.0f %.0f", a, b, c, d);
    return text;
}

std::vector<std::vector<std::string>> PdfImages(const std::filesystem::path& pdf, const std::string& password)
{
    const std::string options = password.empty() ? "" : "-upw " + ShellQuote(password) + " ";
    std::istringstream lines(Run("pdfimages -list " + options + ShellQuote(pdf.string())));
    std::vector<std::vector<std::string>> rows;
    std::string line;
    int n = 0;
    while (std::getline(lines, line)) {
        if (n++ < 2)
            continue;  // header and rule
        std::istringstream words(line);
        std::vector<std::string> row;
        std::string word;
        while (words >> word)
            row.push_back(word);
        // Lines that split into no words are dropped, and each other row keeps its columns as
        // separate strings.
        if (!row.empty())
            rows.push_back(row);
    }
    return rows;
}

std::string QpdfJson(const std::filesystem::path& pdf)
{
    return Run("qpdf --json " + ShellQuote(pdf.string()));
}

std::string QpdfEncryption(const std::filesystem::path& pdf, const std::string& password)
{
    return Run("qpdf --show-encryption --password=" + ShellQuote(password) + " " + ShellQuote(pdf.string()));
}

bool QpdfCheckPasses(const std::filesystem::path& pdf, const std::string& password)
{
    // Only an exit status of 0 counts as passing.
    int status = -1;
    const std::string options = password.empty() ? "" : "--password=" + ShellQuote(password) + " ";
    Run("qpdf --check " + options + ShellQuote(pdf.string()), &status);
    return status == 0;
}

std::string PixelAt(const std::filesystem::path& pdf, int page, int x, int y)
{
    const std::string p = std::to_string(page);
    // A one-pixel crop at 72 dpi, so x and y are in points counted from the top-left of the page
    // as pdftoppm renders it.
    const std::string command = "pdftoppm -r 72 -f " + p + " -l " + p + " -x " + std::to_string(x) + " -y " +
                                std::to_string(y) + " -W 1 -H 1 " + ShellQuote(pdf.string());
    const std::string ppm = Run(command);
    // P6\n1 1\n255\n then three bytes
    if (ppm.size() < 3)
        return {};
    // The pixel is the last three bytes of the PPM, and output shorter than that gives an empty
    // string; the result has the "#rrggbb" form that CountPixels accepts.
    const auto* rgb = reinterpret_cast<const unsigned char*>(ppm.data() + ppm.size() - 3);
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb[0], rgb[1], rgb[2]);
    return text;
}

}  // namespace velmora::test

namespace velmora::test {

std::vector<std::string> PdfPageTexts(const std::filesystem::path& pdf)
{
    const std::string all = RunCommand("pdftotext -q " + ShellQuote(pdf.string()) + " -");
    std::vector<std::string> pages;
    std::string page;
    // Each form feed closes a page, and text after the last one is not kept. Line breaks are
    // dropped rather than turned into spaces, so a line's last word runs into the next line's
    // first.
    for (char c : all) {
        if (c == '\f') {
            pages.push_back(page);
            page.clear();
        } else if (c != '\n' && c != '\r') {
            page += c;
        }
    }
    for (std::string& text : pages) {
        const size_t first = text.find_first_not_of(' ');
        const size_t last = text.find_last_not_of(' ');
        text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    }
    return pages;
}

}  // namespace velmora::test

namespace velmora::test {

namespace {

// Reads the number right after name=" in the tag, with stod stopping at the closing quote; a
// missing attribute gives 0.
double Attribute(const std::string& tag, const std::string& name)
{
    const auto at = tag.find(name + "=\"");
    return at == std::string::npos ? 0 : std::stod(tag.substr(at + name.size() + 2));
}

std::string UnescapeXml(std::string text)
{
    // &amp; comes last so that an escaped entity such as &amp;lt; ends as the text &lt; rather
    // than <.
    const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
                                                            {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, plain] : entities)
        for (auto at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, std::strlen(entity), plain);
    return text;
}

}  // namespace

std::vector<PdfWord> PdfWords(const std::filesystem::path& pdf, int page)
{
    const std::string p = std::to_string(page);
    const std::string html = Run("pdftotext -q -bbox -f " + p + " -l " + p + " " + ShellQuote(pdf.string()) + " -");
    std::vector<PdfWord> words;
    // Each <word …>text</word> of the bbox output gives one word, with its box from the xMin,
    // yMin, xMax and yMax attributes.
    for (auto at = html.find("<word "); at != std::string::npos; at = html.find("<word ", at + 1)) {
        const auto close = html.find('>', at);
        const auto end = html.find("</word>", close);
        const std::string tag = html.substr(at, close - at);
        words.push_back({UnescapeXml(html.substr(close + 1, end - close - 1)), Attribute(tag, "xMin"),
                         Attribute(tag, "yMin"), Attribute(tag, "xMax"), Attribute(tag, "yMax")});
    }
    return words;
}

std::string PdfPageText(const std::filesystem::path& pdf, int page)
{
    std::string text;
    for (const PdfWord& word : PdfWords(pdf, page))
        text += (text.empty() ? "" : " ") + word.text;
    return text;
}

std::vector<PdfFontRow> PdfFonts(const std::filesystem::path& pdf)
{
    std::istringstream lines(Run("pdffonts " + ShellQuote(pdf.string())));
    std::string line;
    std::vector<PdfFontRow> fonts;
    for (int number = 0; std::getline(lines, line); ++number) {
        std::istringstream columns(line);
        std::vector<std::string> words;
        for (std::string word; columns >> word;)
            words.push_back(word);
        // name type... encoding emb sub uni object generation
        if (number < 2 || words.size() < 6)
            continue;
        // The embedded flag is taken fifth from the right because type names can contain spaces,
        // which would shift columns counted from the left.
        fonts.push_back({words[0], words[words.size() - 5] == "yes"});
    }
    return fonts;
}

std::vector<PdfLink> PdfLinks(const std::filesystem::path& pdf)
{
    const std::string json = QpdfJson(pdf);
    std::vector<PdfLink> links;
    const std::string uriKey = "\"/URI\": \"u:";
    // Each "/URI" string in the JSON gives one link, its text running to the next quote.
    for (auto at = json.find(uriKey); at != std::string::npos; at = json.find(uriKey, at + 1)) {
        const auto begin = at + uriKey.size();
        PdfLink link{json.substr(begin, json.find('"', begin) - begin), 0, 0, 0, 0};
        // The box is the first "/Rect" after the URI. 10 is the length of "/Rect": [ with its
        // quotes, and commas become spaces so the four numbers stream in.
        const auto rect = json.find("\"/Rect\": [", at);
        if (rect != std::string::npos) {
            std::string numbers = json.substr(rect + 10, json.find(']', rect) - rect - 10);
            for (char& c : numbers)
                if (c == ',')
                    c = ' ';
            std::istringstream(numbers) >> link.llx >> link.lly >> link.urx >> link.ury;
        }
        links.push_back(link);
    }
    return links;
}

int CountPixels(const std::filesystem::path& pdf, int page, int x, int y, int width, int height,
                const std::string& colour)
{
    const std::string p = std::to_string(page);
    const std::string ppm = Run("pdftoppm -r 72 -f " + p + " -l " + p + " -x " + std::to_string(x) + " -y " +
                                std::to_string(y) + " -W " + std::to_string(width) + " -H " +
                                std::to_string(height) + " " + ShellQuote(pdf.string()));
    // P6, size, maximum, then three bytes a pixel after one blank each
    std::size_t header = 0;
    // Counts four whitespace runs, after the magic number, width, height and maximum value, and
    // the loop's increment then leaves header on the first pixel byte. For "P6\n1 1\n255\n" the
    // fourth run is the newline at index 10, so pixels start at 11.
    for (int fields = 0; fields < 4 && header < ppm.size(); ++header)
        if (std::isspace(static_cast<unsigned char>(ppm[header])) &&
            (header == 0 || !std::isspace(static_cast<unsigned char>(ppm[header - 1]))))
            ++fields;
    // colour must be "#rrggbb". The hex after # is compared with each pixel's packed red, green
    // and blue, so only exact matches count.
    const unsigned wanted = static_cast<unsigned>(std::stoul(colour.substr(1), nullptr, 16));
    int count = 0;
    for (std::size_t i = header; i + 2 < ppm.size(); i += 3) {
        const auto* rgb = reinterpret_cast<const unsigned char*>(ppm.data() + i);
        if ((static_cast<unsigned>(rgb[0]) << 16 | static_cast<unsigned>(rgb[1]) << 8 | rgb[2]) == wanted)
            ++count;
    }
    return count;
}

}  // namespace velmora::test
