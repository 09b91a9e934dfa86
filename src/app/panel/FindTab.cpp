// The "Find Files" frame: an inner tab strip over five criteria pages on the left, the find and
// stop buttons and the four "Mind Name and:" switches on the right. The inner strip itself is
// set up by the host (CreateFindTabs); this file builds the pages and their fields.
#include "app/panel/PanelBuild.h"
#include "widgets/DrawSurface.h"

#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

namespace panel {

namespace {

QFrame* page(QWidget& strip, const char* caption)
{
    auto* frame = new QFrame(&strip);
    frame->setWindowTitle(QString::fromUtf8(caption)); // the inner strip takes it as the tab caption
    return frame;
}

// The box searches what was typed: no entry of its list completes the text in the box, and Enter
// (which starts the search) adds nothing to the list.
void plainEditBox(QComboBox& box)
{
    box.setCompleter(nullptr);
    box.setInsertPolicy(QComboBox::NoInsert);
}

void buildNamePage(FindTab& t, float scale)
{
    build::Placer at(*t.fraFind[0], scale);
    t.lblNamed = at.label("&Named:", 8, 10, 64);
    t.cboNamed = at.place(new QComboBox(t.fraFind[0]), 72, 6, 200, 22);
    t.cboNamed->setEditable(true);
    plainEditBox(*t.cboNamed);
    t.cboNamed->addItems({"*.*", "*.dll", "*.drv", "*.exe", "*.ocx", "*.tmp"});
    t.cboNamed->model()->sort(0);
    t.cboNamed->setEditText(QStringLiteral("*.*"));
    t.lblNamed->setBuddy(t.cboNamed);

    t.lblLookIn = at.label("&Look in:", 8, 36, 64);
    t.cboLookIn = at.place(new QComboBox(t.fraFind[0]), 72, 32, 380, 22);
    t.cboLookIn->setEditable(true);
    plainEditBox(*t.cboLookIn);
    t.lblLookIn->setBuddy(t.cboLookIn);

    t.chkInclSubs = at.check("Include &subfolders", 72, 58, 200);
    t.chkInclSubs->setChecked(true);
    t.chkExcludePath = at.check("&Exclude folders from search:", 8, 82, 260);
    t.cbxXclude = at.place(new QComboBox(t.fraFind[0]), 8, 102, 300, 22);
    t.cbxXclude->setEditable(false);
    t.cmdExcludeAdd = at.place(new QPushButton(QStringLiteral("Add"), t.fraFind[0]), 314, 101, 66, 24);
    t.cmdExcludeRemove = at.place(new QPushButton(QStringLiteral("Remove"), t.fraFind[0]), 386, 101, 66, 24);
}

void buildSizePage(FindTab& t, float scale)
{
    build::Placer at(*t.fraFind[1], scale);
    static const char* const bounds[] = {"At &least", "At &most"};
    for (int i = 0; i < 2; ++i) {
        t.lblSize[i] = at.label(bounds[i], 8, 12 + 28 * i, 64);
        t.txtSize[i] = at.place(new QLineEdit(t.fraFind[1]), 72, 8 + 28 * i, 100, 22);
        t.lblSize[i]->setBuddy(t.txtSize[i]);
        t.lblSizeUnit[i] = at.label("KB", 178, 12 + 28 * i, 50);
    }
    static const char* const units[] = {"bytes", "KB", "MB"};
    for (int i = 0; i < 3; ++i)
        t.optSizeUnit[i] = at.option(units[i], 250, 6 + 20 * i, 80);
    t.optSizeUnit[1]->setChecked(true);
    t.lblSizeNote = at.label("[To ignore lower or upper limit leave field empty]", 8, 92, 440);
}

// A clock face showing three o'clock. Drawn here rather than taken from the icon theme:
// themes seldom have a clock, and the fallback picture (a reload arrow) promises a refresh.
QIcon clockIcon(const QPalette& palette)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter paint(&picture);
    paint.setRenderHint(QPainter::Antialiasing);
    paint.setPen(QPen(palette.color(QPalette::ButtonText), 1.2));
    paint.setBrush(palette.color(QPalette::Base));
    paint.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    paint.drawLine(QPointF(8, 8), QPointF(8, 4));  // minutes
    paint.drawLine(QPointF(8, 8), QPointF(11, 8)); // hours
    paint.end();
    return QIcon(picture);
}

void buildDatePage(FindTab& t, float scale)
{
    build::Placer at(*t.fraFind[2], scale);
    static const char* const kinds[] = {"&created", "&modified", "&accessed"};
    for (int i = 0; i < 3; ++i)
        t.optDate[i] = at.option(kinds[i], 8, 6 + 20 * i, 96);
    t.optDate[0]->setChecked(true);
    t.lblBetween = at.label("between", 110, 12, 56);
    t.txtDate[0] = at.place(new QLineEdit(t.fraFind[2]), 166, 8, 160, 22);
    t.lblAnd = at.label("and", 110, 40, 56);
    t.txtDate[1] = at.place(new QLineEdit(t.fraFind[2]), 166, 36, 160, 22);
    t.chkRangeNot = at.check("n&ot", 336, 10, 60);
    // The clock button that opens the "Time Range" menu; 1 and 2 only hold its normal and pressed
    // pictures.
    const QIcon clock = clockIcon(t.fraFind[2]->palette());
    for (int i = 0; i < 3; ++i) {
        t.imTimer[i] = at.place(new QToolButton(t.fraFind[2]), 336, 34, 28, 26);
        t.imTimer[i]->setIcon(clock);
        t.imTimer[i]->setToolTip(QStringLiteral("Time Range"));
        if (i > 0)
            t.imTimer[i]->hide();
    }
    t.imTimer[2]->setDown(true);
}

void buildAttributePage(FindTab& t, float scale)
{
    build::Placer at(*t.fraFind[3], scale);
    static const char* const names[] = {"Read-only", "Hidden", "System", "Directory", "Archive"};
    for (int i = 0; i < 5; ++i) {
        t.chkAttrFind[i] = at.check(names[i], 8, 4 + 19 * i, 100);
        t.chkAttrFindNot[i] = at.check("Not", 112, 4 + 19 * i, 60);
        t.chkAttrFindNot[i]->setEnabled(false);
    }
}

void buildTextPage(FindTab& t, float scale)
{
    build::Placer at(*t.fraFind[4], scale);
    t.txtString = at.place(new QPlainTextEdit(t.fraFind[4]), 6, 4, 452, 100);
    t.lblStringSearchNote = at.label("[Type or paste parts of the contents of the file(s) you're looking for]", 6, 110,
                                     452);
}

} // namespace

void BuildFindTab(QWidget& frame, FindTab& t, float scale)
{
    build::Placer at(frame, scale);
    t.picTab2 = at.place(new widgets::DrawSurface(&frame), 4, 6, 470, 172);
    t.picTab2->setFocusPolicy(Qt::ClickFocus); // clicks only, as the panel's own strip
    t.scrollTab2 = new QScrollBar(Qt::Horizontal, t.picTab2);
    static const char* const pages[] = {"Name & Location", "Size", "Date", "Attributes", "Containing Text"};
    for (int i = 0; i < 5; ++i)
        t.fraFind[i] = page(*t.picTab2, pages[i]);
    buildNamePage(t, scale);
    buildSizePage(t, scale);
    buildDatePage(t, scale);
    buildAttributePage(t, scale);
    buildTextPage(t, scale);

    t.cmdFind = at.place(new QPushButton(QStringLiteral("F&ind Now"), &frame), 486, 12, 104, 26);
    t.cmdFind->setDefault(false);
    t.cmdFindStop = at.place(new QPushButton(QStringLiteral("Sto&p (Esc)"), &frame), 486, 44, 104, 26);
    t.cmdFindStop->setEnabled(false);
    t.lblMind = at.label("Mind Name and:", 486, 84, 120);
    static const char* const watches[] = {"Size", "Date", "Attributes", "Containing Text"};
    for (int i = 0; i < 4; ++i)
        t.chkWatch[i] = at.check(watches[i], 494, 102 + 18 * i, 130);
}

} // namespace panel
