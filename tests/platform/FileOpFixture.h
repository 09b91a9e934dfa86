/*
 * Runs shell file operations through platform::SHFileOperation on a temporary tree and keeps what
 * they report. SetUp swaps in a message presenter that appends to boxes; run() then performs one
 * request and copies its abort flag into aborted. Tests check the result through host paths, and
 * TearDown puts the earlier presenter back before the base class tears down.
 */
#pragma once
// Real files on drive C: (and D: on request), the error boxes collected, the questions
// answered by a script, and a home trash inside the test's folder.
#include "DriveFixture.h"
#include "platform/FileOperation.h"
#include "platform/MessageBox.h"
#include "support/ScriptedResponder.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <vector>

class FileOpFixture : public DriveFixture {
protected:
    void SetUp() override
    {
        DriveFixture::SetUp();
        m_tmp.makeDir("xdg");
        m_xdg = std::make_unique<testsupport::ScopedEnv>("XDG_DATA_HOME", m_tmp.host("xdg"));
        // The lambda holds this, so it must not outlive the fixture. Answering IDOK at once keeps
        // an operation from waiting for a user.
        m_previous = platform::SetMessagePresenter([this](const platform::MessageBoxRequest& r) {
            boxes.push_back(r);
            return platform::IDOK;
        });
    }
    void TearDown() override
    {
        platform::SetMessagePresenter(m_previous);
        m_xdg.reset();
        DriveFixture::TearDown();
    }
    int run(std::uint32_t operation, const std::string& from, const std::string& to = {})
    {
        platform::FileOperationRequest request;
        request.operation = operation;
        request.from = from;
        request.to = to;
        const int result = platform::SHFileOperation(request);
        // Overwritten by each run, while boxes keeps growing until a test clears it.
        aborted = request.anyOperationsAborted;
        return result;
    }
    static std::string read(const std::string& host)
    {
        std::ifstream in(host, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    static bool exists(const std::string& host)
    {
        struct stat st {};
        // lstat does not follow links, so a dangling link still counts as existing.
        return ::lstat(host.c_str(), &st) == 0;
    }
    // Names under the folder that are the operation's temporaries (none may stay).
    static std::vector<std::string> temporaries(const std::string& folder)
    {
        std::vector<std::string> found;
        std::error_code ec;
        // With the error_code overloads a missing folder gives an empty list instead of an
        // exception.
        for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (it->path().filename().string().starts_with(".vx-"))
                found.push_back(it->path().string());
        }
        return found;
    }
    std::string boxText() const { return boxes.empty() ? std::string() : boxes.back().text; }

    testsupport::ScriptedResponder answers;
    std::vector<platform::MessageBoxRequest> boxes;
    bool aborted = false;

private:
    platform::MessagePresenter m_previous;
    std::unique_ptr<testsupport::ScopedEnv> m_xdg;
};
