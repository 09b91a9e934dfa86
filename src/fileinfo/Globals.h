#pragma once
// Process-wide values that several subsystems read and write. One user-interface thread.
#include <string>

extern bool ListBusy;                // a list load (LoadJob) is running
extern bool StopListing;             // a new folder was chosen or a close was refused: end the listing
extern bool StopFind;                // stop button, Escape or a close request: end the search
extern bool StopReport;              // Escape: end the folder report
extern bool KeyHeld;                 // a navigation key is held down (defers listing and info refresh)
extern std::string CurrentFile;      // path of the file the information tabs show
extern std::string DrivesFolderName; // display name of the drives folder: "Computer"
extern bool LargeFonts;              // the screen is not at 96 dots per inch
extern float DpiScale;               // the screen's dots per inch divided by 96
