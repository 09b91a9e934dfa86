#pragma once
// Where the program keeps its settings and reports, and what it is called.
#include <string>

namespace platform {

// Host path of the running executable (GetModuleFileNameA), e.g. "/opt/vexlor/vexlorv3".
std::string ModuleFileName();

// The folder that stands for "beside the executable": VEXLOR_HOME when set; else the
// executable's folder (PREFIX/bin for the engine tool's GUI half in PREFIX/libexec/vexlorv3)
// when it is writable and not an installed program's (IsInstalledProgramFolder); else $XDG_CONFIG_HOME/VexlorV3/ (the
// home folder from the password database when HOME is not set). A Windows path with a trailing "\", or, when no drive
// holds the folder, its host path with a trailing "/": the file services and the private-profile functions take both.
std::string ProgramFolder();

// Folder for reports, named as ProgramFolder names its folder: ProgramFolder() + "Report\"
// when VEXLOR_HOME is set or the executable's folder serves (above); else
// $XDG_DATA_HOME/VexlorV3/Report/.
std::string ReportFolder();

// Host folder for what the program keeps only to be faster and may lose at any time:
// $XDG_CACHE_HOME/VexlorV3, else ~/.cache/VexlorV3. Not created here.
std::string HostCacheFolder();

// The executable's own name ("vexlorv3").
const char* ExecutableName();

// True when the host folder holds an installed program: the folder beside it has
// share/applications/vexlorv3.desktop (PREFIX/bin next to PREFIX/share). Settings and reports
// never go into such a folder, even when it is writable (root, or a prefix in the home folder),
// since the package manager owns it.
bool IsInstalledProgramFolder(const std::string& hostFolder);

} // namespace platform
