/*
 * Checks the texts for Windows error numbers: exact wording for the common ones, some text for a
 * longer list, and an empty string for unknown numbers.
 */
#include "platform/ErrorText.h"
#include "platform/WinTypes.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(ErrorText, SystemMessagesEndWithCrLf)
{
    const struct {
        std::uint32_t code;
        const char* text;
    } cases[] = {
        {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified.\r\n"},
        {ERROR_PATH_NOT_FOUND, "The system cannot find the path specified.\r\n"},
        {ERROR_ACCESS_DENIED, "Access is denied.\r\n"},
        {ERROR_NOT_READY, "The device is not ready.\r\n"},
        {ERROR_SHARING_VIOLATION,
         "The process cannot access the file because it is being used by another process.\r\n"},
        {ERROR_DISK_FULL, "There is not enough space on the disk.\r\n"},
        {ERROR_INVALID_NAME, "The filename, directory name, or volume label syntax is incorrect.\r\n"},
        {ERROR_NOT_SUPPORTED, "The request is not supported.\r\n"},
        {ERROR_ALREADY_EXISTS, "Cannot create a file when that file already exists.\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatMessage(c.code), c.text) << c.code;
}

TEST(ErrorText, EveryNumberTheLayerReportsHasAText)
{
    // The list is kept by hand. A number the layer starts to report is covered only once it is
    // added here.
    for (std::uint32_t code : {1u,  2u,  3u,  4u,  5u,  6u,   8u,   15u,  18u,  19u,  21u,  23u,  30u,
                               32u, 38u, 50u, 80u, 87u, 112u, 123u, 145u, 170u, 183u, 206u, 267u, 1921u})
        EXPECT_FALSE(FormatMessage(code).empty()) << code;
    // An unknown number gives an empty string, not a general message, so a caller can tell that
    // there is no text. The second value is the largest the parameter can hold.
    EXPECT_EQ(FormatMessage(99999), "");
    EXPECT_EQ(FormatMessage(0xFFFFFFFFu), "");
}
