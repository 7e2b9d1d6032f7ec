// The import-hunspell subcommand of tabulon-util: Hunspell .aff/.dic to a tabulon affix file
// and dictionary.
#pragma once

namespace tabulon::hunspell {

// Runs "import-hunspell [--help] XX.aff XX.dic OUTDIR"; argv[0] is "import-hunspell". Writes
// OUTDIR/XX.aff and OUTDIR/XX.dict, prints the report on standard output and messages on
// standard error. Returns 0 on success, 1 when lines holding NUL bytes were left out, 2 on a
// usage error, an unreadable file, a language that cannot be carried or more flags than fit.
int importhunspellmain(int argc, char** argv);

}  // namespace tabulon::hunspell

using tabulon::hunspell::importhunspellmain;
