// The copies of InfoPanel to the clipboard: the compact and extended file-information texts,
// and the double-click copies of single fields and of the pictures.
#include "InfoPanel.h"

#include "app/panel/EventWatch.h"
#include "fileinfo/Globals.h"
#include "fileinfo/modDFileInfo.h"
#include "platform/Desktop.h"
#include "widgets/DrawSurface.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace app {

namespace {

// QLabel has no double-click signal, so an event watch on the control runs the action instead.
void OnDoubleClick(QWidget* control, std::function<void()> action)
{
    panel::EventWatch::Install(control, QEvent::MouseButtonDblClick, std::move(action),
                               panel::EventWatch::Pass::Consume);
}

void CopyText(const QString& text) { modDFileInfo::CopyToClipboard(text.toStdString()); }

} // namespace

// Collects what the controls show now instead of reading the file again, so the copied text agrees
// with the screen.
fileinfo::ShownInfo InfoPanel::shownInfo() const
{
    fileinfo::ShownInfo shown;
    for (int k = 0; k < fileinfo::kInfoLabelCount; ++k) {
        shown.keys[static_cast<std::size_t>(k)] = labels.lblKey[k]->text().toStdString();
        shown.values[static_cast<std::size_t>(k)] = labels.lblValue[k]->text().toStdString();
    }
    // Whether the row is meant to be shown, not whether the panel is on screen now.
    shown.displayNameShown = !labels.lblKey[fileinfo::kDisplayNameLabel]->isHidden();
    // Ticks count as they stand, including those not yet written by cmdSaveAttr_Click.
    for (int i = 0; i < fileinfo::kAttrBoxCount; ++i)
        if (general.chkAttr[i]->isChecked())
            shown.checkedAttributes |= fileinfo::kAttrBits[static_cast<std::size_t>(i)];
    shown.hasVersionInfo = m_version.hasVersionInfo;
    // Row n of the list is paired with entry n of m_version, so both must keep the order in which
    // ShowVersionInfo filled them.
    for (int row = 0; row < version.lstInfo->count(); ++row)
        shown.listed.emplace_back(version.lstInfo->item(row)->text().toStdString(), m_version.entryValue(row));
    return shown;
}

// The labels come from the controls whatever the path is, so the path has to be that of the file
// on show, or the text would mix two files.
std::string InfoPanel::FileInfoText(const std::string& path, fileinfo::InfoKind kind)
{
    const auto source = settings.chkFixedVer->isChecked() ? modGFVI_3::VersionSource::Fixed
                                                          : modGFVI_3::VersionSource::StringItem;
    return fileinfo::FileInfoText(path, kind, shownInfo(), report.optSep[1]->isChecked(), source);
}

// The index doubles as the InfoKind, 0 for compact and 1 for extended. When the file is gone, the
// clipboard and the focus stay as they are.
void InfoPanel::cmdCopyVer_Click(int index)
{
    if (!modDFileInfo::PathExists(CurrentFile))
        return;
    modDFileInfo::CopyToClipboard(FileInfoText(CurrentFile, static_cast<fileinfo::InfoKind>(index)));
    if (host.focusList)
        host.focusList();
}

void InfoPanel::connectCopies()
{
    // The lambdas hold the labels, not their texts, so a double click copies what is shown at that
    // moment. A key "Size:" with the value "12 KB" is copied as "Size: 12 KB", while the value
    // label alone gives "12 KB".
    for (int i = 0; i < fileinfo::kInfoLabelCount; ++i) {
        QLabel* key = labels.lblKey[i];
        QLabel* value = labels.lblValue[i];
        OnDoubleClick(value, [value] { CopyText(value->text()); });
        OnDoubleClick(key, [key, value] { CopyText(key->text() + ' ' + value->text()); });
    }
    // A scroll area gets its mouse events through its viewport, so the watch sits there and not on
    // the list itself. The current item is null in an empty list, and then nothing is copied.
    OnDoubleClick(version.lstInfo->viewport(), [this] {
        if (QListWidgetItem* item = version.lstInfo->currentItem())
            CopyText(item->text() + QStringLiteral(": ") + version.txtInfoVal->toPlainText());
    });
    OnDoubleClick(version.txtInfoVal->viewport(), [this] { CopyText(version.txtInfoVal->toPlainText()); });
    for (widgets::DrawSurface* picture : general.picIcon)
        picture->hooks().doubleClick = [picture](QMouseEvent*) { platform::SetClipboardImage(picture->buffer()); };
    // Moving by keyboard lands here as well as clicking. Rows changed by ShowVersionInfo arrive
    // too, but m_fillingVersion keeps them from being remembered.
    QObject::connect(version.lstInfo, &QListWidget::currentRowChanged, m_picTab,
                     [this](int row) { showVersionEntry(row); });
    // A click on the entry already selected (the first one, chosen for a file without the
    // remembered item) is the user's choice too.
    QObject::connect(version.lstInfo, &QListWidget::itemClicked, m_picTab,
                     [this](QListWidgetItem* item) { m_lastVersionItem = item->text().toStdString(); });
}

// Call it once, after host is filled: null members are skipped, and each lambda keeps its own copy
// of the pointer, so a later change to host does not reach it.
void InfoPanel::ConnectStatusCopies()
{
    if (host.lblBytes)
        OnDoubleClick(host.lblBytes, [label = host.lblBytes] { CopyText(label->text()); });
    if (host.lblSelFile)
        OnDoubleClick(host.lblSelFile, [label = host.lblSelFile] { CopyText(label->text()); });
    if (host.picIcon3)
        host.picIcon3->hooks().doubleClick = [picture = host.picIcon3](QMouseEvent*) {
            platform::SetClipboardImage(picture->buffer());
        };
}

} // namespace app
