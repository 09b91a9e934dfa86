// Reading the MIME database's glob list to find the names a suffix does not decide.
#include "detail/MimeGlobs.h"

#include <QFile>
#include <QStandardPaths>

#include <algorithm>

namespace platform::detail {

namespace {

// The line without the white space at its ends.
std::string_view Trimmed(std::string_view line)
{
    // Line endings count as white space here, so a line ending in "\r\n" loses its '\r' before it
    // can become part of a glob.
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    const std::size_t first = line.find_first_not_of(kSpace);
    if (first == std::string_view::npos)
        return {};
    return line.substr(first, line.find_last_not_of(kSpace) - first + 1);
}

bool HasWildcard(std::string_view text) { return text.find_first_of("*?[") != std::string_view::npos; }

// A glob that only tests the end of the name: "*." followed by plain characters.
bool IsSuffixGlob(std::string_view glob)
{
    // A bare "*." is too short and falls through to the wildcard patterns, and so does "*.[ch]",
    // because its end is not plain text.
    return glob.size() > 2 && glob.substr(0, 2) == "*." && !HasWildcard(glob.substr(2));
}

// Sorts one line into suffix globs, literal names or wildcard patterns; weight and type are
// dropped, since only the question of which names need their own query is answered here.
// "50:application/x-compressed-tar:*.tar.gz" leaves ".tar.gz" in multiDotSuffixes and raises
// maxDots to 2.
void AddLine(MimeGlobs& globs, std::string_view line, int& maxDots)
{
    // weight:type:glob[:flags]
    if (line.empty() || line[0] == '#')
        return;
    const auto first = line.find(':');
    // A missing first colon is carried on as npos, so the one check below rejects lines with no
    // colon or just one.
    const auto second = first == std::string_view::npos ? first : line.find(':', first + 1);
    if (second == std::string_view::npos)
        return;
    const auto third = line.find(':', second + 1);
    const std::string glob(
        line.substr(second + 1, third == std::string_view::npos ? std::string_view::npos : third - second - 1));
    const bool caseSensitive = third != std::string_view::npos && line.find("cs", third) != std::string_view::npos;
    if (glob.empty())
        return;
    if (IsSuffixGlob(glob)) {
        // The dot of "*." counts too: "*.txt" gives 1 and "*.tar.gz" gives 2. Single-dot suffixes
        // are not stored, because TypeKey falls back to the last suffix anyway.
        const int dots = static_cast<int>(std::count(glob.begin(), glob.end(), '.'));
        maxDots = std::max(maxDots, dots);
        if (dots > 1)
            globs.multiDotSuffixes.insert(FoldAscii(std::string_view(glob).substr(1)));
        return;
    }
    if (!HasWildcard(glob)) {
        (caseSensitive ? globs.literalsExact : globs.literalsFolded).insert(caseSensitive ? glob : FoldAscii(glob));
        // SpecialMatches tests length and shape before it looks in the sets, so a literal stored
        // without updating both could be missed.
        globs.longestLiteral = std::max(globs.longestLiteral, glob.size());
        globs.literalShapes.set(MimeGlobs::Shape(glob));
    } else {
        // The stored case must fit the flag: SpecialMatches compares the glob with the folded name
        // unless the flag says case-sensitive.
        globs.AddPattern(caseSensitive ? glob : FoldAscii(glob), caseSensitive);
    }
}

// The number of characters a glob without '*' matches: each '?', set or plain character one.
std::size_t FixedLength(std::string_view glob)
{
    // "[0-9]?x" counts 3. A '*' would be counted as one character, so callers pass only text
    // without it.
    std::size_t count = 0;
    for (std::size_t i = 0; i < glob.size(); ++count) {
        if (glob[i] == '[') {
            // The search starts two places on, so that a ']' right after '[' is a member and not
            // the end. An unclosed '[' counts as one plain character, just as GlobMatch treats it.
            const std::size_t close = glob.find(']', i + 2);
            i = close == std::string_view::npos ? i + 1 : close + 1;
        } else {
            ++i;
        }
    }
    return count;
}

// One '[...]' set at the start of glob; returns its length, or 0 when it is not closed.
std::size_t MatchSet(std::string_view glob, char c, bool& matched)
{
    // For "[0-9]x" and '7' the range hits, i stops at the ']' in position 4, and the length
    // returned is 5.
    std::size_t i = 1;
    const bool negate = i < glob.size() && (glob[i] == '!' || glob[i] == '^');
    if (negate)
        ++i;
    bool hit = false;
    for (bool firstChar = true; i < glob.size() && (firstChar || glob[i] != ']'); firstChar = false) {
        // A range takes three characters at once. A '-' directly before the closing ']' starts no
        // range and is an ordinary member.
        if (i + 2 < glob.size() && glob[i + 1] == '-' && glob[i + 2] != ']') {
            hit = hit || (c >= glob[i] && c <= glob[i + 2]);
            i += 3;
        } else {
            hit = hit || c == glob[i];
            ++i;
        }
    }
    if (i >= glob.size())
        return 0;
    matched = hit != negate;
    return i + 1;
}

} // namespace

// Matches the whole name and compares characters exactly; a caller that wants to ignore case folds
// both sides first.
bool GlobMatch(std::string_view glob, std::string_view name)
{
    // Iterative matching with one backtrack point for the last '*': linear for the short
    // patterns of the MIME database.
    std::size_t g = 0, n = 0, starG = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (g < glob.size() && glob[g] == '*') {
            // The star first stands for nothing; starN marks where its stretch ends, should it
            // have to grow later.
            starG = g++;
            starN = n;
            continue;
        }
        if (g < glob.size()) {
            bool matched = false;
            std::size_t length = 1;
            if (glob[g] == '[') {
                length = MatchSet(glob.substr(g), name[n], matched);
                // With no closing bracket the '[' is compared as itself.
                if (length == 0) {
                    matched = name[n] == '[';
                    length = 1;
                }
            } else {
                matched = glob[g] == '?' || glob[g] == name[n];
            }
            if (matched) {
                g += length;
                ++n;
                continue;
            }
        }
        if (starG == std::string_view::npos)
            return false;
        // The star takes one more character and the rest of the glob is tried again. With "a*bc"
        // and "abbc", 'c' fails on the second 'b', so the star takes the first 'b' and "bc" then
        // fits.
        g = starG + 1;
        n = ++starN;
    }
    // Stars left over at the end match nothing, so "a*" accepts "a".
    while (g < glob.size() && glob[g] == '*')
        ++g;
    return g == glob.size();
}

namespace {

// The longest run of plain characters outside sets.
std::string LongestPlainRun(std::string_view glob)
{
    // A matching name must contain this run, so a plain search for it can reject a name before
    // GlobMatch runs. "*.[0-9]abc" gives "abc"; a glob of wildcards alone gives an empty run,
    // which rejects nothing.
    std::string best, run;
    for (std::size_t i = 0; i < glob.size(); ++i) {
        if (glob[i] == '*' || glob[i] == '?' || glob[i] == '[') {
            if (glob[i] == '[')
                if (const auto close = glob.find(']', i + 2); close != std::string_view::npos)
                    i = close;
            if (run.size() > best.size())
                best = run;
            run.clear();
        } else {
            run += glob[i];
        }
    }
    return run.size() > best.size() ? run : best;
}

} // namespace

// The glob must not be empty, since substr(1) would throw; AddLine drops empty ones. It must also
// be folded already unless it is case-sensitive.
void MimeGlobs::AddPattern(std::string glob, bool caseSensitive)
{
    Pattern p;
    p.requiredLiteral = LongestPlainRun(glob);
    p.literalPrefix = glob.substr(0, glob.find_first_of("*?["));
    const std::string_view rest = std::string_view(glob).substr(1);
    // With its only star in front, a glob can match in just one place, the end of the name.
    // "*.[1-9]" gets the tail ".[1-9]" of length 2, so "ls.1" is compared by ".1" alone.
    if (glob[0] == '*' && rest.find('*') == std::string_view::npos) {
        p.anchoredTail = std::string(rest);
        p.tailLength = FixedLength(rest);
    }
    const auto plain = [](char c) { return c != '*' && c != '?' && c != '[' && c != ']'; };
    Fixed f;
    // In these three fields 0 means there is nothing to test. A ']' is not plain because it may
    // close a set, whose last character is not fixed.
    f.first = !glob.empty() && plain(glob.front()) ? glob.front() : 0;
    f.last = !glob.empty() && plain(glob.back()) ? glob.back() : 0;
    f.tailFirst = !p.anchoredTail.empty() && plain(p.anchoredTail.front()) ? p.anchoredTail.front() : 0;
    f.caseSensitive = caseSensitive;
    f.tailLength = static_cast<std::uint32_t>(p.tailLength);
    // fixed and patterns grow together: SpecialMatches uses one index for both.
    fixed.push_back(f);
    // Moved only now, because rest is a view into glob and the fields above read it.
    p.glob = std::move(glob);
    p.caseSensitive = caseSensitive;
    patterns.push_back(std::move(p));
}

bool MimeGlobs::NeedsOwnQuery(std::string_view name) const { return SpecialMatches(name, nullptr); }

// With a signature, collects every matching pattern, so names that get equal text can share one
// cached answer; without one, the first match is enough. When nothing matches, the signature keeps
// its old content.
bool MimeGlobs::SpecialMatches(std::string_view name, std::string* signature) const
{
    // Called for every listed file: cheap rejections first, the full match only when the
    // fixed parts of a pattern fit.
    const FoldedName foldedName(name);
    const std::string_view folded = foldedName.view();
    if (name.size() <= longestLiteral && literalShapes.test(Shape(name)) &&
        (literalsFolded.count(folded) || literalsExact.count(name))) {
        if (signature)
            signature->assign("=").append(name); // the whole name decides
        return true;
    }
    // front() and back() below need at least one character.
    if (name.empty())
        return false;
    const char nameFirst = name.front(), nameLast = name.back();
    const char foldedFirst = folded.front(), foldedLast = folded.back();
    bool matched = false;
    for (std::size_t i = 0; i < fixed.size(); ++i) {
        const Fixed& f = fixed[i];
        if ((f.first && (f.caseSensitive ? nameFirst : foldedFirst) != f.first) ||
            (f.last && (f.caseSensitive ? nameLast : foldedLast) != f.last))
            continue;
        const std::string_view subject = f.caseSensitive ? name : folded;
        // The size is tested first, or the subtraction would wrap around for a name shorter than
        // the tail.
        if (f.tailFirst && (subject.size() < f.tailLength || subject[subject.size() - f.tailLength] != f.tailFirst))
            continue;
        const Pattern& p = patterns[i];
        if (!subject.starts_with(p.literalPrefix))
            continue;
        bool hit = false;
        if (!p.anchoredTail.empty())
            hit = subject.size() >= p.tailLength &&
                  GlobMatch(p.anchoredTail, subject.substr(subject.size() - p.tailLength));
        else
            hit = subject.find(p.requiredLiteral) != std::string_view::npos && GlobMatch(p.glob, subject);
        if (!hit)
            continue;
        if (!signature)
            return true;
        // The first hit replaces what an earlier name left in the string.
        if (!matched)
            signature->assign("*");
        // Indexes come in rising order, each with a comma, so patterns 1 and 2 give "*1,2," and
        // cannot be confused with pattern 12.
        signature->append(std::to_string(i)).push_back(',');
        matched = true;
    }
    return matched;
}

MimeGlobs LoadMimeGlobs()
{
    MimeGlobs globs;
    int maxDots = 0;
    // The lists of all data directories are merged; one that cannot be opened is skipped, and with
    // none the result is simply empty.
    const QStringList files = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                                        QStringLiteral("mime/globs2"));
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Read whole and cut into lines here: a read per line cost more than the rest of the
        // first listing's type lookups.
        const QByteArray bytes = file.readAll();
        std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        while (!text.empty()) {
            // A last line without a line break ends at the end of the text; the min below keeps
            // the step past the break within bounds.
            const std::size_t end = std::min(text.find('\n'), text.size());
            AddLine(globs, Trimmed(text.substr(0, end)), maxDots);
            text.remove_prefix(std::min(end + 1, text.size()));
        }
    }
    if (maxDots > 0)
        globs.maxSuffixDots = maxDots;
    return globs;
}

} // namespace platform::detail
