/*
 * Looks up a string type by exact name or by file suffix; the first match in list order wins.
 */
#include "lang/records.h"

namespace tabulon {

namespace {
bool matchessuffix(const StringType& type, const std::string& file) {
    for (const std::string& suffix : type.suffixes) {
        // The size test keeps the subtraction from wrapping; an empty suffix matches every name.
        if (file.size() >= suffix.size() && file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0)
            return true;
    }
    return false;
}
}  // namespace

int findfiletype(const std::vector<StringType>& types, const std::string& name, bool searchnames) {
    for (std::size_t i = 0; i < types.size(); i++) {
        if (searchnames ? name == types[i].name : matchessuffix(types[i], name))
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace tabulon
