// Images that another process cuts short while the explorer reads them (a download or a build
// rewriting an .exe in the folder being shown): the readers answer "no information", whatever
// part of the file is gone, and never fault.
#include "DriveFixture.h"
#include "VersionFixtures.h"

#include "platform/VersionLibrary.h"
#include "platform/detail/ImageBytes.h"
#include "platform/detail/Resources.h"
#include "platform/gui/IconDecode.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using platform::detail::ImageBytes;

// An icon, its group and a version block, in that order: the directory lies in the first
// page, the version block well past it (the icon alone is over 9 KiB).
std::string ImageWithIconAndVersion()
{
    const std::string icon = vfix::Dib32(48, 48, 0xFF00FF00);
    const std::string group = vfix::GroupIcon({{48, 48, 32, 1, std::uint32_t(icon.size())}});
    const std::string version = vfix::BuildWide(vfix::SimpleRoot({{"CompanyName", "Acme"}}));
    return vfix::BuildPe({{3, 1, "", 0, icon}, {14, 1, "", 0, group}, {16, 1, "", 0, version}});
}

// The file offset of the version block: where its first bytes stand in the image.
std::size_t VersionBlockOffset(const std::string& image)
{
    const std::string block = vfix::BuildWide(vfix::SimpleRoot({{"CompanyName", "Acme"}}));
    return image.find(block.substr(0, 64));
}

struct Cut {
    const char* name;
    std::size_t keep; // bytes left, counted from the version block's start when inBlock
    bool inBlock = false;
};

class TruncatedImage : public DriveFixture, public testing::WithParamInterface<Cut> {
protected:
    void SetUp() override
    {
        DriveFixture::SetUp();
        m_bytes = ImageWithIconAndVersion();
        ASSERT_NE(VersionBlockOffset(m_bytes), std::string::npos);
        ASSERT_GT(VersionBlockOffset(m_bytes), 2 * 4096u);
        m_host = writeOnC("app.exe", m_bytes);
    }
    void cut() const
    {
        const Cut& c = GetParam();
        const std::size_t keep = c.inBlock ? VersionBlockOffset(m_bytes) + c.keep : c.keep;
        ASSERT_EQ(::truncate(m_host.c_str(), off_t(keep)), 0);
    }

    std::string m_bytes;
    std::string m_host;
    const std::string m_windows = "C:\\app.exe";
};

TEST_P(TruncatedImage, VersionBlockReadAfterTheSizeQueryGivesNoInformation)
{
    const std::uint32_t size = platform::GetFileVersionInfoSize(m_windows);
    ASSERT_GT(size, 0u);
    cut();
    platform::VersionBlockBytes block{1, 2, 3};
    EXPECT_FALSE(platform::GetFileVersionInfo(m_windows, size, block));
    EXPECT_TRUE(block.empty());
    EXPECT_EQ(platform::GetFileVersionInfoSize(m_windows), 0u);
}

TEST_P(TruncatedImage, FileCutWhileOpenReadsAsNoResources)
{
    {
        ImageBytes whole;
        ASSERT_TRUE(whole.open(m_host));
        ASSERT_EQ(platform::detail::IconCountOfFile(whole), 1u);
        ASSERT_EQ(platform::detail::IconImageOfFile(whole, 0).size(), QSize(48, 48));
    }
    ImageBytes file;
    ASSERT_TRUE(file.open(m_host));
    cut();
    // The size seen at open no longer holds: every read past the first page comes back short.
    for (const auto& item : platform::detail::ListResources(file, platform::detail::RT_VERSION))
        EXPECT_TRUE(platform::detail::ResourceBytes(file, item).empty());
    EXPECT_EQ(platform::detail::IconCountOfFile(file), 0u);
    EXPECT_TRUE(platform::detail::IconImageOfFile(file, 0).isNull());
}

INSTANTIATE_TEST_SUITE_P(Cuts, TruncatedImage,
                         testing::Values(Cut{"ToNothing", 0}, Cut{"InsideTheDosHeader", 0x30},
                                         Cut{"InsideTheSectionTable", 0x150}, Cut{"InsideTheResourceDirectory", 0x220},
                                         Cut{"InsideTheIconData", 0x1400}, Cut{"InsideTheVersionBlock", 40, true}),
                         [](const testing::TestParamInfo<Cut>& info) { return std::string(info.param.name); });

} // namespace
