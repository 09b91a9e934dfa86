#pragma once
// A C library locale for the length of a test (LC_ALL and the global C++ locale), as Qt sets
// one from the environment when a program starts. The system's copy is used when installed;
// otherwise the locale is compiled with localedef into a folder of the object's own and found
// through LOCPATH. Everything is restored when the object ends.
#include "support/TempDir.h"

#include <locale>
#include <memory>
#include <string>

namespace testsupport {

class ScopedCLocale {
public:
    // name like "tr_TR"; the UTF-8 variant is used.
    explicit ScopedCLocale(const std::string& name);
    ~ScopedCLocale();
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

    // False when the locale could neither be found nor compiled; nothing was changed then.
    bool ok() const { return m_ok; }

private:
    bool m_ok = false;
    std::string m_previous; // LC_ALL as it was
    std::locale m_previousGlobal;
    std::unique_ptr<TempDir> m_compiled;
    std::unique_ptr<ScopedEnv> m_locPath;
};

} // namespace testsupport
