// Option-list texts through the parser, with a key of every kind, and a text value
// quoted by QuoteOptionText that must come back from the parser unchanged.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "pdf/options/OptionList.h"
#include "pdf/pdf.h"

namespace {

using velmora::pdf::OptionKind;
using velmora::pdf::OptionList;
using velmora::pdf::OptionSpec;

constexpr OptionSpec kKeys[] = {
    {"flag", OptionKind::Boolean},    {"size", OptionKind::Number},  {"box", OptionKind::NumberList},
    {"method", OptionKind::Keyword},  {"password", OptionKind::Text},
};

void ParseAndRead(const std::string& text)
{
    try {
        OptionList options(text.c_str(), kKeys);
        options.boolean("flag", false);
        options.number("size", 0);
        options.numbers("box");
        options.keyword("method", "");
        options.text("password", "");
    } catch (const PdfLibError&) {
        // A malformed list or a bad value is reported, as it should be.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (text.find('\0') != std::string::npos)
        return 0;  // option lists are C strings
    ParseAndRead(text);

    const std::string quoted = "password " + velmora::pdf::QuoteOptionText(text);
    OptionList options(quoted.c_str(), kKeys);
    if (options.text("password", "") != text)
        std::abort();  // a quoted value must come back as it was
    return 0;
}
