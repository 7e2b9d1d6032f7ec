#!/usr/bin/env bash
# Compiles the examples of the manual pages: tests/manexamples.sh TABULON DOCDIR
#
# In a page, an example file is the text of an .EX/.EE block between two comment
# lines (roff escapes such as \e, \- and \(aq are undone, and a line \& is empty):
#
#   .EX
#   .\" example: NAME
#   ...
#   .\" end example
#   .EE
#
# and comment lines anywhere in the page say how the examples are run:
#
#   .\" check: build DICT AFF [ERR] [status=N] [cnt=CNT] [stathead=STAT]
#       tabulon -s DICT AFF DICT.hash: the status is N (default 0), standard
#       error is the example ERR (default: nothing), with status 0 a hash file
#       was written, the count file DICT.cnt is the example CNT, and the
#       statistics file DICT.stat begins with the lines of the example STAT.
#   .\" check: combine N AFF DICT OUT [ERR]
#       tabulon -s -c N AFF < DICT: status 0, standard output is exactly the
#       example OUT, standard error the example ERR (default: nothing).
#
# Each page's examples go into a scratch directory of their own, and the program
# runs there, so the messages name the files as the page does. Every example must
# be used by a check, so an example without one fails too.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 TABULON DOCDIR" >&2
  exit 2
fi
tabulon=$(realpath "$1")
docdir=$2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

passed=0
failed=0

pass() {
  passed=$((passed + 1))
  echo "ok: $1"
}

fail() {
  failed=$((failed + 1))
  echo "FAIL: $1"
}

# Writes every example of page $1 as a file into directory $2, their names into
# $2/.examples and the check lines into $2/.checks. Fails on a malformed page.
extract() {
  awk -v dir="$2" -v page="$1" '
    function die(msg) {
      printf "%s:%d: %s\n", page, FNR, msg > "/dev/stderr"
      failed = 1
      exit 1
    }
    # The text of an example line as the reader sees it.
    function unescape(line,    out, c, name) {
      out = ""
      while (line != "") {
        c = substr(line, 1, 1)
        if (c != "\\") {
          out = out c
          line = substr(line, 2)
          continue
        }
        c = substr(line, 2, 1)
        if (c == "e") { out = out "\\"; line = substr(line, 3) }
        else if (c == "-") { out = out "-"; line = substr(line, 3) }
        else if (c == "&") { line = substr(line, 3) }
        else if (c == "(") {
          name = substr(line, 3, 2)
          if (name == "aq") out = out "\047"
          else if (name == "dq") out = out "\""
          else if (name == "ha") out = out "^"
          else if (name == "ti") out = out "~"
          else if (name == "ga") out = out "`"
          else if (name == "rs") out = out "\\"
          else die("unknown escape \\(" name " in an example")
          line = substr(line, 5)
        } else {
          die("unknown escape \\" c " in an example")
        }
      }
      return out
    }
    /^\.EX[ \t]*$/ { if (inex) die(".EX inside .EX"); inex = 1; next }
    /^\.EE[ \t]*$/ {
      if (!inex) die(".EE without .EX")
      if (name != "") die("example " name " not ended before .EE")
      inex = 0
      next
    }
    /^\.\\" example: / {
      if (!inex) die("example outside .EX/.EE")
      if (name != "") die("example inside example " name)
      name = substr($0, length(".\\\" example: ") + 1)
      if (name !~ /^[A-Za-z0-9][A-Za-z0-9._-]*$/) die("bad example name \"" name "\"")
      if (name in seen) die("two examples named " name)
      seen[name] = 1
      print name > (dir "/.examples")
      file = dir "/" name
      printf "" > file
      next
    }
    /^\.\\" end example[ \t]*$/ {
      if (name == "") die("end example without example")
      close(file)
      name = ""
      next
    }
    /^\.\\" check: / {
      print substr($0, length(".\\\" check: ") + 1) > (dir "/.checks")
      next
    }
    name != "" {
      if ($0 ~ /^[.\047]/) die("request inside example " name)
      print unescape($0) > file
    }
    END {
      if (failed) exit 1
      if (name != "") die("example " name " not ended")
      if (inex) die(".EX not ended")
    }
  ' "$1"
}

# The example named $2 in directory $1, or a failure.
need() {
  if [ ! -f "$1/$2" ]; then
    echo "no example named $2" >&2
    return 1
  fi
  echo "$2" >> "$1/.used"
}

compare() {
  # $1 what, $2 expected file, $3 actual file
  if cmp -s "$2" "$3"; then
    return 0
  fi
  echo "  $1 differs (expected, then actual):"
  sed 's/^/  | /' "$2"
  echo "  ----"
  sed 's/^/  | /' "$3"
  return 1
}

# The file of the expected standard error: the example $2, or an empty file.
expected() {
  if [ -n "$2" ]; then
    echo "$1/$2"
  else
    echo "$1/.empty"
  fi
}

# Runs one check line in directory $1; $2 names it in the output.
runcheck() {
  local dir=$1 what=$2
  shift 2
  local kind=$1
  shift
  local status=0 err="" out="" cnt="" stathead="" dict aff n got
  local empty=$dir/.empty
  : > "$empty"
  case $kind in
    build)
      [ $# -ge 2 ] || { echo "  build needs DICT AFF"; return 1; }
      dict=$1 aff=$2
      shift 2
      for a in "$@"; do
        case $a in
          status=*) status=${a#status=} ;;
          cnt=*) cnt=${a#cnt=} ;;
          stathead=*) stathead=${a#stathead=} ;;
          *) err=$a ;;
        esac
      done
      need "$dir" "$dict" && need "$dir" "$aff" || return 1
      for f in "$err" "$cnt" "$stathead"; do
        [ -z "$f" ] || need "$dir" "$f" || return 1
      done
      rm -f "$dir/$dict.hash" "$dir/$dict.cnt" "$dir/$dict.stat"
      got=0
      (cd "$dir" && "$tabulon" -s "$dict" "$aff" "$dict.hash" > .stdout 2> .stderr) || got=$?
      local ok=0
      if [ "$got" != "$status" ]; then
        echo "  exit status $got, expected $status"
        ok=1
      fi
      compare "standard error" "$(expected "$dir" "$err")" "$dir/.stderr" || ok=1
      compare "standard output" "$empty" "$dir/.stdout" || ok=1
      if [ "$status" = 0 ]; then
        if [ "$(head -c 2 "$dir/$dict.hash" 2>/dev/null | od -An -tx1 | tr -d ' \n')" != 0196 ]; then
          echo "  no hash file $dict.hash was written"
          ok=1
        fi
      fi
      if [ -n "$cnt" ]; then
        compare "count file" "$dir/$cnt" "$dir/$dict.cnt" || ok=1
      fi
      if [ -n "$stathead" ]; then
        head -n "$(wc -l < "$dir/$stathead")" "$dir/$dict.stat" > "$dir/.stathead" 2>/dev/null || true
        compare "start of the statistics file" "$dir/$stathead" "$dir/.stathead" || ok=1
      fi
      return $ok
      ;;
    combine)
      [ $# -ge 4 ] && [ $# -le 5 ] || { echo "  combine needs N AFF DICT OUT [ERR]"; return 1; }
      n=$1 aff=$2 dict=$3 out=$4 err=${5:-}
      need "$dir" "$aff" && need "$dir" "$dict" && need "$dir" "$out" || return 1
      [ -z "$err" ] || need "$dir" "$err" || return 1
      got=0
      (cd "$dir" && "$tabulon" -s -c "$n" "$aff" < "$dict" > .stdout 2> .stderr) || got=$?
      local ok=0
      if [ "$got" != 0 ]; then
        echo "  exit status $got, expected 0"
        ok=1
      fi
      compare "standard output" "$dir/$out" "$dir/.stdout" || ok=1
      compare "standard error" "$(expected "$dir" "$err")" "$dir/.stderr" || ok=1
      return $ok
      ;;
    *)
      echo "  unknown check \"$kind\""
      return 1
      ;;
  esac
}

pages=0
for page in "$docdir"/*.[1-9]; do
  [ -f "$page" ] || continue
  pages=$((pages + 1))
  name=$(basename "$page")
  dir=$scratch/$name
  mkdir "$dir"
  if ! extract "$page" "$dir"; then
    fail "$name: the examples cannot be read"
    continue
  fi
  : > "$dir/.used"
  if [ -f "$dir/.checks" ]; then
    while read -r -a words; do
      [ ${#words[@]} -gt 0 ] || continue
      if result=$(runcheck "$dir" "$name" "${words[@]}" 2>&1); then
        pass "$name: ${words[*]}"
      else
        fail "$name: ${words[*]}"
        echo "$result"
      fi
    done < "$dir/.checks"
  fi
  # An example that no check uses is an example nobody compiled.
  if [ -f "$dir/.examples" ]; then
    while read -r example; do
      if ! grep -qxF "$example" "$dir/.used"; then
        fail "$name: example $example is used by no check"
      fi
    done < "$dir/.examples"
  fi
done

if [ "$pages" -eq 0 ]; then
  fail "no manual pages in $docdir"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
