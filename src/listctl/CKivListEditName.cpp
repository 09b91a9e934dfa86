// CKivList: the in-place rename editor. It opens over a row's name box, grows with its text,
// commits on Enter or when it loses the focus, cancels on Escape, and renames through the
// platform's file operation; the renamed row is read back from disk in place of the old one.
#include "listctl/CKivList.h"

#include "listctl/detail/ListInputState.h"

#include "fileinfo/modDFileInfo.h"
#include "platform/FileOperation.h"
#include "widgets/DrawSurface.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>

#include <algorithm>

namespace {

constexpr int kEditDelayMs = 300;
constexpr int kMinEditWidth = 39;

QColor ToQColor(platform::Colour c)
{
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

// Blanks at both ends removed (the rename trims the typed name).
std::string TrimBlanks(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Swallows Enter and Escape in the edit box and turns them, and the loss of the focus, into
// the list's commit and cancel.
class EditBoxFilter : public QObject {
public:
    EditBoxFilter(QLineEdit* box, std::function<void(int key)> onKey) : m_box(box), m_onKey(std::move(onKey))
    {
        m_box->installEventFilter(this);
    }
    ~EditBoxFilter() override
    {
        if (m_box)
            m_box->removeEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_box)
            return false;
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_onKey(EditCommit);
                return true;
            }
            if (key == Qt::Key_Escape) {
                m_onKey(EditCancel);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && m_box->isVisible()) {
            // Another window coming to the front, or a menu, is not leaving the editor.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                m_onKey(EditCommit);
        }
        return false;
    }

private:
    QPointer<QLineEdit> m_box;
    std::function<void(int key)> m_onKey;
};

} // namespace

void CKivList::EditName(int position, int key, EditDelay delay)
{
    switch (key) {
    case EditOpen: openEditor(position, delay); break;
    case EditCommit: commitEdit(); break;
    case EditCancel: CancelEdit(); break;
    default: break;
    }
}

void CKivList::openEditor(int position, EditDelay delay)
{
    if (m_job == ListJob::Drives || RowCount() == 0 || m_input->editing)
        return;
    if (delay == EditDelay::Delayed) {
        // Time for a double click, which opens the row instead. Any other press or selection
        // change meanwhile means the user went on, so nothing opens either.
        const int serial = m_input->serial;
        modDFileInfo::WaitMs(kEditDelayMs, modDFileInfo::WaitInput::LetInputRun);
        if (fDblClick || serial != m_input->serial || m_input->editing)
            return;
    }
    if (position == -1)
        position = m_cursorPos;
    if (position < 0 || position >= RowCount())
        return;
    m_input->editPosition = position;
    MoveCursor(position, 0, 0, 0, RaiseEvents::Yes);
    if (!m_editBox || !m_surface)
        return;

    if (!m_editFilter) {
        m_editFilter = std::make_unique<EditBoxFilter>(m_editBox, [this](int k) { EditName(-1, k, EditDelay::Now); });
        m_connections.push_back(QObject::connect(m_editBox, &QLineEdit::textChanged, m_editFilter.get(),
                                                 [this](const QString&) { onEditTextChanged(); }));
    }
    QPalette palette = m_editBox->palette();
    palette.setColor(QPalette::Base, ToQColor(m_backColour));
    palette.setColor(QPalette::Text, ToQColor(m_foreColour));
    m_editBox->setPalette(palette);
    m_editBox->setFont(m_surface->DrawFont());
    // A one-pixel line in the text colour shows where the box ends over the other cells.
    m_editBox->setFrame(false);
    m_editBox->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid %1; padding: 0px; }").arg(ToQColor(m_foreColour).name()));

    const ListRect box = NameRectAt(position);
    m_editBox->setGeometry(box.left, box.top, box.right - box.left + 10, box.bottom - box.top);
    m_editBox->blockSignals(true);
    m_editBox->setText(QString::fromStdString(GetCellText(0, position)));
    m_editBox->blockSignals(false);
    m_editBox->selectAll();
    m_input->editNameBox = box;
    m_input->editing = true;
    m_editBox->show();
    m_editBox->raise();
    m_editBox->setFocus(Qt::OtherFocusReason);
}

void CKivList::onEditTextChanged()
{
    if (!m_input->editing || !m_editBox || !m_surface)
        return;
    const int width = std::max(kMinEditWidth, m_surface->TextWidth(m_editBox->text().toStdString()) + 18);
    m_editBox->resize(width, m_editBox->height());
    // The old name must not show beside a box that became shorter.
    const ListRect& r = m_input->editNameBox;
    m_surface->FillRect(widgets::Rect{r.left, r.top, r.right, r.bottom}, m_backColour);
    m_surface->Refresh();
}

void CKivList::commitEdit()
{
    listctl::detail::ListInputState& in = *m_input;
    if (!in.editing || in.committing || !m_editBox)
        return;
    // The message boxes below take the focus from the editor; that is not a second commit.
    in.committing = true;
    const std::string typed = m_editBox->text().toStdString();
    const int position = in.editPosition;
    const std::string trimmed = TrimBlanks(typed);
    const std::string oldPath = GetPath(PathPart::Full, position);
    const std::string folder = GetPath(PathPart::FolderOnly, position);
    bool renamed = false;
    bool wasFolder = false;
    if (modDFileInfo::IsValidFileName(typed) && !trimmed.empty() && folder + trimmed != oldPath) {
        wasFolder = modDFileInfo::IsFolder(oldPath);
        platform::FileOperationRequest request;
        request.owner = reinterpret_cast<std::uintptr_t>(m_surface.data());
        request.operation = platform::FO_RENAME;
        request.from = oldPath;
        request.to = folder + trimmed;
        renamed = platform::SHFileOperation(request) == 0 && !request.anyOperationsAborted;
    }
    in.committing = false;
    CancelEdit();
    if (!renamed)
        return;

    // The row is read back under its new name and takes the old row's place.
    const int row = RowAt(position);
    const int before = RowCount();
    if (m_loader)
        m_loader->AddSingleFile(*this, folder, trimmed);
    if (RowCount() > before) {
        CopyRow(row, RowCount() - 1);
        dropLastRow();
    } else {
        SetCell(0, row, trimmed); // renamed, but unreadable now: at least the name is right
    }
    Redraw(0);
    SelectRow(position);
    if (wasFolder) {
        if (m_events.RenameTreeFolder)
            m_events.RenameTreeFolder(oldPath, trimmed);
        if (m_job == ListJob::Find)
            Reload();
    }
}

void CKivList::CancelEdit()
{
    listctl::detail::ListInputState& in = *m_input;
    if (!in.editing)
        return;
    in.editing = false;
    if (m_editBox) {
        m_editBox->hide();
        m_editBox->clear();
    }
    in.inMouse = false;
    if (m_surface)
        m_surface->setFocus(Qt::OtherFocusReason);
    // The name under the box was blanked while typing.
    Redraw(0);
}

void CKivList::CloseRenameEditor()
{
    if (m_input->editing) {
        m_input->editing = false;
        const bool hadFocus = m_editBox && m_editBox->hasFocus();
        if (m_editBox) {
            m_editBox->hide();
            m_editBox->clear();
        }
        if (hadFocus && m_surface)
            m_surface->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (m_editBox && m_editBox->isVisible())
        m_editBox->hide();
}
