// The tree's own image strip: icons enter once by key and are drawn from the strip afterwards.
#include "treectl/CKivTree.h"

// The model's image flags are the strip's own.
static_assert(int{TreeImageNoBlend} == int{widgets::SYS_NO_BLEND} &&
              int{TreeImageShortcut} == int{widgets::SYS_SHORTCUT});

void CKivTree::InitImages(widgets::DrawSurface& scratch, int iconWidth, int iconHeight, widgets::StripMask masked,
                          platform::Colour maskColour)
{
    m_images.Init(scratch, iconWidth, iconHeight, masked, maskColour);
}

void CKivTree::AddImage(const std::string& key, const QImage* picture, std::uint8_t flags)
{
    m_images.AddPicture(key, picture, flags);
}

void CKivTree::AddSystemImage(std::intptr_t imageList, int iconIndex, const std::string& key, std::uint8_t flags)
{
    m_images.AddSystemImage(imageList, iconIndex, key, flags);
}
