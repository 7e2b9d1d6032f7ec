// suggest: for each word that is not accepted, the words that were likely meant.
#include <cstdio>

#include "cli/arguments.h"
#include "cli/command.h"
#include "cli/inputfile.h"
#include "cli/messages.h"
#include "cli/suggestions.h"
#include "spell/speller.h"

namespace tabulon {

namespace {

const char usage[] =
    "Usage: tabulon-util suggest [OPTIONS] HASHFILE WORD...\n"
    "\n"
    "For each word print one line: WORD: accepted, or WORD: and its suggestions,\n"
    "best first, separated by commas (or \"no suggestions\"). Words are UTF-8,\n"
    "converted into the encoding the hash file records.\n"
    "\n"
    "  -n N          at most N suggestions per word (default 10)\n"
    "  --type NAME   read and write string characters in the spellings of string\n"
    "                type NAME\n"
    "  --json        print the results as JSON (see tabulon-util(1))\n"
    "  --help        show this text\n"
    "\n"
    "Exit status: 0 when every word is accepted, 1 when some word is not, 2 on trouble.\n";

// Takes the operands as one hash file followed by words, handled in the order given. Text and JSON
// results both build up in one string written after the loop, so leaving early through a return
// prints no partial results.
int runsuggest(int argc, char** argv) {
    bool json = false;
    std::size_t count = 10;
    std::string type;
    int rest = 0;
    int status = readoptions(
        argc, argv, usage, {{"count", 'n', true}, {"type", 0, true}, {"json", 0, false}},
        [&](int key, const char* value) {
            if (key == 'n')
                return suggestioncount(value, &count) ? std::string() : "-n wants a number from 1 to 1000";
            // --type has no letter and is recognised by 256 plus its index in the table above,
            // here 1; --json falls to the else. Reordering the table means changing this test.
            if (key == 256 + 1)
                type = value;
            else
                json = true;
            return std::string();
        },
        &rest);
    // Zero or more is an exit status to return at once; a negative value means go on, with rest as
    // the index of the first operand.
    if (status >= 0)
        return status;
    if (rest >= argc)
        return usageerror(argv[0], "a hash file is needed");
    if (rest + 1 >= argc)
        return usageerror(argv[0], "a word is needed");
    HashFile f;
    int t = CANONICAL;
    if (!loadhashfile(argv[rest], type, &f, &t))
        return EXIT_TROUBLE;
    Speller speller(f);
    std::string why;
    if (!speller.open("", &why)) {
        report(argv[rest], why);
        return EXIT_TROUBLE;
    }
    std::string out;
    JsonWriter j(&out);
    if (json)
        j.beginarray();
    bool all = true;
    for (int i = rest + 1; i < argc; i++) {
        std::string word = argv[i];
        // An empty word is not passed to check; it counts as not accepted and still goes to
        // suggest, which may set the note.
        bool accepted = !word.empty() && speller.check(word, t).accepted;
        all = all && accepted;
        SuggestNote note = SuggestNote::none;
        std::vector<std::string> list;
        if (!accepted)
            list = speller.suggest(word, count, t, &note);
        if (!json) {
            // The word teh with the list the, ten gives "teh: the, ten".
            out += word + ": " + (accepted ? "accepted" : suggestiontext(list, note)) + "\n";
            continue;
        }
        j.beginobject();
        j.key("word");
        j.string(word);
        j.key("accepted");
        j.boolean(accepted);
        jsonsuggestions(&j, list, note);
        j.endobject();
    }
    if (json) {
        j.endarray();
        j.finish();
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    // A failed write outranks the verdict on the words. The result of fwrite needs no test of its
    // own, because finishoutput looks at the stream's error flag.
    return finishoutput() ? (all ? EXIT_GOOD : EXIT_FINDINGS) : EXIT_TROUBLE;
}

}  // namespace

extern const Command command_suggest = {"suggest", "suggest the words meant by words that are not accepted",
                                        runsuggest};

}  // namespace tabulon
