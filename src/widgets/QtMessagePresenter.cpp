// QMessageBox as the program's message boxes.
#include "QtMessagePresenter.h"

#include "platform/Desktop.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

#include <vector>

namespace widgets {

namespace {

using platform::MessageBoxAnswer;

// Pairs a Qt button with the platform answer it stands for; the table drives both the building of
// the box and the reading of its result.
struct ButtonDef {
    QMessageBox::StandardButton button;
    int answer;
};

// Picks the button set from the type bits of style, in the order the buttons are added. Unknown
// types get a lone OK, so the result has at least one entry, which EscapeAnswer() relies on when
// it calls front().
std::vector<ButtonDef> ButtonsOf(std::uint32_t style)
{
    using B = QMessageBox;
    switch (style & platform::MB_TYPEMASK) {
    case platform::MB_OKCANCEL: return {{B::Ok, platform::IDOK}, {B::Cancel, platform::IDCANCEL}};
    case platform::MB_ABORTRETRYIGNORE:
        return {{B::Abort, platform::IDABORT}, {B::Retry, platform::IDRETRY}, {B::Ignore, platform::IDIGNORE}};
    case platform::MB_YESNOCANCEL:
        return {{B::Yes, platform::IDYES}, {B::No, platform::IDNO}, {B::Cancel, platform::IDCANCEL}};
    case platform::MB_YESNO: return {{B::Yes, platform::IDYES}, {B::No, platform::IDNO}};
    case platform::MB_RETRYCANCEL: return {{B::Retry, platform::IDRETRY}, {B::Cancel, platform::IDCANCEL}};
    default: return {{B::Ok, platform::IDOK}};
    }
}

// Looks at the icon bits alone; a style without a known icon gives a box with none.
QMessageBox::Icon IconOf(std::uint32_t style)
{
    switch (style & platform::MB_ICONMASK) {
    case platform::MB_ICONERROR: return QMessageBox::Critical;
    case platform::MB_ICONQUESTION: return QMessageBox::Question;
    case platform::MB_ICONWARNING: return QMessageBox::Warning;
    case platform::MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// The program's texts end lines with CR LF; Qt wants LF alone.
QString ToQtText(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
        .replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

// Chooses the answer for a box closed without a button. The outer loop sets the preference:
// Yes/No/Cancel gives Cancel, Yes/No gives No, Abort/Retry/Ignore gives Ignore, and a lone OK
// falls through to the first button.
int EscapeAnswer(const std::vector<ButtonDef>& buttons)
{
    for (const int wanted : {platform::IDCANCEL, platform::IDNO, platform::IDIGNORE})
        for (const ButtonDef& b : buttons)
            if (b.answer == wanted)
                return wanted;
    return buttons.front().answer;
}

} // namespace

// Builds the box from the button table, runs it modally and maps the clicked button back through
// the same table.
int ShowQtMessageBox(const platform::MessageBoxRequest& request)
{
    const std::vector<ButtonDef> buttons = ButtonsOf(request.style);
    QMessageBox box(IconOf(request.style), ToQtText(request.title), ToQtText(request.text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    const int defaultAnswer = platform::DefaultAnswer(request.style);
    const int escapeAnswer = EscapeAnswer(buttons);
    for (const ButtonDef& b : buttons) {
        QPushButton* button = box.addButton(b.button);
        if (b.answer == defaultAnswer)
            box.setDefaultButton(button);
        // Set explicitly, because Qt finds an escape button by itself only in some button sets,
        // and Abort/Retry/Ignore would otherwise leave Escape without effect.
        if (b.answer == escapeAnswer)
            box.setEscapeButton(button);
    }
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (const ButtonDef& b : buttons)
        if (clicked && box.standardButton(clicked) == b.button)
            return b.answer;
    // Reached when no button was recorded as clicked.
    return escapeAnswer;
}

void InstallQtMessagePresenter() { platform::SetMessagePresenter(&ShowQtMessageBox); }

// Reads the extent of the current style at the time of the call; a later change of style needs
// another call. Does nothing if there is no style.
void SupplyStyleMetrics()
{
    if (QStyle* style = QApplication::style())
        platform::SetScrollBarExtent(style->pixelMetric(QStyle::PM_ScrollBarExtent));
}

} // namespace widgets
