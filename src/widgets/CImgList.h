#pragma once
// CImgList: a cache of equally sized icons in one off-screen strip, each looked up by a text key
// and drawn with one or two block transfers. Icons enter once (from the shared system image list
// or from a picture) and are drawn as often as painting needs without asking the shell again.
//
// Image i lies at (i * IconWidth, 0); on a masked strip its mask lies under it at
// (i * IconWidth, IconHeight): white where transparent, black where opaque. Image 0 is always the
// blank image with the empty key. The strip grows in steps of 16 images and never shrinks.
#include "platform/Desktop.h"
#include "widgets/DrawSurface.h"

#include <QImage>
#include <QPointer>

#include <cstdint>
#include <string>
#include <vector>

namespace widgets {

enum class StripMask { Unmasked, Masked };

// Given to Init as the mask colour: the system window colour.
constexpr platform::Colour kWindowColour = 0xFFFFFFFFu;

// Flags of AddPicture.
enum PictureFlag : std::uint8_t {
    PIC_STAR_KEY = 1,  // store under key + "*"
    PIC_DARK_COPY = 2, // also add a darkened copy under key + "*"
    PIC_DARKEN = 4,    // darken (every colour channel loses its top bit)
};
// Flags of AddSystemImage.
enum SystemImageFlag : std::uint8_t {
    SYS_NO_BLEND = 16, // no blended (selected-look) variant under key + "*"
    SYS_SHORTCUT = 32, // draw with the shortcut overlay
};

class CImgList {
public:
    static constexpr int kImagesPerStep = 16;

    CImgList() = default;
    CImgList(const CImgList&) = delete;
    CImgList& operator=(const CImgList&) = delete;

    // Ignored when already initialised. scratch is the surface every icon is drawn on first; its
    // back colour shows where an icon is transparent. It is hidden, and made at least one icon
    // large. maskColour kWindowColour means the system window colour. Adds image 0. The scratch
    // surface must outlive the strip's additions; drawing never touches it.
    void Init(DrawSurface& scratch, int iconWidth, int iconHeight, StripMask masked,
              platform::Colour maskColour = kWindowColour);
    bool IsInitialised() const { return m_initialised; }

    // Draws icon index of the system image list (ShellInfo.h) on the emptied scratch surface and
    // stores it under key; then, unless SYS_NO_BLEND, the blended look under key + "*". Nothing
    // when the key is already present (other than at position 0).
    void AddSystemImage(std::intptr_t list, int iconIndex, const std::string& key, std::uint8_t flags);
    // Stores the scratch surface (after showing picture on it, when given) under key, or
    // key + "*" with PIC_STAR_KEY. Does not check for an existing key. Nothing before Init.
    void AddPicture(const std::string& key, const QImage* picture, std::uint8_t flags);

    // The first position whose key equals key exactly (case matters); 0 when absent.
    int IndexOfKey(const std::string& key) const;
    // selectedKey when it is not empty, else key + "*".
    static std::string SelectedKey(const std::string& key, const std::string& selectedKey);

    // Draws the image at position onto the target at (x, y): masked strips keep the target
    // where the image is transparent; unmasked strips copy the cell. Unknown positions draw 0.
    void Draw(int position, DrawSurface& target, int x, int y) const;
    void Draw(int position, QImage& target, int x, int y) const;

    int IconWidth() const { return m_iconWidth; }
    int IconHeight() const { return m_iconHeight; }
    int Count() const { return static_cast<int>(m_keys.size()); }
    int Capacity() const { return kImagesPerStep * m_steps; }
    platform::Colour MaskColour() const { return m_maskColour; }
    // The strip itself (images in the first row, masks in the second on a masked strip).
    const QImage& Strip() const { return m_strip; }

private:
    void grow();
    void storeScratch(int position);
    void addSystemVariant(std::intptr_t list, int iconIndex, const std::string& key, std::uint32_t style,
                          std::uint8_t pictureFlags);
    void storeByAlpha(int position, const QImage& icon);

    // Guarded: a scratch surface destroyed with its window only stops new icons from entering.
    QPointer<DrawSurface> m_scratch;
    bool m_initialised = false;
    int m_iconWidth = 16;
    int m_iconHeight = 16;
    bool m_masked = false;
    int m_rows = 1;
    platform::Colour m_maskColour = 0;
    int m_steps = 1;
    std::vector<std::string> m_keys;
    QImage m_strip;
};

} // namespace widgets
