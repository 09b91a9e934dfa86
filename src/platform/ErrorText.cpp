/*
 * Looks up the English text of a Windows error number by scanning a fixed table of code and text
 * pairs from the top. The table keeps its texts without a line end, and the lookup adds CR LF to
 * the one it returns, so a new entry must not bring its own. The table is constant, so lookups
 * share no changing state and need no setup.
 */
#include "ErrorText.h"
#include "WinTypes.h"

namespace platform {

namespace {

// The pointer refers to a string literal, which lives as long as the program, so nothing is freed.
struct Message {
    std::uint32_t code;
    const char* text;
};

// The system's English texts for the numbers the layer reports.
constexpr Message kMessages[] = {
    {ERROR_SUCCESS, "The operation completed successfully."},
    {ERROR_INVALID_FUNCTION, "Incorrect function."},
    {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified."},
    {ERROR_PATH_NOT_FOUND, "The system cannot find the path specified."},
    {ERROR_TOO_MANY_OPEN_FILES, "The system cannot open the file."},
    {ERROR_ACCESS_DENIED, "Access is denied."},
    {ERROR_INVALID_HANDLE, "The handle is invalid."},
    {ERROR_NOT_ENOUGH_MEMORY, "Not enough memory resources are available to process this command."},
    {ERROR_INVALID_DRIVE, "The system cannot find the drive specified."},
    {ERROR_NO_MORE_FILES, "There are no more files."},
    {ERROR_WRITE_PROTECT, "The media is write protected."},
    {ERROR_NOT_READY, "The device is not ready."},
    {ERROR_CRC, "Data error (cyclic redundancy check)."},
    {ERROR_READ_FAULT, "The system cannot read from the specified device."},
    {ERROR_SHARING_VIOLATION, "The process cannot access the file because it is being used by another process."},
    {ERROR_HANDLE_EOF, "Reached the end of the file."},
    {ERROR_NOT_SUPPORTED, "The request is not supported."},
    {ERROR_FILE_EXISTS, "The file exists."},
    {ERROR_INVALID_PARAMETER, "The parameter is incorrect."},
    {ERROR_DISK_FULL, "There is not enough space on the disk."},
    {ERROR_INVALID_NAME, "The filename, directory name, or volume label syntax is incorrect."},
    {ERROR_DIR_NOT_EMPTY, "The directory is not empty."},
    {ERROR_BUSY, "The requested resource is in use."},
    {ERROR_ALREADY_EXISTS, "Cannot create a file when that file already exists."},
    {ERROR_FILENAME_EXCED_RANGE, "The filename or extension is too long."},
    {ERROR_DIRECTORY, "The directory name is invalid."},
    {ERROR_CANCELLED, "The operation was canceled by the user."},
    {ERROR_CANT_RESOLVE_FILENAME, "The name of the file cannot be resolved by the system."},
};

} // namespace

std::string FormatMessage(std::uint32_t code)
{
    // The first match wins, so a second entry for the same code would never be reached.
    for (const Message& m : kMessages)
        if (m.code == code)
            return std::string(m.text) + "\r\n";
    // No CR LF is added here, so empty() tells an unknown number from a known one; 0 is known and
    // gives the success text.
    return {};
}

} // namespace platform
