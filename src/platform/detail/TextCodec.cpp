/*
 * Turns UTF-16LE and 8-bit code page bytes into UTF-8 strings. The UTF-16 and Windows-1252 paths
 * feed one encoder a code point at a time, while the other listed code pages go through Qt's
 * decoder. When Qt lacks the codec or reports an error, the bytes are read again as Windows-1252.
 * Callers therefore get text in every case and no sign that a fallback was used.
 */
#include "platform/detail/TextCodec.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

namespace platform::detail {
namespace {

// Does not check cp, so callers must replace surrogates first. Example: 0x20AC takes the
// three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Windows-1252 differs from Latin-1 only in 0x80-0x9F; the five unassigned bytes keep their
// C1 code points, as Windows' own conversion does.
constexpr std::uint16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::string Cp1252ToUtf8(ByteView bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::uint8_t b = bytes.data()[i];
        // From 0xA0 up the byte equals its code point, so only 0x80-0x9F needs the table: 0x80
        // becomes U+20AC, 0xE9 stays U+00E9.
        AppendUtf8(out, b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : b);
    }
    return out;
}

bool IsAscii(ByteView bytes)
{
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes.data()[i] >= 0x80)
            return false;
    }
    return true;
}

// A null result sends the caller to the Windows-1252 table; 1252 itself is not listed and takes
// that way too.
const char* CodecName(std::uint16_t codePage)
{
    switch (codePage) {
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 852: return "IBM852";
    case 866: return "IBM866";
    case 874: return "windows-874";
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "Big5";
    case 1250: return "windows-1250";
    case 1251: return "windows-1251";
    case 1253: return "windows-1253";
    case 1254: return "windows-1254";
    case 1255: return "windows-1255";
    case 1256: return "windows-1256";
    case 1257: return "windows-1257";
    case 1258: return "windows-1258";
    case 65001: return "UTF-8";
    default: return nullptr;
    }
}

} // namespace

std::string Utf16LeToUtf8(ByteView bytes)
{
    std::string out;
    out.reserve(bytes.size() / 2);
    const std::size_t units = bytes.size() / 2;
    for (std::size_t i = 0; i < units; ++i) {
        const std::uint32_t u = bytes.u16or0(i * 2);
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < units) {
            const std::uint32_t next = bytes.u16or0((i + 1) * 2);
            if (next >= 0xDC00 && next < 0xE000) {
                // Each half carries 10 bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
                // 0x1F600.
                AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (next - 0xDC00));
                ++i;
                continue;
            }
        }
        // An unpaired high surrogate uses up only its own unit, so the unit after it is still
        // converted by itself.
        AppendUtf8(out, (u >= 0xD800 && u < 0xE000) ? 0xFFFD : u);
    }
    return out;
}

std::string CodePageToUtf8(ByteView bytes, std::uint16_t codePage)
{
    // Pure ASCII skips the decoder, whatever the code page.
    if (IsAscii(bytes))
        return bytes.toString();
    if (const char* name = CodecName(codePage)) {
        QStringDecoder decoder(name);
        if (decoder.isValid()) {
            const QString text = decoder.decode(
                QByteArrayView(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
            // One bad sequence discards the whole decoded text, so a result never mixes two code
            // pages.
            if (!decoder.hasError())
                return text.toStdString();
        }
    }
    return Cp1252ToUtf8(bytes);
}

} // namespace platform::detail
