// The "Version" frame: the three prominent text items at the top left, the fixed version record
// in its own frame below them, and the other items with their value box side by side on the
// right.
#include "app/panel/PanelBuild.h"
#include "listing/GeneralFileInfo.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>

namespace panel {

void BuildVersionTab(QWidget& frame, VersionTab& tab, InfoLabels& labels, float scale)
{
    build::Placer at(frame, scale);
    // "File version:", "Description:", "Copyright:", then the fixed record's "Type:" ... "Target OS:".
    const auto& keys = fileinfo::kInfoKeys;
    for (int i = 0; i < 3; ++i) {
        labels.lblKey[7 + i] = at.label(keys[7 + i], 8, 6 + 20 * i, 80);
        labels.lblValue[7 + i] = at.label("", 88, 6 + 20 * i, 300);
    }

    tab.fraFixed = at.place(new QGroupBox(QStringLiteral("Fixed File Version"), &frame), 4, 66, 388, 114);
    build::Placer fixed(*tab.fraFixed, scale);
    for (int i = 0; i < 5; ++i) {
        labels.lblKey[10 + i] = fixed.label(keys[10 + i], 8, 18 + 18 * i, 80);
        labels.lblValue[10 + i] = fixed.label("", 88, 18 + 18 * i, 292);
    }
    for (int i = 7; i <= 14; ++i)
        labels.lblValue[i]->setTextFormat(Qt::PlainText);

    tab.lblItem = at.label("Item:", 400, 4, 100);
    tab.lstInfo = at.place(new QListWidget(&frame), 400, 20, 170, 160);
    // The entries arrive sorted as a list box sorts them (without regard to case), so the
    // rows keep the order the extended info text lists them in.
    tab.lblItemValue = at.label("Value:", 578, 4, 100);
    tab.txtInfoVal = at.place(new QPlainTextEdit(&frame), 578, 20, 204, 160);
    tab.txtInfoVal->setReadOnly(true);
    tab.txtInfoVal->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

} // namespace panel
