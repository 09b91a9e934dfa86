#pragma once
// Between the information panel and the rest of the window: what the General tab asks of the
// list (the cursor row's name, the folder), the Find menu's "Like" item, the status bar's file
// pane and the File menu's file-information copies.
class frmMain;

namespace app {

void ConnectFileInfo(frmMain& window);

} // namespace app
