#pragma once
// The scripted answers to file-operation questions: the answers are taken in order, then the
// fallback; every question and progress report is kept for the test to look at.
#include "platform/FileOperationUi.h"

#include <deque>
#include <functional>
#include <vector>

namespace testsupport {

class ScriptedResponder : public platform::FileOperationResponder {
public:
    ScriptedResponder() : m_previous(platform::SetFileOperationResponder(this)) {}
    ~ScriptedResponder() override { platform::SetFileOperationResponder(m_previous); }
    ScriptedResponder(const ScriptedResponder&) = delete;
    ScriptedResponder& operator=(const ScriptedResponder&) = delete;

    platform::FileAnswer ask(const platform::FileQuestion& question) override
    {
        questions.push_back(question);
        if (answers.empty())
            return fallback;
        const platform::FileAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    bool progress(const platform::FileProgress& report) override
    {
        reports.push_back(report);
        return onProgress ? onProgress(report) : true;
    }
    void finished() override { ++finishedCount; }

    std::deque<platform::FileAnswer> answers;
    platform::FileAnswer fallback = platform::FileAnswer::No;
    std::function<bool(const platform::FileProgress&)> onProgress; // false cancels
    std::vector<platform::FileQuestion> questions;
    std::vector<platform::FileProgress> reports;
    int finishedCount = 0;

private:
    platform::FileOperationResponder* m_previous;
};

} // namespace testsupport
