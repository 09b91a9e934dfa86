// Qt's patterns cleaned of what a Windows format cannot say, and turned into the program's
// notation.
#include "detail/QtPatterns.h"

#include "AsciiCase.h"

#include <algorithm>

namespace platform::detail {

namespace {

// What joins the zone field to its neighbours: blanks (also the no-break ones Qt's data uses)
// and commas.
bool IsJoiner(QChar c)
{
    return c == u' ' || c == u',' || c == QChar(0x00A0) || c == QChar(0x202F) || c == QChar(0x060C) ||
           c == QChar(0x3001) || c == QChar(0xFF0C);
}

QChar ClosingBracket(QChar open)
{
    switch (open.unicode()) {
    case u'(': return u')';
    case u'[': return u']';
    case 0xFF08: return QChar(0xFF09); // fullwidth parentheses
    case 0x3010: return QChar(0x3011); // lenticular brackets
    default: return QChar();
    }
}

// The quoted text starting at i ('...' with '' for a quote), copied; i moves past it.
void CopyQuoted(const QString& p, qsizetype& i, QString& out)
{
    const qsizetype start = i++;
    while (i < p.size()) {
        if (p[i] == u'\'') {
            if (i + 1 < p.size() && p[i + 1] == u'\'') {
                i += 2;
                continue;
            }
            ++i;
            break;
        }
        ++i;
    }
    out += p.mid(start, i - start);
}

void ChopJoiners(QString& out)
{
    while (!out.isEmpty() && IsJoiner(out.back()))
        out.chop(1);
}

} // namespace

QString CleanQtPattern(const QString& p)
{
    QString out;
    qsizetype i = 0;
    while (i < p.size()) {
        const QChar c = p[i];
        if (c == u'\'') {
            CopyQuoted(p, i, out);
        } else if (c == u'B' || c == u'b') {
            while (i < p.size() && (p[i] == u'B' || p[i] == u'b'))
                ++i;
            out += QStringLiteral("AP");
        } else if (c == u't') {
            while (i < p.size() && p[i] == u't')
                ++i;
            if (!out.isEmpty() && i < p.size() && !ClosingBracket(out.back()).isNull() &&
                p[i] == ClosingBracket(out.back())) {
                out.chop(1);
                ++i;
            }
            ChopJoiners(out);
            if (out.isEmpty())
                while (i < p.size() && IsJoiner(p[i]))
                    ++i;
        } else {
            out += c;
            ++i;
        }
    }
    ChopJoiners(out);
    return out;
}

// Qt's pattern letters -> the program's notation. Qt "M" is the month and "m" the minute; the
// program writes the minute as "n" so that no position rule is needed for these patterns.
std::string FromQtPattern(const QString& qtPattern)
{
    const std::string p = CleanQtPattern(qtPattern).toStdString();
    std::string out;
    std::size_t i = 0;
    auto run = [&](char c) {
        std::size_t n = 0;
        while (i + n < p.size() && p[i + n] == c)
            ++n;
        i += n;
        return n;
    };
    while (i < p.size()) {
        const char c = p[i];
        if (c == '\'') {
            std::size_t end = p.find('\'', i + 1);
            if (end == i + 1) { // '' is a quote character
                out += "\\'";
                i += 2;
                continue;
            }
            if (end == std::string::npos)
                end = p.size();
            out += '"';
            out += p.substr(i + 1, end - i - 1);
            out += '"';
            i = end + 1;
            continue;
        }
        std::size_t n = 0;
        switch (c) {
        case 'd':
            n = run('d');
            out += std::string(std::min<std::size_t>(n, 4), 'd');
            break;
        case 'M':
            n = run('M');
            out += std::string(std::min<std::size_t>(n, 4), 'm');
            break;
        case 'y':
            n = run('y');
            out += n >= 3 ? "yyyy" : "yy";
            break;
        case 'h':
        case 'H': {
            n = 0;
            while (i + n < p.size() && (p[i + n] == 'h' || p[i + n] == 'H'))
                ++n;
            i += n;
            out += n >= 2 ? "hh" : "h";
            break;
        }
        case 'm':
            n = run('m');
            out += n >= 2 ? "nn" : "n";
            break;
        case 's':
            n = run('s');
            out += n >= 2 ? "ss" : "s";
            break;
        case 'z': run('z'); break;
        case 'A':
        case 'a': {
            const bool upper = c == 'A';
            ++i;
            if (i < p.size() && (p[i] == 'P' || p[i] == 'p'))
                ++i;
            out += upper ? "AMPM" : "am/pm";
            break;
        }
        default:
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
                out += '\\';
                out += c;
            } else {
                out += c;
            }
            ++i;
        }
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// The first separator of a date pattern: what comes between the first two fields.
std::string DateSeparatorOf(const QString& qtPattern, const char* fallback)
{
    const std::string p = qtPattern.toStdString();
    std::size_t i = 0;
    while (i < p.size() && IsAsciiLetter(p[i]))
        ++i;
    std::size_t j = i;
    while (j < p.size() && !IsAsciiLetter(p[j]) && p[j] != '\'' && p[j] != ' ')
        ++j;
    if (j == i)
        return fallback;
    return p.substr(i, j - i);
}

std::string TimeSeparatorOf(const QString& qtPattern, const char* fallback)
{
    const std::string p = CleanQtPattern(qtPattern).toStdString();
    std::size_t i = 0;
    while (i < p.size() && p[i] != 'h' && p[i] != 'H') {
        if (p[i] == '\'') {
            const std::size_t end = p.find('\'', i + 1);
            i = end == std::string::npos ? p.size() : end;
        }
        ++i;
    }
    while (i < p.size() && (p[i] == 'h' || p[i] == 'H'))
        ++i;
    std::size_t j = i;
    while (j < p.size() && !IsAsciiLetter(p[j]) && p[j] != '\'' && p[j] != ' ')
        ++j;
    if (j == i)
        return fallback;
    return p.substr(i, j - i);
}

} // namespace platform::detail
