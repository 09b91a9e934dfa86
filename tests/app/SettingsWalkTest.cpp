// The settings walk over a real file: defaults, table order, the exit rule, fix-ups, the lists
// and the failure path.
#include "app/settings/SettingsEngine.h"
#include "platform/Drives.h"
#include "platform/MessageBox.h"
#include "platform/PrivateProfile.h"
#include "support/TempDir.h"
#include "support/WithoutRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace settings;

// Gives a fixed marker for a path that is missing, a folder or a device, also when a link leads
// there, so a before-and-after comparison works for those too. Plain files are read in binary to
// keep line ends and marks.
std::string ReadBytes(const std::string& path)
{
    if (!std::filesystem::is_regular_file(path))
        return "(no plain file)"; // a device such as /dev/full reads for ever
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string Get(const std::string& section, const std::string& key, const std::string& file)
{
    std::string value;
    platform::GetPrivateProfileString(section, key, "<none>", value, 4096, file);
    return value;
}

// Records every message box instead of showing it.
class ScriptedBoxes {
public:
    ScriptedBoxes()
    {
        // Answers OK at once, so a failing load or save runs on to its end and the test can look
        // at the texts afterwards.
        m_previous = platform::SetMessagePresenter([this](const platform::MessageBoxRequest& r) {
            texts.push_back(r.text);
            styles.push_back(r.style);
            return static_cast<int>(platform::IDOK);
        });
    }
    ~ScriptedBoxes() { platform::SetMessagePresenter(m_previous); }
    std::vector<std::string> texts;
    std::vector<std::uint32_t> styles;

private:
    platform::MessagePresenter m_previous;
};

// Every test gets its own folder and settings path. The order of the members counts: file is built
// from dir, so dir has to be declared first.
class SettingsWalkTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    std::string file = dir.host("VexlorV3.ini");
    ScriptedBoxes boxes;
    ScreenSize screen{1024, 768};

    // Stands for one program start: a new engine loads whatever the file holds now, so calling it
    // again after Exit() shows what the next run would see. The result of LoadSettings is dropped;
    // a test that needs it builds the engine itself.
    SettingsEngine Start(ScreenSize s)
    {
        SettingsEngine engine(s, file);
        engine.LoadSettings(LoadMode::Start);
        return engine;
    }
    SettingsEngine Start() { return Start(screen); }
    // Stands for closing the program without having moved or resized the window.
    void Exit(SettingsEngine& engine) { engine.SaveAtExit(engine.UnchangedWindow(JobBrowse)); }
};

TEST_F(SettingsWalkTest, FirstExitWritesEverySectionAndKeyInTableOrder)
{
    SettingsEngine engine = Start();
    // There is no file yet, so these are defaults: 800 x 600 centred on the 1024 x 768 screen,
    // where (1024 - 800) / 2 = 112 and (768 - 600) / 2 = 84.
    EXPECT_EQ(engine.State().winW, 800);
    EXPECT_EQ(engine.State().winH, 600);
    EXPECT_EQ(engine.State().winX, 112);
    EXPECT_EQ(engine.State().winY, 84);
    Exit(engine);

    const std::vector<std::pair<std::string, std::vector<std::string>>> table = {
        {"General",
         {"WinW", "WinH", "WinX", "WinY", "WinState", "SplitPos", "StartPath", "TreeBackColor", "LastTab",
          "LastTabFind", "SelRowColor", "PanelShow"}},
        {"Settings", {"NoAccessedTime", "NoFloppies", "SaveSettingsOnExit", "SortFoldersApart", "FixedVer"}},
        {"Find",
         {"InclSubs", "ExcludeFolders", "RangeNot", "WatchTime", "WatchAttr", "WatchSize", "WatchString", "ContText",
          "DateFrom", "DateTo", "SizeMin", "SizeMax", "SizeUnit", "AttrFindCheck", "AttrFindNotCheck"}},
        {"Report",
         {"CopyRecurse", "CopyTree", "CopyOnlySel", "InclDate", "IncludeHeaders", "InclSpecs", "optSepChoice",
          "optReportFileChoice", "TxtSep"}},
        {"Styles", {"TreeStyle", "ListStyle", "AltFont", "UseAltFont"}},
        {"ListBrowse",
         {"BackColor", "NumStyle", "DateStyle", "TimeStyle", "JobList", "VisList", "PosList", "SortOrder"}},
        {"ListFind", {"BackColor", "NumStyle", "DateStyle", "TimeStyle", "JobList", "VisList", "PosList", "SortOrder"}},
        {"ListDrives",
         {"BackColor", "NumStyle", "DateStyle", "TimeStyle", "JobList", "VisList", "PosList", "SortOrder"}},
        // The destination lists and favourites are written only once something was put in.
        {"LookIn", {"Count"}},
        {"ExcludeFolders", {"Count"}},
    };
    std::vector<std::string> sections;
    for (const auto& [section, keys] : table) {
        sections.push_back(section);
        // Key names come back in file order, so this checks the order of writing as well as the
        // set of keys.
        EXPECT_EQ(platform::GetPrivateProfileKeyNames(section, file), keys) << section;
    }
    EXPECT_EQ(platform::GetPrivateProfileSectionNames(file), sections);

    // Looked at as raw bytes, because reading a value through the profile functions would hide the
    // quotes that hold the separator's blank. The leading CRLF in the patterns makes sure that a
    // key starts its line.
    const std::string bytes = ReadBytes(file);
    EXPECT_NE(bytes.find("\r\nStartPath=C:\\\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\nTxtSep=\", \"\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\nSelRowColor=-2147483633\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\nPanelShow=-1\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("[ListFind]\r\nBackColor=12237488\r\nNumStyle=0\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\nJobList=11111111\r\nVisList=11111111\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\nPosList=.130,.110,.70,.70,.76,.68,.70\r\n"), std::string::npos);
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(SettingsWalkTest, SaveUncheckedWritesOnlyTheChoice)
{
    {
        SettingsEngine engine = Start();
        engine.State().chkSaveOnExit = 0;
        // A changed value that must be lost: the file gets the one key below, and the next start
        // has the default 190 again.
        engine.State().splitPos = 333;
        Exit(engine);
    }
    EXPECT_EQ(ReadBytes(file), "[Settings]\r\nSaveSettingsOnExit=0\r\n");
    SettingsEngine next = Start();
    EXPECT_EQ(next.State().chkSaveOnExit, 0);
    EXPECT_EQ(next.State().splitPos, 190);

    // With a complete file, nothing but that key changes.
    next.State().chkSaveOnExit = 1;
    // The choice is on again, so this exit writes the complete file that the next step needs.
    Exit(next);
    const std::string full = ReadBytes(file);
    SettingsEngine third = Start();
    third.State().chkSaveOnExit = 0;
    third.State().winW = 500;
    Exit(third);
    std::string expected = full;
    const std::string on = "SaveSettingsOnExit=1";
    // The expected file is the full one with a single digit changed. Comparing all bytes proves
    // that the new winW of 500 was not written.
    expected.replace(expected.find(on), on.size(), "SaveSettingsOnExit=0");
    EXPECT_EQ(ReadBytes(file), expected);
}

TEST_F(SettingsWalkTest, WindowPlaceAndStateAreFixedUpIntoTheScreen)
{
    // A window that sticks out is moved back before anything is cut: at x 900 and 800 wide it goes
    // to 1024 - 800 = 224, and at y 700 to 768 - 600 = 168. Only a width above the screen's is
    // reduced, 1300 to 1024, which leaves 0 for x. A width of 0 becomes 320, and a state outside 0
    // to 2 goes to the nearer end.
    const struct {
        const char* name;
        int x, y, w, h, state;
        int wantX, wantY, wantW, wantState;
    } cases[] = {
        {"inside", 10, 20, 800, 600, 0, 10, 20, 800, 0},
        {"negative", -50, -7, 800, 600, 0, 0, 0, 800, 0},
        {"off right and bottom", 900, 700, 800, 600, 1, 224, 168, 800, 1},
        {"wider than the screen", 40, 0, 1300, 600, 2, 0, 0, 1024, 2},
        {"no size", 10, 10, 0, 0, 0, 10, 10, 320, 0},
        {"state above maximised", 10, 10, 400, 300, 5, 10, 10, 400, 2},
        {"negative state", 10, 10, 400, 300, -3, 10, 10, 400, 0},
    };
    for (const auto& c : cases) {
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            << "[General]\r\nWinW=" << c.w << "\r\nWinH=" << c.h << "\r\nWinX=" << c.x << "\r\nWinY=" << c.y
            << "\r\nWinState=" << c.state << "\r\n";
        // The file was rewritten behind the profile functions' back; without the flush a case
        // could be given the values of the one before.
        platform::FlushPrivateProfileCache();
        SettingsEngine engine = Start();
        EXPECT_EQ(engine.State().winX, c.wantX) << c.name;
        EXPECT_EQ(engine.State().winY, c.wantY) << c.name;
        EXPECT_EQ(engine.State().winW, c.wantW) << c.name;
        EXPECT_EQ(engine.State().winState, c.wantState) << c.name;
    }
}

TEST_F(SettingsWalkTest, MaximisedWindowKeepsItsNormalRectangle)
{
    SettingsEngine engine = Start();
    WindowSnapshot window = engine.UnchangedWindow(JobBrowse);
    // State 2 is maximised, and the rectangle below is then the whole screen. Saving it would lose
    // the size to go back to, so the state is written while width and position stay at 800 and
    // 112.
    window.state = 2;
    window.left = 0;
    window.top = 0;
    window.width = 1024;
    window.height = 768;
    engine.SaveAtExit(window);
    EXPECT_EQ(Get("General", "WinState", file), "2");
    EXPECT_EQ(Get("General", "WinW", file), "800");
    EXPECT_EQ(Get("General", "WinX", file), "112");
}

TEST_F(SettingsWalkTest, SeparatorKeepsItsBlanksThroughTheFile)
{
    // Blanks at the ends, a lone blank and a value with quotes of its own are the hard ones: the
    // profile functions trim outer blanks and take off one pair of quotes, so the stored form has
    // to allow for both.
    for (const std::string sep : {", ", "  ;  ", " ", "\"x\""}) {
        SettingsEngine engine = Start();
        engine.State().txtSep = sep;
        Exit(engine);
        EXPECT_EQ(Get("Report", "TxtSep", file), sep);
        // Get() checks the stored value; this checks that a new engine ends up with the same text.
        EXPECT_EQ(Start().State().txtSep, sep);
    }
}

TEST_F(SettingsWalkTest, DestinationListsKeepFileOrderCapacityAndNoDuplicates)
{
    dir.writeFile("VexlorV3.ini",
                  "[CopyTo]\r\nCount=6\r\nCopyTo0=D:\\a\\\r\nCopyTo1=D:\\b\\\r\nCopyTo2=D:\\a\\\r\n"
                  "CopyTo3=D:\\c\\\r\nCopyTo4=D:\\d\\\r\nCopyTo5=D:\\e\\\r\n"
                  "[MoveTo]\r\nCount=6\r\nMoveTo0=E:\\1\\\r\nMoveTo1=E:\\2\\\r\nMoveTo2=E:\\3\\\r\nMoveTo3=E:\\4\\\r\n"
                  "[Favorites]\r\nCount=3\r\nFav0=c:\\zeta\\\r\nFav1=C:\\Alpha\\\r\nFav2=c:\\beta\\\r\n"
                  "[LookIn]\r\nCount=3\r\nLookIn0=C:\\x\r\nLookIn1=C:\\y\r\nLookIn2=C:\\x\r\n"
                  "[ExcludeFolders]\r\nCount=2\r\nExcludePath0=C:\\tmp\r\nExcludePath1=c:\\proc\r\n");
    SettingsEngine engine = Start();
    const SettingsState& s = engine.State();
    // Read from CopyTo5 down, each put in front: the later "D:\a\" (CopyTo2) is refused at
    // CopyTo0 and keeps its place behind "D:\b\"; CopyTo4 and CopyTo5 drop out.
    EXPECT_EQ(s.copyTo.entries, (std::vector<std::string>{"D:\\b\\", "D:\\a\\", "D:\\c\\", "D:\\d\\"}));
    // Count says 6 but only four keys exist; the two missing ones leave no empty entries.
    EXPECT_EQ(s.moveTo.entries, (std::vector<std::string>{"E:\\1\\", "E:\\2\\", "E:\\3\\", "E:\\4\\"}));
    // Favourites are sorted without regard to case, and each keeps its spelling. A plain byte
    // comparison would leave the two "c:" entries together behind "C:\Alpha\" only by luck of the
    // drive letter.
    EXPECT_EQ(s.favorites.entries, (std::vector<std::string>{"C:\\Alpha\\", "c:\\beta\\", "c:\\zeta\\"}));
    // Here the file's order is kept, and of two equal entries the first one stays.
    EXPECT_EQ(s.lookIn, (std::vector<std::string>{"C:\\x", "C:\\y"}));
    // Sorted like the favourites: "proc" comes before "tmp" although the drive letters differ in
    // case.
    EXPECT_EQ(s.excludeFolders, (std::vector<std::string>{"c:\\proc", "C:\\tmp"}));
    EXPECT_TRUE(s.copyTo.changed);

    Exit(engine);
    EXPECT_EQ(Get("CopyTo", "Count", file), "4");
    EXPECT_EQ(Get("CopyTo", "CopyTo2", file), "D:\\c\\");
    EXPECT_EQ(Get("Favorites", "Fav0", file), "C:\\Alpha\\");
    EXPECT_EQ(Get("LookIn", "Count", file), "2");
}

TEST_F(SettingsWalkTest, AHugeListCountDoesNotStallTheStart)
{
    dir.writeFile("VexlorV3.ini", "[ExcludeFolders]\r\nCount=2000000000\r\nExcludePath0=C:\\tmp\r\n");
    // The count comes straight from the file, so a walk that tried two thousand million keys would
    // hang the start. The one entry that exists must still be read.
    EXPECT_EQ(Start().State().excludeFolders, std::vector<std::string>{"C:\\tmp"});
}

TEST_F(SettingsWalkTest, ListStyleActsOnlyThroughItsMenuBits)
{
    SettingsEngine engine = Start();
    EXPECT_EQ(engine.State().listStyle, 23);
    // 23 is 16 + 4 + 2 + 1. The menu items cover the lower three bits, so 7 remains and the 16 has
    // no effect here.
    EXPECT_EQ(StyleOfMenu(engine.State().listStyle, kListStyleItems), 7);
    // Bits outside the menu's items are ignored, even when all eight are set.
    EXPECT_EQ(StyleOfMenu(0xFF, kTreeStyleItems), 7);
}

TEST_F(SettingsWalkTest, AValueThatDoesNotFitTakesItsDefaultAndEveryOtherKeyKeepsItsValue)
{
    const std::string valid = "[General]\r\nWinW=500\r\nWinH=400\r\nStartPath=D:\\x\r\n"
                              "[Find]\r\nContText=needle\r\n[Report]\r\nTxtSep=\" | \"\r\n"
                              "[Styles]\r\nAltFont=Verdana\r\n[CopyTo]\r\nCount=1\r\nCopyTo0=D:\\a\\\r\n";
    // Each value lies just outside or well beyond its type: a 32-bit number ends at 2147483647, a
    // byte at 255 and a 16-bit value runs from -32768 to 32767. A null in the last field means
    // that the written default is not compared for that key.
    const struct {
        const char* name;
        const char* section;
        const char* key;
        const char* bad;
        const char* writtenBack; // the default the key takes
    } cases[] = {
        {"sort order beyond 32 bits", "ListDrives", "SortOrder", "99999999999", "0"},
        {"eleven-digit splitter", "General", "SplitPos", "12345678901", "190"},
        {"style beyond a byte", "Styles", "TreeStyle", "300", "7"},
        {"hexadecimal beyond 32 bits", "ListBrowse", "BackColor", "&H123456789", nullptr},
        {"check box beyond 16 bits", "Settings", "NoFloppies", "40000", "0"},
        {"size style below 16 bits", "ListFind", "NumStyle", "-40000", "0"},
    };
    for (const auto& c : cases) {
        // The bad key goes into its section, before NoAccessedTime, which must still be read.
        std::string text = valid + "[Settings]\r\nNoAccessedTime=0\r\n";
        const std::string header = std::string("[") + c.section + "]\r\n";
        const std::string line = std::string(c.key) + "=" + c.bad + "\r\n";
        // A section that the text already has gets the bad line directly under its header; a
        // second header of the same name would split the section. Otherwise a new section goes in
        // front, so the bad value stands ahead of the good ones.
        if (const auto at = text.find(header); at != std::string::npos)
            text.insert(at + header.size(), line);
        else
            text = header + line + text;
        dir.writeFile("VexlorV3.ini", text);
        // The same path is rewritten for each case, so the cached copy has to go first.
        platform::FlushPrivateProfileCache();
        boxes.texts.clear();
        SettingsEngine engine(screen, file);
        // False reports the bad value, yet the state is filled and usable, as the checks below
        // show.
        EXPECT_FALSE(engine.LoadSettings(LoadMode::Start)) << c.name;
        ASSERT_EQ(boxes.texts.size(), 1u) << c.name;
        EXPECT_EQ(boxes.texts[0], "Error in: IniWriteRead\r\nOverflow") << c.name;
        EXPECT_EQ(boxes.styles[0] & platform::MB_ICONMASK, platform::MB_ICONERROR);
        const SettingsState& s = engine.State();
        EXPECT_EQ(s.winW, 500) << c.name;
        EXPECT_EQ(s.winH, 400) << c.name;
        EXPECT_EQ(s.startPath, "D:\\x") << c.name;
        EXPECT_EQ(s.txtString, "needle") << c.name;
        EXPECT_EQ(s.txtSep, " | ") << c.name;
        EXPECT_EQ(s.altFont, "Verdana") << c.name;
        EXPECT_EQ(s.chkNoTime, 0) << c.name << ": read after the bad value";
        EXPECT_EQ(s.copyTo.entries, std::vector<std::string>{"D:\\a\\"}) << c.name;

        // The next exit writes the user's values back, and the key's default.
        Exit(engine);
        // These come from the file and not from the state, so they show that the failed load did
        // not make the exit write defaults over good values.
        EXPECT_EQ(Get("General", "WinW", file), "500") << c.name;
        EXPECT_EQ(Get("Find", "ContText", file), "needle") << c.name;
        EXPECT_EQ(Get("Styles", "AltFont", file), "Verdana") << c.name;
        if (c.writtenBack) {
            EXPECT_EQ(Get(c.section, c.key, file), c.writtenBack) << c.name;
        }
        EXPECT_EQ(boxes.texts.size(), 1u) << c.name << ": the write shows nothing";
    }

    // Two bad values: one box.
    dir.writeFile("VexlorV3.ini", "[General]\r\nSplitPos=12345678901\r\nWinW=99999999999\r\nWinH=400\r\n");
    platform::FlushPrivateProfileCache();
    boxes.texts.clear();
    SettingsEngine engine = Start();
    // The count must stay at one however many values overflow in a walk. WinH, which stands behind
    // both bad values, is still read, and WinW falls back to 800.
    EXPECT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(engine.State().winH, 400);
    EXPECT_EQ(engine.State().winW, 800);
}

TEST_F(SettingsWalkTest, AFileThatCannotBeReadIsToldOnceAndNeverWrittenOver)
{
    // The process's own memory: a file that exists and cannot be read, also for root.
    ASSERT_EQ(::symlink("/proc/self/mem", file.c_str()), 0);
    // Both ways of leaving are tried, because with the choice off the exit would otherwise still
    // write its one key.
    for (const int saveOnExit : {1, 0}) {
        boxes.texts.clear();
        SettingsEngine engine = Start();
        ASSERT_EQ(boxes.texts.size(), 1u);
        // rfind with position 0 matches at the start only, so this is a "starts with" test. The
        // rest of the text depends on the system's error.
        EXPECT_EQ(boxes.texts[0].rfind("Error in: IniWriteRead\r\n" + file + " cannot be read.", 0), 0u)
            << boxes.texts[0];
        EXPECT_NE(boxes.texts[0].find("the file is not written over."), std::string::npos) << boxes.texts[0];
        EXPECT_EQ(engine.State().winW, 800);
        engine.State().chkSaveOnExit = static_cast<std::int16_t>(saveOnExit);
        EXPECT_FALSE(engine.SaveAtExit(engine.UnchangedWindow(JobBrowse)));
        EXPECT_EQ(boxes.texts.size(), 1u) << "told once, at the start";
        struct stat st {};
        // lstat looks at the link itself. A save that put a new file in its place would leave a
        // plain file here.
        ASSERT_EQ(::lstat(file.c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));
    }

    // Root may read a file whatever its permission bits say, so this half has to run as an
    // ordinary user.
    const std::string folder = testsupport::FolderWithoutRoot(dir, "own");
    testsupport::RunWithoutRoot([&] {
        const std::string locked = folder + "/VexlorV3.ini";
        dir.writeFile("own/VexlorV3.ini", "[Mine]\r\nKeep=1\r\n");
        // Write-only: writing would be allowed, so it is the failed read alone that must keep the
        // exit from replacing the file.
        ASSERT_EQ(::chmod(locked.c_str(), 0200), 0);
        boxes.texts.clear();
        SettingsEngine engine(screen, locked);
        engine.LoadSettings(LoadMode::Start);
        Exit(engine);
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_NE(boxes.texts[0].find("Access is denied."), std::string::npos) << boxes.texts[0];
        ::chmod(locked.c_str(), 0600);
        // The file was made readable again just above, for this check and not for the engine.
        EXPECT_EQ(ReadBytes(locked), "[Mine]\r\nKeep=1\r\n");
    });
}

TEST_F(SettingsWalkTest, AFailedSaveIsShownOnceAndTheOldFileStays)
{
    // Each entry sets up a path that loads without complaint but can't be saved to, with the
    // system error that the box must show.
    const struct {
        const char* name;
        std::function<void(const std::string&)> make; // makes the settings path fail
        const char* error;
    } cases[] = {
        {"the path is a folder", [](const std::string& path) { std::filesystem::create_directories(path + "/x"); },
         "Access is denied."},
        {"a link to a full disk", [](const std::string& path) { ::symlink("/dev/full", path.c_str()); },
         "There is not enough space on the disk."},
        {"a read-only file",
         [](const std::string& path) {
             // The unnamed stream closes at the end of this statement, so the text is on disk
             // before the file becomes read-only.
             std::ofstream(path, std::ios::binary) << "[Mine]\r\nKeep=1\r\n";
             ::chmod(path.c_str(), 0444);
         },
         "Access is denied."},
        {"a folder that does not exist", [](const std::string&) {}, "The system cannot find the path specified."},
    };
    int n = 0;
    for (const auto& c : cases) {
        for (const int saveOnExit : {1, 0}) {
            // The last case is known by its error text's address and gets a path inside a folder
            // that isn't there. The other three run twice each and take a fresh name every time,
            // case0 to case5, so no run meets what an earlier one left.
            const std::string path = c.error == cases[3].error ? dir.host("none/VexlorV3.ini")
                                                               : dir.host("case" + std::to_string(n++) + ".ini");
            c.make(path);
            // For a folder, the device link and a missing file this is ReadBytes' marker, so the
            // later comparison means that the path still isn't a plain file.
            const std::string before = ReadBytes(path);
            boxes.texts.clear();
            SettingsEngine engine(screen, path);
            engine.LoadSettings(LoadMode::Start);
            // Loading must stay silent, which makes the one box counted further down the box of
            // the save.
            EXPECT_TRUE(boxes.texts.empty()) << c.name;
            engine.State().chkSaveOnExit = static_cast<std::int16_t>(saveOnExit);
            EXPECT_FALSE(engine.SaveAtExit(engine.UnchangedWindow(JobBrowse))) << c.name;
            ASSERT_EQ(boxes.texts.size(), 1u) << c.name;
            EXPECT_EQ(boxes.texts[0],
                      "Error in: IniWriteRead\r\nThe settings could not be saved to " + path + ".\r\n" + c.error)
                << c.name;
            EXPECT_EQ(ReadBytes(path), before) << c.name;
            // Checks both ways at once: the link must still be a link, and none of the other paths
            // may have become one.
            EXPECT_EQ(std::filesystem::symlink_status(path).type() == std::filesystem::file_type::symlink,
                      std::string(c.name).find("link") != std::string::npos)
                << c.name;
        }
    }
    std::vector<std::string> left;
    // A name starting with a dot marks a leftover in the folder where the files are saved.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        if (entry.path().filename().string()[0] == '.')
            left.push_back(entry.path().filename().string());
    EXPECT_TRUE(left.empty()) << "no temporary file is left";

    const std::string folder = testsupport::FolderWithoutRoot(dir, "shut");
    testsupport::RunWithoutRoot([&] {
        // Without write permission on the folder no new file can be made in it. Root would not be
        // stopped by this, hence RunWithoutRoot.
        ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
        boxes.texts.clear();
        SettingsEngine engine(screen, folder + "/VexlorV3.ini");
        engine.LoadSettings(LoadMode::Start);
        Exit(engine);
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_NE(boxes.texts[0].find("Access is denied."), std::string::npos) << boxes.texts[0];
    });
}

TEST_F(SettingsWalkTest, AWalkWritesTheFileOnce)
{
    // Non-blocking, so that read() returns an error once the queued events are used up and the
    // loop below ends instead of waiting.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // The watch has to be in place before the engine starts, or a write during loading would go
    // unnoticed.
    ASSERT_GE(::inotify_add_watch(watch, dir.path().c_str(), IN_MOVED_TO | IN_CLOSE_WRITE), 0);
    SettingsEngine engine = Start();
    Exit(engine);
    int writes = 0;
    // The buffer is read through inotify_event pointers, so it needs that type's alignment.
    alignas(inotify_event) char buffer[65536];
    for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (char* p = buffer; p < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(p);
            // A file renamed into place arrives as IN_MOVED_TO under its final name. The length is
            // tested first because an event without a name has no text to read.
            if ((event->mask & IN_MOVED_TO) && event->len && std::string(event->name) == "VexlorV3.ini")
                ++writes;
            // Events vary in size: a fixed header and then a name field whose length, padding
            // included, is given in len.
            p += sizeof(inotify_event) + event->len;
        }
    }
    ::close(watch);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(Get("ExcludeFolders", "Count", file), "0");
    // Ten sections, the same number as in the first-exit test, so the single write carried the
    // complete file.
    EXPECT_EQ(platform::GetPrivateProfileSectionNames(file).size(), 10u);
}

TEST_F(SettingsWalkTest, BytesOrderMarksAndLineEndsStayAsTheFileHadThem)
{
    const struct {
        const char* name;
        // The UTF-16 texts hold zero bytes, so their length is given: a 2-byte mark and 19
        // characters of 2 bytes make 40. A zero byte in front of a digit is spelt \000, since a
        // shorter escape would take the digit in.
        std::string bytes;
    } cases[] = {
        {"UTF-8 mark", "\xEF\xBB\xBF[General]\r\nWinW=500\r\n"},
        {"CR alone", "[General]\rWinW=500\r"},
        {"UTF-16 little endian",
         std::string("\xFF\xFE[\0G\0e\0n\0e\0r\0a\0l\0]\0\r\0\n\0W\0i\0n\0W\0=\0005\0000\0000\0", 40)},
        {"UTF-16 big endian",
         std::string("\xFE\xFF\0[\0G\0e\0n\0e\0r\0a\0l\0]\0\r\0\n\0W\0i\0n\0W\0=\0005\0000\0000", 40)},
    };
    for (const auto& c : cases) {
        dir.writeFile("VexlorV3.ini", c.bytes);
        platform::FlushPrivateProfileCache();
        SettingsEngine engine = Start();
        EXPECT_EQ(engine.State().winW, 500) << c.name;
        Exit(engine);
        const std::string written = ReadBytes(file);
        // The exit adds many keys, but what was there must stay byte for byte in front of them, in
        // its own encoding and with its own line ends.
        EXPECT_EQ(written.substr(0, c.bytes.size()), c.bytes) << c.name;
        // Searches from the third byte for the first two. With a mark this finds a second mark; in
        // the file without one it finds "[G", so a second [General] section fails too.
        EXPECT_EQ(written.find(c.bytes.substr(0, 2), 2), std::string::npos) << c.name << ": one mark";
        // Makes the next reads decode the file from disk, which shows that the added keys were
        // written in the file's encoding.
        platform::FlushPrivateProfileCache();
        EXPECT_EQ(Get("Styles", "AltFont", file), "Tahoma") << c.name;
        EXPECT_EQ(Get("General", "WinW", file), "500") << c.name;
    }
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(SettingsWalkTest, NumbersAreReadAsTheirLeadingNumber)
{
    // Text after the number is dropped and blanks inside it are skipped, so "1 2" is 12. Halves go
    // to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Hexadecimal is signed by its size: FFFF
    // fits 16 bits and is -1, while 80000005 needs 32 and is 2147483653 - 4294967296 =
    // -2147483643.
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"  250px", 250}, {"&H10", 16}, {"&hFFFF", -1},
        {"-12", -12},     {"2.5", 2},   {"3.5", 4},
        {"1 2", 12},      {"abc", 0},   {"&H80000005", -2147483643},
    };
    for (const auto& c : cases) {
        dir.writeFile("VexlorV3.ini", std::string("[General]\r\nSplitPos=") + c.text + "\r\n");
        platform::FlushPrivateProfileCache();
        EXPECT_EQ(Start().State().splitPos, c.expected) << c.text;
    }
    EXPECT_TRUE(boxes.texts.empty());
    // 40000 would fit the 32-bit splitter position above; a check box holds 16 bits and ends at
    // 32767.
    dir.writeFile("VexlorV3.ini", "[Settings]\r\nNoFloppies=40000\r\n");
    platform::FlushPrivateProfileCache();
    Start();
    EXPECT_EQ(boxes.texts.size(), 1u) << "a check box value beyond 16 bits overflows";
}

TEST_F(SettingsWalkTest, UnknownKeysAndCommentsSurviveTheWalk)
{
    dir.writeFile("VexlorV3.ini", "; written by hand\r\n[General]\r\nWinW=700\r\nMyOwnKey=keep me\r\n\r\n"
                                  "[Extra]\r\nStuff=1\r\n");
    SettingsEngine engine = Start();
    Exit(engine);
    const std::string bytes = ReadBytes(file);
    // WinW keeps its value, and the missing WinH goes behind the section's last key, ahead of the
    // blank line that closed the section. The user's comment and key stay where they were.
    EXPECT_EQ(bytes.rfind("; written by hand\r\n[General]\r\nWinW=700\r\nMyOwnKey=keep me\r\nWinH=600\r\n", 0), 0u);
    // A section that the file lacks is added at the end after an empty line, so [Settings] follows
    // the user's own section.
    EXPECT_NE(bytes.find("[Extra]\r\nStuff=1\r\n\r\n[Settings]"), std::string::npos);
}

TEST_F(SettingsWalkTest, MultiLineSearchTextReadsBackWhole)
{
    SettingsEngine engine = Start();
    // A profile value ends with its line, so line breaks can't be stored as they are. The blanks
    // that start the second line and the CRLF at the end are the parts most easily lost.
    engine.State().txtString = "first line\r\n  second line\r\n";
    Exit(engine);
    EXPECT_EQ(Start().State().txtString, "first line\r\n  second line\r\n");
}

TEST_F(SettingsWalkTest, JobColumnsFromTheirColumnTexts)
{
    SettingsEngine engine = Start();
    const auto& drives = engine.State().jobs[JobDrives].columns;
    // Field numbers are not column positions: the second column has field 2 and the third has
    // field 8. Code that goes from one to the other has to use fieldNumber.
    const struct {
        const char* title;
        const char* format;
        int field;
        bool right, required;
    } expected[] = {
        {"Name", "", 0, false, true},           {"Type", "", 2, false, false},
        {"Total Size", "n12", 8, true, false},  {"Free Space", "n10", 9, true, false},
        {"Per Cluster", "n8", 10, true, false}, {"Vol Serial", "", 11, false, false},
        {"File System", "", 12, false, false},
    };
    // Asserted before the loop, which indexes the expected table by the engine's column count and
    // would run past its end if there were more columns.
    ASSERT_EQ(drives.size(), std::size(expected));
    for (std::size_t i = 0; i < drives.size(); ++i) {
        EXPECT_EQ(drives[i].title, expected[i].title);
        EXPECT_EQ(drives[i].format, expected[i].format) << expected[i].title;
        EXPECT_EQ(drives[i].fieldNumber, expected[i].field) << expected[i].title;
        EXPECT_EQ(drives[i].rightAligned, expected[i].right) << expected[i].title;
        EXPECT_EQ(drives[i].required, expected[i].required) << expected[i].title;
    }
    const auto& find = engine.State().jobs[JobFind].columns;
    ASSERT_EQ(find.size(), 8u);
    // Index 7 is the last of the eight Find columns.
    EXPECT_TRUE(find[7].required) << "Path";
    EXPECT_EQ(find[1].format, "n10");
}

TEST_F(SettingsWalkTest, ShortJobListsCountAsNotFetchedAndHidden)
{
    dir.writeFile("VexlorV3.ini", "[ListBrowse]\r\nJobList=101\r\nVisList=1\r\n");
    SettingsEngine engine = Start();
    // Three digits for seven columns: "101" sets the first and third, and the columns without a
    // digit count as 0.
    EXPECT_EQ(engine.State().chkJobB, (std::vector<std::int16_t>{1, 0, 1, 0, 0, 0, 0}));
    const auto& columns = engine.State().jobs[JobBrowse].columns;
    EXPECT_TRUE(columns[0].visible);
    EXPECT_FALSE(columns[1].visible);
    EXPECT_FALSE(columns[3].got);
    Exit(engine);
    // The exit writes the lists out at full length, so "101" becomes "1010000" and "1" becomes
    // "1000000".
    EXPECT_EQ(Get("ListBrowse", "JobList", file), "1010000");
    EXPECT_EQ(Get("ListBrowse", "VisList", file), "1000000");
}

TEST_F(SettingsWalkTest, StartPathOnARemovableDriveBecomesC)
{
    const std::string floppy = dir.makeDir("floppy");
    // The results are kept out here and checked only after the drive map is back, because a skip
    // or a failed ASSERT leaves the test at once and would leave the changed map behind.
    std::string startPath, fixedPath;
    bool removable = false;
    {
        testsupport::ScopedEnv drives("VEXLOR_DRIVES", "C:=" + dir.path() + ";A:=" + floppy + ":removable");
        // The new variable takes effect only when the map is read again.
        platform::ReloadDriveMap();
        removable = platform::GetDriveType("A:\\") == platform::DRIVE_REMOVABLE;
        if (removable) {
            dir.writeFile("VexlorV3.ini", "[General]\r\nStartPath=A:\\Docs\r\n");
            startPath = Start().State().startPath;
            dir.writeFile("VexlorV3.ini", "[General]\r\nStartPath=C:\\Docs\r\n");
            // The second file replaces the first under the same path, so the cached StartPath has
            // to be dropped.
            platform::FlushPrivateProfileCache();
            fixedPath = Start().State().startPath;
        }
    }
    // The variable has its old value again once the block above has ended; reading the map before
    // that would keep the test's own folders as drives.
    platform::ReloadDriveMap();
    if (!removable)
        GTEST_SKIP() << "the drive map has no ':removable' drives yet";
    EXPECT_EQ(startPath, "C:\\");
    EXPECT_EQ(fixedPath, "C:\\Docs");
}

} // namespace
