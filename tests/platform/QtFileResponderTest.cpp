// The real dialogs of the file operations: each button of the questions, Escape, and the
// progress window that appears only for work that lasts and whose Cancel stops it.
#include "widgets/QtFileResponder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

// Opens a question of the given kind and returns its answer. The action is queued first because
// ask blocks until the box closes; the zero timer then runs inside the box's own event loop and
// finds it as the active modal widget.
FileAnswer AskAndThen(widgets::QtFileResponder& responder, FileQuestionKind kind,
                      std::function<void(QMessageBox*)> action)
{
    QTimer::singleShot(0, [action] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        action(box);
    });
    FileQuestion question;
    question.kind = kind;
    question.title = "Confirm File Replace";
    question.text = "This folder already contains a file named 'a.txt'.";
    return responder.ask(question);
}

std::function<void(QMessageBox*)> Click(const QString& text)
{
    return [text](QMessageBox* box) {
        // Qt marks shortcut letters with '&', so "&Yes" is compared as "Yes". The whole text has
        // to match, which keeps "Yes" from pressing "Yes to All".
        for (QAbstractButton* button : box->buttons())
            if (button->text().remove('&') == text)
                return button->click();
        ADD_FAILURE() << "no button " << text.toStdString();
    };
}

// Sends the key straight to the box, so the result does not depend on which window has keyboard
// focus.
void PressEscape(QMessageBox* box)
{
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(box, &escape);
}

} // namespace

TEST(QtFileResponder, EachButtonGivesItsAnswer)
{
    widgets::QtFileResponder responder;
    // Escape answers Cancel where a replace question offers four buttons, and No where a delete
    // confirmation has just two.
    const struct {
        FileQuestionKind kind;
        std::function<void(QMessageBox*)> action;
        FileAnswer answer;
        int buttons;
    } cases[] = {
        {FileQuestionKind::ReplaceFile, Click("Yes"), FileAnswer::Yes, 4},
        {FileQuestionKind::ReplaceFile, Click("Yes to All"), FileAnswer::YesToAll, 4},
        {FileQuestionKind::MergeFolder, Click("No"), FileAnswer::No, 4},
        {FileQuestionKind::ReplaceFile, Click("Cancel"), FileAnswer::Cancel, 4},
        {FileQuestionKind::ReplaceFile, PressEscape, FileAnswer::Cancel, 4},
        {FileQuestionKind::ConfirmDelete, Click("Yes"), FileAnswer::Yes, 2},
        {FileQuestionKind::ConfirmDelete, PressEscape, FileAnswer::No, 2},
    };
    for (const auto& c : cases) {
        int buttons = 0;
        const FileAnswer answer = AskAndThen(responder, c.kind, [&](QMessageBox* box) {
            // Counted while the box still exists; the answer comes back after it has closed.
            buttons = static_cast<int>(box->buttons().size());
            c.action(box);
        });
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(buttons, c.buttons);
    }
}

TEST(QtFileResponder, ProgressShowsOnlyForLastingWorkAndItsCancelStops)
{
    widgets::QtFileResponder responder;
    FileProgress report;
    report.title = "Copying...";
    report.total = 100;
    EXPECT_TRUE(responder.progress(report));
    report.done = 10;
    EXPECT_TRUE(responder.progress(report));
    EXPECT_EQ(responder.progressWindow(), nullptr); // quick work shows nothing
    // Long enough for the operation to count as lasting, so the window is there after the next
    // report.
    QTest::qWait(600);
    report.done = 20;
    EXPECT_TRUE(responder.progress(report));
    ASSERT_NE(responder.progressWindow(), nullptr);
    EXPECT_TRUE(responder.progressWindow()->isVisible());
    EXPECT_EQ(responder.progressWindow()->windowTitle(), "Copying...");
    QPushButton* cancel = responder.progressWindow()->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    report.done = 30;
    // The click does not interrupt the caller; it learns of the cancel from the false returned by
    // its next report.
    EXPECT_FALSE(responder.progress(report));
    responder.finished();
    EXPECT_EQ(responder.progressWindow(), nullptr);
    // The next operation starts afresh.
    report.done = 0;
    // The call to finished has dropped the window and the remembered cancel; had the cancel
    // survived, this report would return false.
    EXPECT_TRUE(responder.progress(report));
    responder.finished();
}
