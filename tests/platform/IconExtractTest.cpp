// Icon extraction: counting the groups of an image, choosing the entry nearest 32 × 32,
// decoding DIB and PNG entries, .ico files, and damaged input.
#include "VersionFixtures.h"

#include "platform/IconExtract.h"
#include "platform/VersionLibrary.h"
#include "platform/gui/IconImages.h"
#include "support/TempDir.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using vfix::GroupEntry;
using vfix::Resource;

// Encodes a square of one colour in memory, to be used as the data of an icon entry. The
// conversion to std::string goes by length, so NUL bytes in the PNG survive.
std::string PngBytes(int side, QRgb colour)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// Gives each test a temporary folder. write returns the path that is handed to the extraction
// calls, which take host paths and not drive paths.
class IconFiles : public testing::Test {
protected:
    std::string write(const std::string& name, const std::string& bytes) { return m_dir.writeFile(name, bytes); }
    testsupport::TempDir m_dir;
};

TEST_F(IconFiles, RealLauncherHasOneIconOf32Pixels)
{
    const std::string path = std::string(VEXLOR_TEST_DATA) + "/t32.exe";
    EXPECT_EQ(platform::ExtractIconCountFromHostFile(path), 1u);
    const QImage image = platform::ExtractIconImageFromHostFile(path, 0);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(32, 32));
    // Indexes start at 0, so 1 is already past the only icon and gives a null image.
    EXPECT_TRUE(platform::ExtractIconImageFromHostFile(path, 1).isNull());
}

TEST_F(IconFiles, ChoosesTheEntryNearest32WithMostColours)
{
    const std::string red = vfix::Dib32(16, 16, 0xFFFF0000);
    const std::string green = vfix::Dib32(32, 32, 0xFF00FF00);
    const std::string mono = vfix::Dib1(32, 32, true, false);
    const std::string blue = vfix::Dib32(48, 48, 0xFF0000FF);
    // A row holds width, height, bits per pixel, the number of the icon resource and its byte
    // size. Two entries are exactly 32 wide, and of those the one with 32 bits beats the one with
    // 1 bit, so resource 3, the green one, must be chosen.
    const std::string group = vfix::GroupIcon({{16, 16, 32, 1, std::uint32_t(red.size())},
                                               {32, 32, 1, 2, std::uint32_t(mono.size())},
                                               {32, 32, 32, 3, std::uint32_t(green.size())},
                                               {48, 48, 32, 4, std::uint32_t(blue.size())}});
    // Offers 48 × 48 alone. The nearest entry is then the only one, and it comes back in its own
    // size, not scaled to 32.
    const std::string second = vfix::GroupIcon({{48, 48, 32, 4, std::uint32_t(blue.size())}});
    // Resource type 3 is a single icon image and type 14 a group that refers to such images by
    // number. The second group goes by a name instead of a number, and it must be counted and
    // found too.
    const std::string path = write("app.exe", vfix::BuildPe({{3, 1, "", 0, red},
                                                             {3, 2, "", 0, mono},
                                                             {3, 3, "", 0, green},
                                                             {3, 4, "", 0, blue},
                                                             {14, 100, "", 0, group},
                                                             {14, 0, "SECOND", 0, second}}));
    // Counts groups, not images: four images in two groups give 2.
    EXPECT_EQ(platform::ExtractIconCountFromHostFile(path), 2u);
    const QImage first = platform::ExtractIconImageFromHostFile(path, 0);
    ASSERT_EQ(first.size(), QSize(32, 32));
    EXPECT_EQ(first.pixel(5, 5), 0xFF00FF00u);
    const QImage named = platform::ExtractIconImageFromHostFile(path, 1);
    ASSERT_EQ(named.size(), QSize(48, 48));
    // Lies in the bottom row of the 48 × 48 image, so the decoded picture must reach its last
    // line.
    EXPECT_EQ(named.pixel(0, 47), 0xFF0000FFu);
}

TEST_F(IconFiles, MaskMakesPixelsTransparentAndPngEntriesDecode)
{
    // The last argument adds a mask over part of the image: below, x = 3 must be transparent while
    // x = 20 stays opaque white.
    const std::string mono = vfix::Dib1(32, 32, true, true);
    const std::string png = PngBytes(32, 0xFF123456);
    const std::string path = write("lib.dll", vfix::BuildPe({{3, 1, "", 0, mono},
                                                             {3, 2, "", 0, png},
                                                             {14, 1, "", 0, vfix::GroupIcon({{32, 32, 1, 1, 0}})},
                                                             {14, 2, "", 0, vfix::GroupIcon({{32, 32, 32, 2, 0}})}}));
    // Both groups state a byte size of 0, so the image must be found without relying on that
    // field.
    const QImage masked = platform::ExtractIconImageFromHostFile(path, 0);
    ASSERT_EQ(masked.size(), QSize(32, 32));
    EXPECT_EQ(qAlpha(masked.pixel(3, 10)), 0);
    EXPECT_EQ(masked.pixel(20, 10), 0xFFFFFFFFu);
    const QImage fromPng = platform::ExtractIconImageFromHostFile(path, 1);
    ASSERT_EQ(fromPng.size(), QSize(32, 32));
    EXPECT_EQ(fromPng.pixel(7, 7), 0xFF123456u);
}

TEST_F(IconFiles, IcoFileCountsAsOneIcon)
{
    const std::string small = vfix::Dib32(16, 16, 0xFFFF0000);
    const std::string big = vfix::Dib32(32, 32, 0xFF00FF00);
    // The sizes in an .ico file are variants of one icon, hence a count of 1. The 32 × 32 entry
    // comes second, so simply taking the first would give red at 16 × 16.
    const std::string path = write("x.ico", vfix::IcoFile({{{16, 16, 32, 0, 0}, small}, {{32, 32, 32, 0, 0}, big}}));
    EXPECT_EQ(platform::ExtractIconCountFromHostFile(path), 1u);
    const QImage image = platform::ExtractIconImageFromHostFile(path, 0);
    ASSERT_EQ(image.size(), QSize(32, 32));
    EXPECT_EQ(image.pixel(1, 1), 0xFF00FF00u);
}

TEST_F(IconFiles, NeImagesHaveIconsToo)
{
    const std::string dib = vfix::Dib1(32, 32, true, false);
    // The same resource rows as for BuildPe, placed in the older 16-bit NE format; the group must
    // lead to its image there as well.
    const std::string path = write("old.exe", vfix::BuildNe({{3, 1, "", 0, dib},
                                                             {14, 1, "", 0, vfix::GroupIcon({{32, 32, 1, 1, 0}})}}));
    EXPECT_EQ(platform::ExtractIconCountFromHostFile(path), 1u);
    const QImage image = platform::ExtractIconImageFromHostFile(path, 0);
    ASSERT_EQ(image.size(), QSize(32, 32));
    EXPECT_EQ(image.pixel(0, 0), 0xFFFFFFFFu);
}

TEST_F(IconFiles, DamagedOrForeignFilesHaveNoIcons)
{
    const std::string dib = vfix::Dib32(32, 32, 0xFF00FF00);
    const std::string good = vfix::BuildPe({{3, 1, "", 0, dib}, {14, 1, "", 0, vfix::GroupIcon({{32, 32, 32, 1, 0}})}});
    // count is what the counting call must return. It can be 1 although no image can be decoded,
    // because a group is counted without looking at the icons it refers to.
    struct Case {
        const char* name;
        std::string bytes;
        std::uint32_t count;
    };
    // The group asks for icon 9, and the file holds no icon resource at all.
    std::string missingIcon = vfix::BuildPe({{14, 1, "", 0, vfix::GroupIcon({{32, 32, 32, 9, 0}})}});
    std::string hugeDib = vfix::Dib32(32, 32, 0);
    // The width follows the 4-byte size field of the bitmap header. At 2147483647 pixels and 32
    // bits each, the length of a row no longer fits in 32 bits, so the size has to be refused
    // before it is used to reserve or read memory.
    vfix::PutU32(hugeDib, 4, 0x7FFFFFFF);
    std::string hugePng = PngBytes(2, 0);
    // The width of a PNG starts at byte 16, after the 8-byte signature and the length and type of
    // the first chunk, 4 bytes each.
    vfix::PutU32(hugePng, 16, 0x00FFFFFF);
    // The .ico row is a bare header of type 1 that announces 5 entries and then ends. Its explicit
    // length of 6 keeps the NUL bytes in the string.
    for (const Case& c :
         {Case{"text", "hello, world", 0}, Case{"empty", "", 0},
          Case{"group pointing at a missing icon", missingIcon, 1},
          Case{"dib with absurd width",
               vfix::BuildPe({{3, 1, "", 0, hugeDib}, {14, 1, "", 0, vfix::GroupIcon({{32, 32, 32, 1, 0}})}}), 1},
          Case{"png with absurd size",
               vfix::BuildPe({{3, 1, "", 0, hugePng}, {14, 1, "", 0, vfix::GroupIcon({{32, 32, 32, 1, 0}})}}), 1},
          Case{"ico with a count but no entries", std::string("\0\0\1\0\5\0", 6), 0}}) {
        const std::string path = write("f.bin", c.bytes);
        EXPECT_EQ(platform::ExtractIconCountFromHostFile(path), c.count) << c.name;
        EXPECT_TRUE(platform::ExtractIconImageFromHostFile(path, 0).isNull()) << c.name;
    }
    // Cuts the valid file at every fifth length from 0 upwards, so the end falls inside headers,
    // tables and pixel data in turn. Each piece must give either no image or a full 32 × 32 one,
    // never something in between.
    for (std::size_t n = 0; n < good.size(); n += 5) {
        const std::string path = write("cut.exe", good.substr(0, n));
        const QImage image = platform::ExtractIconImageFromHostFile(path, 0);
        EXPECT_TRUE(image.isNull() || image.size() == QSize(32, 32)) << n;
    }
    EXPECT_EQ(platform::ExtractIconCountFromHostFile(m_dir.path()), 0u); // a folder
    // A named pipe without a writer: refused at once instead of waiting for data.
    const std::string fifo = m_dir.host("pipe.exe");
    // Opening a pipe for reading normally blocks until a writer appears, so a plain open would
    // hang the test here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(platform::ExtractIconCountFromHostFile(fifo), 0u);
    // The version reader opens host files too and needs the same refusal.
    platform::VersionBlockBytes block;
    EXPECT_FALSE(platform::ReadVersionBlockFromHostFile(fifo, block));
    // A missing file counts as having no icons; the result does not tell it apart from a file
    // without any.
    EXPECT_EQ(platform::ExtractIconCountFromHostFile(m_dir.host("absent.exe")), 0u);
}

} // namespace
