// vexlor-cli: the engine without a window, for scripts, tests and benchmarks. It links no GUI
// library; the commands that need one run in vexlor-cli-gui (gui/main.cpp).
#include "Start.h"

int main(int argc, char** argv) { return cli::Main(argc, argv, nullptr); }
