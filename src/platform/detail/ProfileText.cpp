/*
 * Turns the bytes of a profile file into classified lines and back again. Parsing strips the
 * byte-order mark, brings the body to UTF-8, cuts it at line ends and classifies the lines in
 * order, since the kind of one line decides whether the next can be a continuation. Serialising
 * joins the raw lines and encodes them again. Lines that fit no pattern keep their raw text, so
 * they survive a rewrite, while the folded names serve only for comparison.
 */
#include "ProfileText.h"

#include "HostPath.h"
#include "TextCodec.h"

#include <QString>
#include <QStringDecoder>

namespace platform::detail {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsContinuationMark(char c) { return c == '|' || c == '>' || c == '<'; }

bool StartsWith(const std::string& bytes, const char* prefix, std::size_t length)
{
    return bytes.size() >= length && bytes.compare(0, length, prefix, length) == 0;
}

// UTF-8 as text; a U+FEFF at the start is a character of the text (QString::fromUtf8 would
// drop it, and with it tell "\uFEFFname" and "name" apart no longer).
QString TextOf(const std::string& utf8)
{
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    // Stateless makes this single call complete: a sequence cut off at the end is an error now,
    // not held back for more input.
    return decoder(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

// The body of the file as UTF-8, and its encoding, told by its byte-order mark.
std::string DecodeBody(const std::string& bytes, ProfileEncoding& encoding)
{
    // The three marks differ in their first byte, so the order of the tests does not matter. A
    // file holding only a mark gives an empty body but keeps its encoding.
    if (StartsWith(bytes, "\xEF\xBB\xBF", 3)) {
        encoding = ProfileEncoding::Utf8Bom;
        return bytes.substr(3);
    }
    if (StartsWith(bytes, "\xFF\xFE", 2)) {
        encoding = ProfileEncoding::Utf16Le;
        return Utf16LeToUtf8(ByteView(reinterpret_cast<const std::uint8_t*>(bytes.data()) + 2, bytes.size() - 2));
    }
    if (StartsWith(bytes, "\xFE\xFF", 2)) {
        encoding = ProfileEncoding::Utf16Be;
        std::string swapped = bytes.substr(2);
        // Swapping each pair lets the little-endian decoder serve both orders: 00 41 becomes 41
        // 00, the letter A. The bound i + 1 leaves an odd last byte where it is.
        for (std::size_t i = 0; i + 1 < swapped.size(); i += 2)
            std::swap(swapped[i], swapped[i + 1]);
        return Utf16LeToUtf8(ByteView(swapped));
    }
    // Without a mark the bytes pass through unchecked, so text in a legacy code page is written
    // back byte for byte.
    encoding = ProfileEncoding::Utf8;
    return bytes;
}

std::string EncodeBody(const std::string& body, ProfileEncoding encoding)
{
    switch (encoding) {
    case ProfileEncoding::Utf8: return body;
    case ProfileEncoding::Utf8Bom: return "\xEF\xBB\xBF" + body;
    case ProfileEncoding::Utf16Le:
    case ProfileEncoding::Utf16Be: break;
    }
    const QString text = TextOf(body);
    const bool big = encoding == ProfileEncoding::Utf16Be;
    std::string out = big ? "\xFE\xFF" : "\xFF\xFE";
    out.reserve(out.size() + static_cast<std::size_t>(text.size()) * 2);
    // Works on UTF-16 units, so a character outside the BMP gives two, high surrogate first in
    // either byte order. U+20AC is written AC 20 in little-endian and 20 AC in big-endian.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const char low = static_cast<char>(u & 0xFF), high = static_cast<char>(u >> 8);
        out += big ? high : low;
        out += big ? low : high;
    }
    return out;
}

} // namespace

std::string TrimBlanks(const std::string& text)
{
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

std::string FoldName(const std::string& name)
{
    bool ascii = true;
    // The unsigned type matters: as a signed char, a byte from 0x80 up would be negative and pass
    // for ASCII.
    for (unsigned char c : name)
        ascii = ascii && c < 0x80;
    // Bytes that are not UTF-8 (a file from a program using a legacy code page) would all
    // fold to U+FFFD and make different names one; they compare as bytes, ASCII letters folded.
    if (ascii || !IsValidUtf8(name)) {
        std::string folded = name;
        for (char& c : folded)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c + 32);
        return folded;
    }
    return TextOf(name).toCaseFolded().toUtf8().toStdString();
}

ProfileLine ParseProfileLine(std::string raw, ProfileLineKind previous)
{
    ProfileLine line;
    line.raw = std::move(raw);
    const std::string& r = line.raw;
    // Tested on the untrimmed line and before the other kinds, because trimming would remove the
    // tab that marks it. After a key, "\t|x=1" is a continuation; after a section line the same
    // text is a key named "|x".
    if ((previous == ProfileLineKind::Key || previous == ProfileLineKind::Continuation) && r.size() >= 2 &&
        r[0] == '\t' && IsContinuationMark(r[1])) {
        line.kind = ProfileLineKind::Continuation;
        return line;
    }
    const std::string trimmed = TrimBlanks(r);
    // Blank lines and comments stay Other, which also ends a run of continuations.
    if (trimmed.empty() || trimmed[0] == ';')
        return line;
    if (trimmed[0] == '[') {
        const auto close = trimmed.find(']');
        // Text after the first "]" is ignored, and without one the name runs to the end of the
        // line: "[ Main ] x" folds to "main".
        line.kind = ProfileLineKind::Section;
        line.folded = FoldName(
            TrimBlanks(trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1)));
        return line;
    }
    // The first "=" ends the name, so a value may contain more of them: "a=b=c" has the name "a".
    const auto eq = trimmed.find('=');
    if (eq == std::string::npos)
        return line;
    const std::string name = TrimBlanks(trimmed.substr(0, eq));
    if (name.empty())
        return line;
    line.kind = ProfileLineKind::Key;
    line.folded = FoldName(name);
    return line;
}

ProfileText ParseProfileText(const std::string& bytes)
{
    ProfileText text;
    const std::string body = DecodeBody(bytes, text.encoding);
    bool endSeen = false;
    std::size_t start = 0;
    ProfileLineKind previous = ProfileLineKind::Other;
    while (start < body.size()) {
        std::size_t end = body.find_first_of("\r\n", start);
        std::size_t next = body.size();
        if (end == std::string::npos) {
            end = body.size();
        } else {
            // CR LF must count as one line end, or each such line would be followed by an empty
            // one. The size check covers a CR as the last byte.
            const bool crlf = body[end] == '\r' && end + 1 < body.size() && body[end + 1] == '\n';
            next = end + (crlf ? 2 : 1);
            if (!endSeen)
                text.lineEnd = body.substr(end, next - end);
            endSeen = true;
        }
        // A line end at the very end of the body adds no empty line: "a\r\n" gives one line.
        text.lines.push_back(ParseProfileLine(body.substr(start, end - start), previous));
        previous = text.lines.back().kind;
        start = next;
    }
    return text;
}

std::string SerialiseProfileText(const ProfileText& text)
{
    std::string body;
    // Mixed line ends all become the recorded one, and a last line that had none gains one.
    for (const ProfileLine& line : text.lines) {
        body += line.raw;
        body += text.lineEnd;
    }
    return EncodeBody(body, text.encoding);
}

} // namespace platform::detail
