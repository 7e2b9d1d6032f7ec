# Bash completion for tabulon and tabulon-util. Installed under both names in
# share/bash-completion/completions; plain bash can load it with `source`.
#
# The subcommands, their options and lint's check names are read from the
# programs' own --help, so they never fall behind the programs.

# Adds to COMPREPLY the files that start with $1 and end in one of the other
# arguments (every file when there are none), and the directories on the way.
_tabulon_files() {
    local cur=$1 f s
    shift
    compopt -o filenames 2>/dev/null
    local IFS=$'\n'
    for f in $(compgen -f -- "$cur"); do
        if [[ -d $f || $# -eq 0 ]]; then
            COMPREPLY+=("$f")
            continue
        fi
        for s in "$@"; do
            if [[ $f == *"$s" ]]; then
                COMPREPLY+=("$f")
                break
            fi
        done
    done
}

# Adds to COMPREPLY the words of the list $2 that start with $1.
_tabulon_words() {
    local IFS=$'\n'
    COMPREPLY+=($(compgen -W "$2" -- "$1"))
}

# The options that a --help text names: -x and --name standing where an option
# stands (at a line's start, after a blank or a bracket).
_tabulon_helpoptions() {
    "$@" --help 2>/dev/null | grep -oE '(^|[[ ])--?[a-zA-Z][a-zA-Z-]*' | tr -d '[ ' | sort -u
}

_tabulon() {
    COMPREPLY=()
    local cur=${COMP_WORDS[COMP_CWORD]} prev=""
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    # Options stand only before the first file name; -c takes the table size.
    local i combine=0 positional=0
    for ((i = 1; i < COMP_CWORD; i++)); do
        if ((positional > 0)) || [[ ${COMP_WORDS[i]} != -* ]]; then
            ((positional++))
        elif [[ ${COMP_WORDS[i]} == -c* ]]; then
            combine=1
            ((i++))
        fi
    done
    if [[ $prev == -c* ]] && ((positional == 0)); then
        return 0 # the number of slots
    fi
    if [[ $cur == -* ]] && ((positional == 0)); then
        _tabulon_words "$cur" "$(_tabulon_helpoptions "${COMP_WORDS[0]}")"
        return 0
    fi
    if ((combine)); then
        ((positional == 0)) && _tabulon_files "$cur" .aff
        return 0
    fi
    case $positional in
    0) _tabulon_files "$cur" ;;
    1) _tabulon_files "$cur" .aff ;;
    2) _tabulon_files "$cur" .hash ;;
    esac
    return 0
}

_tabulon_util() {
    COMPREPLY=()
    local cur=${COMP_WORDS[COMP_CWORD]} prev=""
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    local program=${COMP_WORDS[0]}
    if ((COMP_CWORD == 1)); then
        if [[ $cur == -* ]]; then
            _tabulon_words "$cur" "--help --version"
        else
            _tabulon_words "$cur" "$("$program" --help 2>/dev/null | sed -n '/^Commands:/,/^$/s/^  \([a-z-]*\) .*/\1/p')"
        fi
        return 0
    fi
    local command=${COMP_WORDS[1]}
    case $prev in
    -f | --file)
        [[ $command == check ]] && _tabulon_files "$cur"
        return 0
        ;;
    -p | --personal)
        [[ $command == pipe ]] && _tabulon_files "$cur"
        return 0
        ;;
    -n | --count)
        [[ $command == check || $command == suggest ]] && return 0
        ;;
    --type)
        [[ $command == check || $command == suggest || $command == pipe ]] && return 0
        ;;
    --encoding)
        [[ $command == check || $command == pipe || $command == expand || $command == dump ]] && return 0 # an iconv name
        ;;
    --folder)
        if [[ $command == install-dict ]]; then
            compopt -o filenames 2>/dev/null
            local IFS=$'\n'
            COMPREPLY+=($(compgen -d -- "$cur"))
        fi
        return 0
        ;;
    --tag)
        [[ $command == install-dict ]] && return 0
        ;;
    --disable)
        if [[ $command == lint ]]; then
            _tabulon_words "$cur" "$("$program" lint --help 2>/dev/null | sed -n '/^Checks:/,$s/^  \([a-z-]*\) .*/\1/p')"
            return 0
        fi
        ;;
    esac
    # The operands before this word: options and their values left out.
    local i positional=0 options=1
    for ((i = 2; i < COMP_CWORD; i++)); do
        case ${COMP_WORDS[i]} in
        --) options=0 ;;
        -f | --file | --type | --encoding | --disable | -n | --count | -p | --personal | --folder | --tag)
            ((options)) && ((i++))
            ;;
        -?*) ((options)) || ((positional++)) ;;
        *) ((positional++)) ;;
        esac
    done
    if [[ $cur == -* ]] && ((options)); then
        _tabulon_words "$cur" "$(_tabulon_helpoptions "$program" "$command")"
        return 0
    fi
    case $command:$positional in
    dump:0 | check:0 | suggest:0 | pipe:0 | install-dict:0) _tabulon_files "$cur" .hash ;;
    expand:0) _tabulon_files "$cur" .aff .hash ;;
    munch:0 | lint:0 | import-hunspell:0) _tabulon_files "$cur" .aff ;;
    expand:1 | munch:1 | lint:1) _tabulon_files "$cur" ;;
    import-hunspell:1) _tabulon_files "$cur" .dic ;;
    import-hunspell:2)
        compopt -o filenames 2>/dev/null
        local IFS=$'\n'
        COMPREPLY+=($(compgen -d -- "$cur"))
        ;;
    esac
    return 0
}

complete -F _tabulon tabulon
complete -F _tabulon_util tabulon-util
