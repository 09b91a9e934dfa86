/*
 * Lets the user pick a program for a file, either from a list of desktop applications or as a
 * command line. The constructor fills the list and a parallel vector of ids, then wires the two
 * inputs so that using one clears the other. Choice() reads the widgets afresh on each call, and
 * updateOk() uses it to decide whether OK is enabled. The presenter installed at the end runs the
 * dialog modally and hands the choice back to the platform layer.
 */
#include "OpenWithDialog.h"

#include "platform/DesktopApps.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <set>

namespace widgets {

namespace {

QString Utf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

} // namespace

OpenWithDialog::OpenWithDialog(const platform::OpenWithRequest& request, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Open With"));
    auto* layout = new QVBoxLayout(this);
    // The path is split at backslashes. Without one, find_last_of gives npos, and npos + 1 wraps
    // to 0, so the whole path is shown.
    const std::string name = request.path.substr(request.path.find_last_of('\\') + 1);
    layout->addWidget(new QLabel(tr("Choose the program you want to use to open this file:"), this));
    auto* file = new QLabel(tr("File: %1").arg(Utf8(name)), this);
    file->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(file);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("applications"));
    std::set<std::string> listed;
    // Adds the list row and its id together, so that row n of m_list belongs to m_ids[n]. An
    // application already listed is skipped by id, which keeps its earlier place among the type's
    // own applications. Sorting or removing rows later would break this pairing.
    auto add = [this, &listed](const platform::DesktopApplication& application) {
        if (!listed.insert(application.id).second)
            return;
        m_list->addItem(Utf8(application.name));
        m_ids.push_back(application.id);
    };
    // The type's own applications first: the desktop has no default for it, but may know some.
    for (const platform::DesktopApplication& application : platform::ApplicationsForFile(request.hostPath))
        add(application);
    for (const platform::DesktopApplication& application : platform::AllApplications())
        add(application);
    layout->addWidget(m_list, 1);

    auto* commandRow = new QHBoxLayout;
    auto* label = new QLabel(tr("&Command:"), this);
    m_command = new QLineEdit(this);
    m_command->setObjectName(QStringLiteral("command"));
    label->setBuddy(m_command);
    m_browse = new QPushButton(tr("&Browse..."), this);
    commandRow->addWidget(label);
    commandRow->addWidget(m_command, 1);
    commandRow->addWidget(m_browse);
    layout->addLayout(commandRow);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_browse, &QPushButton::clicked, this, &OpenWithDialog::browse);
    // A choice in the list and a typed command exclude each other.
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
        // The selection also changes when it is cleared, for instance because the user began
        // typing; the command must survive that, so it is cleared only if a row is now selected.
        if (!m_list->selectedItems().isEmpty())
            m_command->clear();
        updateOk();
    });
    // textEdited is emitted for the user's typing but not for clear() or setText(), so emptying
    // the command from the list's handler does not come back here and undo the selection.
    connect(m_command, &QLineEdit::textEdited, this, [this] {
        m_list->clearSelection();
        updateOk();
    });
    connect(m_list, &QListWidget::itemActivated, this, [this] { accept(); });
    resize(420, 440);
    // Needs m_list, m_command and m_ok to exist, so it comes last.
    updateOk();
}

platform::OpenWithChoice OpenWithDialog::Choice() const
{
    platform::OpenWithChoice choice;
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    // A selected row wins over the command text. Its row number indexes m_ids directly.
    if (!selected.isEmpty())
        choice.application = m_ids[static_cast<std::size_t>(m_list->row(selected.front()))];
    else
        choice.command = m_command->text().trimmed().toStdString();
    return choice;
}

void OpenWithDialog::browse()
{
    const QString program = QFileDialog::getOpenFileName(this, tr("Open With"), QStringLiteral("/usr/bin"));
    if (program.isEmpty())
        return;
    // setText() does not emit textEdited, so the selection is cleared and OK updated by hand here.
    m_list->clearSelection();
    m_command->setText(program);
    updateOk();
}

void OpenWithDialog::updateOk() { m_ok->setEnabled(!Choice().empty()); }

void InstallQtOpenWithPresenter()
{
    platform::SetOpenWithPresenter([](const platform::OpenWithRequest& request) {
        OpenWithDialog dialog(request, QApplication::activeWindow());
        // A cancelled dialog yields a default-constructed choice, whatever was selected or typed.
        return dialog.exec() == QDialog::Accepted ? dialog.Choice() : platform::OpenWithChoice();
    });
}

} // namespace widgets
