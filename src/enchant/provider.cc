// Enchant's tabulon provider: the dictionaries that tabulon_dictionary_folders()
// holds, as tag.hash, checked through libtabulon. Enchant frees the lists it is
// given with g_strfreev, so they are made with glib's allocator.
#include <dirent.h>
#include <glib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <enchant-provider.h>
#include <string>
#include <vector>

#include "tabulon/tabulon.h"

namespace {

// The folders, the user's first, as the library gives them.
std::vector<std::string> folders() {
    std::vector<std::string> out;
    char** list = tabulon_dictionary_folders();
    for (char** p = list; p != nullptr && *p != nullptr; p++)
        out.emplace_back(*p);
    tabulon_free_list(list);
    return out;
}

bool isfile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A tag names one file: nothing that leads out of the folder.
bool goodtag(const char* tag) {
    return tag != nullptr && tag[0] != '\0' && tag[0] != '.' && std::strchr(tag, '/') == nullptr;
}

// The file of `tag`, the first found; empty when there is none.
std::string fileoftag(const char* tag) {
    if (!goodtag(tag))
        return "";
    for (const std::string& dir : folders()) {
        std::string path = dir + "/" + tag + ".hash";
        if (isfile(path))
            return path;
    }
    return "";
}

// Every tag, once, in the order of the folders and then of the names.
std::vector<std::string> tags() {
    std::vector<std::string> out;
    for (const std::string& dir : folders()) {
        DIR* d = opendir(dir.c_str());
        if (d == nullptr)
            continue;
        std::vector<std::string> here;
        while (dirent* e = readdir(d)) {
            std::string name = e->d_name;
            if (name.size() <= 5 || name[0] == '.' || name.compare(name.size() - 5, 5, ".hash") != 0)
                continue;
            if (!isfile(dir + "/" + name))
                continue;
            here.push_back(name.substr(0, name.size() - 5));
        }
        closedir(d);
        std::sort(here.begin(), here.end());
        for (const std::string& t : here) {
            if (std::find(out.begin(), out.end(), t) == out.end())
                out.push_back(t);
        }
    }
    return out;
}

tabulon_dict* dictof(EnchantDict* me) {
    return static_cast<tabulon_dict*>(me->user_data);
}

int dictcheck(EnchantDict* me, const char* const word, size_t len) {
    // Enchant: 0 when the word is spelled right, 1 when not.
    return tabulon_check(dictof(me), word, static_cast<ptrdiff_t>(len)) == 1 ? 0 : 1;
}

char** dictsuggest(EnchantDict* me, const char* const word, size_t len, size_t* out_n_suggs) {
    *out_n_suggs = 0;
    char** list = nullptr;
    size_t n = 0;
    if (tabulon_suggest(dictof(me), word, static_cast<ptrdiff_t>(len), &list, &n) != 0 || n == 0) {
        tabulon_free_list(list);
        return nullptr;
    }
    char** out = g_new0(char*, n + 1);
    for (size_t i = 0; i < n; i++)
        out[i] = g_strdup(list[i]);
    tabulon_free_list(list);
    *out_n_suggs = n;
    return out;
}

EnchantDict* requestdict(EnchantProvider* me, const char* const tag) {
    std::string path = fileoftag(tag);
    if (path.empty())
        return nullptr;
    char* err = nullptr;
    tabulon_dict* d = tabulon_open(path.c_str(), &err);
    if (d == nullptr) {
        enchant_provider_set_error(me, err != nullptr ? err : "out of memory");
        tabulon_free(err);
        return nullptr;
    }
    EnchantDict* dict = g_new0(EnchantDict, 1);
    dict->user_data = d;
    dict->check = dictcheck;
    dict->suggest = dictsuggest;
    return dict;
}

void disposedict(EnchantProvider*, EnchantDict* dict) {
    tabulon_close(dictof(dict));
    g_free(dict);
}

int dictionaryexists(EnchantProvider*, const char* const tag) {
    return fileoftag(tag).empty() ? 0 : 1;
}

char** listdicts(EnchantProvider*, size_t* out_n_dicts) {
    std::vector<std::string> all = tags();
    *out_n_dicts = all.size();
    if (all.empty())
        return nullptr;
    char** out = g_new0(char*, all.size() + 1);
    for (size_t i = 0; i < all.size(); i++)
        out[i] = g_strdup(all[i].c_str());
    return out;
}

const char* identify(EnchantProvider*) {
    return "tabulon";
}

const char* describe(EnchantProvider*) {
    return "tabulon Provider";
}

void dispose(EnchantProvider* me) {
    g_free(me);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) EnchantProvider* init_enchant_provider(void);

EnchantProvider* init_enchant_provider(void) {
    EnchantProvider* p = g_new0(EnchantProvider, 1);
    p->dispose = dispose;
    p->request_dict = requestdict;
    p->dispose_dict = disposedict;
    p->dictionary_exists = dictionaryexists;
    p->identify = identify;
    p->describe = describe;
    p->list_dicts = listdicts;
    return p;
}
