/*
 * Shows the questions and the progress of file operations as Qt dialogs. Calls to progress() start
 * the clocks, create the window once the work has lasted long enough, and report whether to go on.
 * ask() hides that window while its question is open. finished() ends the operation and clears the
 * state, so that the same responder can serve the next one.
 */
#include "QtFileResponder.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>

namespace widgets {
namespace {

constexpr qint64 kShowAfterMs = 500;
constexpr qint64 kEventsEveryMs = 40;
constexpr int kScale = 10000; // the progress bar's range; byte counts exceed an int

QString Utf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

} // namespace

// Defaulted here, where QProgressDialog is a complete type, as the unique_ptr needs for deleting
// it; the header only declares that class.
QtFileResponder::QtFileResponder() = default;
QtFileResponder::~QtFileResponder() = default;

// A delete confirmation offers Yes and No, with Yes as default and Escape meaning No. Other
// questions add Yes to All and Cancel, default to No, and take Escape as Cancel.
platform::FileAnswer QtFileResponder::ask(const platform::FileQuestion& question)
{
    using platform::FileAnswer;
    const bool confirm = question.kind == platform::FileQuestionKind::ConfirmDelete;
    QMessageBox box(confirm ? QMessageBox::Question : QMessageBox::Warning, Utf8(question.title), Utf8(question.text),
                    QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton* yes = box.addButton(QMessageBox::Yes);
    QPushButton* all = confirm ? nullptr : box.addButton(QObject::tr("Yes to &All"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QMessageBox::No);
    QPushButton* cancel = confirm ? nullptr : box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(confirm ? yes : no);
    box.setEscapeButton(confirm ? no : cancel);
    if (m_dialog)
        m_dialog->hide(); // the question stands alone while it is asked
    box.exec();
    if (m_dialog)
        m_dialog->show();
    QAbstractButton* clicked = box.clickedButton();
    if (clicked == yes)
        return FileAnswer::Yes;
    // all is null for a confirmation, and clicked may be null too, so the pointer is tested before
    // the comparison.
    if (all && clicked == all)
        return FileAnswer::YesToAll;
    if (clicked == no)
        return FileAnswer::No;
    return confirm ? FileAnswer::No : FileAnswer::Cancel;
}

bool QtFileResponder::progress(const platform::FileProgress& report)
{
    // An invalid m_started marks the first report of an operation.
    if (!m_started.isValid()) {
        m_started.start();
        m_lastEvents.start();
        m_cancelled = false;
    }
    if (!m_dialog && report.done < report.total && m_started.elapsed() >= kShowAfterMs) {
        m_dialog = std::make_unique<QProgressDialog>(QString(), QObject::tr("Cancel"), 0, kScale,
                                                     QApplication::activeWindow());
        m_dialog->setWindowTitle(Utf8(report.title));
        m_dialog->setWindowModality(Qt::WindowModal);
        m_dialog->setMinimumDuration(0);
        // Without these two settings the dialog would reset and hide itself on reaching its
        // maximum; here finished() decides when it goes.
        m_dialog->setAutoReset(false);
        m_dialog->setAutoClose(false);
        m_dialog->show();
    }
    // Limits repainting and event handling to once per 40 ms, so that many small reports do not
    // slow the work.
    if (m_dialog && m_lastEvents.elapsed() >= kEventsEveryMs) {
        m_lastEvents.restart();
        // Scales bytes to the bar's range: 3 GB of 6 GB gives 0.5, thus 5000. A total of 0 counts
        // as complete and avoids a division by zero.
        const double part = report.total ? static_cast<double>(report.done) / static_cast<double>(report.total) : 1.0;
        m_dialog->setLabelText(Utf8(report.item));
        m_dialog->setValue(static_cast<int>(part * kScale));
        QCoreApplication::processEvents();
    }
    if (m_dialog && m_dialog->wasCanceled())
        m_cancelled = true;
    // Once set, the cancellation holds for further reports until finished() is called.
    return !m_cancelled;
}

void QtFileResponder::finished()
{
    m_dialog.reset();
    m_started.invalidate();
    m_cancelled = false;
}

void InstallQtFileResponder()
{
    // Static, because the platform layer is given its address and uses it after this function
    // returns.
    static QtFileResponder responder;
    platform::SetFileOperationResponder(&responder);
}

} // namespace widgets
