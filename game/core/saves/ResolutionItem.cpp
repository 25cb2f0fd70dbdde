/*
 * Keeps a resolution's refresh rates unique by searching the list before each append, so insertion
 * order survives and repeated calls change nothing.
 */
#include "game/core/saves/ResolutionItem.h"

#include <algorithm>

namespace Vexmire {

ResolutionItem& ResolutionItem::AddRefresRate(int aValue) {
    if (std::find(refreshRate.begin(), refreshRate.end(), aValue) == refreshRate.end())
        refreshRate.push_back(aValue);
    return *this;
}

std::string ResolutionItem::ToString() const { return std::to_string(width) + "x" + std::to_string(height); }

} // namespace Vexmire
