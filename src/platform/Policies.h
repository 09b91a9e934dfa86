#pragma once
// Explorer policies that an administrator or the user sets for the program. On Windows they live
// under the registry's Explorer policies key; here they are read from "VexlorV3/policies.ini" in
// the XDG configuration folders.
#include <cstdint>

namespace platform {

// The "NoDrives" mask as Windows keeps it: bit 0 hides A:, bit 1 B:, ... bit 25 Z:.
// Read from the [Explorer] section, key NoDrives, of "VexlorV3/policies.ini": the per-user file
// ($XDG_CONFIG_HOME, else ~/.config) when it sets the key, else the first file of $XDG_CONFIG_DIRS
// (else /etc/xdg) that sets it; 0 when none does. The value may be decimal or "0x" hexadecimal;
// a value that is not a number counts as absent.
std::uint32_t ReadNoDrivesPolicy();

// True when the mask hides the drive with this letter (either case); false for a non-letter.
bool PolicyHidesDrive(std::uint32_t noDrives, char letter);

} // namespace platform
