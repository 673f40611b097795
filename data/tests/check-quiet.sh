#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kelvora developers
# SPDX-License-Identifier: MIT

# Runs a command and fails when it fails or prints anything: validators and
# groff report their warnings on the terminal but still exit with 0.
set -uo pipefail
output=$("$@" 2>&1)
status=$?
if [ $status -ne 0 ] || [ -n "$output" ]; then
  printf '%s\n' "$output"
  echo "'$*' exited with $status and printed the above"
  exit 1
fi
