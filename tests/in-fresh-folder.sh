#!/usr/bin/env bash
# Runs a test's command with a folder of its own, made fresh for this run and
# removed after it: two runs of the suite in one build tree (a developer's and
# a script's, or tools/flake-hunt.sh beside a run) never write into the same
# place. Every argument's "@FOLDER@" becomes the folder's path; the command's
# output and exit code are the test's.
#   tests/in-fresh-folder.sh COMMAND [ARG...]
set -euo pipefail
folder=$(mktemp -d "${TMPDIR:-/tmp}/vantorra-test-XXXXXX")
trap 'rm -rf "$folder"' EXIT
args=()
for arg in "$@"; do args+=("${arg//@FOLDER@/$folder}"); done
status=0
"${args[@]}" || status=$?
exit "$status"
