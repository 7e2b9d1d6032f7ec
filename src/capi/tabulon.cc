// The C interface: a HashFile and its Checker behind an opaque handle. Every
// entry point catches what the C++ below it may throw (only allocation can), so
// nothing crosses into a C caller.
#include "tabulon/tabulon.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "base/datafolders.h"
#include "capi/wordcoding.h"
#include "format/hashreader.h"
#include "render/derivationtext.h"
#include "spell/acceptance.h"
#include "spell/casing.h"
#include "spell/suggest.h"
#include "version.h"

using tabulon::WordEncoding;

struct tabulon_dict {
    tabulon::HashFile file;  // opened lazily: tabulon_verify checks the rest
    std::string path;
    std::unique_ptr<tabulon::Checker> checker;  // reads `file`, so made after it is loaded
    WordEncoding encoding = WordEncoding::Utf8;
    std::string language;
    std::vector<std::string> typenames;                 // in UTF-8
    std::vector<std::vector<std::string>> suffixes;     // in UTF-8
    std::vector<std::vector<const char*>> suffixlists;  // into `suffixes`, each ended by null
    // The index of roots for suggestions costs a good part of a second on a large
    // dictionary, so it is made by the first call that needs it, once for all threads.
    mutable std::once_flag suggesteronce;
    mutable std::unique_ptr<tabulon::Suggester> suggester;
};

namespace {

// A copy in malloc'd memory, which tabulon_free releases; null when memory runs out.
char* copyout(const std::string& s) {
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
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.resize(name.size() - suffix.size());
    return name;
}

enum class Input { Word, Empty, Zero, NotUtf8, Unspellable };

// How many suggestions a word gets, as tabulon-util gives by default.
constexpr std::size_t SUGGESTIONS = 10;

// The caller's word in the dictionary's bytes, or why it is none.
Input dictionaryword(const tabulon_dict* d, const char* word, ptrdiff_t length, std::string* bytes) {
    if (word == nullptr)
        return Input::Empty;
    std::string_view w = length < 0 ? std::string_view(word) : std::string_view(word, static_cast<std::size_t>(length));
    if (w.empty())
        return Input::Empty;
    if (w.find('\0') != std::string_view::npos)
        return Input::Zero;
    if (!tabulon::todictionary(d->encoding, w, bytes)) {
        std::string ignored;
        return tabulon::todictionary(WordEncoding::Utf8, w, &ignored) ? Input::Unspellable : Input::NotUtf8;
    }
    return Input::Word;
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

// The verdict on a word in the dictionary's bytes. The plain lookup first, as
// checking text does: only a word it does not find may be a compound.
tabulon::Verdict verdictof(const tabulon_dict* d, const std::string& bytes) {
    tabulon::Codes codes = tabulon::codesof(d->file.lang(), bytes);
    tabulon::Verdict v;
    if (d->checker->accepts(codes.data(), codes.size(), &v.how)) {
        v.accepted = true;
        return v;
    }
    if (d->file.lang().nocompound)
        return v;
    return d->checker->check(codes);
}

bool fill(tabulon_dict* d, const std::string& path, std::string* err) {
    if (!d->file.open(path, err)) {
        *err = path + ": " + *err;
        return false;
    }
    d->path = path;
    d->checker = std::make_unique<tabulon::Checker>(d->file);
    d->encoding = tabulon::encodingof(d->file.lang());
    d->language = tabulon::toutf8(d->encoding, languageof(path));
    for (const tabulon::StringType& t : d->file.stringtypes()) {
        d->typenames.push_back(tabulon::toutf8(d->encoding, t.name));
        std::vector<std::string> list;
        for (const std::string& s : t.suffixes)
            list.push_back(tabulon::toutf8(d->encoding, s));
        d->suffixes.push_back(std::move(list));
    }
    // Pointers into the strings once no vector grows any more.
    for (const std::vector<std::string>& list : d->suffixes) {
        std::vector<const char*> p;
        for (const std::string& s : list)
            p.push_back(s.c_str());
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
            if (fill(d.get(), path, &err))
                return d.release();
        }
    } catch (const std::bad_alloc&) {
        err = std::string(path != nullptr ? path : "") + ": out of memory";
    } catch (...) {
        err = std::string(path != nullptr ? path : "") + ": cannot be read";
    }
    if (error != nullptr) {
        try {
            *error = copyout(err);
        } catch (...) {
            *error = nullptr;
        }
    }
    return nullptr;
}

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
        std::string bytes;
        if (dictionaryword(dict, word, length, &bytes) != Input::Word)
            return 0;
        return verdictof(dict, bytes).accepted ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

int tabulon_explain(const tabulon_dict* dict, const char* word, ptrdiff_t length, char** text) {
    if (text == nullptr)
        return -1;
    *text = nullptr;
    try {
        if (dict == nullptr) {
            *text = copyout("no dictionary");
            return *text != nullptr ? 0 : -1;
        }
        std::string bytes;
        Input in = dictionaryword(dict, word, length, &bytes);
        if (in != Input::Word) {
            *text = copyout(whynot(in));
            return *text != nullptr ? 0 : -1;
        }
        tabulon::Verdict v = verdictof(dict, bytes);
        *text = copyout(tabulon::toutf8(dict->encoding, tabulon::verdicttext(dict->file, v)));
        if (*text == nullptr)
            return -1;
        return v.accepted ? 1 : 0;
    } catch (...) {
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
        std::string bytes;
        if (dict != nullptr && dictionaryword(dict, word, length, &bytes) == Input::Word) {
            std::call_once(dict->suggesteronce,
                           [&] { dict->suggester = std::make_unique<tabulon::Suggester>(*dict->checker); });
            tabulon::SuggestResult r = dict->suggester->suggest(tabulon::codesof(dict->file.lang(), bytes), SUGGESTIONS);
            for (const tabulon::Suggestion& s : r.list)
                words.push_back(tabulon::toutf8(dict->encoding, tabulon::bytesof(dict->file.lang(), s.word)));
        }
        *list = static_cast<char**>(std::calloc(words.size() + 1, sizeof(char*)));
        if (*list == nullptr)
            return -1;
        for (std::size_t i = 0; i < words.size(); i++) {
            if (((*list)[i] = copyout(words[i])) == nullptr) {
                tabulon_free_list(*list);
                *list = nullptr;
                return -1;
            }
        }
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
    return dict != nullptr ? tabulon::encodingname(dict->encoding) : nullptr;
}

size_t tabulon_string_type_count(const tabulon_dict* dict) {
    return dict != nullptr ? dict->typenames.size() : 0;
}

const char* tabulon_string_type_name(const tabulon_dict* dict, size_t index) {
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
