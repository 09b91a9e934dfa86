/*
 * Builds the clipboard texts about a file. FileInfoText picks the form: the compact one looks up
 * size and last-write time by path, while the extended one prints what ShownInfoOf gathered from
 * the two tabs' data. In the extended text, keys and listed entries pass through PadField, which
 * lines up the values or puts a tab before them.
 */
#include "FileInfoText.h"

#include "platform/FileSystem.h"
#include "platform/Locale.h"

namespace fileinfo {

std::string PadField(const std::string& text, std::size_t width, bool pad, const std::string& suffix)
{
    std::string field = text;
    if (!suffix.empty() && !field.ends_with(suffix))
        field += suffix;
    if (!pad)
        return field + '\t';
    // The width counts bytes, suffix included: "Attributes:" has 11, so a width of 20 adds 9
    // blanks. A longer field is kept whole and gets no blank before the value.
    if (field.size() < width)
        field.append(width - field.size(), ' ');
    return field;
}

ShownInfo ShownInfoOf(const GeneralFileInfo& general, const VersionTabInfo& version)
{
    ShownInfo shown;
    for (int k = 0; k < kInfoLabelCount; ++k)
        shown.keys[static_cast<std::size_t>(k)] = kInfoKeys[static_cast<std::size_t>(k)];
    shown.values = general.values;
    // The slots from kFileVersionLabel up to, but not including, kNameLabel are overwritten with
    // version values; the others keep the general ones.
    for (int k = kFileVersionLabel; k < kNameLabel; ++k)
        shown.values[static_cast<std::size_t>(k)] = version.value(k);
    shown.displayNameShown = general.displayNameShown;
    shown.checkedAttributes = general.attributes;
    shown.hasVersionInfo = version.hasVersionInfo;
    for (int i = 0; i < static_cast<int>(version.entries.size()); ++i)
        shown.listed.emplace_back(version.entries[static_cast<std::size_t>(i)].text, version.entryValue(i));
    return shown;
}

std::string CompactInfoText(const std::string& path, const std::string& name, modGFVI_3::VersionSource source)
{
    platform::FindRecord record;
    platform::GetFindRecord(path, record);
    platform::SystemTime local;
    std::string when;
    // If the conversion fails the time stays empty, but the comma before it remains.
    if (platform::FileTimeToLocalCalendar(record.lastWriteTime, local))
        when = platform::FormatDateTime(local, "General Date");
    return name + ", " + platform::FormatUnsigned(record.size) + " bytes" + ", " + when +
           modGFVI_3::VersionSuffix(source, path, ", ver ");
}

namespace {

constexpr std::size_t kKeyWidth = 20;

std::string CheckedAttributes(std::uint32_t bits)
{
    std::string text;
    // A box's bit and caption share one index, so both tables must keep the same order.
    for (int i = 0; i < kAttrBoxCount; ++i) {
        if (!(bits & kAttrBits[static_cast<std::size_t>(i)]))
            continue;
        if (!text.empty())
            text += ", ";
        text += WithoutAccessKey(kAttrCaptions[static_cast<std::size_t>(i)]);
    }
    return text;
}

} // namespace

std::string ExtendedInfoText(const ShownInfo& shown, bool pad)
{
    std::vector<std::string> lines;
    const auto line = [&](int k) {
        const auto i = static_cast<std::size_t>(k);
        lines.push_back(PadField(shown.keys[i], kKeyWidth, pad, "") + shown.values[i]);
    };
    line(kNameLabel);
    if (shown.displayNameShown)
        line(kDisplayNameLabel);
    // Labels are walked by number, so kAccessedLabel must come before the version labels, or the
    // break below would not leave those out for a file without version information.
    for (int k = 0; k < kNameLabel; ++k) {
        line(k);
        if (k == kAccessedLabel) {
            lines.push_back(PadField("Attributes:", kKeyWidth, pad, "") + CheckedAttributes(shown.checkedAttributes));
            if (!shown.hasVersionInfo)
                break;
            lines.emplace_back();
        } else if (k == kCopyrightLabel) {
            for (const auto& [entry, value] : shown.listed)
                lines.push_back(PadField(entry, kKeyWidth, pad, ":") + value);
            lines.emplace_back();
        }
    }
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += "\r\n";
        text += lines[i];
    }
    return text;
}

std::string FileInfoText(const std::string& path, InfoKind kind, const ShownInfo& shown, bool pad,
                         modGFVI_3::VersionSource source)
{
    if (kind == InfoKind::Compact)
        return CompactInfoText(path, shown.values[kNameLabel], source);
    return ExtendedInfoText(shown, pad);
}

} // namespace fileinfo
