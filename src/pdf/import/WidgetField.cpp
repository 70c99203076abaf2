/*
 * ReadFormDefaults reads /AcroForm's defaults once per file. ReadWidgetField then walks from a
 * widget up its /Parent chain, keeping for each inheritable key the value nearest the widget, and
 * falls back to those shared defaults for /DA and /Q. The field's /V becomes shown text through
 * /Opt. The defaults pointer stays in the result, so the font named in /DA can later be looked up
 * in fontNames.
 */
#include "pdf/import/WidgetField.h"

#include <set>

namespace velmora::pdi {

namespace {

// Deeper field trees are not walked further: no form needs them, and a hostile one
// would make every widget cost its depth.
constexpr int kMostFieldLevels = 64;

// A name's text drops its slash, and a string is decoded from PDF text to UTF-8; any other kind
// gives empty text.
std::string StringOrNameText(QPDFObjectHandle value)
{
    if (value.isString()) return value.getUTF8Value();
    if (value.isName()) return value.getName().substr(1);
    return {};
}

// An entry of /Opt: a text, or an [export shown] pair whose shown text is the second.
std::string ShownOption(QPDFObjectHandle option)
{
    if (option.isArray() && option.getArrayNItems() >= 2) return StringOrNameText(option.getArrayItem(1));
    return StringOrNameText(option);
}

std::string ExportOption(QPDFObjectHandle option)
{
    if (option.isArray() && option.getArrayNItems() >= 1) return StringOrNameText(option.getArrayItem(0));
    return StringOrNameText(option);
}

}  // namespace

FormDefaults ReadFormDefaults(QPDF& file)
{
    FormDefaults defaults;
    QPDFObjectHandle form = file.getRoot().getKey("/AcroForm");
    // A file with no form dictionary gets every default.
    if (!form.isDictionary()) return defaults;
    QPDFObjectHandle need = form.getKey("/NeedAppearances");
    defaults.needAppearances = need.isBool() && need.getBoolValue();
    QPDFObjectHandle appearance = form.getKey("/DA");
    if (appearance.isString()) defaults.appearance = appearance.getStringValue();
    QPDFObjectHandle quadding = form.getKey("/Q");
    if (quadding.isInteger() && (quadding.getIntValue() == 1 || quadding.getIntValue() == 2))
        defaults.quadding = static_cast<int>(quadding.getIntValue());
    QPDFObjectHandle fonts = form.getKey("/DR").getKey("/Font");
    // Fonts whose /BaseFont is not a name are left out; resource names lose their slash.
    if (fonts.isDictionary())
        for (auto& [name, font] : fonts.ditems())
            if (font.isDictionary() && font.getKey("/BaseFont").isName())
                defaults.fontNames[name.substr(1)] = font.getKey("/BaseFont").getName().substr(1);
    return defaults;
}

WidgetField ReadWidgetField(QPDFObjectHandle widget, std::shared_ptr<const FormDefaults> form)
{
    // The nearest value of each inherited entry, from the widget up.
    QPDFObjectHandle type, value, appearance, quadding, flags, maxLength, options, topIndex;
    std::set<QPDFObjGen> seen;
    QPDFObjectHandle node = widget;
    for (int level = 0; level < kMostFieldLevels && node.isDictionary(); ++level) {
        // Only indirect fields can be met again; a field seen before means a loop, and the walk
        // stops there.
        if (node.isIndirect() && !seen.insert(node.getObjGen()).second) break;
        auto take = [&](QPDFObjectHandle& slot, const char* key) {
            // A slot once filled with a non-null value is kept, so the nearest level wins: when
            // the widget has no /DA, its parent's /DA is taken over any /DA further up.
            if (slot.isInitialized() && !slot.isNull()) return;
            QPDFObjectHandle entry = node.getKey(key);
            if (!entry.isNull()) slot = entry;
        };
        take(type, "/FT");
        take(value, "/V");
        take(appearance, "/DA");
        take(quadding, "/Q");
        take(flags, "/Ff");
        take(maxLength, "/MaxLen");
        take(options, "/Opt");
        take(topIndex, "/TI");
        node = node.getKey("/Parent");
    }
    WidgetField field;
    if (type.isInitialized() && type.isName()) field.type = type.getName();
    field.form = form;
    // A /DA of any other kind falls back to the form's; with no form it stays empty.
    if (appearance.isInitialized() && appearance.isString())
        field.appearance = appearance.getStringValue();
    else if (form)
        field.appearance = form->appearance;
    if (quadding.isInitialized() && quadding.isInteger()) {
        const long long q = quadding.getIntValue();
        // A field's own /Q outside 1 and 2 gives 0 rather than the form's value.
        field.quadding = q == 1 || q == 2 ? static_cast<int>(q) : 0;
    } else if (form) {
        field.quadding = form->quadding;
    }
    if (flags.isInitialized() && flags.isInteger()) field.flags = flags.getIntValue();
    // A length or top index outside 1 to 2^20 − 1 leaves 0.
    if (maxLength.isInitialized() && maxLength.isInteger() && maxLength.getIntValue() > 0 &&
        maxLength.getIntValue() < (1 << 20))
        field.maxLength = static_cast<int>(maxLength.getIntValue());
    if (topIndex.isInitialized() && topIndex.isInteger() && topIndex.getIntValue() > 0 &&
        topIndex.getIntValue() < (1 << 20))
        field.topIndex = static_cast<int>(topIndex.getIntValue());

    std::vector<QPDFObjectHandle> optionItems;
    if (options.isInitialized() && options.isArray()) optionItems = options.getArrayAsVector();
    // A chosen value is an export value: shown by its entry's shown text where it has one.
    auto shown = [&](const std::string& exported) {
        for (QPDFObjectHandle& option : optionItems)
            if (ExportOption(option) == exported) return ShownOption(option);
        return exported;
    };
    if (value.isInitialized()) {
        if (value.isArray()) {
            for (QPDFObjectHandle item : value.aitems())
                if (item.isString()) field.chosen.push_back(shown(item.getUTF8Value()));
        } else if (value.isString()) {
            // Only a choice field's string is mapped through /Opt; other fields show it as
            // written.
            field.chosen.push_back(field.type == "/Ch" ? shown(value.getUTF8Value()) : value.getUTF8Value());
        } else if (value.isName()) {
            field.chosen.push_back(value.getName().substr(1));
        } else if (value.isStream()) {
            // A long value may be a stream of text.
            auto data = value.getStreamData(qpdf_dl_generalized);
            // Wrapping the stream's bytes as a PDF string makes getUTF8Value decode them as a text
            // string.
            field.chosen.push_back(
                QPDFObjectHandle::newString(std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize()))
                    .getUTF8Value());
        }
    }
    if (!field.chosen.empty()) field.value = field.chosen.front();
    // Only list boxes keep their options; a combo box shows only its value.
    if (field.type == "/Ch" && !field.comboBox())
        for (QPDFObjectHandle& option : optionItems) field.options.push_back(ShownOption(option));

    // The state comes from the widget alone, never from a field above it; a button widget with no
    // /AS takes the field's value as its state.
    QPDFObjectHandle state = widget.getKey("/AS");
    if (state.isName())
        field.state = state.getName().substr(1);
    else if (field.type == "/Btn")
        field.state = field.value;
    return field;
}

}  // namespace velmora::pdi
