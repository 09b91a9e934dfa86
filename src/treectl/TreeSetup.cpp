/*
 * Prepares the tree in a fixed sequence of images, surface, style, colours, font and placement,
 * leaving out what the setup does not supply. UnavailablePicture paints the overlay that SetUpTree
 * adds to the strip.
 */
#include "treectl/TreeSetup.h"

#include "widgets/CImgList.h"
#include "widgets/DrawSurface.h"

#include <QPainter>
#include <QPen>

QImage UnavailablePicture()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(widgets::RgbOf(kTreeMaskColour));
    QPainter painter(&image);
    // Smoothed edges would blend with the mask colour, and those mixed pixels would no longer
    // count as transparent.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A red disc with a white cross in the lower right, so the drive icon stays recognisable.
    painter.setPen(QPen(QColor(128, 0, 0), 1));
    painter.setBrush(QColor(220, 32, 32));
    // With its one pixel outline the disc spans 7 to 15, so the cross from 9 to 13 sits in its
    // centre.
    painter.drawEllipse(QRect(7, 7, 8, 8));
    painter.setPen(QPen(Qt::white, 1));
    painter.drawLine(9, 9, 13, 13);
    painter.drawLine(13, 9, 9, 13);
    return image;
}

void SetUpTree(CKivTree& tree, const TreeSetup& setup)
{
    if (setup.picImageListTree) {
        setup.picImageListTree->SetBackColor(kTreeMaskColour);
        tree.InitImages(*setup.picImageListTree, 16, 16, widgets::StripMask::Masked, kTreeMaskColour);
        QImage unavailable = UnavailablePicture();
        tree.AddImage("unavail", &unavailable, 0); // strip position 1
    }
    tree.Attach(setup.picTree, setup.scrollTreeX, setup.scrollTreeY, true);
    tree.SetRedrawEvery(100);
    // Only a missing style gets the default; a stored 0 is kept.
    tree.SetStyle(setup.style.value_or(TreeStyleIcons | TreeStylePlusMinus | TreeStyleLines));
    if (setup.backColour)
        tree.SetBackColor(*setup.backColour);
    if (!setup.fontName.empty())
        tree.SetFont(TreeRedraw::No, setup.fontName);
    tree.Move(0, 0, setup.width, std::nullopt, setup.redraw);
}
