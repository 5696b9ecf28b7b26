# Sourced by the scripts that change folder before they start the program:
# resolve_args "$@" sets RESOLVED_ARGS to the arguments with every relative
# path made absolute against the folder the command was typed in. An
# argument names a path when it names an existing file or does not start
# with '-'; options stay as they are, and so do the values of Qt's options
# ("-platform offscreen") unless they name an existing file.

# Qt's options that take the next argument as their value.
QT_VALUE_OPTIONS=(platform platformpluginpath platformtheme plugin style stylesheet session
                  display geometry title name visual qwindowgeometry qwindowicon qwindowtitle)

is_qt_value_option() {
    local name="${1#-}"
    name="${name#-}"
    local option
    for option in "${QT_VALUE_OPTIONS[@]}"; do
        [[ "$name" == "$option" ]] && return 0
    done
    return 1
}

absolute_path() {
    if [[ -z "$1" || "$1" == /* ]]; then
        printf '%s' "$1"
    else
        printf '%s/%s' "$PWD" "$1"
    fi
}

resolve_args() {
    RESOLVED_ARGS=()
    local arg
    local option_value=0
    for arg in "$@"; do
        if ((option_value)); then
            option_value=0
            [[ -e "$arg" ]] && arg="$(absolute_path "$arg")"
        elif [[ "$arg" == -* && ! -e "$arg" ]]; then
            is_qt_value_option "$arg" && option_value=1
        else
            arg="$(absolute_path "$arg")"
        fi
        RESOLVED_ARGS+=("$arg")
    done
}
