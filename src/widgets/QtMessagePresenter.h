#pragma once
// Real message boxes (QMessageBox) behind platform::MessageBox, and the widget style's
// metrics handed down to the platform layer, which has no widget style of its own.
#include <cstdint>

namespace platform {
struct MessageBoxRequest;
}

namespace widgets {

// Installs the QMessageBox presenter. The application calls this once after creating its
// QApplication; until then boxes go to stderr and answer their default button.
void InstallQtMessagePresenter();

// Shows one box modally over the active window and returns IDOK, IDYES, ...
// Closing the box without a button (Escape, the title bar) answers Cancel where the box has
// one, No for a Yes/No box, and OK for a box with only OK.
int ShowQtMessageBox(const platform::MessageBoxRequest& request);

// Hands the style's scroll-bar extent to platform::GetSystemMetrics.
void SupplyStyleMetrics();

} // namespace widgets
