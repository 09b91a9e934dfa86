/*
 * Switches the process to a named UTF-8 locale and back again. The constructor remembers the
 * current LC_ALL, tries the installed locale first, and only if that fails compiles one and tries
 * again with LOCPATH pointing at it. The destructor acts only when one of the two tries succeeded.
 */
#include "support/CLocale.h"

#include <QProcess>
#include <QString>

#include <clocale>
#include <locale>

namespace testsupport {

namespace {

// Sets both locales; on failure neither is changed.
bool Use(const std::string& name, std::locale& previousGlobal)
{
    try {
        // An unknown name throws here, before either locale has been touched.
        const std::locale wanted(name);
        if (!std::setlocale(LC_ALL, name.c_str()))
            return false;
        previousGlobal = std::locale::global(wanted);
    } catch (const std::runtime_error&) {
        return false;
    }
    return true;
}

} // namespace

ScopedCLocale::ScopedCLocale(const std::string& name)
{
    // A null name only queries; the text is copied because later setlocale calls may overwrite it.
    if (const char* current = std::setlocale(LC_ALL, nullptr))
        m_previous = current;
    const std::string full = name + ".UTF-8";
    if (Use(full, m_previousGlobal)) {
        m_ok = true;
        return;
    }
    m_compiled = std::make_unique<TempDir>();
    const int status = QProcess::execute(QStringLiteral("localedef"),
                                         {QStringLiteral("-i"), QString::fromStdString(name), QStringLiteral("-f"),
                                          QStringLiteral("UTF-8"), QString::fromStdString(m_compiled->host(full))});
    // localedef warns with status 1 and still writes a usable locale.
    if (status == 0 || status == 1) {
        m_locPath = std::make_unique<ScopedEnv>("LOCPATH", m_compiled->path());
        m_ok = Use(full, m_previousGlobal);
    }
    // On failure LOCPATH goes back at once, not when the object ends.
    if (!m_ok)
        m_locPath.reset();
}

ScopedCLocale::~ScopedCLocale()
{
    if (!m_ok)
        return;
    std::setlocale(LC_ALL, m_previous.c_str());
    std::locale::global(m_previousGlobal);
}

} // namespace testsupport
