#!/bin/sh
# The compiler's launcher: cached_compile.sh CHECKOUT CCACHE COMPILER ARGUMENT...
# It makes ccache hit across checkouts. Paths are hashed relative to the checkout, and a precompiled
# header, which never comes out the same twice, is known by a sum of its sources instead.
export CCACHE_BASEDIR="$1" CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_INODECACHE=1 CCACHE_PCH_EXTSUM=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
shift

previous=
for argument; do
    [ "$previous" = -o ] && output=$argument
    previous=$argument
done

case $output in
*.gch)
    "$@" || exit
    tr -s ' \\' '\n' <"$output.d" | grep -v ':$' | xargs cat | sha256sum >"$output.sum"
    ;;
*) exec "$@" ;;
esac
