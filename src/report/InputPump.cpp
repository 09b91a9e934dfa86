#include "InputPump.h"

#include "fileinfo/Globals.h"

#include <QCoreApplication>

namespace report::detail {

namespace {
constexpr auto kInterval = std::chrono::milliseconds(20);
constexpr std::uint32_t kLinesBetweenClockReads = 64;
} // namespace

bool InputPump::LetInputRun()
{
    // Reading the clock is cheap but not free: look at it every few dozen lines only.
    if (m_started && ++m_calls % kLinesBetweenClockReads != 0)
        return StopReport;
    const auto now = std::chrono::steady_clock::now();
    if (!m_started || now >= m_next) {
        m_started = true;
        m_next = now + kInterval;
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
    return StopReport;
}

} // namespace report::detail
