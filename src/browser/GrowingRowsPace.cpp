/*
 * Decides whether a batch's rows show now, from the rows shown last and when they showed, and
 * notes each showing.
 */
#include "browser/GrowingRowsPace.h"

namespace velmora {

bool GrowingRowsPace::ShowsBatch(int rows, Clock::time_point now)
{
    bool shows;
    if (shown_ < 0)
        shows = true;
    else if (rows <= shown_)
        shows = false;
    else
        shows = rows >= 2 * shown_ || now - lastShown_ >= kLongestWait;
    if (shows)
        Shown(rows, now);
    return shows;
}

void GrowingRowsPace::Shown(int rows, Clock::time_point now)
{
    shown_ = rows;
    lastShown_ = now;
}

}  // namespace velmora
