// The snapshot's header, footer and watermark: their settings, texts for the PDF
// layer, option lists, text pieces and watermark anchors, prepared once per run.
#pragma once
#include "engine/BuildSettings.h"
#include "engine/SettingsPagesValues.h"

namespace velmora {

// Needs the page geometry of the snapshot gathered first.
void GatherDecorationSettings(const SettingsPagesValues& pages, BuildSettings& settings);

}  // namespace velmora
