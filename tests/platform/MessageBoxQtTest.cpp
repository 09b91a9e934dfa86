/*
 * Drives real Qt message boxes and checks that the pressed button comes back as the matching
 * Windows answer. Showing a box blocks its caller, so each test first queues an action that
 * presses a button or sends Escape, then opens the box and compares the result.
 */
#include "platform/MessageBox.h"
#include "widgets/QtMessagePresenter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

// Acts on the box once it is shown; the action runs from the box's own event loop.
int ShowAndThen(const MessageBoxRequest& request, std::function<void(QMessageBox*)> action)
{
    // Queued before the box opens, since ShowQtMessageBox returns only after an answer; the zero
    // timer fires once the box's loop runs, when it is the active modal widget.
    QTimer::singleShot(0, [action] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        action(box);
    });
    return widgets::ShowQtMessageBox(request);
}

} // namespace

TEST(QtMessagePresenter, DefaultButtonFollowsTheStyle)
{
    const struct {
        std::uint32_t style;
        int answer;
    } cases[] = {
        {MB_OK | MB_ICONINFORMATION, IDOK},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
    };
    for (const auto& c : cases) {
        const int answer = ShowAndThen({"text", "title", c.style},
                                       [](QMessageBox* box) { box->defaultButton()->click(); });
        EXPECT_EQ(answer, c.answer) << std::hex << c.style;
    }
}

TEST(QtMessagePresenter, EscapeAnswersCancelOrNo)
{
    const struct {
        std::uint32_t style;
        int answer;
    } cases[] = {
        {MB_OKCANCEL, IDCANCEL},
        {MB_YESNOCANCEL, IDCANCEL},
        {MB_YESNO, IDNO},
        {MB_OK, IDOK},
    };
    for (const auto& c : cases) {
        const int answer = ShowAndThen({"text", "title", c.style}, [](QMessageBox* box) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(box, &escape);
        });
        EXPECT_EQ(answer, c.answer) << std::hex << c.style;
    }
}

TEST(QtMessagePresenter, InstalledPresenterShowsTextWithPlainLineBreaks)
{
    widgets::InstallQtMessagePresenter();
    QString seen;
    // The local is captured by reference and stays alive, because MessageBox does not return
    // before the click.
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = box->text();
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(MessageBox("Error in: LoadError\r\nBroken", "VexlorV3", MB_OK | MB_ICONERROR), IDOK);
    // The CR LF pair has to reach the box as one LF.
    EXPECT_EQ(seen, QStringLiteral("Error in: LoadError\nBroken"));
    // The installed presenter outlives this test; clearing it keeps later tests from opening real
    // windows.
    SetMessagePresenter(nullptr);
}
