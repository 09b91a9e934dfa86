#pragma once
// The walk over every section and key of the settings file, in the one order both directions
// share. Throws ProfileError when a read value does not fit its setting.
#include "CProfile.h"
#include "SettingsState.h"

namespace settings {

// Reads (profile.ProfileActionRead) or writes every value of state. The profile's file is
// used as it is; whether it exists is the caller's question.
void WalkSettings(CProfile& profile, SettingsState& state);
// The section "LookIn" alone, as WalkSettings walks it.
void WalkLookIn(CProfile& profile, std::vector<std::string>& lookIn);

// The most list keys one list section is read with, whatever its Count says.
constexpr std::int32_t kMaxListKeys = 1000;

} // namespace settings
