#pragma once
// Lets pending input run from inside a long report, so that repaints and the Escape that sets
// StopReport get through. Asking the event loop after every line would cost more than the line
// itself; the pump asks at the first line and then whenever 20 ms have passed, which keeps the
// window responsive without making large reports slower.
#include <chrono>
#include <cstdint>

namespace report::detail {

class InputPump {
public:
    // Called after each line; true when StopReport is set afterwards.
    bool LetInputRun();

private:
    std::chrono::steady_clock::time_point m_next{};
    std::uint32_t m_calls = 0;
    bool m_started = false;
};

} // namespace report::detail
