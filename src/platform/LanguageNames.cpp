// The language names of VerLanguageNameA, by language id, with the locale each id stands for
// (used to find the user's language from the host locale).
#include "platform/AsciiCase.h"
#include "platform/VersionLibrary.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace platform {
namespace {

// One row of the language table, read in two directions: Find goes from id to row for
// VerLanguageName, and LanguageIdForLocale goes from locale to id. A new row has to go in at its
// place by id, because the binary search in Find relies on ascending ids, and it needs a locale
// string even when none applies, since the locale search dereferences that pointer without a null
// check.
struct Language {
    // A Windows language id: the low ten bits are the primary language and the six above them the
    // sublanguage. 0x0807 splits into primary 0x07 (German) and sublanguage 2 (Switzerland), while
    // 0x0007, with sublanguage 0, is German without a region. Sorting by the whole value therefore
    // groups rows by sublanguage first, not by language.
    std::uint16_t id;
    // NUL-terminated UTF-8, so its strlen is a count of bytes: the "å" of 0x0414 takes two.
    const char* name;
    // Written with '-' and mixed case, as in "zh-Hans", so it must pass through NormalisedLocale
    // before a comparison. An empty string marks a row that stands for no locale (0x0000 and
    // 0x007F), which the locale search skips.
    const char* locale;
};

// Sorted by id, so a lookup is a binary search.
constexpr Language kLanguages[] = {
    {0x0000, "Language Neutral", ""},
    {0x0001, "Arabic", "ar"},
    {0x0002, "Bulgarian", "bg"},
    {0x0003, "Catalan", "ca"},
    {0x0004, "Chinese (Simplified)", "zh-Hans"},
    {0x0005, "Czech", "cs"},
    {0x0006, "Danish", "da"},
    {0x0007, "German", "de"},
    {0x0008, "Greek", "el"},
    {0x0009, "English", "en"},
    {0x000A, "Spanish", "es"},
    {0x000B, "Finnish", "fi"},
    {0x000C, "French", "fr"},
    {0x000D, "Hebrew", "he"},
    {0x000E, "Hungarian", "hu"},
    {0x000F, "Icelandic", "is"},
    {0x0010, "Italian", "it"},
    {0x0011, "Japanese", "ja"},
    {0x0012, "Korean", "ko"},
    {0x0013, "Dutch", "nl"},
    {0x0014, "Norwegian", "no"},
    {0x0015, "Polish", "pl"},
    {0x0016, "Portuguese", "pt"},
    {0x0018, "Romanian", "ro"},
    {0x0019, "Russian", "ru"},
    {0x001A, "Croatian", "hr"},
    {0x001B, "Slovak", "sk"},
    {0x001C, "Albanian", "sq"},
    {0x001D, "Swedish", "sv"},
    {0x001E, "Thai", "th"},
    {0x001F, "Turkish", "tr"},
    {0x0020, "Urdu", "ur"},
    {0x0021, "Indonesian", "id"},
    {0x0022, "Ukrainian", "uk"},
    {0x0023, "Belarusian", "be"},
    {0x0024, "Slovenian", "sl"},
    {0x0025, "Estonian", "et"},
    {0x0026, "Latvian", "lv"},
    {0x0027, "Lithuanian", "lt"},
    {0x0029, "Persian", "fa"},
    {0x002A, "Vietnamese", "vi"},
    {0x002B, "Armenian", "hy"},
    {0x002C, "Azerbaijani", "az"},
    {0x002D, "Basque", "eu"},
    {0x002F, "Macedonian", "mk"},
    {0x0036, "Afrikaans", "af"},
    {0x0037, "Georgian", "ka"},
    {0x0038, "Faroese", "fo"},
    {0x0039, "Hindi", "hi"},
    {0x003E, "Malay", "ms"},
    {0x003F, "Kazakh", "kk"},
    {0x0040, "Kyrgyz", "ky"},
    {0x0041, "Kiswahili", "sw"},
    {0x0043, "Uzbek", "uz"},
    {0x0044, "Tatar", "tt"},
    {0x0045, "Bangla", "bn"},
    {0x0046, "Punjabi", "pa"},
    {0x0047, "Gujarati", "gu"},
    {0x0049, "Tamil", "ta"},
    {0x004A, "Telugu", "te"},
    {0x004B, "Kannada", "kn"},
    {0x004E, "Marathi", "mr"},
    {0x004F, "Sanskrit", "sa"},
    {0x0050, "Mongolian", "mn"},
    {0x0056, "Galician", "gl"},
    {0x0057, "Konkani", "kok"},
    {0x005A, "Syriac", "syr"},
    {0x0065, "Divehi", "dv"},
    {0x007F, "Invariant Language", ""},
    {0x0401, "Arabic (Saudi Arabia)", "ar-SA"},
    {0x0402, "Bulgarian (Bulgaria)", "bg-BG"},
    {0x0403, "Catalan (Catalan)", "ca-ES"},
    {0x0404, "Chinese (Traditional, Taiwan)", "zh-TW"},
    {0x0405, "Czech (Czech Republic)", "cs-CZ"},
    {0x0406, "Danish (Denmark)", "da-DK"},
    {0x0407, "German (Germany)", "de-DE"},
    {0x0408, "Greek (Greece)", "el-GR"},
    {0x0409, "English (United States)", "en-US"},
    {0x040A, "Spanish (Spain, Traditional Sort)", "es-ES_tradnl"},
    {0x040B, "Finnish (Finland)", "fi-FI"},
    {0x040C, "French (France)", "fr-FR"},
    {0x040D, "Hebrew (Israel)", "he-IL"},
    {0x040E, "Hungarian (Hungary)", "hu-HU"},
    {0x040F, "Icelandic (Iceland)", "is-IS"},
    {0x0410, "Italian (Italy)", "it-IT"},
    {0x0411, "Japanese (Japan)", "ja-JP"},
    {0x0412, "Korean (Korea)", "ko-KR"},
    {0x0413, "Dutch (Netherlands)", "nl-NL"},
    {0x0414, "Norwegian, Bokm\xC3\xA5l (Norway)", "nb-NO"},
    {0x0415, "Polish (Poland)", "pl-PL"},
    {0x0416, "Portuguese (Brazil)", "pt-BR"},
    {0x0417, "Romansh (Switzerland)", "rm-CH"},
    {0x0418, "Romanian (Romania)", "ro-RO"},
    {0x0419, "Russian (Russia)", "ru-RU"},
    {0x041A, "Croatian (Croatia)", "hr-HR"},
    {0x041B, "Slovak (Slovakia)", "sk-SK"},
    {0x041C, "Albanian (Albania)", "sq-AL"},
    {0x041D, "Swedish (Sweden)", "sv-SE"},
    {0x041E, "Thai (Thailand)", "th-TH"},
    {0x041F, "Turkish (Turkey)", "tr-TR"},
    {0x0420, "Urdu (Islamic Republic of Pakistan)", "ur-PK"},
    {0x0421, "Indonesian (Indonesia)", "id-ID"},
    {0x0422, "Ukrainian (Ukraine)", "uk-UA"},
    {0x0423, "Belarusian (Belarus)", "be-BY"},
    {0x0424, "Slovenian (Slovenia)", "sl-SI"},
    {0x0425, "Estonian (Estonia)", "et-EE"},
    {0x0426, "Latvian (Latvia)", "lv-LV"},
    {0x0427, "Lithuanian (Lithuania)", "lt-LT"},
    {0x0428, "Tajik (Cyrillic, Tajikistan)", "tg-TJ"},
    {0x0429, "Persian (Iran)", "fa-IR"},
    {0x042A, "Vietnamese (Vietnam)", "vi-VN"},
    {0x042B, "Armenian (Armenia)", "hy-AM"},
    {0x042C, "Azerbaijani (Latin, Azerbaijan)", "az-AZ"},
    {0x042D, "Basque (Basque)", "eu-ES"},
    {0x042E, "Upper Sorbian (Germany)", "hsb-DE"},
    {0x042F, "Macedonian (North Macedonia)", "mk-MK"},
    {0x0430, "Sesotho (South Africa)", "st-ZA"},
    {0x0431, "Xitsonga (South Africa)", "ts-ZA"},
    {0x0432, "Setswana (South Africa)", "tn-ZA"},
    {0x0434, "isiXhosa (South Africa)", "xh-ZA"},
    {0x0435, "isiZulu (South Africa)", "zu-ZA"},
    {0x0436, "Afrikaans (South Africa)", "af-ZA"},
    {0x0437, "Georgian (Georgia)", "ka-GE"},
    {0x0438, "Faroese (Faroe Islands)", "fo-FO"},
    {0x0439, "Hindi (India)", "hi-IN"},
    {0x043A, "Maltese (Malta)", "mt-MT"},
    {0x043B, "Sami, Northern (Norway)", "se-NO"},
    {0x043E, "Malay (Malaysia)", "ms-MY"},
    {0x043F, "Kazakh (Kazakhstan)", "kk-KZ"},
    {0x0440, "Kyrgyz (Kyrgyzstan)", "ky-KG"},
    {0x0441, "Kiswahili (Kenya)", "sw-KE"},
    {0x0442, "Turkmen (Turkmenistan)", "tk-TM"},
    {0x0443, "Uzbek (Latin, Uzbekistan)", "uz-UZ"},
    {0x0444, "Tatar (Russia)", "tt-RU"},
    {0x0445, "Bangla (India)", "bn-IN"},
    {0x0446, "Punjabi (India)", "pa-IN"},
    {0x0447, "Gujarati (India)", "gu-IN"},
    {0x0448, "Odia (India)", "or-IN"},
    {0x0449, "Tamil (India)", "ta-IN"},
    {0x044A, "Telugu (India)", "te-IN"},
    {0x044B, "Kannada (India)", "kn-IN"},
    {0x044C, "Malayalam (India)", "ml-IN"},
    {0x044D, "Assamese (India)", "as-IN"},
    {0x044E, "Marathi (India)", "mr-IN"},
    {0x044F, "Sanskrit (India)", "sa-IN"},
    {0x0450, "Mongolian (Cyrillic, Mongolia)", "mn-MN"},
    {0x0451, "Tibetan (PRC)", "bo-CN"},
    {0x0452, "Welsh (United Kingdom)", "cy-GB"},
    {0x0453, "Khmer (Cambodia)", "km-KH"},
    {0x0454, "Lao (Lao P.D.R.)", "lo-LA"},
    {0x0455, "Burmese (Myanmar)", "my-MM"},
    {0x0456, "Galician (Galician)", "gl-ES"},
    {0x0457, "Konkani (India)", "kok-IN"},
    {0x045A, "Syriac (Syria)", "syr-SY"},
    {0x045B, "Sinhala (Sri Lanka)", "si-LK"},
    {0x045C, "Cherokee (Cherokee)", "chr-US"},
    {0x045D, "Inuktitut (Syllabics, Canada)", "iu-CA"},
    {0x045E, "Amharic (Ethiopia)", "am-ET"},
    {0x0461, "Nepali (Nepal)", "ne-NP"},
    {0x0462, "Frisian (Netherlands)", "fy-NL"},
    {0x0463, "Pashto (Afghanistan)", "ps-AF"},
    {0x0464, "Filipino (Philippines)", "fil-PH"},
    {0x0465, "Divehi (Maldives)", "dv-MV"},
    {0x0468, "Hausa (Latin, Nigeria)", "ha-NG"},
    {0x046A, "Yoruba (Nigeria)", "yo-NG"},
    {0x046B, "Quechua (Bolivia)", "quz-BO"},
    {0x046C, "Sesotho sa Leboa (South Africa)", "nso-ZA"},
    {0x046D, "Bashkir (Russia)", "ba-RU"},
    {0x046E, "Luxembourgish (Luxembourg)", "lb-LU"},
    {0x046F, "Greenlandic (Greenland)", "kl-GL"},
    {0x0470, "Igbo (Nigeria)", "ig-NG"},
    {0x0473, "Tigrinya (Ethiopia)", "ti-ET"},
    {0x0475, "Hawaiian (United States)", "haw-US"},
    {0x0478, "Yi (PRC)", "ii-CN"},
    {0x047A, "Mapudungun (Chile)", "arn-CL"},
    {0x047C, "Mohawk (Canada)", "moh-CA"},
    {0x047E, "Breton (France)", "br-FR"},
    {0x0480, "Uyghur (PRC)", "ug-CN"},
    {0x0481, "Maori (New Zealand)", "mi-NZ"},
    {0x0482, "Occitan (France)", "oc-FR"},
    {0x0483, "Corsican (France)", "co-FR"},
    {0x0484, "Alsatian (France)", "gsw-FR"},
    {0x0485, "Sakha (Russia)", "sah-RU"},
    {0x0487, "Kinyarwanda (Rwanda)", "rw-RW"},
    {0x0488, "Wolof (Senegal)", "wo-SN"},
    {0x048C, "Dari (Afghanistan)", "prs-AF"},
    {0x0491, "Scottish Gaelic (United Kingdom)", "gd-GB"},
    {0x0492, "Central Kurdish (Iraq)", "ku-IQ"},
    {0x0801, "Arabic (Iraq)", "ar-IQ"},
    {0x0804, "Chinese (Simplified, PRC)", "zh-CN"},
    {0x0807, "German (Switzerland)", "de-CH"},
    {0x0809, "English (United Kingdom)", "en-GB"},
    {0x080A, "Spanish (Mexico)", "es-MX"},
    {0x080C, "French (Belgium)", "fr-BE"},
    {0x0810, "Italian (Switzerland)", "it-CH"},
    {0x0813, "Dutch (Belgium)", "nl-BE"},
    {0x0814, "Norwegian, Nynorsk (Norway)", "nn-NO"},
    {0x0816, "Portuguese (Portugal)", "pt-PT"},
    {0x0818, "Romanian (Moldova)", "ro-MD"},
    {0x0819, "Russian (Moldova)", "ru-MD"},
    {0x081A, "Serbian (Latin, Serbia and Montenegro (Former))", "sr-CS"},
    {0x081D, "Swedish (Finland)", "sv-FI"},
    {0x0820, "Urdu (India)", "ur-IN"},
    {0x082C, "Azerbaijani (Cyrillic, Azerbaijan)", "az-Cyrl-AZ"},
    {0x082E, "Lower Sorbian (Germany)", "dsb-DE"},
    {0x0832, "Setswana (Botswana)", "tn-BW"},
    {0x083B, "Sami, Northern (Sweden)", "se-SE"},
    {0x083C, "Irish (Ireland)", "ga-IE"},
    {0x083E, "Malay (Brunei Darussalam)", "ms-BN"},
    {0x0843, "Uzbek (Cyrillic, Uzbekistan)", "uz-Cyrl-UZ"},
    {0x0845, "Bangla (Bangladesh)", "bn-BD"},
    {0x0846, "Punjabi (Islamic Republic of Pakistan)", "pa-Arab-PK"},
    {0x0849, "Tamil (Sri Lanka)", "ta-LK"},
    {0x0850, "Mongolian (Traditional Mongolian, PRC)", "mn-Mong-CN"},
    {0x0859, "Sindhi (Islamic Republic of Pakistan)", "sd-Arab-PK"},
    {0x085D, "Inuktitut (Latin, Canada)", "iu-Latn-CA"},
    {0x085F, "Tamazight (Latin, Algeria)", "tzm-Latn-DZ"},
    {0x0861, "Nepali (India)", "ne-IN"},
    {0x086B, "Quechua (Ecuador)", "quz-EC"},
    {0x0873, "Tigrinya (Eritrea)", "ti-ER"},
    {0x0C01, "Arabic (Egypt)", "ar-EG"},
    {0x0C04, "Chinese (Traditional, Hong Kong S.A.R.)", "zh-HK"},
    {0x0C07, "German (Austria)", "de-AT"},
    {0x0C09, "English (Australia)", "en-AU"},
    {0x0C0A, "Spanish (Spain, International Sort)", "es-ES"},
    {0x0C0C, "French (Canada)", "fr-CA"},
    {0x0C1A, "Serbian (Cyrillic, Serbia and Montenegro (Former))", "sr-Cyrl-CS"},
    {0x0C3B, "Sami, Northern (Finland)", "se-FI"},
    {0x0C6B, "Quechua (Peru)", "quz-PE"},
    {0x1001, "Arabic (Libya)", "ar-LY"},
    {0x1004, "Chinese (Simplified, Singapore)", "zh-SG"},
    {0x1007, "German (Luxembourg)", "de-LU"},
    {0x1009, "English (Canada)", "en-CA"},
    {0x100A, "Spanish (Guatemala)", "es-GT"},
    {0x100C, "French (Switzerland)", "fr-CH"},
    {0x101A, "Croatian (Latin, Bosnia and Herzegovina)", "hr-BA"},
    {0x103B, "Sami, Lule (Norway)", "smj-NO"},
    {0x1401, "Arabic (Algeria)", "ar-DZ"},
    {0x1404, "Chinese (Traditional, Macao S.A.R.)", "zh-MO"},
    {0x1407, "German (Liechtenstein)", "de-LI"},
    {0x1409, "English (New Zealand)", "en-NZ"},
    {0x140A, "Spanish (Costa Rica)", "es-CR"},
    {0x140C, "French (Luxembourg)", "fr-LU"},
    {0x141A, "Bosnian (Latin, Bosnia and Herzegovina)", "bs-BA"},
    {0x143B, "Sami, Lule (Sweden)", "smj-SE"},
    {0x1801, "Arabic (Morocco)", "ar-MA"},
    {0x1809, "English (Ireland)", "en-IE"},
    {0x180A, "Spanish (Panama)", "es-PA"},
    {0x180C, "French (Monaco)", "fr-MC"},
    {0x181A, "Serbian (Latin, Bosnia and Herzegovina)", "sr-Latn-BA"},
    {0x183B, "Sami, Southern (Norway)", "sma-NO"},
    {0x1C01, "Arabic (Tunisia)", "ar-TN"},
    {0x1C09, "English (South Africa)", "en-ZA"},
    {0x1C0A, "Spanish (Dominican Republic)", "es-DO"},
    {0x1C1A, "Serbian (Cyrillic, Bosnia and Herzegovina)", "sr-Cyrl-BA"},
    {0x1C3B, "Sami, Southern (Sweden)", "sma-SE"},
    {0x2001, "Arabic (Oman)", "ar-OM"},
    {0x2009, "English (Jamaica)", "en-JM"},
    {0x200A, "Spanish (Venezuela)", "es-VE"},
    {0x201A, "Bosnian (Cyrillic, Bosnia and Herzegovina)", "bs-Cyrl-BA"},
    {0x203B, "Sami, Skolt (Finland)", "sms-FI"},
    {0x2401, "Arabic (Yemen)", "ar-YE"},
    {0x2409, "English (Caribbean)", "en-029"},
    {0x240A, "Spanish (Colombia)", "es-CO"},
    {0x241A, "Serbian (Latin, Serbia)", "sr-Latn-RS"},
    {0x243B, "Sami, Inari (Finland)", "smn-FI"},
    {0x2801, "Arabic (Syria)", "ar-SY"},
    {0x2809, "English (Belize)", "en-BZ"},
    {0x280A, "Spanish (Peru)", "es-PE"},
    {0x281A, "Serbian (Cyrillic, Serbia)", "sr-Cyrl-RS"},
    {0x2C01, "Arabic (Jordan)", "ar-JO"},
    {0x2C09, "English (Trinidad and Tobago)", "en-TT"},
    {0x2C0A, "Spanish (Argentina)", "es-AR"},
    {0x2C1A, "Serbian (Latin, Montenegro)", "sr-Latn-ME"},
    {0x3001, "Arabic (Lebanon)", "ar-LB"},
    {0x3009, "English (Zimbabwe)", "en-ZW"},
    {0x300A, "Spanish (Ecuador)", "es-EC"},
    {0x301A, "Serbian (Cyrillic, Montenegro)", "sr-Cyrl-ME"},
    {0x3401, "Arabic (Kuwait)", "ar-KW"},
    {0x3409, "English (Republic of the Philippines)", "en-PH"},
    {0x340A, "Spanish (Chile)", "es-CL"},
    {0x3801, "Arabic (U.A.E.)", "ar-AE"},
    {0x380A, "Spanish (Uruguay)", "es-UY"},
    {0x3C01, "Arabic (Bahrain)", "ar-BH"},
    {0x3C0A, "Spanish (Paraguay)", "es-PY"},
    {0x4001, "Arabic (Qatar)", "ar-QA"},
    {0x4009, "English (India)", "en-IN"},
    {0x400A, "Spanish (Bolivia)", "es-BO"},
    {0x4409, "English (Malaysia)", "en-MY"},
    {0x440A, "Spanish (El Salvador)", "es-SV"},
    {0x4809, "English (Singapore)", "en-SG"},
    {0x480A, "Spanish (Honduras)", "es-HN"},
    {0x4C0A, "Spanish (Nicaragua)", "es-NI"},
    {0x500A, "Spanish (Puerto Rico)", "es-PR"},
    {0x540A, "Spanish (United States)", "es-US"},
    {0x7C04, "Chinese (Traditional)", "zh-Hant"},
};

// Gives the row whose id is exactly the one asked for, or null. There is no fallback from a
// regional id to its primary language: 0x0417 is found because it has its own row, but 0x0017 has
// none and gives null. The pointer refers to the static table, so it stays valid for the whole run
// and nobody frees it.
const Language* Find(std::uint16_t id)
{
    // lower_bound stops at the first row whose id is not below the wanted one, which need not be a
    // match: for 0x0017 it stops at 0x0018.
    const auto it = std::lower_bound(std::begin(kLanguages), std::end(kLanguages), id,
                                     [](const Language& l, std::uint16_t v) { return l.id < v; });
    // The end test must come first, because an id above the last row (0x7C04) leaves nothing to
    // dereference. The equality test then turns a near miss into null.
    return it != std::end(kLanguages) && it->id == id ? &*it : nullptr;
}

// "de_DE.UTF-8@euro" → "de-de" (lower case, '-' between language and region).
std::string NormalisedLocale(const std::string& locale)
{
    // Built one character at a time, so that a single pass both cuts the suffix and unifies the
    // spelling. An empty input, or one that starts with '.' or '@', gives an empty result.
    std::string out;
    for (char c : locale) {
        // Whichever of the two comes first ends the name, so "de_DE@euro" and "de_DE.UTF-8" both
        // give "de-de".
        if (c == '.' || c == '@')
            break;
        // Every underscore is replaced, not just the first: the table's "es-ES_tradnl" becomes
        // "es-es-tradnl" and so stays distinct from "es-es".
        out += c == '_' ? '-' : AsciiLower(c);
    }
    return out;
}

} // namespace

// Copies the name of a language id into the caller's buffer, cut to fit and always terminated on
// success, and returns the bytes written without the terminator. A return of 0 for an unknown id,
// a null buffer or zero capacity leaves the buffer untouched, so a caller must not read it as a
// string then. With a capacity of 1 the result is also 0, but the buffer holds an empty string.
std::uint32_t VerLanguageName(std::uint32_t language, char* buffer, std::uint32_t capacity)
{
    // The range test has to precede the cast: 0x10409 would otherwise be narrowed to 0x0409 and
    // wrongly come back as English (United States).
    const Language* entry = language <= 0xFFFF ? Find(static_cast<std::uint16_t>(language)) : nullptr;
    // Ruling out zero capacity here is what keeps the unsigned capacity - 1 below from wrapping
    // round to 0xFFFFFFFF and disabling the limit.
    if (!entry || !buffer || capacity == 0)
        return 0;
    std::uint32_t length = static_cast<std::uint32_t>(std::strlen(entry->name));
    // One byte is kept back for the terminator. "German (Germany)" has 16 bytes; with a capacity
    // of 8 the length becomes 7, and the buffer receives "German " with its trailing space, then
    // the NUL.
    if (length > capacity - 1)
        length = capacity - 1;
    std::memcpy(buffer, entry->name, length);
    // length is at most capacity - 1 by now, so this write stays inside the buffer even when the
    // name was cut.
    buffer[length] = '\0';
    return length;
}

// The same lookup as a string, made by calling the buffer overload; an unknown id gives an empty
// string.
std::string VerLanguageName(std::uint32_t language)
{
    // The longest name in the table has 50 bytes, so nothing is cut at this size. A row with a
    // name of 128 bytes or more would be shortened silently.
    char buffer[128];
    const std::uint32_t length = VerLanguageName(language, buffer, sizeof buffer);
    // The length must be passed along: on failure the buffer was never written, and a length of 0
    // makes the string empty without reading it.
    return std::string(buffer, length);
}

// Finds the id for a host locale name by comparing normalised spellings over the whole name.
// "de_DE.UTF-8@euro" becomes "de-de" and gives 0x0407, and plain "de" gives 0x0007. A region
// without a row does not fall back to its language: "de_IT" gives 0. That 0 is also the id of the
// "Language Neutral" row, so passing it on to VerLanguageName yields that name rather than a
// failure.
std::uint16_t LanguageIdForLocale(const std::string& locale)
{
    const std::string wanted = NormalisedLocale(locale);
    // Tested after normalising, so "C", "C.UTF-8" and "POSIX" are all caught here. They name no
    // language, and no row would match them; returning now saves the scan.
    if (wanted.empty() || wanted == "c" || wanted == "posix")
        return 0;
    // A linear scan, because the table is ordered by id and not by locale. The first match wins,
    // so two rows with the same locale would always resolve to the lower id.
    for (const Language& l : kLanguages) {
        // The table's side is normalised as well, since its entries have capitals and, in one
        // case, an underscore. "es_ES" thus reaches 0x0C0A, because 0x040A carries the longer
        // "es-ES_tradnl".
        if (*l.locale && NormalisedLocale(l.locale) == wanted)
            return l.id;
    }
    return 0;
}

} // namespace platform
