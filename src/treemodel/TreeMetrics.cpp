/*
 * Chooses the row height by screen density and computes the dependent sizes in Derive, to be
 * repeated when their inputs change.
 */
#include "treemodel/TreeMetrics.h"

TreeMetrics TreeMetrics::ForDpi(int dotsPerInch)
{
    TreeMetrics m;
    bool standard = dotsPerInch == 96;
    m.baseRowHeight = standard ? 16 : 18;
    m.textOffset = standard ? 1 : 0;
    m.Derive();
    return m;
}

void TreeMetrics::Derive()
{
    rowHeight = baseRowHeight + extraSpacing;
    halfIcon = iconWidth / 2;
    halfRow = baseRowHeight / 2;
    connectorLength = indent - halfIcon;
}
