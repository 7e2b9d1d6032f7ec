// install-dict: puts a compiled dictionary where programs look for it by tag
// (Enchant's tabulon provider, and anyone who asks tabulon_dictionary_folders()).
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "base/atomicfile.h"
#include "base/datafolders.h"
#include "cli/arguments.h"
#include "cli/command.h"
#include "cli/messages.h"
#include "format/hashreader.h"

namespace tabulon {

namespace {

const char usage[] =
    "Usage: tabulon-util install-dict [OPTIONS] HASHFILE\n"
    "\n"
    "Check HASHFILE as every command does, then put it as TAG.hash into the first\n"
    "folder where dictionaries are looked for: $XDG_DATA_HOME/tabulon (by default\n"
    "~/.local/share/tabulon). TAG is the file's name without its folder and \".hash\".\n"
    "A dictionary of that tag already there is replaced at once, never left half\n"
    "written.\n"
    "\n"
    "  --tag TAG      install under the tag TAG (en_US, de_DE, ...)\n"
    "  --folder DIR   install into DIR instead (for example /usr/local/share/tabulon)\n"
    "  --help         show this text\n"
    "\n"
    "Exit status: 0 when installed, 2 on trouble.\n";

// The file's name without its folder and a final ".hash".
std::string tagof(const std::string& path) {
    // Without a slash the whole path is the name. "/tmp/en_US.hash" becomes "en_US.hash" here and
    // "en_US" below; a path ending in a slash leaves an empty name, which goodtag() refuses.
    std::size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The size must exceed 5, so a file called just ".hash" keeps its name and is then refused by
    // goodtag() for its leading dot.
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".hash") == 0)
        name.resize(name.size() - 5);
    return name;
}

// A tag names one file in the folder: no folders in it, no hidden file.
bool goodtag(const std::string& tag) {
    return !tag.empty() && tag[0] != '.' && tag.find('/') == std::string::npos;
}

// The tag is settled and the whole file read and loaded before a directory is made or the target
// opened, so a bad argument or a broken hash file leaves the disk as it was.
int runinstalldict(int argc, char** argv) {
    std::string tag;
    std::string folder;
    int rest = 0;
    int status = readoptions(
        argc, argv, usage, {{"tag", 0, true}, {"folder", 0, true}},
        [&](int key, const char* value) {
            (key == 256 ? tag : folder) = value;
            return std::string();
        },
        &rest);
    if (status >= 0)
        return status;
    if (rest + 1 != argc)
        return usageerror(argv[0], rest >= argc ? "a hash file is needed" : "one hash file only");
    std::string path = argv[rest];
    // An empty --tag counts as none given.
    if (tag.empty())
        tag = tagof(path);
    if (!goodtag(tag))
        return usageerror(argv[0], "'" + tag + "' is no tag for a file name");
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    if (in)
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in || in.bad()) {
        report(path, std::strerror(errno));
        return EXIT_TROUBLE;
    }
    HashFile f;
    std::string err;
    // The loaded HashFile serves only as the check. What gets written below is this same buffer,
    // not a second reading of the path, so the installed bytes are exactly those that were
    // checked.
    if (!f.loadbytes(bytes, &err)) {
        report(path, err);
        return EXIT_TROUBLE;
    }
    // With --folder the lookup is skipped, so the command then works with neither XDG_DATA_HOME
    // nor HOME set.
    if (folder.empty()) {
        std::vector<std::string> folders = dictionaryfolders();
        if (folders.empty()) {
            report(path, "no folder for dictionaries: neither XDG_DATA_HOME nor HOME is set");
            return EXIT_TROUBLE;
        }
        folder = folders[0];
    }
    if (!makedirectories(folder)) {
        report(folder, std::strerror(errno));
        return EXIT_TROUBLE;
    }
    std::string target = folder + "/" + tag + ".hash";
    AtomicFile out;
    // The steps depend on their order: each runs only when the one before it succeeded, so
    // commit() is never reached after a failed write.
    if (!out.open(target, ".install-") || !out.write(bytes.data(), bytes.size()) || !out.finish() || !out.commit()) {
        report(target, std::strerror(out.error()));
        return EXIT_TROUBLE;
    }
    std::printf("%s: installed as %s\n", tag.c_str(), target.c_str());
    // The dictionary is already in place here; a failure to print still gives EXIT_TROUBLE.
    return finishoutput() ? EXIT_GOOD : EXIT_TROUBLE;
}

}  // namespace

// A const at namespace scope is private to its file by default; extern lets other files refer to
// it.
extern const Command command_installdict = {"install-dict", "put a hash file where programs find it by its tag",
                                            runinstalldict};

}  // namespace tabulon
