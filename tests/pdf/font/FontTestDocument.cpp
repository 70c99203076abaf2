/*
 * Builds a test PDF in memory with qpdf and reads written files back through command-line tools.
 * textLine lays out one line with the document's fonts and registers each font object the line
 * uses under a resource name. addPage puts every name registered so far into the new page's /Font
 * resources, so a line must be laid out before the page that draws it is added. write finishes the
 * fonts before qpdf writes the file. The free functions run pdffonts, pdftotext and qpdf --json on
 * a written file and parse their text into rows, word boxes and link records.
 */
#include "pdf/font/FontTestDocument.h"

#include <gtest/gtest.h>
#include <qpdf/JSON.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <regex>
#include <sstream>

#include "support/TempDir.h"

namespace velmora::pdf::test {

using velmora::test::RunCommand;
using velmora::test::ShellQuote;

// pdf_ is declared before fonts_, so it is already constructed when fonts_ is given a reference to
// it; emptyPDF then runs in the body.
FontTestDocument::FontTestDocument() : fonts_(pdf_)
{
    pdf_.emptyPDF();
}

std::string FontTestDocument::textLine(int font, double size, const std::string& text, double x, double y,
                                       const TextLineOptions& options)
{
    // The callback names each font object used by the line: an object already registered (same
    // object and generation) keeps its name, and a new one gets F plus the count before it, so the
    // first font is F0 and the third distinct one F2.
    const LaidOutLine line = LayoutTextLine(fonts_, font, size, text, x, y, options, [this](QPDFObjectHandle f) {
        for (const auto& [object, name] : resources_)
            if (object.getObjGen() == f.getObjGen())
                return name;
        resources_.emplace_back(f, "F" + std::to_string(resources_.size()));
        return resources_.back().second;
    });
    // Only the latest line's missing characters are kept; each call overwrites those of the line
    // before.
    missing_ = line.missing;
    return line.operators;
}

void FontTestDocument::addPage(const std::string& content, const std::vector<QPDFObjectHandle>& links,
                               double width, double height)
{
    // All fonts registered by any line so far go into this page, including those of earlier pages'
    // lines, so a later page lists at least the fonts of an earlier one.
    auto fontResources = QPDFObjectHandle::newDictionary();
    for (const auto& [object, name] : resources_)
        fontResources.replaceKey("/" + name, object);
    auto resources = QPDFObjectHandle::newDictionary();
    resources.replaceKey("/Font", fontResources);
    auto mediaBox = QPDFObjectHandle::newArray();
    for (double v : {0.0, 0.0, width, height})
        mediaBox.appendItem(QPDFObjectHandle::newReal(v, 2));
    auto annots = QPDFObjectHandle::newArray();
    for (const auto& link : links)
        annots.appendItem(link);

    auto page = QPDFObjectHandle::newDictionary();
    page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
    page.replaceKey("/MediaBox", mediaBox);
    page.replaceKey("/Resources", resources);
    page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf_, content));
    // With no links the page gets no /Annots key at all rather than an empty array.
    if (!links.empty())
        page.replaceKey("/Annots", annots);
    // The page dictionary is made indirect first; false appends it after the existing pages.
    QPDFPageDocumentHelper(pdf_).addPage(QPDFPageObjectHelper(pdf_.makeIndirectObject(page)), false);
}

void FontTestDocument::write(const std::filesystem::path& path)
{
    // The fonts are finished before the writer serialises pdf_, so whatever finish adds to it is
    // in the file.
    fonts_.finish();
    QPDFWriter writer(pdf_, path.c_str());
    // A fixed /ID makes two writes of the same document byte-identical.
    writer.setStaticID(true);
    writer.write();
}

std::string RunTool(const std::string& command, const std::filesystem::path& file, const std::string& after)
{
    int status = -1;
    // stderr is merged into the output so a failing tool's message reaches the test log; status
    // starts at -1 so that, unless RunCommand sets it to 0, the check below fails.
    std::string output = RunCommand(command + " " + ShellQuote(file.string()) + " " + after + " 2>&1", &status);
    EXPECT_EQ(status, 0) << command << ": " << output;
    return output;
}

std::string ExtractText(const std::filesystem::path& file)
{
    std::string text = RunTool("pdftotext -layout", file, "-");
    while (!text.empty() && (text.back() == '\n' || text.back() == '\f' || text.back() == ' '))
        text.pop_back();
    return text;
}

std::vector<FontRow> ListPdfFonts(const std::filesystem::path& file)
{
    // name  type (may hold blanks)  encoding  emb sub uni  object ID
    static const std::regex row(R"(^(\S+)\s+(.+?)\s+(\S+)\s+(yes|no)\s+(yes|no)\s+(yes|no)\s+\d+\s+\d+\s*$)");
    std::vector<FontRow> rows;
    std::istringstream lines(RunTool("pdffonts", file));
    std::string line;
    std::smatch m;
    while (std::getline(lines, line)) {
        // Lines that do not match, such as the header and the dashed rule, are skipped; the lazy
        // type group lets a type with blanks span words, and the uni answer in group 6 is matched
        // but not kept.
        if (std::regex_match(line, m, row))
            rows.push_back({m[1], m[2], m[3], m[4] == "yes", m[5] == "yes"});
    }
    return rows;
}

std::vector<WordBox> ListWords(const std::filesystem::path& file)
{
    static const std::regex word(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re");
    const std::string html = RunTool("pdftotext -bbox", file, "-");
    std::vector<WordBox> words;
    // Groups 1 to 4 are the corner coordinates and group 5 the word as written in the HTML, so
    // entities such as &amp; are not decoded.
    for (std::sregex_iterator it(html.begin(), html.end(), word), end; it != end; ++it) {
        const auto& m = *it;
        words.push_back({m[5], std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
    }
    return words;
}

namespace {

JSON Item(const JSON& dict, const std::string& key)
{
    // A missing key, or a value that is not a dictionary, gives a JSON null; the lookups in
    // ReadLinks chain through such nulls to reach empty results.
    JSON found = JSON::makeNull();
    dict.forEachDictItem([&](const std::string& k, JSON v) {
        if (k == key)
            found = v;
    });
    return found;
}

double Number(const JSON& value)
{
    std::string text;
    // -999 marks a value that is not a number, such as a missing /W, so it cannot be mistaken for
    // a width of 0.
    return value.getNumber(text) ? std::stod(text) : -999;
}

std::vector<double> Numbers(const JSON& array)
{
    std::vector<double> numbers;
    array.forEachArrayItem([&](JSON v) { numbers.push_back(Number(v)); });
    return numbers;
}

std::string Text(const JSON& value)
{
    std::string text;
    // The success flag is ignored: a missing or non-string value yields an empty text.
    value.getString(text);
    return text;
}

}  // namespace

std::vector<LinkRecord> ReadLinks(const std::filesystem::path& file)
{
    // Element 1 of the "qpdf" array is read as the map from object IDs to objects; at(1) throws if
    // the array has fewer entries.
    const JSON json = JSON::parse(RunTool("qpdf --json --json-key=qpdf", file));
    std::vector<JSON> parts;
    Item(json, "qpdf").forEachArrayItem([&](JSON v) { parts.push_back(v); });
    std::vector<LinkRecord> links;
    parts.at(1).forEachDictItem([&](const std::string&, JSON object) {
        const JSON value = Item(object, "value");
        // Names appear in the JSON as strings that keep their slash, hence the comparison with
        // "/Link"; the records follow the order of the object map, not of pages.
        if (!value.isDictionary() || Text(Item(value, "/Subtype")) != "/Link")
            return;
        const JSON border = Item(value, "/BS");
        // Missing keys give an empty vector, an empty text or -999; the URI keeps the prefix of
        // qpdf's JSON string encoding, which the tests expect as "u:".
        links.push_back({Numbers(Item(value, "/Rect")), Numbers(Item(value, "/C")), Numbers(Item(border, "/D")),
                         Text(Item(Item(value, "/A"), "/URI")), Text(Item(border, "/S")),
                         Number(Item(border, "/W"))});
    });
    return links;
}

}  // namespace velmora::pdf::test

