#!/bin/sh
# The profile's identity in the game: the demo of a raced run carries the
# owner hash of the identity in the profile's identity.json, waits for its
# upload bound to that identity's fingerprint, and the practice file is
# named after the fingerprint; the speed backfill matches the demo by that
# owner hash. Both are worked out here from the file's
# seed with the openssl tool and sha256sum: the public key of the seed, the
# first eight bytes of the key's digest in upper-case groups of four, and
# the digest of that text.
# $1 the game, $2 the project folder, $3 the course, $4 its input script.
game=$1; project=$2; course=$3; script=$4
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
profile=$dir/p
mkdir -p "$profile/maps"
cp "$course" "$profile/maps/"
# RFC 8032's first test seed, stored as it is and without its public key.
printf '{"version": 1, "type": "ed25519", "privateKey": "%s"}\n' 9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60 > "$profile/identity.json"

unhex() { for byte in $(printf '%s' "$1" | sed 's/../& /g'); do printf "\\$(printf '%03o' "0x$byte")"; done; }
hex() { od -An -tx1 -v | tr -d ' \n'; }
seed=$(sed -n 's/.*"privateKey": "\([0-9a-f]*\)".*/\1/p' "$profile/identity.json")
# The seed as a PKCS #8 Ed25519 private key; the public key ends the SPKI DER.
key=$(unhex "302e020100300506032b657004220420$seed" | openssl pkey -inform DER -pubout -outform DER | hex | tail -c 64)
fingerprint=$(unhex "$key" | sha256sum | cut -c1-16 | tr 'a-f' 'A-F' | sed 's/\(....\)\(....\)\(....\)\(....\)/\1-\2-\3-\4/')
owner=$(printf '%s' "$fingerprint" | sha256sum | cut -c1-64)
echo "key $key, identity $fingerprint, owner hash $owner"
[ ${#key} -eq 64 ] && [ ${#fingerprint} -eq 19 ] || exit 1
run() { "$game" -nullrhi -ZvkNoBoot "-ZvkProjectDir=$project" "-ZvkProfileDir=$profile" "$@"; }

run "-ZvkInputScript=$script" > "$dir/race" || { cat "$dir/race"; exit 1; }
cat "$dir/race"
grep -q '^result: finished in ' "$dir/race" || exit 1
demos=$(ls "$profile"/Demos/*.hvdemo)
[ $(printf '%s\n' "$demos" | grep -c .) -eq 1 ] || { echo "one demo of the run, not: $demos"; exit 1; }
# The metadata is JSON of the length at byte 12, right after the 32-byte header.
length=$(od -An -tu4 -j12 -N4 "$demos" | tr -d ' ')
meta=$(dd if="$demos" bs=1 skip=32 count="$length" 2>/dev/null)
echo "$meta"
printf '%s' "$meta" | grep -q "\"ownerHash\":\"$owner\"" || { echo 'the demo is not the identity'"'"'s'; exit 1; }
id=$(printf '%s' "$meta" | sed -n 's/.*"id":"\([0-9a-f]*\)".*/\1/p')
waiting="$profile/Demos/Pending/$id.json"
cat "$waiting" && echo || exit 1
grep -Eq "\"identity\": *\"$fingerprint\"" "$waiting" || { echo 'the upload is not bound to the identity'; exit 1; }

# The speed backfill takes the demo for the run's history row by that owner
# hash, and for no other.
sed -i '/"maxSpeed"\|"avgSpeed"\|"distance"/d' "$profile/download_times.json"
for hash in "$owner" $(printf '%064d' 0); do
  "$game" -run=ZvkSpeedBackfill "Profile=$profile" "Demos=$profile/Demos" "OwnerHash=$hash" "Report=$dir/$hash.json" || exit 1
  cat "$dir/$hash.json" && echo
done
grep -Fq "\"source\": \"$demos\"" "$dir/$owner.json" || { echo 'the backfill did not take the demo'; exit 1; }
! grep -q '"source"' "$dir/$(printf '%064d' 0).json" || { echo 'the backfill took the demo for another owner'; exit 1; }

printf '%s\n' 'press:X' > "$dir/lines"
run "-ZvkConsoleLines=$dir/lines" > "$dir/out" || { cat "$dir/out"; exit 1; }
ls "$profile"
[ -f "$profile/practice-$fingerprint.json" ] && [ ! -e "$profile/practice-local.json" ]
