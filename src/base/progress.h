// How long work tells how far it has come: the library calls it every so often with
// the items done and their total (0 when not known), and the caller shows it or not.
#pragma once

#include <cstddef>
#include <functional>

namespace tabulon {

using Progress = std::function<void(std::size_t done, std::size_t total)>;

// The same for work in stages: the name of the stage comes with each call.
using StageProgress = std::function<void(const char* stage, std::size_t done, std::size_t total)>;

}  // namespace tabulon
