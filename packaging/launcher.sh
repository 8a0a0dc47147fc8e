#!/bin/sh
# Starts Tellavo, or Sakrotu when called by that name, in the user's program folder: ~/Tellavo,
# or the folder TELLAVO_HOME names. The first start makes the folder, for the user alone, from
# the files the package delivers. An existing database or configuration is never replaced; the
# delivered picture and sound are brought up to date. Sakrotu is reachable in the folder under
# the name the main window starts it by.
set -eu

here=$(dirname "$(readlink -f "$0")")
prefix=$(dirname "$here")
programs="$prefix/lib/tellavo"
delivered="$prefix/share/tellavo"

case "$(basename "$0")" in
sakrotu) program=sakrotu ;;
*) program=tellavo ;;
esac

fail() {
    echo "$program: $*" >&2
    exit 1
}

if [ -n "${TELLAVO_HOME:-}" ]; then
    home=$TELLAVO_HOME
elif [ -n "${HOME:-}" ]; then
    home=$HOME/Tellavo
else
    fail "HOME tanımlı değil; program klasörünü TELLAVO_HOME ile belirtin."
fi

# Everything written below is for the user alone; the program runs with the user's own mask.
user_mask=$(umask)
umask 077
if [ ! -e "$home" ] && [ ! -L "$home" ]; then
    mkdir -p "$home" || fail "Program klasörü oluşturulamadı: $home"
    chmod 700 "$home"
fi
[ -d "$home" ] || fail "Program klasörü bir klasör değil: $home"

# Puts the delivered file in place through a temporary copy, so that an interrupted start never
# leaves half a file under the real name. With keep, a file already there stays as it is, even
# one that another start put there meanwhile.
deliver() {
    name=$1
    mode=$2
    target="$home/$name"
    if [ "$mode" = keep ]; then
        { [ -e "$target" ] || [ -L "$target" ]; } && return 0
    else
        cmp -s "$delivered/$name" "$target" 2>/dev/null && return 0
    fi
    temporary=$(mktemp "$home/.$name.XXXXXX") || fail "Program klasörüne yazılamadı: $home"
    if ! cp "$delivered/$name" "$temporary" || ! chmod 600 "$temporary"; then
        rm -f "$temporary"
        fail "$name program klasörüne kopyalanamadı."
    fi
    if [ "$mode" = keep ]; then
        mv -n "$temporary" "$target" || true
        rm -f "$temporary"
        [ -e "$target" ] || fail "$name program klasörüne kopyalanamadı."
    else
        mv -f "$temporary" "$target"
    fi
}

deliver Veri.mdb keep
deliver Tellavo.ini keep
deliver back.jpg refresh
deliver ses_kasa.wav refresh

# The backup utility under the name the main window starts it by: a link to the package's
# program, which follows every upgrade. A copy left by an earlier installation gives way to it.
utility="$home/Sakrotu"
if [ "$(readlink "$utility" 2>/dev/null || true)" != "$programs/sakrotu" ]; then
    [ -d "$utility" ] && [ ! -L "$utility" ] && fail "Sakrotu program klasöründe bir klasör: $utility"
    ln -sfn "$programs/sakrotu" "$utility"
fi

umask "$user_mask"
cd "$home"
exec "$programs/$program" "$@"
