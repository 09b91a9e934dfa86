/*
 * Checks the About box's texts, the placing of its controls, its position over the owner, its
 * links and its OK button. Each test builds its own box with a fixed version, so the expected
 * strings do not depend on the build. The link test catches addresses through Qt's URL handlers
 * instead of letting the desktop open them.
 */
#include "app/frmAbout.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Takes the addresses the desktop is asked to open, as a desktop's own handler would.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler by its name, so take must stay an invokable slot with this spelling and
    // a QUrl parameter.
    UrlCatcher()
    {
        for (const char* scheme : {"mailto", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "take");
    }
    // The handlers are registered for the whole process, so they are removed before the object
    // they point to is gone.
    ~UrlCatcher() override
    {
        for (const char* scheme : {"mailto", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    std::vector<QUrl> urls;
public slots:
    void take(const QUrl& url) { urls.push_back(url); }
};

// Keeps the build's texts but replaces the version with 3, 1, 6, which the tests expect as
// 3.01.0006.
app::AboutTexts Texts()
{
    app::AboutTexts texts = app::BuiltAboutTexts();
    texts.version = {3, 1, 6};
    return texts;
}

} // namespace

TEST(AboutBox, CaptionAndVersionLineNameTheProduct)
{
    QWidget owner;
    app::frmAbout box(owner, Texts());
    EXPECT_EQ(box.windowTitle(), QStringLiteral("About VexlorV3"));
    EXPECT_EQ(box.Label1[1]->text(), QStringLiteral("VexlorV3 v3.01.0006"));
    EXPECT_TRUE(box.Label1[0]->text().contains('\n'));
    EXPECT_FALSE(box.Label1[2]->text().isEmpty());
    // The build's addresses, so a package can name its own maker.
    EXPECT_TRUE(box.lblMail->text().contains('@'));
    EXPECT_TRUE(box.lblURL->text().startsWith(QStringLiteral("https://")));
}

// The box is not shown here, so its constructor must already have placed the controls.
TEST(AboutBox, ControlsAreCentredAndDoNotOverlap)
{
    QWidget owner;
    app::frmAbout box(owner, Texts());
    // Listed from top to bottom; the loop compares each control with the one before it.
    const std::vector<QWidget*> order{box.Image1, box.Label1[0], box.Label1[1], box.Label1[2],
                                      box.cmdOK,  box.lblMail,   box.lblURL};
    for (std::size_t i = 0; i < order.size(); ++i) {
        const QRect place = order[i]->geometry();
        // Compares the left and right margins. QRect::right() is left + width - 1, hence the extra
        // 1: in a box 300 wide, a control at 100 with width 100 has right() 199 and a right margin
        // of 100. One pixel of difference is allowed for odd widths.
        EXPECT_LE(std::abs(place.left() - (box.width() - place.right() - 1)), 1) << i;
        EXPECT_GE(place.left(), 0) << i;
        if (i > 0) {
            EXPECT_GT(place.top(), order[i - 1]->geometry().bottom()) << i;
        }
    }
    EXPECT_LE(box.lblURL->geometry().bottom(), box.height());
}

TEST(AboutBox, OpensCentredOverAWindowThatIsNotCentred)
{
    QWidget owner;
    // An off-centre place and an odd width make centring on the owner distinguishable from
    // centring on the screen.
    owner.setGeometry(37, 25, 901, 640);
    owner.show();
    app::frmAbout box(owner, Texts());
    box.show();
    const QRect main = owner.frameGeometry();
    const QRect outer = box.frameGeometry();
    EXPECT_LE(std::abs(outer.center().x() - main.center().x()), 1);
    EXPECT_LE(std::abs(outer.center().y() - main.center().y()), 1);
}

TEST(AboutBox, LinksOpenMailWithSubjectAndTheHomePage)
{
    // Declared before the box, so it is in place for the clicks and outlives the box.
    UrlCatcher catcher;
    QWidget owner;
    app::frmAbout box(owner, Texts());
    box.show();
    QTest::mouseClick(box.lblMail, Qt::LeftButton);
    QTest::mouseClick(box.lblURL, Qt::LeftButton);
    // ASSERT ends the test here if a click opened nothing, before the list is indexed.
    ASSERT_EQ(catcher.urls.size(), 2u);
    EXPECT_EQ(catcher.urls[0].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(catcher.urls[0].path(), box.lblMail->text());
    // Decoded fully, so the blank in the subject compares as a blank and not as %20.
    EXPECT_EQ(catcher.urls[0].query(QUrl::FullyDecoded), QStringLiteral("subject=VexlorV3 v3.01.0006"));
    EXPECT_EQ(catcher.urls[1], QUrl(box.lblURL->text()));
}

TEST(AboutBox, OkClosesTheBox)
{
    QWidget owner;
    app::frmAbout box(owner, Texts());
    box.show();
    QTest::mouseClick(box.cmdOK, Qt::LeftButton);
    EXPECT_FALSE(box.isVisible());
    // Closing alone would not show that OK was meant; the result must be Accepted too.
    EXPECT_EQ(box.result(), QDialog::Accepted);
}

#include "AboutBoxTest.moc"
