// A one-document test bench for the font component: an empty PDF to which tests add
// pages with their own content, fonts and links, written to a file for the reading
// tools (pdffonts, pdftotext, qpdf).
#pragma once
#include <filesystem>
#include <utility>
#include <string>
#include <vector>

#include <qpdf/QPDF.hh>

#include "pdf/font/DocumentFonts.h"
#include "pdf/font/TextLine.h"

namespace velmora::pdf::test {

class FontTestDocument {
public:
    FontTestDocument();

    QPDF& pdf() { return pdf_; }
    DocumentFonts& fonts() { return fonts_; }

    // The operators of one text line in a loaded font (see LayoutTextLine); the
    // characters no font had are in missing() afterwards.
    std::string textLine(int font, double size, const std::string& text, double x, double y,
                         const TextLineOptions& options = {});
    const std::u32string& missing() const { return missing_; }
    // Adds a page of the given size drawing `content`, with every font a line used in
    // its resources and `links` as its annotations.
    void addPage(const std::string& content, const std::vector<QPDFObjectHandle>& links = {},
                 double width = 595, double height = 842);
    // Finishes the fonts and writes the document.
    void write(const std::filesystem::path& path);

private:
    QPDF pdf_;
    DocumentFonts fonts_;
    std::vector<std::pair<QPDFObjectHandle, std::string>> resources_;
    std::u32string missing_;
};

// Runs `command file after` and returns its output, failing the test when the command
// fails.
std::string RunTool(const std::string& command, const std::filesystem::path& file, const std::string& after = "");
// The text pdftotext reads from `file` with its layout kept, without the blank lines and
// spaces it ends with.
std::string ExtractText(const std::filesystem::path& file);

// One row of `pdffonts`: name, type, encoding and the emb/sub answers.
struct FontRow {
    std::string name;
    std::string type;
    std::string encoding;
    bool embedded = false;
    bool subset = false;
};
std::vector<FontRow> ListPdfFonts(const std::filesystem::path& file);

// One word of `pdftotext -bbox`, in the tool's coordinates (y from the top).
struct WordBox {
    std::string text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
std::vector<WordBox> ListWords(const std::filesystem::path& file);

// A link annotation as `qpdf --json` shows it.
struct LinkRecord {
    std::vector<double> rect, color, dash;
    std::string uri, style;
    double width = -1;
};
std::vector<LinkRecord> ReadLinks(const std::filesystem::path& file);

}  // namespace velmora::pdf::test
