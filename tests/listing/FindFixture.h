#pragma once
// A Find job on a drive of its own: T: is a temporary folder, the list has the Find job's
// columns, and the criteria start from "everything off, subfolders included" in every test.
#include "listing/FindCriteria.h"
#include "listing/modBrowseList.h"

#include "fileinfo/Globals.h"
#include "platform/Drives.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

enum FindCol { FName = 0, FSize = 1, FType = 2, FCreated = 3, FModified = 4, FAccessed = 5, FAttr = 6, FPath = 7 };

class FindFixture : public ::testing::Test {
protected:
    FindFixture() : m_env("VEXLOR_DRIVES", "C:=/;T:=" + m_dir.path()) { platform::ReloadDriveMap(); }
    ~FindFixture() override { platform::ReloadDriveMap(); }

    void SetUp() override
    {
        const char* titles[] = {"Name", "Size", "Type", "Created", "Modified", "Accessed", "Attr", "Path"};
        const char* formats[] = {"", "n10", "", "d", "d", "d", "", ""};
        list.SetLoader(&loader);
        list.SortFoldersApart(true);
        list.KeepSort(true);
        list.RepaintEvery(64);
        list.ResetFieldMap();
        for (int f = 0; f < 8; ++f)
            list.AddColumn(titles[f], formats[f], 60, f == 1, list.FieldMapEntry(f));
        ResetCriteria();
        StopFind = false;
    }
    void TearDown() override
    {
        StopFind = false;
        ResetCriteria();
    }

    static void ResetCriteria()
    {
        using namespace modBrowseList;
        SetSizeCriteria(0, 0);
        SetDateCriteria(0, 0, "");
        SetAttrCriteria(0, 0);
        SetContainsText("");
        SetSizeTest(false);
        SetDateTest(false);
        SetAttrTest(false);
        SetTextTest(false);
        SetRecurse(true);
        SetDateNot(false);
        SetExcludeOn(false);
        SetExcludeList(std::string(1, '\0'));
    }

    bool find(const std::string& pattern, const std::string& folder = "T:\\", AllDrives all = AllDrives::No)
    {
        int flags = 0;
        return list.LoadJob(ListJob::Find, folder, pattern, all, flags);
    }
    // Path and name of every row, in the order the search added them.
    std::vector<std::string> found() const
    {
        std::vector<std::string> rows;
        for (int p = 0; p < list.RowCount(); ++p) {
            const int r = list.RowAt(p);
            rows.push_back(list.CellText(FPath, r).append(list.Name(r)));
        }
        return rows;
    }

    testsupport::TempDir m_dir;
    testsupport::ScopedEnv m_env;
    modBrowseList::BrowseLoader loader;
    ListModel list;
};
