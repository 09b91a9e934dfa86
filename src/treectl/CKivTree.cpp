// CKivTree: the control's own state around the tree model, and what it does on the model's behalf:
// measuring captions, looking icons up in its strip, keeping rows in view.
#include "treectl/CKivTree.h"

#include "platform/Desktop.h"
#include "widgets/DrawSurface.h"

#include <QFontMetrics>
#include <QImage>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

CKivTree::CKivTree()
    : m_backColour(platform::GetSysColor(platform::COLOR_WINDOW)),
      m_foreColour(platform::GetSysColor(platform::COLOR_WINDOWTEXT)),
      m_faceColour(platform::GetSysColor(platform::COLOR_BTNFACE)),
      m_lineColour(platform::GetSysColor(platform::COLOR_BTNSHADOW)),
      m_highlightColour(platform::GetSysColor(platform::COLOR_HIGHLIGHT)),
      m_highlightTextColour(platform::GetSysColor(platform::COLOR_HIGHLIGHTTEXT))
{
}

CKivTree::~CKivTree()
{
    for (const QMetaObject::Connection& c : m_connections)
        QObject::disconnect(c);
    if (m_surfaceAlive)
        m_surfaceAlive->hooks() = widgets::SurfaceHooks{};
    m_nodes.clear();
    m_rowNode.clear();
    m_nodeRow.clear();
}

int CKivTree::MeasureText(const std::string& text) const
{
    if (m_surface)
        return m_surface->TextWidth(text);
    // Without a GUI application (the command line's tree) there are no fonts to measure with;
    // the captions are measured when a surface is attached.
    if (!platform::HasGuiApplication())
        return 0;
    // Measured at the screen's density, as the surface measures, so widths do not change when
    // a surface is attached later.
    static const QImage probe = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = static_cast<int>(platform::ScreenDpiX() / 0.0254 + 0.5);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    QFontMetrics metrics(widgets::FontForFace(m_fontName), &probe);
    return metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void CKivTree::imagesOf(const std::string& imageKey, const std::string& selectedImageKey, int& image,
                        int& selectedImage) const
{
    image = m_images.IndexOfKey(imageKey);
    selectedImage = m_images.IndexOfKey(widgets::CImgList::SelectedKey(imageKey, selectedImageKey));
}

void CKivTree::treeCleared()
{
    if (m_surface) {
        m_surface->Cls();
        m_surface->Refresh();
    }
}

void CKivTree::EnsureRowVisible(std::int32_t n)
{
    if (!m_view.verticalShown || !m_vertical)
        return;
    std::int32_t r = NodeRow(n);
    std::int32_t t = m_view.topRow;
    std::int32_t p = m_view.rowsPerPage;
    std::int32_t v = m_vertical->value();
    std::int32_t d = m_dragScroll; // a row just outside the view in a drag zone scrolls on
    if (r < t - d)
        m_vertical->setValue(std::max(0, r + v + d - t));
    else if (r >= t + p - d)
        m_vertical->setValue(r + v - t - p + 1);
}

void CKivTree::EnsureExpandedVisible(std::int32_t n)
{
    if (!IsLiveNode(n) || !m_vertical)
        return;
    std::int32_t a = NodeRow(n) - m_view.topRow;
    if (a < 1)
        return;
    std::int32_t last = n;
    while (true) {
        const TreeNode& t = Node(last);
        if (t.ChildCount == 0)
            break;
        last = t.Children[static_cast<std::size_t>(t.ChildCount)];
        if (!Node(last).Expanded)
            break;
    }
    std::int32_t b = NodeRow(last) - m_view.topRow;
    if (b < m_view.rowsPerPage)
        return;
    m_vertical->setValue(m_vertical->value() + std::min(a, b - m_view.rowsPerPage + 1));
}
