#pragma once
// frmAbout: the About box of Help > "&About...". It shows the program's name and version, its
// description and legal notice, and two links, the maker's mail address (a message with the
// product name and version as its subject) and home page, both opened through the desktop. The
// box is modal, has a fixed size and opens centred over the main window.
#include "AppVersion.h"

#include <QDialog>

#include <array>
#include <string>

class QLabel;
class QPushButton;

namespace app {

// What the About box tells of the program; the addresses are settings of the build.
struct AboutTexts {
    std::string productName;
    std::string description;
    std::string comments;
    std::string legalNotice;
    std::string mail;
    std::string homePage;
    ProgramVersion version;
};
AboutTexts BuiltAboutTexts();

// Places a control in the middle of its dialog's client width (its top stays).
void CenterControl(QWidget& control, const QWidget& dialog);
// Places a top-level dialog in the middle of the owner's outer rectangle. The dialog's frame is
// taken to be as wide as the owner's, since both are decorated by the same window manager.
void CenterOverWindow(QWidget& dialog, const QWidget& owner);

class frmAbout : public QDialog {
    Q_OBJECT
public:
    // Loads the box (texts, layout, place) for the owner window; show it with exec().
    frmAbout(QWidget& owner, const AboutTexts& texts = BuiltAboutTexts());

    // The handler of Help > "&About...".
    static void ShowModal(QWidget& owner);

    QLabel* Image1 = nullptr;
    std::array<QLabel*, 3> Label1{}; // description and comments, name and version, legal notice
    QPushButton* cmdOK = nullptr;
    QLabel* lblMail = nullptr;
    QLabel* lblURL = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void lblMail_Click();
    void lblURL_Click();
};

} // namespace app
