// The C interface: a HashFile and the Speller that checks with it behind an
// opaque handle; tabulon-util's check, suggest and pipe check with the same
// Speller. Every entry point catches what the C++ below it may throw (only
// allocation can), so nothing crosses into a C caller.
#include "tabulon/tabulon.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "base/datafolders.h"
#include "base/utf8.h"
#include "format/hashreader.h"
#include "render/derivationtext.h"
#include "spell/speller.h"
#include "version.h"

// The handle owns what the accessors below point into, so those strings and lists last until
// tabulon_close. Members are destroyed in reverse order, so `file` has to stay declared before
// `speller`, which reads it. tabulon_open hands out a handle only after fill has succeeded, which
// is why the entry points test for a null handle but not for a null speller.
struct tabulon_dict {
    tabulon::HashFile file;  // opened lazily: tabulon_verify checks the rest
    std::string path;
    std::unique_ptr<tabulon::Speller> speller;  // reads `file`, so made after it is loaded
    std::string language;
    std::vector<std::string> typenames;                 // in UTF-8
    std::vector<std::vector<std::string>> suffixes;     // in UTF-8
    std::vector<std::vector<const char*>> suffixlists;  // into `suffixes`, each ended by null
};

namespace {

// A copy in malloc'd memory, which tabulon_free releases; null when memory runs out.
char* copyout(const std::string& s) {
    // The extra byte holds the ending 0, which the copy takes along from c_str(); an empty string
    // thus still gives a real one-byte block, and null means only that memory ran out.
    char* p = static_cast<char*>(std::malloc(s.size() + 1));
    if (p != nullptr)
        std::memcpy(p, s.c_str(), s.size() + 1);
    return p;
}

// The name of the file without its folder and a final ".hash".
std::string languageof(const std::string& path) {
    std::size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string suffix = ".hash";
    // The name must be longer than the suffix, so something always remains: "/d/en.hash" gives
    // "en", while "/d/.hash" stays ".hash".
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.resize(name.size() - suffix.size());
    return name;
}

// Word means that nothing stood in the way; each other value is a reason for having no verdict,
// which whynot puts into words.
enum class Input { Word, Empty, Zero, NotUtf8, Unspellable };

// How many suggestions a word gets, as tabulon-util gives by default.
constexpr std::size_t SUGGESTIONS = 10;

// The caller's word, or why it is none; a word that the dictionary's characters
// cannot spell is found so only when it is checked.
Input callerword(const char* word, ptrdiff_t length, std::string_view* w) {
    // Null has to be caught before the view is built, since a string_view cannot be made from a
    // null pointer. A negative length means that the word ends at its first 0 byte.
    if (word == nullptr)
        return Input::Empty;
    *w = length < 0 ? std::string_view(word) : std::string_view(word, static_cast<std::size_t>(length));
    if (w->empty())
        return Input::Empty;
    // Only a word given with its length can get here with a 0 byte inside: "a\0b" with length 3 is
    // Zero, but with length -1 it is just "a".
    if (w->find('\0') != std::string_view::npos)
        return Input::Zero;
    return tabulon::validutf8(*w) ? Input::Word : Input::NotUtf8;
}

const char* whynot(Input in) {
    switch (in) {
    case Input::Empty:
        return "empty word";
    case Input::Zero:
        return "holds a 0 byte";
    case Input::NotUtf8:
        return "not valid UTF-8";
    case Input::Unspellable:
        return "not spelled with the dictionary's characters";
    case Input::Word:
        break;
    }
    return "not found";
}

// The verdict on the caller's word, or why there is none (Input::Word: none).
Input verdictof(const tabulon_dict* d, const char* word, ptrdiff_t length, tabulon::Verdict* v) {
    std::string_view w;
    Input in = callerword(word, length, &w);
    if (in != Input::Word)
        return in;
    // `v` is written even when the result is Unspellable, and left alone when callerword refuses
    // the word, so callers must look at the result before they read `v`.
    bool spelled = false;
    *v = d->speller->check(w, tabulon::CANONICAL, &spelled);
    return spelled ? Input::Word : Input::Unspellable;
}

// The order matters: the speller needs the loaded file, and the type names and suffixes need the
// coding that the opened speller provides. On failure `d` is left half filled and is fit only to
// be destroyed.
bool fill(tabulon_dict* d, const std::string& path, std::string* err) {
    if (!d->file.open(path, err)) {
        *err = path + ": " + *err;
        return false;
    }
    d->path = path;
    // A file that records no encoding is read in the one its letters suggest.
    d->speller = std::make_unique<tabulon::Speller>(d->file);
    if (!d->speller->open(tabulon::guessedencoding(d->file.lang()), err)) {
        *err = path + ": " + *err;
        return false;
    }
    const tabulon::WordCoding& coding = d->speller->coding();
    d->language = tabulon::validutf8text(languageof(path));
    // Each type adds one element to `typenames` and one to `suffixes`, and the loop after this
    // adds one to `suffixlists`, so one index names the same type in all three.
    for (const tabulon::StringType& t : d->file.stringtypes()) {
        d->typenames.push_back(coding.utf8text(t.name));
        std::vector<std::string> list;
        for (const std::string& s : t.suffixes)
            list.push_back(coding.utf8text(s));
        d->suffixes.push_back(std::move(list));
    }
    // Pointers into the strings once no vector grows any more.
    for (const std::vector<std::string>& list : d->suffixes) {
        // A short string may keep its characters inside the string object, so moving it would
        // leave these pointers dangling; `suffixes` must not change from here on.
        std::vector<const char*> p;
        for (const std::string& s : list)
            p.push_back(s.c_str());
        // A type without suffixes still gets a list, holding just this null, so a caller can walk
        // it without a test.
        p.push_back(nullptr);
        d->suffixlists.push_back(std::move(p));
    }
    return true;
}

}  // namespace

extern "C" {

const char* tabulon_version(void) {
    return TABULON_VERSION;
}

tabulon_dict* tabulon_open(const char* path, char** error) {
    if (error != nullptr)
        *error = nullptr;
    std::string err;
    try {
        if (path == nullptr) {
            err = "no file named";
        } else {
            auto d = std::make_unique<tabulon_dict>();
            // The handle leaves the unique_ptr only on success; after a failure or an exception
            // the half-filled one is destroyed here.
            if (fill(d.get(), path, &err))
                return d.release();
        }
    } catch (const std::bad_alloc&) {
        err = std::string(path != nullptr ? path : "") + ": out of memory";
    } catch (...) {
        err = std::string(path != nullptr ? path : "") + ": cannot be read";
    }
    // The copy may fail too and leave *error null, so it is the null result that tells a caller of
    // the failure, not the message.
    if (error != nullptr) {
        try {
            *error = copyout(err);
        } catch (...) {
            *error = nullptr;
        }
    }
    return nullptr;
}

// Ends every pointer got from the handle's accessors; a null handle is allowed, as delete ignores
// it.
void tabulon_close(tabulon_dict* dict) {
    delete dict;
}

int tabulon_verify(const tabulon_dict* dict, char** error) {
    if (error != nullptr)
        *error = nullptr;
    std::string err;
    try {
        if (dict == nullptr)
            err = "no dictionary";
        else if (dict->file.verify(&err))
            return 1;
        else
            err = dict->path + ": " + err;
    } catch (...) {
        err = (dict != nullptr ? dict->path + ": " : std::string()) + "out of memory";
    }
    if (error != nullptr) {
        try {
            *error = copyout(err);
        } catch (...) {
            *error = nullptr;
        }
    }
    return 0;
}

int tabulon_check(const tabulon_dict* dict, const char* word, ptrdiff_t length) {
    if (dict == nullptr)
        return 0;
    try {
        tabulon::Verdict v;
        // `accepted` is read only once there is a verdict. A refused word and one that is no word
        // at all both give 0; tabulon_explain tells them apart.
        return verdictof(dict, word, length, &v) == Input::Word && v.accepted ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

// Gives 1 for an accepted word, 0 for a rejected one or one without a verdict, and -1 when no text
// could be made. With 1 or 0, *text is set and the caller releases it with tabulon_free.
int tabulon_explain(const tabulon_dict* dict, const char* word, ptrdiff_t length, char** text) {
    if (text == nullptr)
        return -1;
    *text = nullptr;
    try {
        if (dict == nullptr) {
            *text = copyout("no dictionary");
            return *text != nullptr ? 0 : -1;
        }
        tabulon::Verdict v;
        Input in = verdictof(dict, word, length, &v);
        if (in != Input::Word) {
            *text = copyout(whynot(in));
            return *text != nullptr ? 0 : -1;
        }
        *text = copyout(dict->speller->coding().utf8text(tabulon::verdicttext(dict->file, v)));
        if (*text == nullptr)
            return -1;
        return v.accepted ? 1 : 0;
    } catch (...) {
        // *text was set to null before the try, so this frees either a copy made here or nothing,
        // never what the caller's variable held before.
        std::free(*text);
        *text = nullptr;
        return -1;
    }
}

int tabulon_suggest(const tabulon_dict* dict, const char* word, ptrdiff_t length, char*** list, size_t* count) {
    if (count != nullptr)
        *count = 0;
    if (list == nullptr)
        return -1;
    *list = nullptr;
    try {
        std::vector<std::string> words;
        std::string_view w;
        // A null handle or an unusable word is no error: the result is 0 with a list that holds
        // only its ending null.
        if (dict != nullptr && callerword(word, length, &w) == Input::Word) {
            for (const std::string& s : dict->speller->suggest(w, SUGGESTIONS))
                words.push_back(tabulon::validutf8text(s));
        }
        *list = static_cast<char**>(std::calloc(words.size() + 1, sizeof(char*)));
        // The zeroed array has one place more than there are words, so it ends in null at every
        // stage of filling. If the third copy fails, tabulon_free_list frees the first two and
        // stops at the null in the third place.
        if (*list == nullptr)
            return -1;
        for (std::size_t i = 0; i < words.size(); i++) {
            if (((*list)[i] = copyout(words[i])) == nullptr) {
                tabulon_free_list(*list);
                *list = nullptr;
                return -1;
            }
        }
        // The count is set only when the list is complete, so after a failure it stays 0.
        if (count != nullptr)
            *count = words.size();
        return 0;
    } catch (...) {
        tabulon_free_list(*list);
        *list = nullptr;
        if (count != nullptr)
            *count = 0;
        return -1;
    }
}

char** tabulon_dictionary_folders(void) {
    try {
        std::vector<std::string> folders = tabulon::dictionaryfolders();
        char** list = static_cast<char**>(std::calloc(folders.size() + 1, sizeof(char*)));
        // Null means failure; when there are no folders the caller gets a list with just the
        // ending null. The caller releases it with tabulon_free_list.
        if (list == nullptr)
            return nullptr;
        for (std::size_t i = 0; i < folders.size(); i++) {
            if ((list[i] = copyout(folders[i])) == nullptr) {
                tabulon_free_list(list);
                return nullptr;
            }
        }
        return list;
    } catch (...) {
        return nullptr;
    }
}

void tabulon_free_list(char** list) {
    if (list == nullptr)
        return;
    // The walk stops at the first null, so a list must have no gaps before its end.
    for (char** p = list; *p != nullptr; p++)
        std::free(*p);
    std::free(list);
}

void tabulon_free(char* text) {
    std::free(text);
}

const char* tabulon_language(const tabulon_dict* dict) {
    return dict != nullptr ? dict->language.c_str() : nullptr;
}

const char* tabulon_encoding(const tabulon_dict* dict) {
    return dict != nullptr ? dict->speller->encoding().c_str() : nullptr;
}

size_t tabulon_string_type_count(const tabulon_dict* dict) {
    return dict != nullptr ? dict->typenames.size() : 0;
}

const char* tabulon_string_type_name(const tabulon_dict* dict, size_t index) {
    // An index past the end gives null, so a caller may also count up until null instead of asking
    // for the count first.
    if (dict == nullptr || index >= dict->typenames.size())
        return nullptr;
    return dict->typenames[index].c_str();
}

const char* const* tabulon_string_type_suffixes(const tabulon_dict* dict, size_t index) {
    if (dict == nullptr || index >= dict->suffixlists.size())
        return nullptr;
    return dict->suffixlists[index].data();
}

}  // extern "C"
