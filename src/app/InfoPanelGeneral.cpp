// The "General File Info" tab of InfoPanel: the file's texts, its icons, the icon viewer and
// the attribute boxes with their apply button.
#include "InfoPanel.h"

#include "app/panel/EventWatch.h"
#include "app/panel/FileIcons.h"
#include "fileinfo/Globals.h"
#include "fileinfo/modDFileInfo.h"
#include "platform/FileSystem.h"
#include "widgets/DrawSurface.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>

namespace app {

// The host's function is not given the path and answers for the cursor row, so the path must be
// the file of that row. The same holds for location, which answers for the list's folder.
std::string InfoPanel::listedName(const std::string& path) const
{
    return host.listedName ? host.listedName() : fileinfo::NameOfPath(path);
}

std::string InfoPanel::location(const std::string& path) const
{
    return host.location ? host.location() : fileinfo::FolderOfPath(path);
}

void InfoPanel::getGeneralFileInfo(const std::string& sFile)
{
    const fileinfo::GeneralFileInfo info = fileinfo::GetGeneralFileInfo(sFile, listedName(sFile), location(sFile),
                                                                        settings.chkNoTime->isChecked());
    // The remaining value labels, from kFileVersionLabel up to kNameLabel, are filled by
    // ShowVersionInfo.
    for (int i : {0, 1, 2, 3, 4, 5, 6, fileinfo::kNameLabel, fileinfo::kDisplayNameLabel})
        labels.lblValue[i]->setText(QString::fromStdString(info.values[static_cast<std::size_t>(i)]));
    // Key and value are hidden together; shownInfo later asks the key whether the row counts as
    // shown.
    labels.lblKey[fileinfo::kDisplayNameLabel]->setVisible(info.displayNameShown);
    labels.lblValue[fileinfo::kDisplayNameLabel]->setVisible(info.displayNameShown);
    labels.lblKey[fileinfo::kSizeLabel]->setVisible(info.sizeShown);
    if (host.menLike)
        host.menLike->setText(QString::fromStdString(info.likeCaption));
    m_shortFileTimes = info.shortFileTimes;
    // Attributes of 0x21 tick the boxes whose bits are 0x01 and 0x20. Ticking from code gives no
    // box the focus, so the save button stays hidden.
    for (int i = 0; i < fileinfo::kAttrBoxCount; ++i)
        general.chkAttr[i]->setChecked((info.attributes & fileinfo::kAttrBits[static_cast<std::size_t>(i)]) != 0);

    panel::DrawShellIcon(*general.picIcon[0], sFile, platform::IconSize::Large, info.attributes);
    panel::DrawShellIcon(*general.picIcon[1], sFile, platform::IconSize::Small, info.attributes);
    // The call with index -1 supplies the number of icons; the first one is drawn by the second
    // call, and only if there is one.
    m_iconCount = panel::DrawOwnIcon(*general.picIcon[2], sFile, -1);
    if (m_iconCount > 0)
        panel::DrawOwnIcon(*general.picIcon[2], sFile, 0);
    // A single icon stays drawn but needs no counter or scroll bar.
    if (m_iconCount < 2) {
        general.lblIcon->clear();
        general.scrollIcon->hide();
        return;
    }
    general.lblIcon->setText(QStringLiteral("1/%1").arg(m_iconCount));
    // Without the blocker, setting range and value could call scrollIcon_Change, which draws from
    // CurrentFile and not from sFile. Twelve icons give the range 0 to 11 and the text "1/12".
    const QSignalBlocker quiet(general.scrollIcon);
    general.scrollIcon->setRange(0, m_iconCount - 1);
    general.scrollIcon->setValue(0);
    general.scrollIcon->show();
}

// The value counts from 0 and the text from 1, so value 3 of twelve icons reads "4/12".
void InfoPanel::scrollIcon_Change(int value)
{
    panel::DrawOwnIcon(*general.picIcon[2], CurrentFile, value);
    general.lblIcon->setText(QStringLiteral("%1/%2").arg(value + 1).arg(m_iconCount));
}

// The mask is built from the ticks alone, not from the attributes the file has now. Ticked bits
// 0x20 and 0x02 give 0x22; a ticked 0x10, the directory bit, is taken out again.
void InfoPanel::cmdSaveAttr_Click()
{
    if (modDFileInfo::PathExists(CurrentFile)) {
        std::uint32_t attributes = 0;
        for (int i = 0; i < fileinfo::kAttrBoxCount; ++i)
            if (general.chkAttr[i]->isChecked())
                attributes |= fileinfo::kAttrBits[static_cast<std::size_t>(i)];
        attributes &= ~std::uint32_t{platform::FILE_ATTRIBUTE_DIRECTORY};
        // The error code has to be fetched right after the failure, before another system call can
        // replace it.
        if (!platform::SetFileAttributes(CurrentFile, attributes))
            modDFileInfo::ShowError(modDFileInfo::ErrorDescription(platform::GetLastError()), "");
    }
    // The list gets the focus back in every case, also after an error or when the file is gone.
    if (host.focusList)
        host.focusList();
}

void InfoPanel::connectFileInfo()
{
    // Focus, not a change of the tick, brings up the save button, because getGeneralFileInfo
    // changes the ticks for each file. Pass::On leaves the focus event to the box as well.
    for (QCheckBox* box : general.chkAttr)
        panel::EventWatch::Install(
            box, QEvent::FocusIn, [this] { general.cmdSaveAttr->show(); }, panel::EventWatch::Pass::On);
    QObject::connect(general.cmdSaveAttr, &QToolButton::clicked, m_picTab, [this] { cmdSaveAttr_Click(); });
    QObject::connect(general.scrollIcon, &QScrollBar::valueChanged, m_picTab, [this](int v) { scrollIcon_Change(v); });
    for (int i = 0; i < 2; ++i)
        QObject::connect(general.cmdCopyVer[i], &QToolButton::clicked, m_picTab, [this, i] { cmdCopyVer_Click(i); });
}

} // namespace app
