/*
 * Checks the decoder and encoder of DOS attribute blobs against byte strings built field by field,
 * so the expected layout is spelled out here and not taken from the code under test. Decoding runs
 * over one table of accepted blobs and one of rejected ones. Encoding is compared byte for byte
 * with a hand-built blob and then decoded again. The builder appends in call order, so the order
 * of a chain is the layout.
 */
#include "platform/detail/DosAttrib.h"

#include <gtest/gtest.h>

using platform::detail::DecodeDosAttrib;
using platform::detail::DosInfo;
using platform::detail::EncodeDosAttrib;

namespace {

// Builds NDR blobs the way Samba lays them out: hex text with its NUL, version and level
// on 2-byte boundaries, the record on a 4-byte boundary, little-endian throughout.
struct Blob {
    std::string bytes;
    Blob& text(const std::string& s)
    {
        bytes += s;
        bytes += '\0';
        return *this;
    }
    Blob& align(std::size_t n)
    {
        // Padding counts from the start of the blob: "0x21" with its NUL takes 5 bytes, so the
        // next 2-byte value gets one zero byte before it and starts at offset 6.
        while (bytes.size() % n)
            bytes += '\0';
        return *this;
    }
    Blob& u16(std::uint16_t v)
    {
        align(2);
        put(v, 2);
        return *this;
    }
    Blob& u32(std::uint32_t v)
    {
        align(4);
        put(v, 4);
        return *this;
    }
    Blob& u64(std::uint64_t v)
    {
        // Eight-byte values need only a 4-byte boundary. In the v2 row the first one starts at
        // offset 20, which an 8-byte rule would push to 24.
        align(4);
        put(v, 8);
        return *this;
    }
    void put(std::uint64_t v, int n)
    {
        for (int i = 0; i < n; ++i)
            bytes += char((v >> (8 * i)) & 0xFF);
    }
};

// All eight bytes differ, so a swapped or shifted byte changes the value read back.
constexpr std::uint64_t kCreated = 0x01D4D107'0325EDA2ull;

} // namespace

TEST(DosAttribDecode, EveryFormSambaWrites)
{
    const struct {
        const char* what;
        std::string blob;
        // Where text and record disagree the record wins: the v3 row without the time flag has
        // text 0x20 but expects the record's 0x24.
        std::uint32_t attributes;
        // Zero means no creation time. That same row stores kCreated but expects 0, as its flags
        // 0x01 lack the bit 0x10.
        std::uint64_t created;
    } cases[] = {
        {"bare hex text", "0x22", 0x22, 0},
        {"hex text with NUL", std::string("0x6\0", 4), 0x6, 0},
        {"v1", Blob().text("0x21").u16(1).u16(1).u32(0x21).u32(0).u64(5).u64(8).u64(kCreated).u64(0).bytes, 0x21,
         kCreated},
        {"v2",
         Blob()
             .text("0x2")
             .u16(2)
             .u16(2)
             .u32(0)
             .u32(0x2)
             .u32(0)
             .u64(0)
             .u64(0)
             .u64(kCreated)
             .u64(0)
             .u64(0)
             .text("x")
             .bytes,
         0x2, kCreated},
        {"v3", Blob().text("0x20").u16(3).u16(3).u32(0x11).u32(0x20).u32(0).u64(0).u64(0).u64(kCreated).u64(0).bytes,
         0x20, kCreated},
        {"v3 without time flag",
         Blob().text("0x20").u16(3).u16(3).u32(0x01).u32(0x24).u32(0).u64(0).u64(0).u64(kCreated).u64(0).bytes, 0x24,
         0},
        {"v4", Blob().text("").u16(4).u16(4).u32(0x51).u32(0x26).u64(77).u64(kCreated).bytes, 0x26, kCreated},
        {"v5", Blob().text("").u16(5).u16(5).u32(0x11).u32(0x20).u64(kCreated).bytes, 0x20, kCreated},
        {"v5 with hex text", Blob().text("0x2").u16(5).u16(5).u32(0x11).u32(0x02).u64(kCreated).bytes, 0x02, kCreated},
    };
    for (const auto& c : cases) {
        DosInfo info;
        ASSERT_TRUE(DecodeDosAttrib(c.blob, info)) << c.what;
        EXPECT_EQ(info.attributes, c.attributes) << c.what;
        EXPECT_EQ(info.creationTime, c.created) << c.what;
    }
}

TEST(DosAttribDecode, DamagedBlobsAreRejected)
{
    // The same blob is accepted as the v5 row above, so the shortened copy can fail only for its
    // missing last byte.
    const Blob v5 = Blob().text("").u16(5).u16(5).u32(0x11).u32(0x20).u64(kCreated);
    const std::string cases[] = {
        "",
        "zz",
        "0x123456789",                                                  // more than 32 bits
        v5.bytes.substr(0, v5.bytes.size() - 1),                        // cut short
        Blob().text("").u16(5).u16(4).u32(1).u32(0x20).u64(0).bytes,    // level disagrees
        Blob().text("").u16(9).u16(9).u32(1).u32(0x20).bytes,           // unknown version
        Blob().text("").u16(5).u16(5).u32(0x10).u32(0x20).u64(0).bytes, // attributes not valid
    };
    for (const auto& blob : cases) {
        DosInfo info;
        EXPECT_FALSE(DecodeDosAttrib(blob, info)) << testing::PrintToString(blob);
    }
}

TEST(DosAttribEncode, WritesSambasVersion5Layout)
{
    const std::string blob = EncodeDosAttrib({0x22, kCreated});
    EXPECT_EQ(blob, Blob().text("").u16(5).u16(5).u32(0x11).u32(0x22).u64(kCreated).bytes);
    DosInfo back;
    ASSERT_TRUE(DecodeDosAttrib(blob, back));
    EXPECT_EQ(back.attributes, 0x22u);
    EXPECT_EQ(back.creationTime, kCreated);
    // The reused result still holds kCreated, so the zero below also shows that decoding
    // overwrites the field.
    ASSERT_TRUE(DecodeDosAttrib(EncodeDosAttrib({0x4, 0}), back));
    EXPECT_EQ(back.creationTime, 0u); // no time: the flag is left out
}
