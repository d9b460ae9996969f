# Sourced by the checks: a fresh profile folder, and a comparison that shows
# both texts when they differ.
console="$1"
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT

check() {
    if [ "$1" != "$2" ]; then
        printf 'expected:\n%s\n\ngot:\n%s\n' "$2" "$1"
        exit 1
    fi
}
