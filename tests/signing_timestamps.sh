#!/usr/bin/env bash
# A release's signatures carry timestamps, checked offline on copies of a
# shipped FILE: a release is refused without a timestamp server, signing
# fails when the server does not answer, and verify --timestamped accepts
# only a timestamp that verifies (made here by osslsigncode's own timestamp
# authority with a throwaway certificate).
#
#   signing_timestamps.sh SOURCE_FOLDER FILE
set -euo pipefail
sign=$1/scripts/sign
file=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

"$sign" throwaway "$work/signing"
cert=$work/signing/cert.pem
key=$work/signing/key.pem
openssl req -x509 -newkey rsa:3072 -sha256 -nodes -days 3650 \
  -subj "/CN=ZOLVAN test timestamps (not for release)" \
  -addext "keyUsage=critical,digitalSignature" -addext "extendedKeyUsage=critical,timeStamping" \
  -keyout "$work/tsa-key.pem" -out "$work/tsa.pem" 2>/dev/null

echo "== a release without a timestamp server is refused before anything is built"
if "$sign" release --cert "$cert" --key "$key" "$work/release" 2>"$work/release.log"; then
  fail "scripts/sign release ran without --timestamp"
fi
cat "$work/release.log"
grep -q "needs a timestamp server" "$work/release.log" || fail "no word of the timestamp server"
[ ! -e "$work/release" ] || fail "it began to build"

echo "== a timestamp server that does not answer fails the signing"
cp "$file" "$work/unanswered"
if timeout 120 "$sign" file "$cert" "$key" - "$work/unanswered" http://127.0.0.1:1/ \
    >"$work/unanswered.log" 2>&1; then
  fail "signed without the timestamp its server never gave"
fi
grep -q "timestamping failed" "$work/unanswered.log" || fail "it failed, but not for the timestamp"
cmp -s "$file" "$work/unanswered" || fail "the file was changed all the same"

echo "== a signature without a timestamp is not a release's"
cp "$file" "$work/plain"
"$sign" file "$cert" "$key" - "$work/plain"
"$sign" verify "$cert" "$work/plain" || fail "the plain signature did not verify"
if "$sign" verify --timestamped --tsa-ca "$work/tsa.pem" "$cert" "$work/plain"; then
  fail "a signature without a timestamp passed as timestamped"
fi

echo "== a timestamp verifies only with its authority's certificate"
osslsigncode sign -certs "$cert" -key "$key" -h sha256 -n ZOLVAN \
  -TSA-certs "$work/tsa.pem" -TSA-key "$work/tsa-key.pem" -in "$file" -out "$work/stamped" \
  >/dev/null
"$sign" verify --timestamped --tsa-ca "$work/tsa.pem" "$cert" "$work/stamped" ||
  fail "a timestamped signature was refused"
if "$sign" verify --timestamped "$cert" "$work/stamped"; then
  fail "a timestamp no trusted authority signed passed"
fi
echo "all rows held"
