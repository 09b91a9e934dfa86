// Text on the surface: the face-name mapping, measurement and DrawTextA's single-line, prefix,
// clipping, ellipsis and alignment rules.
#include "widgets/DrawSurface.h"

#include <QFontDatabase>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

namespace widgets {
namespace {

// Humanist faces (Tahoma, Verdana, Segoe UI) are told apart from the grotesque ones (MS Sans
// Serif, Arial), so "Use Tahoma Font" changes how the list looks.
enum class FaceKind { Sans, Humanist, Serif, Mono };

// windowsName has to be lower case without outer spaces, because FontForFace compares it for
// equality with a name that went through lower().
struct FaceAlias {
    std::string_view windowsName;
    FaceKind kind;
};

constexpr std::array kFaceAliases{
    FaceAlias{"ms sans serif", FaceKind::Sans},    FaceAlias{"microsoft sans serif", FaceKind::Sans},
    FaceAlias{"ms shell dlg", FaceKind::Sans},     FaceAlias{"ms shell dlg 2", FaceKind::Sans},
    FaceAlias{"tahoma", FaceKind::Humanist},       FaceAlias{"arial", FaceKind::Sans},
    FaceAlias{"verdana", FaceKind::Humanist},      FaceAlias{"segoe ui", FaceKind::Humanist},
    FaceAlias{"small fonts", FaceKind::Sans},      FaceAlias{"system", FaceKind::Sans},
    FaceAlias{"times new roman", FaceKind::Serif}, FaceAlias{"ms serif", FaceKind::Serif},
    FaceAlias{"georgia", FaceKind::Serif},         FaceAlias{"courier new", FaceKind::Mono},
    FaceAlias{"courier", FaceKind::Mono},          FaceAlias{"lucida console", FaceKind::Mono},
    FaceAlias{"fixedsys", FaceKind::Mono},         FaceAlias{"terminal", FaceKind::Mono},
    FaceAlias{"consolas", FaceKind::Mono},
};

// Installed families of each kind, closest in width to the Windows faces first.
const std::vector<QString>& candidates(FaceKind kind)
{
    static const std::vector<QString> sans{"Liberation Sans", "Arimo", "Nimbus Sans", "DejaVu Sans", "Noto Sans"};
    static const std::vector<QString> serif{"Liberation Serif", "Tinos", "Nimbus Roman", "DejaVu Serif", "Noto Serif"};
    // Ends with families of the sans list, so a humanist face still finds something when no real
    // humanist family is installed.
    static const std::vector<QString> humanist{"DejaVu Sans", "Noto Sans",   "Open Sans", "Ubuntu",
                                               "Cantarell",   "Nimbus Sans", "Arimo",     "Liberation Sans"};
    static const std::vector<QString> mono{"Liberation Mono", "Cousine", "Nimbus Mono PS", "DejaVu Sans Mono",
                                           "Noto Mono"};
    switch (kind) {
    case FaceKind::Serif: return serif;
    case FaceKind::Mono: return mono;
    case FaceKind::Humanist: return humanist;
    case FaceKind::Sans: break;
    }
    return sans;
}

// The result follows the order of the candidate list, not of the installed one, so its front is
// the preferred family. It is empty when none is installed.
QStringList installedCandidates(FaceKind kind, const QStringList& installed)
{
    QStringList families;
    for (const QString& family : candidates(kind))
        if (installed.contains(family, Qt::CaseInsensitive))
            families.append(family);
    return families;
}

// A humanist face never takes the family the plain sans faces get while another is installed:
// with only Liberation Sans and DejaVu Sans, Tahoma is DejaVu Sans even when it would also be
// an acceptable stand-in further down.
QStringList familiesFor(FaceKind kind, const QStringList& installed)
{
    QStringList families = installedCandidates(kind, installed);
    if (kind == FaceKind::Humanist) {
        const QStringList plain = installedCandidates(FaceKind::Sans, installed);
        // The size test keeps the list from becoming empty: with only Liberation Sans installed,
        // Tahoma still gets it. With only DejaVu Sans and Noto Sans, plain sans faces lead with
        // DejaVu Sans, so Tahoma drops it and takes Noto Sans.
        if (!plain.isEmpty() && families.size() > 1)
            families.removeAll(plain.front());
    }
    return families;
}

QString lower(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).trimmed().toLower();
}

// Removes the "&" prefix marks; "&&" stays as one "&". underline gets the index of the marked
// character or -1.
QString stripPrefix(const QString& text, int& underline)
{
    underline = -1;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An "&" at the very end marks nothing and is kept as text. "Save &As" becomes "Save As"
        // with underline 5; "R&&D" becomes "R&D" with underline -1.
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
            // Only the first mark counts. out.size() is the index the marked character is about to
            // take, so underline refers to the stripped text, not to the input.
            if (text[i] != u'&' && underline < 0)
                underline = static_cast<int>(out.size());
        }
        out.append(text[i]);
    }
    return out;
}

// The longest start of line that, followed by "...", fits in width; "..." alone (or fewer
// dots) when nothing does. Windows uses three plain dots. The line is shaped once; its prefix
// widths come from that one layout.
QString endEllipsis(const QString& line, int width, const QFont& font,
                    const std::function<int(const QString&)>& widthOf)
{
    const QString dots = QStringLiteral("...");
    QTextLayout layout(line, font);
    layout.beginLayout();
    QTextLine textLine = layout.createLine();
    layout.endLayout();
    const int dotsWidth = widthOf(dots);
    // Rounded up, so a fraction of a pixel cannot push the cut text past width.
    auto fits = [&](qsizetype n) { return std::ceil(textLine.cursorToX(static_cast<int>(n))) + dotsWidth <= width; };
    qsizetype low = 0, high = line.size();
    while (low < high) {
        // Rounds up so that the search ends: with low 0 and high 1, mid is 1, whereas rounding
        // down would give 0 and leave low unchanged forever. low may stay 0 without having been
        // tested; the code after the loops handles that.
        const qsizetype mid = (low + high + 1) / 2;
        if (fits(mid))
            low = mid;
        else
            high = mid - 1;
    }
    // Kerning across the cut can differ from the layout's guess: step back until it fits.
    while (low > 0) {
        // A cut right after a high surrogate would leave half a character before the dots, so the
        // cut moves in front of the pair before anything is measured.
        if (line[low - 1].isHighSurrogate()) {
            --low;
            continue;
        }
        if (widthOf(line.left(low) + dots) <= width)
            break;
        --low;
    }
    // Not even one character fits beside the dots. Dots are dropped one at a time, down to an
    // empty string if width is too small for a single one.
    if (low == 0) {
        QString fit = dots;
        while (!fit.isEmpty() && widthOf(fit) > width)
            fit.chop(1);
        return fit;
    }
    return line.left(low) + dots;
}

} // namespace

// An installed face is used under its own name; the alias table matters only for missing ones. A
// name found in neither place is treated as Sans.
QFont FontForFace(const std::string& faceName, double pointSize)
{
    const std::string name = faceName.empty() ? std::string("MS Sans Serif") : faceName;
    const QString wanted = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).trimmed();
    QFont font;
    const QStringList installed = QFontDatabase::families();
    if (installed.contains(wanted, Qt::CaseInsensitive)) {
        font.setFamilies({wanted});
    } else {
        const QString key = lower(name);
        FaceKind kind = FaceKind::Sans;
        for (const FaceAlias& alias : kFaceAliases)
            if (key == QLatin1String(alias.windowsName.data(), static_cast<qsizetype>(alias.windowsName.size())))
                kind = alias.kind;
        // Runs after the table and overrides it, so a face the table does not list is still
        // monospaced if its name contains "mono" or "courier".
        if (key.contains(u"mono") || key.contains(u"courier"))
            kind = FaceKind::Mono;
        const QStringList families = familiesFor(kind, installed);
        // When no candidate is installed the family stays unset, and the style hint below is all
        // that steers Qt's choice.
        if (!families.isEmpty())
            font.setFamilies(families);
        font.setStyleHint(kind == FaceKind::Mono    ? QFont::Monospace
                          : kind == FaceKind::Serif ? QFont::Serif
                                                    : QFont::SansSerif);
    }
    // A point is 1/72 inch: 8 points at 96 dpi are 10.67, rounded to 11 pixels. The lower bound of
    // 1 is there because QFont does not accept a pixel size of zero or less.
    const double pixels = pointSize * platform::ScreenDpiX() / 72.0;
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    return font;
}

// The key is the text alone, so the entries hold only while m_font and m_metrics stay the same; a
// font change has to empty m_widths. The same goes for m_laidOut and m_cut.
int DrawSurface::cachedWidth(const QString& text) const
{
    const auto found = m_widths.constFind(text);
    if (found != m_widths.constEnd())
        return *found;
    // The whole cache is dropped when it grows too large, which bounds memory without tracking the
    // age of entries. The result is returned by value, so clearing cannot invalidate a width a
    // caller holds.
    if (m_widths.size() > 8192)
        m_widths.clear();
    const int width = m_metrics.horizontalAdvance(text);
    m_widths.insert(text, width);
    return width;
}

// The reference points into m_laidOut, and a later call may clear or rehash it. Use it at once, as
// DrawText does, and do not keep it across another call.
const QStaticText& DrawSurface::laidOut(const QString& line)
{
    auto found = m_laidOut.find(line);
    if (found != m_laidOut.end())
        return *found;
    if (m_laidOut.size() > 4096)
        m_laidOut.clear();
    QStaticText text(line);
    text.setTextFormat(Qt::PlainText);
    text.setPerformanceHint(QStaticText::AggressiveCaching);
    // Lays the text out now for m_font and an untransformed painter; drawing with another font or
    // a scaled painter would make Qt lay it out again.
    text.prepare(QTransform(), m_font);
    return *m_laidOut.insert(line, text);
}

const QString& DrawSurface::cutToWidth(const QString& line, int width)
{
    // The width is part of the key because the same text is cut differently in columns of
    // different widths. As with laidOut, the returned reference lasts only until the next call;
    // DrawText copies the string straight away.
    const std::pair<QString, int> key{line, width};
    const auto found = m_cut.constFind(key);
    if (found != m_cut.constEnd())
        return *found;
    if (m_cut.size() > 4096)
        m_cut.clear();
    const auto widthOf = [this](const QString& text) { return cachedWidth(text); };
    return *m_cut.insert(key, endEllipsis(line, width, m_font, widthOf));
}

int DrawSurface::TextWidth(const std::string& text) const
{
    return cachedWidth(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

int DrawSurface::TextHeight(const std::string& text) const
{
    // Counts line feeds, so empty text is one line high and "a\nb" two; a trailing line feed adds
    // a line.
    const qsizetype lines = std::count(text.begin(), text.end(), '\n') + 1;
    return m_metrics.height() * static_cast<int>(lines);
}

int DrawSurface::DrawText(const std::string& text, const Rect& rect, std::uint32_t flags)
{
    // Lets callers pass a constant rectangle. With DT_CALCRECT the measured rectangle is lost with
    // the copy and only the width comes back.
    Rect copy = rect;
    return DrawText(text, copy, flags);
}

// Works in a fixed order: strip prefixes, split into lines, measure and cut each line, then either
// report the size or draw. Measuring and drawing share the first steps, so both see the same final
// text.
int DrawSurface::DrawText(const std::string& text, Rect& rect, std::uint32_t flags)
{
    QString all = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    int underline = -1;
    if (!(flags & DT_NOPREFIX))
        all = stripPrefix(all, underline);
    QStringList lines;
    if (flags & DT_SINGLELINE) {
        // Each CR and each LF becomes its own space here, so "a\r\nb" shows two spaces. The
        // multi-line branch drops CRs instead, so CRLF is a single break there.
        all.replace(u'\r', u' ').replace(u'\n', u' ');
        lines.append(all);
    } else {
        all.remove(u'\r');
        lines = all.split(u'\n');
    }
    std::vector<int> widths;
    widths.reserve(static_cast<size_t>(lines.size()));
    int widest = 0;
    for (QString& line : lines) {
        int width = cachedWidth(line);
        // An inverted rectangle counts as width 0. This runs before the DT_CALCRECT exit, so with
        // both flags the incoming width limits the measured one.
        if ((flags & DT_END_ELLIPSIS) && width > std::max(rect.width(), 0)) {
            line = cutToWidth(line, std::max(rect.width(), 0));
            width = cachedWidth(line);
        }
        widths.push_back(width);
        widest = std::max(widest, width);
    }
    const int lineHeight = m_metrics.height();
    const int totalHeight = lineHeight * static_cast<int>(lines.size());
    if (flags & DT_CALCRECT) {
        rect.right = rect.left + widest;
        rect.bottom = rect.top + totalHeight;
        return widest;
    }

    int y = rect.top;
    if (flags & DT_SINGLELINE) {
        // A 13-pixel line in a 20-pixel rectangle starts (20 - 13) / 2 = 3 pixels down. A line
        // taller than the rectangle gets a negative offset and starts above it. DT_VCENTER wins
        // when DT_BOTTOM is set too.
        if (flags & DT_VCENTER)
            y = rect.top + (rect.height() - lineHeight) / 2;
        else if (flags & DT_BOTTOM)
            y = rect.bottom - lineHeight;
    }
    QPainter& painter = Painter();
    painter.setPen(QColor(RgbOf(m_textColour)));
    const bool clip = !(flags & DT_NOCLIP);
    if (clip)
        painter.setClipRect(QRect(rect.left, rect.top, std::max(rect.width(), 0), std::max(rect.height(), 0)));
    for (qsizetype i = 0; i < lines.size(); ++i, y += lineHeight) {
        const QString& line = lines[i];
        const int width = widths[static_cast<size_t>(i)];
        int x = rect.left;
        // DT_RIGHT wins over DT_CENTER. Centred text wider than the rectangle hangs over on both
        // sides: 80 pixels in 50 start 15 to the left.
        if (flags & DT_RIGHT)
            x = rect.right - width;
        else if (flags & DT_CENTER)
            x = rect.left + (rect.width() - width) / 2;
        painter.drawStaticText(QPoint(x, y), laidOut(line));
        // underline counts from the start of the whole text, so it can be used as an index only in
        // the first line. A mark beyond that line's end gets no underline.
        if (i == 0 && underline >= 0 && underline < line.size()) {
            const int ux = x + cachedWidth(line.left(underline));
            const int uw = cachedWidth(line.mid(underline, 1));
            const int uy = y + m_metrics.ascent() + m_metrics.underlinePos();
            painter.fillRect(QRect(ux, uy, uw, 1), painter.pen().color());
        }
    }
    // The painter stays usable after this call, so a clip left on it would also cut off whatever
    // is drawn through it next.
    if (clip)
        painter.setClipping(false);
    update();
    return widest;
}

void DrawSurface::PrintText(int x, int y, const std::string& text)
{
    // With DT_NOCLIP and no alignment flag only left and top decide where the text goes.
    // DT_SINGLELINE turns line breaks into spaces, so the text prints as one line even when
    // TextHeight counted several.
    Rect rect{x, y, x + TextWidth(text) + 1, y + TextHeight(text)};
    DrawText(text, rect, DT_NOPREFIX | DT_NOCLIP | DT_SINGLELINE);
}

} // namespace widgets
