#pragma once
// A test fixture that owns a temporary folder and maps drive C: (and more, on request) onto it.
#include "platform/Drives.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

class DriveFixture : public ::testing::Test {
protected:
    // Maps C: to <tmp>/c plus the extra "L:=folder" items given (folders relative to the tmp).
    void mapDrives(const std::string& extra = {})
    {
        m_tmp.makeDir("c");
        std::string map = "C:=" + m_tmp.host("c");
        if (!extra.empty())
            map += ";" + extra;
        m_env.reset(); // restore first: a second ScopedEnv would otherwise be undone by the first
        m_env = std::make_unique<testsupport::ScopedEnv>("VEXLOR_DRIVES", map);
        platform::ReloadDriveMap();
    }
    void SetUp() override { mapDrives(); }
    void TearDown() override
    {
        m_env.reset();
        platform::ReloadDriveMap();
    }
    // Host path of a name on drive C:.
    std::string onC(const std::string& relative) const { return m_tmp.host("c/" + relative); }
    std::string writeOnC(const std::string& relative, const std::string& bytes = {}) const
    {
        return m_tmp.writeFile("c/" + relative, bytes);
    }

    testsupport::TempDir m_tmp;
    std::unique_ptr<testsupport::ScopedEnv> m_env;
};
