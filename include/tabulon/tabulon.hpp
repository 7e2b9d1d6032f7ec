// A thin C++ face of tabulon/tabulon.h: the dictionary as an object that closes
// itself, texts as std::string. What the C header says about threads holds here:
// the const members may run at once from several threads.
#ifndef TABULON_TABULON_HPP
#define TABULON_TABULON_HPP

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tabulon/tabulon.h"

namespace tabulon {

class Dictionary {
public:
    Dictionary() = default;
    ~Dictionary() { tabulon_close(d_); }
    Dictionary(Dictionary&& o) noexcept : d_(o.d_) { o.d_ = nullptr; }
    Dictionary& operator=(Dictionary&& o) noexcept {
        if (this != &o) {
            tabulon_close(d_);
            d_ = o.d_;
            o.d_ = nullptr;
        }
        return *this;
    }
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;

    // Opens the hash file at `path`; false with *error set to the reason.
    bool open(const std::string& path, std::string* error) {
        char* e = nullptr;
        tabulon_dict* d = tabulon_open(path.c_str(), &e);
        if (d == nullptr) {
            if (error != nullptr)
                *error = e != nullptr ? e : "out of memory";
            tabulon_free(e);
            return false;
        }
        tabulon_close(d_);
        d_ = d;
        return true;
    }
    bool isopen() const { return d_ != nullptr; }
    // Checks the whole file, as tabulon_verify() does; false with *error set to
    // the reason.
    bool verify(std::string* error) const {
        char* e = nullptr;
        if (tabulon_verify(d_, &e) == 1)
            return true;
        if (error != nullptr)
            *error = e != nullptr ? e : "out of memory";
        tabulon_free(e);
        return false;
    }

    bool check(std::string_view word) const {
        return tabulon_check(d_, word.data(), static_cast<ptrdiff_t>(word.size())) == 1;
    }
    // How `word` is accepted, or why not, as tabulon_explain() says it.
    std::string explain(std::string_view word, bool* accepted = nullptr) const {
        char* text = nullptr;
        int r = tabulon_explain(d_, word.data(), static_cast<ptrdiff_t>(word.size()), &text);
        if (accepted != nullptr)
            *accepted = r == 1;
        std::string out = text != nullptr ? text : "";
        tabulon_free(text);
        return out;
    }
    std::vector<std::string> suggest(std::string_view word) const {
        char** list = nullptr;
        std::size_t n = 0;
        std::vector<std::string> out;
        if (tabulon_suggest(d_, word.data(), static_cast<ptrdiff_t>(word.size()), &list, &n) == 0) {
            for (std::size_t i = 0; i < n; i++)
                out.emplace_back(list[i]);
        }
        tabulon_free_list(list);
        return out;
    }
    std::string language() const { return d_ != nullptr ? tabulon_language(d_) : ""; }
    std::string encoding() const { return d_ != nullptr ? tabulon_encoding(d_) : ""; }

    // The C handle, still owned by this object.
    const tabulon_dict* get() const { return d_; }

private:
    tabulon_dict* d_ = nullptr;
};

}  // namespace tabulon

#endif  // TABULON_TABULON_HPP
