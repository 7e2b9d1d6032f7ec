// The hash file never destroys an input: a build whose hash file would overwrite
// the dictionary, the affix file or a side file, whose dictionary is a hash file,
// or whose hash file name holds some other file, stops before it reads the
// dictionary, with one message and nothing written.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "run.h"

namespace fs = std::filesystem;

namespace {

// The rule for flag S adds an S to any word, so DICT stands for cat, cats and dog. Both constants
// also go to hashfileof, so a test can compare a build in a scratch directory with a hash file
// made from the same text.
const char AFFIX[] = "wordchars [a-z] [A-Z]\nsuffixes\nflag S:\n  . > S\n";
const char DICT[] = "cat/S\ndog\n";

// Every name under the directory with what it is: a file's content, a link's target.
std::map<std::string, std::string> snapshot(const TempDir& dir) {
    std::map<std::string, std::string> s;
    for (const auto& e : fs::recursive_directory_iterator(dir.path())) {
        // The relative name is worked out from the path text alone, so a symbolic link is listed
        // under its own name and not its target's.
        std::string name = e.path().lexically_relative(dir.path()).string();
        // The link test must come first: is_directory and readfile both follow a link, so a link
        // would otherwise be recorded as its target, and a link replaced by a plain file with the
        // same content would go unnoticed. The prefixes keep the kinds apart: a file whose text is
        // "directory" becomes "file directory".
        if (e.is_symlink())
            s[name] = "link to " + fs::read_symlink(e.path()).string();
        else if (e.is_directory())
            s[name] = "directory";
        else
            s[name] = "file " + readfile(e.path().string());
    }
    return s;
}

// One refused build. `setup` adds what the row needs to a fresh directory, and `err` is the whole
// of the expected stderr, not a part of it.
struct Row {
    const char* what;
    std::function<void(const TempDir&)> setup;  // after lang.aff and words.txt
    // The order is dictionary, affix file, hash file; the last one is the name under test.
    std::vector<std::string> args;              // after -s
    std::string err;
};

// `hash` is spelled as on the command line and `name` as the input it collides with:
// same("w.hash", "dictionary", "words.txt") gives "hash file w.hash is the dictionary words.txt".
// The two differ when the collision goes through a link or another path.
std::string same(const std::string& hash, const std::string& kind, const std::string& name) {
    return "tabulon: hash file " + hash + " is the " + kind + " " + name + "; nothing written\n";
}

// The rows run from a hash file that is one of the inputs (by name, path, hard link or symbolic
// link), through side files that need not exist yet, to a dictionary that is itself a hash file
// and a target that holds something else.
std::vector<Row> refused() {
    auto none = [](const TempDir&) {};
    return {
        {"the dictionary by its name",
         none,
         {"words.txt", "lang.aff", "words.txt"},
         same("words.txt", "dictionary", "words.txt")},
        {"the dictionary by another path",
         [](const TempDir& d) { fs::create_directory(d.file("sub")); },
         {"words.txt", "lang.aff", "sub/../words.txt"},
         same("sub/../words.txt", "dictionary", "words.txt")},
        {"a hard link to the dictionary",
         [](const TempDir& d) { fs::create_hard_link(d.file("words.txt"), d.file("w.hash")); },
         {"words.txt", "lang.aff", "w.hash"},
         same("w.hash", "dictionary", "words.txt")},
        {"the affix file", none, {"words.txt", "lang.aff", "lang.aff"}, same("lang.aff", "affix file", "lang.aff")},
        {"a symbolic link to the affix file",
         [](const TempDir& d) { fs::create_symlink("lang.aff", d.file("a.hash")); },
         {"words.txt", "lang.aff", "a.hash"},
         same("a.hash", "affix file", "lang.aff")},
        {"the count file, not there yet",
         none,
         {"words.txt", "lang.aff", "words.txt.cnt"},
         same("words.txt.cnt", "count file", "words.txt.cnt")},
        {"the count file",
         [](const TempDir& d) { d.write("words.txt.cnt", "2\n"); },
         {"words.txt", "lang.aff", "words.txt.cnt"},
         same("words.txt.cnt", "count file", "words.txt.cnt")},
        {"the count file's short name",
         none,
         {"words.txt", "lang.aff", "words.cnt"},
         same("words.cnt", "count file", "words.cnt")},
        {"the statistics file",
         none,
         {"words.txt", "lang.aff", "words.txt.stat"},
         same("words.txt.stat", "statistics file", "words.txt.stat")},
        {"the statistics file's short name",
         none,
         {"words.txt", "lang.aff", "words.st"},
         same("words.st", "statistics file", "words.st")},
        {"a link to the statistics file",
         [](const TempDir& d) {
             // The target is written first so that the link leads to a real file. The link text is
             // relative, so it resolves inside the scratch directory.
             d.write("words.txt.stat", "1:\t0\t0\t0.0\n");
             fs::create_symlink("words.txt.stat", d.file("s.hash"));
         },
         {"words.txt", "lang.aff", "s.hash"},
         same("s.hash", "statistics file", "words.txt.stat")},
        {"a dictionary that is a hash file",
         [](const TempDir& d) { d.write("mine.hash", hashfileof(AFFIX, DICT)); },
         {"mine.hash", "lang.aff", "new.hash"},
         "tabulon: dictionary mine.hash is a hash file (are the arguments in the wrong order?); "
         "new.hash not written\n"},
        {"the arguments in the wrong order",
         [](const TempDir& d) {
             // mine.dict holds text, so it would also fail as a target that is not a hash file.
             // The expected message is the one about the dictionary, which fixes which of the two
             // refusals is reported.
             d.write("mine.hash", hashfileof(AFFIX, DICT));
             d.write("mine.dict", DICT);
         },
         {"mine.hash", "lang.aff", "mine.dict"},
         "tabulon: dictionary mine.hash is a hash file (are the arguments in the wrong order?); "
         "mine.dict not written\n"},
        {"a hash file name that holds text",
         [](const TempDir& d) { d.write("out.hash", "my notes\n"); },
         {"words.txt", "lang.aff", "out.hash"},
         "tabulon: out.hash is not a hash file, so it is not replaced by the build of words.txt\n"},
        {"one byte of a hash file",
         [](const TempDir& d) { d.write("out.hash", "\x01"); },
         {"words.txt", "lang.aff", "out.hash"},
         "tabulon: out.hash is not a hash file, so it is not replaced by the build of words.txt\n"},
        {"the magic bytes the wrong way round",
         [](const TempDir& d) { d.write("out.hash", "\x96\x01 rest"); },
         {"words.txt", "lang.aff", "out.hash"},
         "tabulon: out.hash is not a hash file, so it is not replaced by the build of words.txt\n"},
        {"a link to a file that is not a hash file",
         [](const TempDir& d) {
             // Both the link and notes.txt are in the snapshot, so replacing the link and writing
             // through it to the notes would each show up as a change.
             d.write("notes.txt", "my notes\n");
             fs::create_symlink("notes.txt", d.file("out.hash"));
         },
         {"words.txt", "lang.aff", "out.hash"},
         "tabulon: out.hash is not a hash file, so it is not replaced by the build of words.txt\n"},
    };
}

}  // namespace

TEST(InputGuardE2E, HashFileThatWouldDestroyAnInputIsRefused) {
    for (const Row& r : refused()) {
        SCOPED_TRACE(r.what);
        TempDir dir;
        dir.write("lang.aff", AFFIX);
        dir.write("words.txt", DICT);
        r.setup(dir);
        // Taken after `setup`, so the row's own files belong to the state that must survive both
        // runs.
        auto before = snapshot(dir);
        std::vector<std::string> args = {"-s"};
        args.insert(args.end(), r.args.begin(), r.args.end());
        RunResult result = runtabulon(dir.path(), args);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, r.err);
        // The comparison covers the whole directory, so a new count file, statistics file or
        // leftover temporary file fails it as surely as a changed input.
        EXPECT_EQ(snapshot(dir), before) << "nothing is written";
        // Without -s the refusal comes before counting: no progress is shown.
        args.erase(args.begin());
        // The second run can use the same directory because the first must have left it as it was.
        EXPECT_EQ(runtabulon(dir.path(), args).err, r.err);
        EXPECT_EQ(snapshot(dir), before);
    }
}

TEST(InputGuardE2E, HashFilesThatMayBeReplaced) {
    // An old hash file (even a damaged one, if it begins with the magic bytes), an
    // empty file, or no file at all: the build writes the hash file.
    const std::string want = hashfileof(AFFIX, DICT);
    struct {
        const char* what;
        std::string old;  // empty: no file
        // Decides whether out.hash is created at all: the first two rows both have an empty `old`
        // and differ only here.
        bool exists;
    } rows[] = {
        {"no file", "", false},
        {"an empty file", "", true},
        {"an older hash file", hashfileof(AFFIX, "emu\n"), true},
        {"the magic bytes alone", "\x01\x96", true},
        {"a damaged hash file", std::string("\x01\x96") + "garbage", true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        TempDir dir;
        dir.write("lang.aff", AFFIX);
        dir.write("words.txt", DICT);
        if (r.exists)
            dir.write("out.hash", r.old);
        // The older hash file is built from emu alone, so it differs from `want`, and a build that
        // left it in place would fail the comparison below.
        RunResult result = runtabulon(dir.path(), {"-s", "words.txt", "lang.aff", "out.hash"});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        // Comparing inside EXPECT_TRUE keeps the binary content of two hash files out of a failure
        // message.
        EXPECT_TRUE(dir.read("out.hash") == want);
    }
    // A dictionary whose first bytes only look like part of the magic is a dictionary.
    TempDir dir;
    dir.write("lang.aff", AFFIX);
    // The literal is split because a hex escape takes in every hex digit that follows, and the c
    // and a of cat are hex digits. The file starts with byte 01 and then cat, and byte 96 stands
    // alone on the second line, so the two magic bytes never meet.
    dir.write("words.txt",
              "\x01"
              "cat\n\x96\n");
    RunResult result = runtabulon(dir.path(), {"-s", "words.txt", "lang.aff", "out.hash"});
    EXPECT_EQ(result.status, 0) << result.err;
}
