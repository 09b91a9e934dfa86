// Icon DIBs decoded by hand: the layout is small and fixed, and a decoder of our own keeps
// hostile sizes and offsets under our checks rather than an image plugin's.
#include "platform/gui/IconDecode.h"

namespace platform::detail {
namespace {

constexpr int kMaxSide = 1024;

// Bytes per row, padded to a multiple of four: 17 pixels of 1 bit take 4 bytes, 33 take 8, and 5
// pixels of 24 bits take 16.
std::uint64_t Stride(std::uint64_t width, std::uint32_t bits) { return ((width * bits + 31) / 32) * 4; }

} // namespace

// Checks the header, works out where palette, colour rows and mask rows start, decodes the colours
// to ARGB and then applies the mask if needed. A null image means the header was refused, the
// colour rows do not fit or the image could not be allocated.
QImage DecodeDib(ByteView dib)
{
    std::uint32_t headerSize = 0, width = 0, rawHeight = 0, compression = 0, colorsUsed = 0;
    std::uint16_t bits = 0;
    if (!dib.u32(0, headerSize) || headerSize < 40 || !dib.u32(4, width) || !dib.u32(8, rawHeight) ||
        !dib.u16(14, bits) || !dib.u32(16, compression) || !dib.u32(32, colorsUsed))
        return {};
    // Read as signed so that a negative height is refused below instead of passing as a huge one.
    const auto signedHeight = static_cast<std::int32_t>(rawHeight);
    const auto signedWidth = static_cast<std::int32_t>(width);
    // The height covers the colour rows and the mask rows.
    if (signedWidth <= 0 || signedWidth > kMaxSide || signedHeight < 2 || signedHeight / 2 > kMaxSide)
        return {};
    const int w = signedWidth;
    // A 32x32 icon declares a height of 64.
    const int h = signedHeight / 2;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return {};
    if (compression != 0 && !(compression == 3 && bits == 32))
        return {};

    std::uint64_t paletteCount = 0;
    if (bits <= 8) {
        // Zero means a full palette, 16 colours at 4 bits. A larger claim is cut to that, which
        // also fixes where the pixels start.
        paletteCount = colorsUsed ? colorsUsed : (1u << bits);
        if (paletteCount > (1u << bits))
            paletteCount = 1u << bits;
    }
    std::uint64_t paletteOffset = headerSize;
    // A longer header holds the masks itself, so nothing is added for it.
    if (compression == 3 && headerSize == 40)
        paletteOffset += 12; // three colour masks follow a plain header
    const std::uint64_t pixels = paletteOffset + paletteCount * 4;
    const std::uint64_t colorStride = Stride(std::uint64_t(w), bits);
    const std::uint64_t maskStride = Stride(std::uint64_t(w), 1);
    const std::uint64_t mask = pixels + colorStride * std::uint64_t(h);
    // This one check covers the colour rows, which lets the loop below read data() directly.
    if (!dib.contains(pixels, colorStride * std::uint64_t(h)))
        return {};
    // A missing or cut-off mask is no error; the pixels it would have covered stay opaque.
    const bool hasMask = dib.contains(mask, maskStride * std::uint64_t(h));

    QImage image(w, h, QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    bool anyAlpha = false;
    for (int y = 0; y < h; ++y) {
        // Rows are stored bottom-up: with h = 32, output row 0 comes from stored row 31.
        const std::uint64_t row = pixels + colorStride * std::uint64_t(h - 1 - y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            std::uint8_t b = 0, g = 0, r = 0, a = 255;
            if (bits <= 8) {
                const std::uint64_t bit = std::uint64_t(x) * bits;
                const std::uint8_t byte = dib.data()[row + bit / 8];
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 starts at bit 12:
                // byte 1, shift 0, the low half.
                const unsigned index = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                // An index past a short palette leaves the pixel black and opaque.
                if (index < paletteCount) {
                    const std::uint64_t at = paletteOffset + std::uint64_t(index) * 4;
                    dib.u8(at, b);
                    dib.u8(at + 1, g);
                    dib.u8(at + 2, r);
                }
            } else {
                const std::uint8_t* p = dib.data() + row + std::uint64_t(x) * (bits / 8);
                b = p[0];
                g = p[1];
                r = p[2];
                if (bits == 32) {
                    a = p[3];
                    // Many 32-bit icons leave the fourth byte zero throughout; taken as alpha, it
                    // would make the whole icon invisible.
                    anyAlpha = anyAlpha || a != 0;
                }
            }
            out[x] = qRgba(r, g, b, a);
        }
    }
    // Without an alpha channel of its own the AND mask says which pixels are transparent.
    if (!(bits == 32 && anyAlpha)) {
        for (int y = 0; y < h; ++y) {
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            const std::uint64_t row = mask + maskStride * std::uint64_t(h - 1 - y);
            for (int x = 0; x < w; ++x) {
                const bool transparent = hasMask && ((dib.data()[row + x / 8] >> (7 - x % 8)) & 1);
                // The OR is needed for 32-bit pixels whose alpha was read as 0. For x = 10 the
                // mask bit is in byte 1, shifted by 5.
                out[x] = transparent ? qRgba(0, 0, 0, 0) : (out[x] | 0xFF000000u);
            }
        }
    }
    return image;
}

} // namespace platform::detail
