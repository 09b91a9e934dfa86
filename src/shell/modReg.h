#pragma once
// modReg: the Explorer verb "Vexlor..." for drives and folders, on the platform's substitutes for
// the registry (desktop entries and Dolphin service menus), with the registry's result codes and
// their texts; and the shell policy that hides drives.
#include <cstdint>
#include <string>

namespace modReg {

enum class ShellExtAction { Query = 0, Register = 1, Remove = 2 };

// The text for a registry result code; codes outside the table read
// "Undefined Key Error Code" + " " + the code + "!".
std::string RegErrorText(std::uint32_t code);

// Query, register or remove the verb of a shell class ("Drive" or "Directory") for the program
// (the window program beside the running executable when empty). Query: 0 when the class's
// entry exists and starts this program. Register: a failing write is shown in a message box
// with RegErrorText, once. Remove: a failure is only returned. Returns the result code.
std::uint32_t ShellExtRegistration(const std::string& shellClass, ShellExtAction action,
                                   const std::string& program = {});

// What the Settings tab's box and the engine tool run: the action for "Drive", then for
// "Directory", whose code is the result (a query asks only whether the folders' verb is there).
std::uint32_t ShellExtForDrivesAndFolders(ShellExtAction action, const std::string& program = {});

// The drive mask of the shell policy "NoDrives" (bit n hides drive A + n); 0 when not set.
std::uint32_t NoDrivesPolicy();

} // namespace modReg
