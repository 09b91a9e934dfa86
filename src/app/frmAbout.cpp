/*
 * Builds and runs a small modal dialog whose measures are kept in twips and turned into pixels for
 * the current DpiScale. The constructor fixes the dialog's size, places the controls from top to
 * bottom, pushes lines down where the text above them grew, widens the single lines and then
 * centres the controls, so the later stages rely on the sizes the earlier ones left. The link
 * labels have no click signal; their mouse releases come through the dialog's event filter, which
 * hands an address built from the label's text to the desktop.
 */
#include "frmAbout.h"

#include "fileinfo/Globals.h"
#include "platform/gui/ShellTarget.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

namespace app {

namespace {

// The form's measures in twips, as laid out: left, top, width, height.
struct TwipRect {
    int top, width, height;
};
// The outer size, frame and caption included. At 15 twips a pixel the client area comes to 377 - 6
// = 371 by 375 - 6 - 19 = 350 pixels.
constexpr int kDialogWidth = 5655;
constexpr int kDialogHeight = 5625;
// A fixed dialog border takes 3 pixels a side and the caption 19 of the outer size.
constexpr int kFramePixels = 3;
constexpr int kCaptionPixels = 19;
constexpr TwipRect kImage{180, 480, 480};
constexpr std::array<TwipRect, 3> kLabels{{{900, 3375, 615}, {1680, 3375, 195}, {1920, 3375, 195}}};
constexpr TwipRect kOK{2520, 1050, 315};
constexpr TwipRect kMail{3180, 3075, 195};
constexpr TwipRect kURL{3540, 5415, 195};

// An inch has 1440 twips and, at scale 1, 96 pixels, which gives 15; a scale of 1.25 gives 12.
// Adding 0.5 rounds to the nearest whole number, and the lower limit of 1 keeps the divisions by
// this value valid.
int TwipsPerPixel() { return std::max(1, static_cast<int>(1440.0 / (96.0 * DpiScale) + 0.5)); }

// A label's height grows to one text line of the dialog's font where the form's twips are
// smaller, so no line is cut at a larger desktop font.
void Place(QWidget& control, const TwipRect& rect, int lines = 1)
{
    const int perPixel = TwipsPerPixel();
    const int height = std::max(rect.height / perPixel, control.fontMetrics().height() * lines);
    // The left edge is provisional: CenterControl sets it once the width is final.
    control.setGeometry(0, rect.top / perPixel, rect.width / perPixel, height);
}

// A one-line label widens to its text where the form's width is too small for it (a longer
// legal notice or address of the build), up to the dialog's width.
void FitLine(QLabel& label, int dialogWidth)
{
    const int needed = label.fontMetrics().horizontalAdvance(label.text()) + 4;
    label.resize(std::min(dialogWidth, std::max(label.width(), needed)), label.height());
}

QLabel* LinkLabel(QWidget& parent, const std::string& text)
{
    auto* label = new QLabel(QString::fromStdString(text), &parent);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 192));
    label->setPalette(palette);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

} // namespace

AboutTexts BuiltAboutTexts()
{
    AboutTexts texts;
    texts.productName = "VexlorV3";
    texts.description = "Explorer of files, folders and drives";
    texts.comments = "Shows what can be learned about a file without opening it";
    texts.legalNotice = "Copyright \xC2\xA9 " VEXLOR_COPYRIGHT_YEAR " " VEXLOR_VENDOR;
    texts.mail = VEXLOR_MAIL;
    texts.homePage = VEXLOR_HOMEPAGE;
    texts.version = BuildVersion();
    return texts;
}

void CenterControl(QWidget& control, const QWidget& dialog)
{
    control.move((dialog.width() - control.width()) / 2, control.y());
}

void CenterOverWindow(QWidget& dialog, const QWidget& owner)
{
    // The dialog is not shown yet, so its own frame cannot be measured. For an owner of 816 by 639
    // outside and 800 by 600 inside, the frame adds 16 by 39; a dialog of 371 by 350 then counts
    // as 387 by 389 and lands 214 pixels right of and 125 below the owner's corner.
    const QRect main = owner.frameGeometry();
    const QSize frame = main.size() - owner.geometry().size();
    const QSize outer = dialog.size() + frame;
    dialog.move(main.left() + (main.width() - outer.width()) / 2, main.top() + (main.height() - outer.height()) / 2);
}

frmAbout::frmAbout(QWidget& owner, const AboutTexts& texts) : QDialog(&owner)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    const int perPixel = TwipsPerPixel();
    setFixedSize(kDialogWidth / perPixel - 2 * kFramePixels,
                 kDialogHeight / perPixel - 2 * kFramePixels - kCaptionPixels);
    setWindowTitle(QString::fromStdString("About " + texts.productName));

    Image1 = new QLabel(this);
    Place(*Image1, kImage);
    Image1->setPixmap(QApplication::windowIcon().pixmap(Image1->size()));

    const std::array<std::string, 3> labelTexts{texts.description + "\n" + texts.comments,
                                                texts.productName + " v" + VersionText(texts.version),
                                                texts.legalNotice};
    for (std::size_t i = 0; i < Label1.size(); ++i) {
        Label1[i] = new QLabel(QString::fromStdString(labelTexts[i]), this);
        Label1[i]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        Label1[i]->setWordWrap(i == 0);
        // The first label gets room for three lines because it joins two texts with a line break
        // and may wrap once more.
        Place(*Label1[i], kLabels[i], i == 0 ? 3 : 1);
    }
    // The one line below the description moves down when the description needed more room.
    Label1[1]->move(0, std::max(Label1[1]->y(), Label1[0]->geometry().bottom() + 1));
    // Must follow the move above, so that a push from the description carries on to the legal
    // notice. bottom() is the last pixel row a label covers, hence the 1.
    Label1[2]->move(0, std::max(Label1[2]->y(), Label1[1]->geometry().bottom() + 1));

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    Place(*cmdOK, kOK);
    cmdOK->move(0, std::max(cmdOK->y(), Label1[2]->geometry().bottom() + 8));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    lblMail = LinkLabel(*this, texts.mail);
    Place(*lblMail, kMail);
    lblURL = LinkLabel(*this, texts.homePage);
    Place(*lblURL, kURL);
    // The description is left out because it wraps instead. These widths must be final before the
    // centring below, which works out the left edges from them.
    for (QLabel* line : {Label1[1], Label1[2], lblMail, lblURL})
        FitLine(*line, width());
    lblMail->installEventFilter(this);
    lblURL->installEventFilter(this);

    for (QWidget* control :
         {static_cast<QWidget*>(Image1), static_cast<QWidget*>(Label1[0]), static_cast<QWidget*>(Label1[1]),
          static_cast<QWidget*>(Label1[2]), static_cast<QWidget*>(lblMail), static_cast<QWidget*>(cmdOK),
          static_cast<QWidget*>(lblURL)})
        CenterControl(*control, *this);
    CenterOverWindow(*this, owner);
}

void frmAbout::ShowModal(QWidget& owner)
{
    frmAbout box(owner);
    box.exec();
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == lblMail)
            lblMail_Click();
        else if (watched == lblURL)
            lblURL_Click();
    }
    return QDialog::eventFilter(watched, event);
}

void frmAbout::lblMail_Click()
{
    platform::OpenShellTarget("mailto:" + lblMail->text().toStdString() +
                              "?subject=" + Label1[1]->text().toStdString());
}

void frmAbout::lblURL_Click() { platform::OpenShellTarget(lblURL->text().toStdString()); }

} // namespace app
