#!/usr/bin/env bash
# The manual page passes mandoc's lint without a single message.
set -euo pipefail
cd "$(dirname "$0")/../.."

if ! report=$(mandoc -Tlint doc/sweetsipcorner.6 2>&1) || [ -n "$report" ]; then
    echo "mandoc -Tlint doc/sweetsipcorner.6:"
    echo "$report"
    exit 1
fi
