// The "General File Info" frame: the shell's icons and the file's name at the top left, the
// file's own icon viewer and the two copy buttons at the top right, and below them a frame
// without caption with the type, place, size and names on the left and the times and
// attributes on the right.
#include "app/panel/PanelBuild.h"
#include "listing/GeneralFileInfo.h"
#include "platform/Desktop.h"
#include "widgets/DrawSurface.h"

#include <QFrame>
#include <QIcon>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

namespace panel {

namespace {

QToolButton* iconButton(QWidget& parent, const char* themeIcon, QStyle::StandardPixmap fallback, const char* toolTip)
{
    auto* button = new QToolButton(&parent);
    button->setIcon(QIcon::fromTheme(QString::fromUtf8(themeIcon), parent.style()->standardIcon(fallback)));
    button->setToolTip(QString::fromUtf8(toolTip));
    button->setAutoRaise(false);
    return button;
}

void keyValue(const build::Placer& at, InfoLabels& labels, int index, int x, int y, int keyWidth, int valueWidth)
{
    labels.lblKey[index] = at.label(fileinfo::kInfoKeys[static_cast<std::size_t>(index)], x, y, keyWidth);
    labels.lblValue[index] = at.label("", x + keyWidth, y, valueWidth);
}

} // namespace

void BuildGeneralTab(QWidget& frame, GeneralTab& tab, InfoLabels& labels, float scale)
{
    build::Placer at(frame, scale);
    for (int i = 0; i < 3; ++i) {
        tab.picIcon[i] = new widgets::DrawSurface(&frame);
        tab.picIcon[i]->setFocusPolicy(Qt::ClickFocus); // pictures: a double click copies, no keys
        tab.picIcon[i]->SetBackColor(platform::GetSysColor(platform::COLOR_BTNFACE));
        tab.picIcon[i]->Cls();
    }
    at.place(tab.picIcon[0], 8, 6, 32, 32);
    at.place(tab.picIcon[1], 48, 14, 16, 16);

    // The name's key is never on screen; it only names the line in the extended info text.
    labels.lblKey[15] = at.label(fileinfo::kInfoKeys[15], 72, 14, 40);
    labels.lblKey[15]->hide();
    labels.lblValue[15] = at.label("", 72, 14, 440, 18);
    QFont bold = labels.lblValue[15]->font();
    bold.setBold(true);
    labels.lblValue[15]->setFont(bold);

    at.place(tab.picIcon[2], 600, 4, 32, 32);
    tab.lblIcon = at.label("", 640, 6, 48);
    tab.scrollIcon = at.place(new QScrollBar(Qt::Horizontal, &frame), 640, 22, 34, 16);
    // Two arrow buttons side by side, as large as the style draws a scroll bar's thumbs.
    tab.scrollIcon->resize(2 * platform::GetSystemMetrics(platform::SM_CYVTHUMB),
                           platform::GetSystemMetrics(platform::SM_CXHTHUMB));
    tab.scrollIcon->hide();
    tab.cmdCopyVer[0] = at.place(iconButton(frame, "edit-copy", QStyle::SP_FileIcon, "Copy Compact File Info"), 708, 8,
                                 28, 26);
    tab.cmdCopyVer[1] = at.place(iconButton(frame, "document-properties", QStyle::SP_FileDialogDetailedView,
                                            "Copy Extended File Info"),
                                 740, 8, 28, 26);

    tab.fraInfo = at.place(new QFrame(&frame), 4, 42, 778, 138);
    tab.fraInfo->setFrameShape(QFrame::StyledPanel);
    tab.fraInfo->setFrameShadow(QFrame::Sunken);
    build::Placer in(*tab.fraInfo, scale);

    for (int i = 0; i < 4; ++i) // "Type:", "Location:", "Size:", "DOS name:"
        keyValue(in, labels, i, 8, 8 + 20 * i, 82, 300);
    keyValue(in, labels, 16, 8, 88, 82, 300);
    labels.lblKey[16]->hide();
    labels.lblValue[16]->hide();

    for (int i = 0; i < 3; ++i) // "Created:", "Modified:", "Accessed:"
        keyValue(in, labels, 4 + i, 400, 8 + 20 * i, 70, 300);
    for (int i = 0; i < kInfoLabelCount; ++i)
        if (labels.lblValue[i])
            labels.lblValue[i]->setTextFormat(Qt::PlainText);

    tab.lblAttributes = in.label("Attributes:", 400, 70, 70);
    // Index order is the attribute bits' order; on screen Read-only and Hidden form the first
    // row, Archive and System the second, Folder stands beside them with the apply button.
    const auto& captions = fileinfo::kAttrCaptions;
    tab.chkAttr[0] = in.check(captions[0], 470, 68, 90);
    tab.chkAttr[1] = in.check(captions[1], 562, 68, 80);
    tab.chkAttr[2] = in.check(captions[2], 562, 88, 80);
    tab.chkAttr[3] = in.check(captions[3], 646, 68, 70);
    tab.chkAttr[4] = in.check(captions[4], 470, 88, 90);
    tab.chkAttr[2]->setEnabled(false);
    tab.chkAttr[3]->setEnabled(false);
    tab.cmdSaveAttr = in.place(iconButton(*tab.fraInfo, "dialog-ok-apply", QStyle::SP_DialogApplyButton,
                                          "Apply Attribute Changes"),
                               646, 88, 26, 22);
    tab.cmdSaveAttr->hide();
    (void)frame;
}

} // namespace panel
