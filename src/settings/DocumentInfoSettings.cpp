/*
 * Lists the document-information settings as five named text fields, each bound to one member of
 * DocumentInfoValues.
 */
#include "settings/DocumentInfoSettings.h"

namespace velmora {

const std::vector<Field<DocumentInfoValues>>& DocumentInfoSettings::Fields() const
{
    using V = DocumentInfoValues;
    // A function-local static, built on the first call and shared by every later call.
    static const std::vector<Field<V>> fields = {
        TextField<V>{"Title", &V::title},       TextField<V>{"Author", &V::author},
        TextField<V>{"Subject", &V::subject},   TextField<V>{"Keywords", &V::keywords},
        TextField<V>{"BaseLink", &V::baseLink},
    };
    return fields;
}

}  // namespace velmora
