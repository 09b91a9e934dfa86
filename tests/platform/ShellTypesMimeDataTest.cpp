// Shortcut type names with MIME data that claims the shortcut extensions, as KDE's packages do
// ("*.lnk" is a "Windows link" there). A binary of its own: the MIME database is read once per
// process, so the package has to be in place before anything asks it.
#include "platform/ShellInfo.h"
#include "platform/WinTypes.h"

#include "support/TempDir.h"

#include <QMimeDatabase>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr const char* kPackage = R"(<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="application/x-ms-shortcut">
    <comment>Windows link</comment>
    <glob pattern="*.lnk"/>
  </mime-type>
  <mime-type type="application/x-ms-pif">
    <comment>program information file</comment>
    <glob pattern="*.pif"/>
  </mime-type>
</mime-info>
)";

// Runs before main, so before the test application or any query reads the database.
struct MimePackageInDataHome {
    testsupport::TempDir home;
    MimePackageInDataHome()
    {
        home.writeFile("mime/packages/links.xml", kPackage);
        setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    }
};
const MimePackageInDataHome g_package;

} // namespace

TEST(ShellTypesWithMimeData, ShortcutsKeepTheirNamesWhenThePackageClaimsThem)
{
    QMimeDatabase db;
    ASSERT_EQ(db.mimeTypeForFile(QStringLiteral("Desktop.lnk"), QMimeDatabase::MatchExtension).comment(),
              QStringLiteral("Windows link"))
        << "the package was not read";
    const struct {
        const char* path;
        const char* type;
    } cases[] = {
        {"C:\\a\\Desktop.lnk", "Shortcut"},
        {"C:\\a\\readme.lnk", "Shortcut"},
        {"C:\\a\\Setup.pif", "Shortcut to MS-DOS Program"},
        {"C:\\a\\Home.url", "Internet Shortcut"},
    };
    for (const auto& c : cases) {
        platform::ShellFileInfo info;
        ASSERT_NE(platform::SHGetFileInfo(c.path, platform::FILE_ATTRIBUTE_ARCHIVE, info,
                                          platform::SHGFI_TYPENAME | platform::SHGFI_USEFILEATTRIBUTES),
                  0)
            << c.path;
        EXPECT_EQ(info.typeName, c.type) << c.path;
    }
}
