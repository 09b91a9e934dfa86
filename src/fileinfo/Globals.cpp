/*
 * Gives the shared process-wide values their storage and the state they start in.
 */
#include "Globals.h"

bool ListBusy = false;
bool StopListing = false;
bool StopFind = false;
bool StopReport = false;
bool KeyHeld = false;
std::string CurrentFile;
std::string DrivesFolderName = "Computer";
bool LargeFonts = false;
float DpiScale = 1.0f;
