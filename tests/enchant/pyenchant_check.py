"""PyEnchant through tabulon's provider: run by provider.sh inside its namespace.

Usage: pyenchant_check.py TAG SYSTEMTAG BADTAG
"""
import sys

import enchant

tag, systemtag, badtag = sys.argv[1:4]
failures = []


def expect(what, got, want):
    if got != want:
        failures.append(f"{what}: got {got!r}, expected {want!r}")


broker = enchant.Broker()
expect("providers", [p.name for p in broker.describe()], ["tabulon"])
langs = broker.list_languages()
for t in (tag, systemtag):
    expect(f"{t} listed", t in langs, True)
expect(f"{tag} exists", enchant.dict_exists(tag), True)
expect("a missing tag exists", enchant.dict_exists("zz_NONE"), False)

d = enchant.Dict(tag)
expect("provider of the dictionary", d.provider.name, "tabulon")
for word, right in [("cities", True), ("Cities", True), ("unhappy", True), ("café", True),
                    ("CAFÉS", True), ("citys", False), ("cafe", False), ("ciTy", False)]:
    expect(f"check {word}", d.check(word), right)
expect("suggestions are a list", isinstance(d.suggest("citys"), list), True)
expect("the first suggestion", d.suggest("citty")[:1], ["city"])

# The user's folder comes first: the system folder's dictionary of the same tag
# knows no "cities".
expect(f"{systemtag} checks", enchant.Dict(systemtag).check("walked"), True)

try:
    enchant.Dict(badtag)
    failures.append(f"{badtag}: a damaged dictionary was opened")
except enchant.errors.Error as e:
    expect(f"{badtag} refused with the reader's message", "damaged" in str(e) or "header" in str(e), True)

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
