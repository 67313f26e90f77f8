#!/usr/bin/env bash
# php -l on every PHP file of the kit (its node_modules left out).
set -uo pipefail
cd "$(dirname "$0")/.."
falhas=0
total=0
while IFS= read -r -d '' arquivo; do
  total=$((total + 1))
  if ! saida=$(php -l "$arquivo" 2>&1); then
    echo "$saida"
    falhas=$((falhas + 1))
  fi
done < <(find . -path ./node_modules -prune -o -name '*.php' -print0)
echo "php -l: $((total - falhas)) passed, $falhas failed"
[ "$falhas" -eq 0 ]
