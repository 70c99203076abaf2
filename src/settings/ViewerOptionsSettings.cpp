/*
 * Supplies the viewer-option field table and the fixed transition effect names that
 * transitionEffect indexes.
 */
#include "settings/ViewerOptionsSettings.h"

namespace velmora {

const char* const* ViewerOptionsSettings::GetTransitionEffectNames()
{
    // The array is sized by kTransitionCount, the same constant that caps the transition field at
    // kTransitionCount - 1. The names and the field's range therefore stay in step.
    static const char* const names[kTransitionCount] = {
        "Blinds", "Box", "Cover", "Dissolve", "Fade", "Fly", "Glitter",
        "Push", "Replace", "Split", "Uncover", "Wipe", "Random",
    };
    // The names array is a function-local static, so the returned pointer stays valid for the rest
    // of the program.
    return names;
}

const std::vector<Field<ViewerOptionsValues>>& ViewerOptionsSettings::Fields() const
{
    using V = ViewerOptionsValues;
    // The table is built once, on the first call, and every page shares the same vector. The
    // number right after each member matches the struct default, and the last two numbers are the
    // bounds. The custom seconds use kMinCustomSeconds..kMaxCustomSeconds.
    static const std::vector<Field<V>> fields = {
        IntField<V>{"HideToolBarEnabled", &V::hideToolBar, 0, 0, 1},
        IntField<V>{"HideMenuBarEnabled", &V::hideMenuBar, 0, 0, 1},
        IntField<V>{"HideWindowControlsEnabled", &V::hideWindowControls, 0, 0, 1},
        IntField<V>{"DisplayPDFFileTitleEnabled", &V::displayTitle, 0, 0, 1},
        IntField<V>{"PDFPageFitOptions", &V::pageFit, 1, 0, 5},
        IntField<V>{"OpenPDFDocumentPageMode_ComboIndex", &V::pageMode, 0, 0, 3},
        IntField<V>{"OpenPDFDocumentPageLayout_ComboIndex", &V::pageLayout, 0, 0, 6},
        IntField<V>{"PDFPageTransitionEffect_ComboIndex", &V::transitionEffect, 8, 0, kTransitionCount - 1},
        IntField<V>{"PDFPageTransitionDuration_ComboIndex", &V::transitionDuration, 0, 0, 8},
        IntField<V>{"PDFPageTransitionCustomDurationSeconds", &V::customDurationSeconds, 1,
                    kMinCustomSeconds, kMaxCustomSeconds},
    };
    return fields;
}

}  // namespace velmora
