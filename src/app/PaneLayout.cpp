/*
 * Turns kept pane sizes into sizes for the current window: a kept size is clamped into a total,
 * and a height is split between two rows.
 */
#include "app/PaneLayout.h"

namespace velmora {

int ClampKeptSize(int kept, int total)
{
    // With a total of 800 the bounds are 200 and 600, so a kept 0 gives 200 and a kept 700 gives
    // 600.
    const double quarter = total * 0.25;
    const double threeQuarters = total * 0.75;
    if (quarter > kept)
        return static_cast<int>(quarter);
    if (threeQuarters < kept)
        return static_cast<int>(threeQuarters);
    return kept;
}

RowHeights RowsAfterResize(int h, bool userDragged, int keptTop, int keptBottom)
{
    const int keptTotal = keptTop + keptBottom;
    if (!userDragged || keptTotal <= 0)
        return {static_cast<int>(h * 0.75), static_cast<int>(h * 0.25)};
    // Kept rows of 300 and 100 give ratios of 0.75 and 0.25. Each row is truncated, so an h of 401
    // gives 300 and 100.
    const float topRatio = static_cast<float>(static_cast<double>(keptTop) / keptTotal);
    const float bottomRatio = static_cast<float>(static_cast<double>(keptBottom) / keptTotal);
    return {static_cast<int>(h * topRatio), static_cast<int>(h * bottomRatio)};
}

}  // namespace velmora
