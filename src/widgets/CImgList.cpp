// CImgList: the strip, its growth, the masked image/mask pair and drawing.
#include "widgets/CImgList.h"

#include "platform/ShellInfo.h"
#include "widgets/DrawSurface.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace widgets {
namespace {

// Keeps equally sized icons side by side in one strip image and draws them by plain pixel copying.
// Init must run first; it builds the strip and fills position 0, which failed lookups and bad
// positions fall back to. A new icon arrives either through the scratch surface and storeScratch
// or, for system icons on a masked strip, through a temporary image with alpha and storeByAlpha.
// Both routes grow the strip when it is full, push the key and then write the cell at Count() - 1,
// so key index and cell index stay equal. Draw reads the strip alone.
constexpr QRgb kOpaqueMask = 0xFF000000u; // black: the icon covers the pixel
constexpr QRgb kClearMask = 0xFFFFFFFFu;  // white: the target shows through
constexpr QRgb kDarkenGrey = 0xFF7F7F7Fu; // colour value 8355711

// Both overloads treat a scan line as four-byte pixels, so they fit only 32-bit formats. The
// non-const one goes through scanLine, which detaches the image from any copy sharing its data.
QRgb* row(QImage& image, int y) { return reinterpret_cast<QRgb*>(image.scanLine(y)); }
const QRgb* row(const QImage& image, int y) { return reinterpret_cast<const QRgb*>(image.constScanLine(y)); }

} // namespace

void CImgList::Init(DrawSurface& scratch, int iconWidth, int iconHeight, StripMask masked, platform::Colour maskColour)
{
    if (IsInitialised())
        return;
    m_scratch = &scratch;
    // Must be set before the AddPicture call at the end, which returns at once on an uninitialised
    // list.
    m_initialised = true;
    scratch.hide();
    m_iconWidth = std::max(iconWidth, 1);
    m_iconHeight = std::max(iconHeight, 1);
    // Each side only ever grows here. storeScratch reads a full cell from the scratch buffer
    // without checking bounds, so the surface has to cover at least one icon.
    if (scratch.ScaleWidth() < m_iconWidth || scratch.ScaleHeight() < m_iconHeight)
        scratch.SetBufferSize(std::max(scratch.ScaleWidth(), m_iconWidth),
                              std::max(scratch.ScaleHeight(), m_iconHeight));
    scratch.Cls();
    m_masked = masked == StripMask::Masked;
    // The window colour is looked up once and kept; a later change of the system colours does not
    // alter which pixels count as transparent.
    m_maskColour = maskColour == kWindowColour ? platform::GetSysColor(platform::COLOR_WINDOW) : maskColour;
    m_rows = m_masked ? 2 : 1;
    m_steps = 1;
    // For masked 16 by 16 icons this gives 16 * 1 * 16 = 256 pixels across and 2 * 16 = 32 down.
    m_strip = QImage(kImagesPerStep * m_steps * m_iconWidth, m_rows * m_iconHeight, QImage::Format_RGB32);
    m_strip.fill(0xFF000000u);
    // Stores the freshly cleared scratch surface. On a masked strip the cell is fully transparent
    // when the surface's back colour equals the mask colour.
    AddPicture("", nullptr, 0);
}

void CImgList::grow()
{
    // Runs before the new key is pushed, so Count() still equals the number of filled cells. With
    // 16 icons of 16 pixels the strip goes from 256 to 512 pixels wide and 16 * 16 * 4 = 1024
    // bytes are copied per row.
    ++m_steps;
    QImage larger(kImagesPerStep * m_steps * m_iconWidth, m_rows * m_iconHeight, QImage::Format_RGB32);
    larger.fill(0xFF000000u);
    const size_t bytes = static_cast<size_t>(Count()) * static_cast<size_t>(m_iconWidth) * 4;
    // Covers the mask rows too, since height is the same in both strips. Cells keep their x
    // offset, so positions handed out earlier stay valid.
    for (int y = 0; y < larger.height(); ++y)
        std::memcpy(row(larger, y), row(m_strip, y), bytes);
    m_strip = std::move(larger);
}

void CImgList::AddPicture(const std::string& key, const QImage* picture, std::uint8_t flags)
{
    if (!IsInitialised() || !m_scratch)
        return;
    if (Count() >= Capacity())
        grow();
    m_keys.push_back((flags & PIC_STAR_KEY) ? key + "*" : key);
    // Without a picture the scratch surface is stored as it stands; addSystemVariant and the dark
    // copy below hand over their pixels that way.
    if (picture) {
        m_scratch->Cls();
        m_scratch->DrawImage(0, 0, *picture);
    }
    const int position = Count() - 1;
    storeScratch(position);
    if (flags & PIC_DARKEN) {
        m_scratch->FillBox(0, 0, m_iconWidth, m_iconHeight, platform::Colour(0x7F7F7F));
        const int x0 = position * m_iconWidth;
        // Only image rows are darkened. The black under transparent pixels stays black, which Draw
        // depends on, and the mask keeps its shape. A channel of 200 (0xC8) becomes 72 (0x48),
        // while one of 80 (0x50) is unchanged.
        for (int y = 0; y < m_iconHeight; ++y) {
            QRgb* line = row(m_strip, y) + x0;
            for (int x = 0; x < m_iconWidth; ++x)
                line[x] &= kDarkenGrey;
        }
    }
    // The nested call passes no PIC_DARK_COPY, so it goes one level deep. It gets the plain key
    // and adds the star itself.
    if (flags & PIC_DARK_COPY)
        AddPicture(key, nullptr, PIC_STAR_KEY | PIC_DARKEN);
}

// Copies the scratch surface's icon cell into the strip at position; on a masked strip pixels of
// the mask colour become transparent (black image, white mask).
void CImgList::storeScratch(int position)
{
    const QImage& scratch = m_scratch->buffer();
    // Compared without the alpha byte, because source pixels get theirs forced to 0xFF below.
    const QRgb maskRgb = RgbOf(m_maskColour) & 0x00FFFFFFu;
    const int x0 = position * m_iconWidth;
    for (int y = 0; y < m_iconHeight; ++y) {
        const QRgb* source = row(scratch, y);
        QRgb* image = row(m_strip, y) + x0;
        QRgb* mask = m_masked ? row(m_strip, m_iconHeight + y) + x0 : nullptr;
        for (int x = 0; x < m_iconWidth; ++x) {
            const QRgb pixel = source[x] | 0xFF000000u;
            if (!m_masked) {
                image[x] = pixel;
            } else if ((pixel & 0x00FFFFFFu) == maskRgb) {
                mask[x] = kClearMask;
                // The image must be black wherever the mask is white: Draw combines it by
                // exclusive or, and any other value would tint the target.
                image[x] = 0xFF000000u;
            } else {
                mask[x] = kOpaqueMask;
                image[x] = pixel;
            }
        }
    }
}

void CImgList::AddSystemImage(std::intptr_t list, int iconIndex, const std::string& key, std::uint8_t flags)
{
    if (!IsInitialised() || !m_scratch || IndexOfKey(key) != 0)
        return;
    std::uint32_t style = platform::ILD_TRANSPARENT;
    if (flags & SYS_SHORTCUT)
        style |= platform::ILD_SHORTCUT_OVERLAY;
    // The plain look goes in first, so the blended one, when wanted, takes the next position.
    addSystemVariant(list, iconIndex, key, style, 0);
    if (flags & SYS_NO_BLEND)
        return;
    addSystemVariant(list, iconIndex, key, style | platform::ILD_BLEND25, PIC_STAR_KEY);
}

// A masked strip takes a system icon's mask from its alpha channel rather than from the
// scratch colour: the soft edges of a theme icon, blended over the scratch colour, would
// otherwise stay as a fringe of that colour on every background, and icon pixels that happen
// to have the mask colour would turn into holes.
void CImgList::addSystemVariant(std::intptr_t list, int iconIndex, const std::string& key, std::uint32_t style,
                                std::uint8_t pictureFlags)
{
    if (!m_masked) {
        // The icon is blended over the cleared back colour here, and that background becomes part
        // of the stored cell.
        m_scratch->Cls();
        m_scratch->DrawSystemIcon(list, iconIndex, 0, 0, style);
        AddPicture(key, nullptr, pictureFlags);
        return;
    }
    QImage icon(m_iconWidth, m_iconHeight, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the icon is converted below.
        QPainter painter(&icon);
        const QColor highlight(RgbOf(platform::GetSysColor(platform::COLOR_HIGHLIGHT)));
        platform::ImageListDraw(list, iconIndex, painter, 0, 0, style, highlight);
    }
    // This route bypasses AddPicture, so it has to make room and record the key itself, in the
    // same order.
    if (Count() >= Capacity())
        grow();
    m_keys.push_back((pictureFlags & PIC_STAR_KEY) ? key + "*" : key);
    // Premultiplied pixels hold colour already scaled by alpha: red 200 at alpha 128 is kept as
    // about 100. Converting back restores the full colour before the pixel is made opaque.
    storeByAlpha(Count() - 1, icon.convertToFormat(QImage::Format_ARGB32));
}

// Pixels at least half opaque are drawn in their own colour, the others not at all.
void CImgList::storeByAlpha(int position, const QImage& icon)
{
    const int x0 = position * m_iconWidth;
    for (int y = 0; y < m_iconHeight; ++y) {
        const QRgb* source = row(icon, y);
        QRgb* image = row(m_strip, y) + x0;
        QRgb* mask = row(m_strip, m_iconHeight + y) + x0;
        for (int x = 0; x < m_iconWidth; ++x) {
            const bool opaque = qAlpha(source[x]) >= 128;
            mask[x] = opaque ? kOpaqueMask : kClearMask;
            image[x] = opaque ? (source[x] | 0xFF000000u) : 0xFF000000u;
        }
    }
}

int CImgList::IndexOfKey(const std::string& key) const
{
    // A linear search, so among duplicate keys the earliest entry wins. The empty key also yields
    // 0, since it is stored there.
    const auto found = std::find(m_keys.begin(), m_keys.end(), key);
    return found == m_keys.end() ? 0 : static_cast<int>(found - m_keys.begin());
}

std::string CImgList::SelectedKey(const std::string& key, const std::string& selectedKey)
{
    return selectedKey.empty() ? key + "*" : selectedKey;
}

void CImgList::Draw(int position, DrawSurface& target, int x, int y) const
{
    Draw(position, target.buffer(), x, y);
    target.update();
}

void CImgList::Draw(int position, QImage& target, int x, int y) const
{
    if (!IsInitialised())
        return;
    if (position < 0 || position >= Count())
        position = 0;
    // The left and right bounds count within the icon. At x = -5 a 16-pixel icon starts at its
    // column 5, which lands on target column 0; at x = 10 on a target 20 wide it stops before
    // column 10.
    const int x0 = position * m_iconWidth;
    const int left = std::max(0, -x), right = std::min(m_iconWidth, target.width() - x);
    const int top = std::max(0, -y), bottom = std::min(m_iconHeight, target.height() - y);
    for (int dy = top; dy < bottom; ++dy) {
        QRgb* out = row(target, y + dy) + x;
        const QRgb* image = row(m_strip, dy) + x0;
        if (!m_masked) {
            std::memcpy(out + left, image + left, static_cast<size_t>(right - left) * 4);
            continue;
        }
        // SRCAND with the mask, then SRCINVERT with the image.
        const QRgb* mask = row(m_strip, m_iconHeight + dy) + x0;
        // A white mask with a black image leaves the target colour as it was; a black mask clears
        // it, so the image colour comes through unchanged. The exclusive or cancels the alpha
        // bytes, so alpha is set again.
        for (int dx = left; dx < right; ++dx)
            out[dx] = 0xFF000000u | ((out[dx] & mask[dx]) ^ image[dx]);
    }
}

} // namespace widgets
