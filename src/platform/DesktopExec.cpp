// The Exec value of a desktop entry turned into argument vectors, by the Desktop Entry rules.
#include "DesktopApps.h"

namespace platform {

namespace {

// One argument of the value: literal text and the places of the files.
struct Piece {
    enum Kind { Text, OneFile, AllFiles } kind = Text;
    std::string text;
};
struct Word {
    std::vector<Piece> pieces;
    bool quoted = false; // a quoted argument stays even when it is empty
};

void AddText(Word& word, char c)
{
    if (word.pieces.empty() || word.pieces.back().kind != Piece::Text)
        word.pieces.push_back({Piece::Text, {}});
    word.pieces.back().text += c;
}

// Splits the value into words; field codes are only read outside quotes.
std::vector<Word> SplitExec(const std::string& exec)
{
    std::vector<Word> words;
    Word word;
    bool inWord = false, quoted = false;
    auto finish = [&] {
        if (inWord)
            words.push_back(std::move(word));
        word = Word();
        inWord = false;
    };
    for (std::size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (quoted) {
            // "%%" stands for a percent sign everywhere; field codes are not read in quotes.
            if (c == '"')
                quoted = false;
            else if (c == '\\' && i + 1 < exec.size())
                AddText(word, exec[++i]);
            else if (c == '%' && i + 1 < exec.size() && exec[i + 1] == '%')
                AddText(word, exec[++i]);
            else
                AddText(word, c);
        } else if (c == ' ' || c == '\t' || c == '\n') {
            finish();
        } else if (c == '"') {
            quoted = word.quoted = inWord = true;
        } else if (c == '%' && i + 1 < exec.size()) {
            const char code = exec[++i];
            inWord = true;
            if (code == '%')
                AddText(word, '%');
            else if (code == 'f' || code == 'u')
                word.pieces.push_back({Piece::OneFile, {}});
            else if (code == 'F' || code == 'U')
                word.pieces.push_back({Piece::AllFiles, {}});
            // %i, %c, %k and the deprecated codes are dropped.
        } else {
            AddText(word, c);
            inWord = true;
        }
    }
    finish();
    return words;
}

bool Holds(const std::vector<Word>& words, Piece::Kind kind)
{
    for (const Word& word : words)
        for (const Piece& piece : word.pieces)
            if (piece.kind == kind)
                return true;
    return false;
}

// The arguments of one program: `one` stands for %f and %u.
std::vector<std::string> Expand(const std::vector<Word>& words, const std::string* one,
                                const std::vector<std::string>& files)
{
    std::vector<std::string> args;
    for (const Word& word : words) {
        if (word.pieces.size() == 1 && word.pieces[0].kind == Piece::AllFiles) {
            args.insert(args.end(), files.begin(), files.end());
            continue;
        }
        std::string arg;
        bool hasFile = false;
        for (const Piece& piece : word.pieces) {
            if (piece.kind == Piece::Text) {
                arg += piece.text;
            } else if (piece.kind == Piece::OneFile && one) {
                arg += *one;
                hasFile = true;
            } else if (piece.kind == Piece::AllFiles && !files.empty()) {
                arg += files.front(); // inside other text only one file fits
                hasFile = true;
            }
        }
        if (!arg.empty() || word.quoted || hasFile)
            args.push_back(std::move(arg));
    }
    return args;
}

} // namespace

bool ExecTakesFiles(const std::string& exec)
{
    const std::vector<Word> words = SplitExec(exec);
    return Holds(words, Piece::OneFile) || Holds(words, Piece::AllFiles);
}

std::vector<std::vector<std::string>> ExecArgumentVectors(const std::string& exec,
                                                          const std::vector<std::string>& files)
{
    const std::vector<Word> words = SplitExec(exec);
    std::vector<std::vector<std::string>> programs;
    if (Holds(words, Piece::OneFile) && files.size() > 1) {
        for (const std::string& file : files)
            programs.push_back(Expand(words, &file, files));
    } else {
        programs.push_back(Expand(words, files.empty() ? nullptr : &files.front(), files));
    }
    std::erase_if(programs, [](const std::vector<std::string>& args) { return args.empty() || args[0].empty(); });
    return programs;
}

} // namespace platform
