#pragma once
// What the main window does to put the folder tree on its surface: the image strip with the
// "unavail" picture at position 1, the binding to the surface and its scroll bars, progress
// repaints every 100 nodes, the stored style, colour and font, and the first placement.
#include "treectl/CKivTree.h"

#include <QImage>

#include <optional>
#include <string>

class QScrollBar;
namespace widgets {
class DrawSurface;
}

// The colour of the hidden scratch surface icons are drawn on; icons never use it, so it is
// the strip's transparent colour (red 255, green 192, blue 128).
constexpr platform::Colour kTreeMaskColour = 0x0080C0FF;

struct TreeSetup {
    widgets::DrawSurface* picTree = nullptr; // the tree's surface
    QScrollBar* scrollTreeX = nullptr;       // children of picTree
    QScrollBar* scrollTreeY = nullptr;
    widgets::DrawSurface* picImageListTree = nullptr; // hidden scratch surface of the strip
    std::optional<std::uint8_t> style;                // "TreeStyle"; 7 when not stored
    std::optional<platform::Colour> backColour;       // "TreeBackColor"
    std::string fontName;                             // empty: keep the default
    int width = 200;                                  // left edge of the splitter
    TreeRedraw redraw = TreeRedraw::No;               // redraw when the window is visible
};

// The 16 x 16 picture drawn over the icon of a drive that is not ready, on the mask colour.
QImage UnavailablePicture();

// Sets the tree up on its surface as the main window does at start-up. The host
// then calls BrowseFolders (or modBrowseTree::LoadTree and SetFolderMode) to fill it. Named
// apart from the main window's own CreateTree, which calls it.
void SetUpTree(CKivTree& tree, const TreeSetup& setup);
