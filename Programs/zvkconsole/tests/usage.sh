# Usage errors end with status 2; the end of the input with 0.
console="$1"
"$console" </dev/null 2>/dev/null; [ $? -eq 2 ] || exit 1
"$console" --profile 2>/dev/null </dev/null; [ $? -eq 2 ] || exit 1
"$console" --profile /tmp --frames 3 2>/dev/null </dev/null; [ $? -eq 2 ] || exit 1
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
"$console" --profile "$dir" </dev/null || exit 1
