/*
 * Rebuilds the search list from the environment at each call and does not look at the disk, so a
 * listed folder may not exist or may appear twice.
 */
#include "base/datafolders.h"

#include <cstdlib>

namespace tabulon {

std::vector<std::string> dictionaryfolders() {
    std::vector<std::string> out;
    const char* home = std::getenv("XDG_DATA_HOME");
    if (home != nullptr && home[0] == '/') {
        out.push_back(std::string(home) + "/tabulon");
    } else if (const char* h = std::getenv("HOME"); h != nullptr && h[0] == '/') {
        out.push_back(std::string(h) + "/.local/share/tabulon");
    }
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::string list = dirs != nullptr && dirs[0] != '\0' ? dirs : "/usr/local/share:/usr/share";
    std::size_t from = 0;
    // An empty last piece is still visited, then dropped; after the last one `from` is size + 1,
    // which ends the loop. "/a/:b:/c" gives /a/tabulon and /c/tabulon.
    while (from <= list.size()) {
        std::size_t colon = list.find(':', from);
        if (colon == std::string::npos)
            colon = list.size();
        std::string dir = list.substr(from, colon - from);
        if (!dir.empty() && dir[0] == '/') {
            while (dir.size() > 1 && dir.back() == '/')
                dir.pop_back();
            out.push_back(dir + "/tabulon");
        }
        from = colon + 1;
    }
    return out;
}

}  // namespace tabulon
