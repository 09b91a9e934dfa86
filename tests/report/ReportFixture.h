#pragma once
// A folder of its own on drive T:, the US conventions and UTC, so that every time and number in
// a report is known in advance; message boxes are collected instead of shown.
#include "platform/MessageBox.h"
#include "support/TempDir.h"
#include "support/WithoutRoot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

class ReportFixture : public ::testing::Test {
protected:
    ReportFixture();
    ~ReportFixture() override;

    // A file with `size` zero bytes (or the given bytes) and its last-write time in UTC.
    void file(const std::string& relative, std::size_t size, const char* utc = "1999-12-02 09:15:40");
    void bytesFile(const std::string& relative, const std::string& bytes, const char* utc = "1999-12-02 09:15:40");
    void folder(const std::string& relative, const char* utc = "1999-03-14 18:02:11");
    // Sets the last-write time of an entry that exists ("yyyy-mm-dd hh:mm:ss", UTC).
    void touch(const std::string& relative, const char* utc);
    // A copy of one of tests/data's executables.
    void copyData(const std::string& dataName, const std::string& relative, const char* utc = "1999-11-30 23:01:05");

    // Today's summary date as the report writes it ("[22-Dec-26]").
    static std::string todayTag();

    testsupport::TempDir dir;
    testsupport::ScopedEnv drives;
    testsupport::ScopedEnv zone;
    std::vector<platform::MessageBoxRequest> boxes;

private:
    platform::MessagePresenter m_previous;
};

// The lines of a CR LF text, without their line ends; fails the test on a bare LF.
std::vector<std::string> CrLfLines(const std::string& text);
