#!/usr/bin/env bash
# Checks that keep the layers honest, run by ctest:
#
#   tools/check_headers.sh compile CXX VIEW HEADER...
#       compiles each header on its own, with nothing but the library's
#       layer view (build/layer_views/<library>/) as include directory: a
#       header that needs a header of a layer above its own, or that does not
#       include what it uses, fails.
#   tools/check_headers.sh relative-includes ROOT
#       refuses `#include "../` in every source file of the tree: includes
#       are written from the project root.
#   tools/check_headers.sh using-namespace ROOT
#       refuses `using namespace` in every header: a header would impose it
#       on every file that includes it.
set -uo pipefail
mode=$1
shift
status=0
case "$mode" in
  compile)
    cxx=$1 view=$2
    shift 2
    # From inside the view: a header next to the compiler's working
    # directory must not be found around it.
    cd "$view" || exit 1
    for header in "$@"; do
      if ! printf '#include "%s"\n' "$header" |
          "$cxx" -std=c++20 -fsyntax-only -Wall -Wextra -x c++ -I "$view" - 2>&1; then
        echo "FAIL $header does not compile on its own in the view $view"
        status=1
      fi
    done
    ;;
  relative-includes)
    root=$1
    if grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"\.\./' \
        "$root"/analyzer "$root"/common "$root"/postproc "$root"/deckconv "$root"/sweep \
        "$root"/tests "$root"/bench "$root"/fuzz "$root"/tools; then
      echo "FAIL includes must be written from the project root, not with ../"
      status=1
    fi
    ;;
  using-namespace)
    root=$1
    if grep -rnE --include='*.h' '^[[:space:]]*using[[:space:]]+namespace[[:space:]]' \
        "$root"/analyzer "$root"/common "$root"/postproc "$root"/deckconv "$root"/sweep \
        "$root"/tests "$root"/bench "$root"/fuzz; then
      echo "FAIL a header with a using-directive imposes it on every file that includes it"
      status=1
    fi
    ;;
  *)
    echo "usage: check_headers.sh compile CXX VIEW HEADER... | relative-includes ROOT | using-namespace ROOT" >&2
    exit 2
    ;;
esac
exit $status
