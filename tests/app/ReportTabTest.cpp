// The Report tab's buttons and the File menu's clipboard copies, driven through the real window:
// what reaches the clipboard, the report files and the PDF that stands in for a printer.
#include "MainWindowFixture.h"

#include "app/Coordination.h"
#include "app/FindCommands.h"
#include "app/MainMenus.h"
#include "app/ReportCommands.h"
#include "app/ReportPrinter.h"
#include "fileinfo/Globals.h"
#include "platform/Desktop.h"
#include "platform/MessageBox.h"
#include "report/ReportText.h"
#include "report/modFolderReport.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using std::string;

namespace {

// Each CRLF ends a line rather than separating two, so "a\r\nb\r\n" gives two lines and no empty
// third one. A tail without a CRLF still counts as a line, and empty text gives none. Tests rely
// on this when they compare exact line counts.
std::vector<string> CrLfLinesOf(const string& text)
{
    std::vector<string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end == string::npos ? string::npos : end - start));
        if (end == string::npos)
            break;
        start = end + 2;
    }
    return lines;
}

// The base class brings the window, the drive and the home folder; this class adds the panel's
// controls and a record of message boxes. It shares its name with the panel type, which is why
// tab() has to spell out panel::ReportTab.
class ReportTab : public MainWindowTest {
protected:
    ReportTab()
    {
        // The request is kept for the test to look at, and the style's default answer is returned
        // at once, so no box waits for a user.
        m_previous = platform::SetMessagePresenter([this](const platform::MessageBoxRequest& r) {
            boxes.push_back(r);
            return platform::DefaultAnswer(r.style);
        });
    }
    // The presenter holds this object's address, so it has to be taken out before boxes is
    // destroyed. A destructor's body runs ahead of the members' own destruction, which gives that
    // order.
    ~ReportTab() override { platform::SetMessagePresenter(m_previous); }

    panel::ReportTab& tab() { return window->Panel().report; }
    // The index is the button's place in cmdCopy. As used here, 0 and 1 send the folder and the
    // list report to the clipboard, 4 and 5 write the same two to a file, and 2 leads to the
    // printer or its PDF.
    void click(int index) { QTest::mouseClick(tab().cmdCopy[static_cast<std::size_t>(index)], Qt::LeftButton); }
    void check(QAbstractButton* box, bool on = true)
    {
        // A click toggles a check box, so one that already has the wanted state must be left
        // alone. The point near the left edge hits the indicator; the middle of a box wider than
        // its label may not react.
        if (box->isChecked() != on)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        // A failed ASSERT in a helper returns from the helper only; the test that called it runs
        // on.
        ASSERT_EQ(box->isChecked(), on);
    }
    string clipboard() { return platform::GetClipboardText(); }
    string reportFolderHost() { return m_homeDir.host("Report"); }
    string readReport(const string& name)
    {
        // Binary mode keeps CRLF as written, so the bytes can be compared with the engine's text.
        // A missing file reads as an empty string.
        std::ifstream in(reportFolderHost() + "/" + name, std::ios::binary);
        return string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    QStringList reportFiles(const QString& pattern)
    {
        return QDir(QString::fromStdString(reportFolderHost())).entryList({pattern}, QDir::Files, QDir::Name);
    }
    // Selects exactly the rows with these names.
    void selectRows(std::initializer_list<const char*> names)
    {
        CKivList& list = window->List();
        list.ClearSelection();
        bool first = true;
        for (const char* name : names) {
            // The first move passes 0 and the later ones 2, so that the rows already picked stay
            // selected.
            list.MoveCursor(positionOf(name), first ? 0 : 2, 0, 1, RaiseEvents::No);
            first = false;
        }
    }

    std::vector<platform::MessageBoxRequest> boxes;
    platform::MessagePresenter m_previous;
};

TEST_F(ReportTab, FolderReportGoesToTheClipboardAsTheEngineBuildsIt)
{
    m_drive.writeFile("sub/inner.txt", "12");
    Start();
    check(tab().chkCopyRecurse);
    click(0);
    modFolderReport::FolderReportOptions options;
    options.recurse = true;
    const string expected = modFolderReport::FolderReportText("C:\\", options);
    // Guards the comparison below: without it, two equal texts that both leave out the subfolder
    // would pass.
    EXPECT_NE(expected.find("C:\\sub\\*.*"), string::npos);
    EXPECT_EQ(clipboard(), expected);

    check(tab().chkTree);
    check(tab().chkInclDate);
    click(0);
    const string dated = clipboard();
    ASSERT_EQ(dated.front(), '[');
    // After the bracketed date come a blank line, the drive and one folder a level down, marked by
    // three middle dots (C2 B7 in UTF-8) and a blank. Matching right from the "]" shows that
    // nothing else is in the report.
    EXPECT_TRUE(dated.ends_with("]\r\n\r\nC:\r\n\xC2\xB7\xC2\xB7\xC2\xB7 sub\r\n")) << dated;
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ReportTab, EscapeDuringARecursiveFolderReportKeepsThePartialText)
{
    m_drive.writeFile("sub/inner.txt", "12");
    Start();
    check(tab().chkCopyRecurse);
    // The key waits in the queue until the report lets input run, after its first line.
    QCoreApplication::postEvent(window->focusWidget() ? window->focusWidget() : window.get(),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    click(0);
    const auto text = clipboard();
    EXPECT_TRUE(text.starts_with(string(80, '=') + "\r\nC:\\*.*\r\n")) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4) << text; // the header and one entry line
    EXPECT_FALSE(window->Coord().KeyPreview());
}

TEST_F(ReportTab, ListReportIsTabSeparatedOnTheClipboardAndPaddedInAFile)
{
    Start();
    CKivList& list = window->List();
    const string tabbed = list.GetListText("\t", false, false, false);
    ASSERT_NE(tabbed.find('\t'), string::npos);
    click(1);
    EXPECT_EQ(clipboard(), tabbed);

    // Two clicks, one file: the second report is added behind the first, and each is followed by
    // one extra CRLF.
    click(5);
    click(5);
    const string padded = list.GetListText("", false, false, true);
    EXPECT_EQ(padded.find('\t'), string::npos);
    EXPECT_EQ(readReport("Report.txt"), padded + "\r\n" + padded + "\r\n");

    // "Padd blanks" pads the clipboard's copy too; "Other:" uses the text.
    check(tab().optSep[1]);
    click(1);
    EXPECT_EQ(clipboard(), padded);
    check(tab().optSep[2]);
    tab().txtSep->setText(QStringLiteral(" | "));
    click(1);
    EXPECT_EQ(clipboard(), list.GetListText(" | ", false, false, false));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ReportTab, HeadersWithSelectedItemsOnly)
{
    m_drive.writeFile("b.txt", "bb");
    Start();
    check(tab().chkIncludeHeaders);
    check(tab().chkCopyOnlySel);
    window->List().ClearSelection();
    // The marker tells an emptied clipboard from an untouched one. With no row selected the report
    // is empty, without even the header line, and it still replaces the old text.
    platform::SetClipboardText("before");
    click(1);
    EXPECT_EQ(clipboard(), "");

    selectRows({"a.txt", "b.txt"});
    click(1);
    const auto lines = CrLfLinesOf(clipboard());
    // One header and two rows; the closing CRLF adds no fourth line.
    ASSERT_EQ(lines.size(), 3u) << clipboard();
    EXPECT_TRUE(lines[0].starts_with("Name\t"));
    EXPECT_TRUE(lines[1].starts_with("a.txt\t"));
    EXPECT_TRUE(lines[2].starts_with("b.txt\t"));
}

TEST_F(ReportTab, NewReportFilePerReportWhenChosen)
{
    Start();
    check(tab().optReportFile[1]);
    click(4);
    const QStringList files = reportFiles(QStringLiteral("Report-*.txt"));
    ASSERT_EQ(files.size(), 1);
    // The time is wanted with dashes, as a colon can't stand in a Windows file name.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Report-\\d{4}-\\d\\d-\\d\\d, \\d\\d-\\d\\d-\\d\\d\\.txt$"))
                    .match(files[0])
                    .hasMatch())
        << files[0].toStdString();
    EXPECT_EQ(readReport(files[0].toStdString()), modFolderReport::FolderReportText("C:\\", {}) + "\r\n");
    EXPECT_TRUE(reportFiles(QStringLiteral("Report.txt")).isEmpty());
}

TEST_F(ReportTab, FileThatCannotBeWrittenIsAnErrorAndTheOldFileStays)
{
    Start();
    click(5);
    const string before = readReport("Report.txt");
    ASSERT_FALSE(before.empty());
    // A folder where the new file would be renamed to: the write fails at its last step.
    QDir(QString::fromStdString(reportFolderHost())).rename(QStringLiteral("Report.txt"), QStringLiteral("kept.txt"));
    // A file can't be renamed onto a folder, so the finished text can't take its place under this
    // name.
    m_homeDir.makeDir("Report/Report.txt");
    click(5);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.starts_with("Error in: WriteTextFile\r\n")) << boxes[0].text;
    // The style also carries the buttons, so the icon has to be masked out before it is compared.
    EXPECT_EQ(boxes[0].style & platform::MB_ICONMASK, platform::MB_ICONERROR);
    EXPECT_EQ(readReport("kept.txt"), before);
    // The window goes on: the next report still reaches the clipboard.
    click(1);
    EXPECT_FALSE(clipboard().empty());
}

TEST_F(ReportTab, NoReportFolderMeansCantCreateFile)
{
    // Written before Start(), so the name is taken before the window can make its folder there.
    m_homeDir.writeFile("Report", "a file where the folder would be");
    Start();
    ASSERT_EQ(window->ReportFolder(), "");
    click(4);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Can't create file");
    EXPECT_EQ(boxes[0].style & platform::MB_ICONMASK, platform::MB_ICONERROR);
}

TEST_F(ReportTab, WithoutAPrinterTheReportBecomesAPdfInTheReportFolder)
{
    // With a real printer the click below would put paper out, and no PDF would appear.
    if (app::HasDefaultPrinter())
        GTEST_SKIP() << "this machine has a default printer; the report would be printed";
    Start();
    click(2);
    const QStringList pdfs = reportFiles(QStringLiteral("Report-*.pdf"));
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_TRUE(readReport(pdfs[0].toStdString()).starts_with("%PDF-"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(pdfs[0].toStdString()), string::npos) << boxes[0].text;
    EXPECT_EQ(boxes[0].style & platform::MB_ICONMASK, platform::MB_ICONINFORMATION);
}

TEST_F(ReportTab, InfoToClipboardCopiesNamesLinesAndPaths)
{
    m_drive.writeFile("b.txt", "bb");
    Start();
    MainMenus& menus = window->Menus();
    selectRows({"a.txt", "b.txt"});
    menus.menClipFiles[0]->trigger();
    EXPECT_EQ(clipboard(), "a.txt\r\nb.txt\r\n");

    menus.menClipFiles[1]->trigger();
    auto lines = CrLfLinesOf(clipboard());
    ASSERT_EQ(lines.size(), 2u);
    // The size tells the rows apart: "bb" makes b.txt 2 bytes long, while a.txt comes from the
    // fixture with 5.
    EXPECT_TRUE(lines[0].starts_with("a.txt, 5 bytes, ")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("b.txt, 2 bytes, ")) << lines[1];

    menus.menClipFiles[2]->trigger();
    lines = CrLfLinesOf(clipboard());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].ends_with(", C:\\")) << lines[0];

    selectRows({"b.txt"});
    menus.menPath->trigger();
    // A single path is copied without a closing CRLF, unlike the name list above.
    EXPECT_EQ(clipboard(), "C:\\b.txt");

    // Nothing selected: the clipboard keeps its text.
    window->List().ClearSelection();
    platform::SetClipboardText("kept");
    menus.menClipFiles[1]->trigger();
    EXPECT_EQ(clipboard(), "kept");
}

TEST_F(ReportTab, CopyItemsForcesSelectedItemsOnlyForOneReport)
{
    Start();
    CKivList& list = window->List();
    selectRows({"a.txt"});
    // Each of the two menu commands is run with the check box set the other way: item 0 reports
    // the selection while the box is off, item 1 the whole list while it is on. The box must come
    // out unchanged, so the choice holds for that one report.
    window->Menus().menCopyItems[0]->trigger();
    EXPECT_EQ(clipboard(), list.GetListText("\t", true, false, false));
    EXPECT_FALSE(tab().chkCopyOnlySel->isChecked());

    check(tab().chkCopyOnlySel);
    window->Menus().menCopyItems[1]->trigger();
    EXPECT_EQ(clipboard(), list.GetListText("\t", false, false, false));
    EXPECT_TRUE(tab().chkCopyOnlySel->isChecked());
}

TEST_F(ReportTab, FindSpecsOnlyInTheFindJob)
{
    Start();
    // The supplier returns real text and the box is checked, so only the current job can keep the
    // specification out of the report.
    window->Reports().FindSpecs = [] { return string("Find: *.txt\r\n"); };
    check(tab().chkInclSpecs);
    click(1);
    EXPECT_EQ(clipboard(), window->List().GetListText("\t", false, false, false));
}

} // namespace

namespace {

TEST_F(ReportTab, CloseRequestOrSecondClickDuringAReportStopsItAndKeepsTheWindow)
{
    m_drive.writeFile("sub/inner.txt", "12");
    Start();
    check(tab().chkCopyRecurse);
    platform::SetClipboardText("before");
    // Starts as true, so the test also fails if the timer never fires. close() returns false when
    // the window refuses the request.
    bool closed = true;
    // Both arrive when the report first lets input run.
    QTimer::singleShot(0, [&] {
        click(1); // refused: a report is running
        closed = window->close();
    });
    click(0);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(window->isVisible());
    // The folder report's own header shows that the inner click(1) put no list report here, and
    // that the stopped report still replaced "before".
    const string text = clipboard();
    EXPECT_TRUE(text.starts_with(string(80, '=') + "\r\nC:\\*.*\r\n")) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4) << text;
    EXPECT_FALSE(window->Reports().Running());
}

} // namespace

namespace {

TEST_F(ReportTab, FindJobReportHasTheDateLineThenTheSearchSpecification)
{
    m_drive.writeFile("sub/inner.txt", "12");
    Start();
    // Starts from the form as it stands and changes two fields, so the other search settings keep
    // their values.
    findform::FindForm form = window->Find().ReadForm();
    form.named = "*.txt";
    form.lookIn = "C:\\";
    window->Find().ShowForm(form);
    window->Find().cmdFind_Click();
    settle();
    ASSERT_EQ(window->Coord().CurrentJob(), ListJob::Find);
    const string specs = window->Find().FindSpecs();
    ASSERT_EQ(std::count(specs.begin(), specs.end(), '\n'), 6) << specs;

    check(tab().chkInclSpecs);
    check(tab().chkInclDate);
    click(1);
    const string text = clipboard();
    const string rows = window->List().GetListText("\t", false, false, false);
    // inner.txt lies in C:\sub, so its row proves that the search went below the starting folder.
    ASSERT_NE(rows.find("inner.txt"), string::npos);
    ASSERT_EQ(text.front(), '[');
    const std::size_t dateEnd = text.find("]\r\n\r\n");
    ASSERT_NE(dateEnd, string::npos);
    // The 5 skips "]" and the two CRLFs. What remains must be the specification, an empty line and
    // the rows, with nothing between or after.
    EXPECT_EQ(text.substr(dateEnd + 5), specs + "\r\n" + rows);
    // A folder report gets the specification too while the Find job is shown.
    click(0);
    // Searched for rather than compared whole, because the date line still comes first.
    EXPECT_NE(clipboard().find(specs + "\r\n" + string(80, '=')), string::npos);
}

} // namespace
