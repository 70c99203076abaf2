// What a widget annotation shows of its form field: the field's kind, value, text
// style and flags, each taken from the widget or the nearest field above it that sets
// it (a field's entries are inherited), and the form's default style where none does.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

namespace velmora::pdi {

// What the form (/AcroForm) gives every field that does not set it itself.
struct FormDefaults {
    bool needAppearances = false;  // readers make the fields' appearances from their values
    std::string appearance;        // /DA
    int quadding = 0;              // /Q
    // The /BaseFont of each font of /DR by its resource name (without the slash).
    std::map<std::string, std::string> fontNames;
};
FormDefaults ReadFormDefaults(QPDF& file);

struct WidgetField {
    std::string type;  // "/Tx", "/Ch", "/Btn", "/Sig", or "" for a widget of no field
    std::string value;  // the shown value as UTF-8 (a choice field's first chosen entry)
    std::vector<std::string> options;  // a list box's entries as shown, in order
    std::vector<std::string> chosen;   // its chosen entries
    int topIndex = 0;                  // the first entry a list box shows
    std::string appearance;  // /DA: the default appearance operators ("/Helv 12 Tf 0 g")
    std::shared_ptr<const FormDefaults> form;  // where /DA's font is found
    int quadding = 0;        // /Q: 0 left, 1 centred, 2 right
    long long flags = 0;     // /Ff
    int maxLength = 0;       // /MaxLen, 0 when none
    // The widget's state name (/AS), for check boxes and radio buttons.
    std::string state;

    bool multiline() const { return type == "/Tx" && (flags & (1 << 12)); }
    bool password() const { return type == "/Tx" && (flags & (1 << 13)); }
    bool comb() const { return type == "/Tx" && (flags & (1 << 24)) && !(flags & ((1 << 12) | (1 << 13) | (1 << 20))); }
    bool pushButton() const { return type == "/Btn" && (flags & (1 << 16)); }
    bool radio() const { return type == "/Btn" && (flags & (1 << 15)); }
    bool comboBox() const { return type == "/Ch" && (flags & (1 << 17)); }
};

// The field facts of widget `widget` in the form whose defaults are `form`. The walk up the fields stops at a field seen before and after a bounded number
// of levels, so a looping or very deep field tree costs little.
WidgetField ReadWidgetField(QPDFObjectHandle widget, std::shared_ptr<const FormDefaults> form);

}  // namespace velmora::pdi
