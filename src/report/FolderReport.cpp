// The listing report: one block per folder with a fixed-width line per entry and a summary.
#include "modFolderReport.h"

#include "FolderScan.h"
#include "InputPump.h"
#include "ReportText.h"

#include "fileinfo/Globals.h"
#include "fileinfo/modDFileInfo.h"
#include "platform/ErrorText.h"
#include "platform/FileSystem.h"
#include "platform/FolderLookup.h"
#include "platform/Locale.h"

namespace modFolderReport {

namespace detail = report::detail;

namespace {

constexpr std::size_t kNameWidth = 30;
constexpr std::size_t kSizeWidth = 13;
const std::string kCrLf = "\r\n";
const std::string kDoubleRule = std::string(80, '=') + kCrLf;
const std::string kSingleRule = std::string(80, '-') + kCrLf;
const std::string kFolderSize = "<DIR>        ";

// Byte length of the first `characters` characters of a UTF-8 text (all of it when shorter),
// and in `counted` how many characters that is.
std::size_t PrefixBytes(const std::string& text, std::size_t characters, std::size_t& counted)
{
    counted = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (counted == characters)
                break;
            ++counted;
        }
        ++i;
    }
    return i;
}

// A name longer than the field keeps its first characters and runs straight into the next one.
void AppendLeft(std::string& out, const std::string& text, std::size_t width)
{
    std::size_t counted = 0;
    out.append(text, 0, PrefixBytes(text, width, counted));
    out.append(width - counted, ' ');
}

// Numbers are never cut: a cut number would be a wrong one.
void AppendRight(std::string& out, const std::string& text, std::size_t width)
{
    std::size_t counted = 0;
    PrefixBytes(text, std::string::npos, counted);
    if (counted < width)
        out.append(width - counted, ' ');
    out += text;
}

std::string ErrorLine(std::uint32_t code)
{
    std::string text = platform::FormatMessage(code);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text.empty() ? "Cannot be read." : text;
}

struct FolderTotals {
    std::size_t entries = 0;
    std::size_t folders = 0;
    std::uint64_t bytes = 0;
};

class BlockWriter {
public:
    BlockWriter(std::string& out, const FolderReportOptions& options) : m_out(out), m_options(options) {}

    // False when the report was stopped; the text then ends after the last complete line.
    bool Write(const detail::WalkFolder& folder, const detail::FolderScan& scan)
    {
        m_out += kDoubleRule;
        m_out += folder.windows;
        m_out += "*.*";
        m_out += kCrLf;
        m_out += kSingleRule;
        if (!scan.opened)
            modDFileInfo::ReportApiError(scan.openError);
        FolderTotals totals;
        for (std::size_t i = 0; i < scan.names.size(); ++i) {
            writeLine(folder.windows, scan, i, totals);
            if (m_pump.LetInputRun())
                return false;
        }
        if (scan.names.empty()) {
            m_out += "(no objects)";
        } else {
            m_out += kSingleRule;
            writeSummary(totals);
        }
        m_out += kCrLf;
        m_out += kDoubleRule;
        return true;
    }

private:
    void writeLine(const std::string& folder, const detail::FolderScan& scan, std::size_t i, FolderTotals& totals)
    {
        const std::string& name = scan.names[i];
        ++totals.entries;
        AppendLeft(m_out, name, kNameWidth);
        if (scan.lookupErrors[i] != 0) {
            // Gone or unreadable since the folder was read: said on its own line, counted as an
            // entry, its size unknown.
            AppendRight(m_out, "(unreadable)", kSizeWidth);
            m_out += "   ";
            m_out += ErrorLine(scan.lookupErrors[i]);
            m_out += kCrLf;
            return;
        }
        const platform::EntryFacts& facts = scan.facts[i];
        const bool isFolder = facts.isFolder && facts.size == 0;
        if (isFolder) {
            ++totals.folders;
            m_out += kFolderSize;
        } else {
            AppendRight(m_out, platform::FormatUnsigned(facts.size), kSizeWidth);
            totals.bytes += facts.size;
        }
        m_out += "   ";
        m_out += report::GeneralTimeText(facts.lastWriteTime);
        if (facts.maybeImage)
            m_out += modGFVI_3::VersionSuffix(m_options.version, folder + name, "   ver ");
        m_out += kCrLf;
    }

    void writeSummary(const FolderTotals& totals)
    {
        const std::string counts = std::to_string(totals.entries - totals.folders) + " file(s), " +
                                   std::to_string(totals.folders) + " folder(s)";
        m_out += counts;
        std::size_t counted = 0;
        PrefixBytes(counts, std::string::npos, counted);
        if (counted < kNameWidth)
            m_out.append(kNameWidth - counted, ' ');
        AppendRight(m_out, platform::FormatUnsigned(totals.bytes), kSizeWidth);
        m_out += " bytes   [";
        m_out += platform::FormatDateTime(platform::LocalNow(), "dd-mmm-yy");
        m_out += "]";
    }

    std::string& m_out;
    const FolderReportOptions& m_options;
    detail::InputPump m_pump;
};

} // namespace

std::string FolderReportText(const std::string& folder, const FolderReportOptions& options)
{
    if (!modDFileInfo::IsFolder(folder))
        return {};
    StopReport = false;
    if (options.treeOnly)
        return FolderTreeText(folder, options.recurse);
    // Depth first, each folder's subfolders right after it in the order the file system gives
    // them: the order of CollectSubfolders. The subfolders come from the same read of the folder
    // that lists its entries, so every folder is read once.
    // Helpers read the folders below ahead of the lines (FolderScan.h).
    std::string text;
    BlockWriter writer(text, options);
    detail::FolderPrefetch prefetch(options.recurse ? detail::FolderPrefetch::HelperCount() : 0, options.recurse);
    std::vector<detail::WalkFolder> pending{{folder, {}}};
    while (!pending.empty()) {
        const detail::WalkFolder current = std::move(pending.back());
        pending.pop_back();
        detail::FolderScan scan = prefetch.Take(current);
        if (!writer.Write(current, scan))
            break;
        for (auto it = scan.subfolders.rbegin(); it != scan.subfolders.rend(); ++it)
            pending.push_back(std::move(*it));
    }
    return text;
}

} // namespace modFolderReport
