/*
 * Checks message boxes without any window: first the answer computed from the style alone, then
 * the calls that go through an installed presenter function. SetMessagePresenter hands back the
 * one it replaces, which lets a test put the earlier one back. The lambdas use locals by
 * reference, so they have to be uninstalled before the test returns.
 */
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

TEST(MessageBox, DefaultAnswerFollowsStyleAndDefaultButton)
{
    const struct {
        std::uint32_t style;
        int answer;
    } cases[] = {
        {MB_OK, IDOK},
        {MB_OK | MB_ICONERROR, IDOK},
        {MB_OKCANCEL, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL, IDYES},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_ABORTRETRYIGNORE, IDABORT},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
        {MB_RETRYCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON3, IDNO}, // no third button: the last one
    };
    for (const auto& c : cases)
        EXPECT_EQ(DefaultAnswer(c.style), c.answer) << std::hex << c.style;
}

TEST(MessageBox, ScriptedPresenterSeesTheRequestAndAnswers)
{
    std::vector<MessageBoxRequest> seen;
    std::vector<int> script{IDNO, IDCANCEL};
    MessagePresenter previous = SetMessagePresenter([&](const MessageBoxRequest& r) -> int {
        seen.push_back(r);
        // Answers are taken from the front, IDNO and then IDCANCEL; the script needs one entry for
        // every box shown.
        const int answer = script.front();
        script.erase(script.begin());
        return answer;
    });
    EXPECT_EQ(MessageBox("Delete?\r\nSure", "VexlorV3", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(MessageBox("Again", "T", MB_YESNOCANCEL), IDCANCEL);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, "Delete?\r\nSure");
    EXPECT_EQ(seen[0].title, "VexlorV3");
    EXPECT_EQ(seen[0].style, MB_YESNO | MB_ICONQUESTION);

    // Restoring the previous presenter (none) returns to answering the default button.
    MessagePresenter mine = SetMessagePresenter(previous);
    EXPECT_TRUE(static_cast<bool>(mine));
    EXPECT_EQ(MessageBox("headless", "T", MB_YESNO | MB_DEFBUTTON2), IDNO);
    // Still two: the last box was answered without the scripted presenter.
    EXPECT_EQ(seen.size(), 2u);
}

TEST(MessageBox, PresenterMayShowAnotherBox)
{
    int depth = 0;
    MessagePresenter previous = SetMessagePresenter([&](const MessageBoxRequest& r) -> int {
        // The outer call makes depth 1 and opens the inner box; that nested call makes it 2 and
        // returns IDOK, so the outer one answers IDRETRY.
        if (++depth == 1)
            return MessageBox("inner", "T", MB_OKCANCEL) == IDOK ? IDRETRY : IDABORT;
        return IDOK;
    });
    EXPECT_EQ(MessageBox("outer", "T", MB_RETRYCANCEL), IDRETRY);
    SetMessagePresenter(previous);
}
