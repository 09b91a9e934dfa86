// The "Version" tab of InfoPanel: the three prominent items, the fixed record, the item list
// with its value box, and the value labels' tool tips.
#include "InfoPanel.h"

#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

namespace app {

void InfoPanel::ShowVersionInfo(const std::string& path)
{
    m_version = fileinfo::GetVersionTabInfo(path, m_lastVersionItem);
    m_fillingVersion = true;
    version.lstInfo->clear();
    version.txtInfoVal->clear();
    for (int k = fileinfo::kFileVersionLabel; k < fileinfo::kNameLabel; ++k)
        labels.lblValue[k]->setText(QString::fromStdString(m_version.value(k)));
    for (const fileinfo::VersionEntry& entry : m_version.entries) {
        auto* item = new QListWidgetItem(QString::fromStdString(entry.text), version.lstInfo);
        item->setData(Qt::UserRole, entry.itemData);
    }
    // Choosing the entry programmatically shows its value but is not the user's choice, so
    // LastVersionItem stays as it is.
    version.lstInfo->setCurrentRow(m_version.selected);
    showVersionEntry(m_version.selected);
    m_fillingVersion = false;
    setValueToolTips();
}

void InfoPanel::showVersionEntry(int row)
{
    if (row < 0 || row >= version.lstInfo->count())
        return;
    version.txtInfoVal->setPlainText(QString::fromStdString(m_version.entryValue(row)));
    if (!m_fillingVersion)
        m_lastVersionItem = version.lstInfo->item(row)->text().toStdString();
}

void InfoPanel::setValueToolTips()
{
    for (int i = 0; i < fileinfo::kInfoLabelCount; ++i) {
        if (i == fileinfo::kNameLabel)
            continue;
        QLabel* label = labels.lblValue[i];
        const bool cut = QFontMetrics(label->font()).horizontalAdvance(label->text()) > label->width();
        label->setToolTip(cut ? label->text() : QString());
    }
    labels.lblValue[fileinfo::kNameLabel]->setToolTip(labels.lblValue[fileinfo::kNameLabel]->text());
}

} // namespace app
