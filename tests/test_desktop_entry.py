#!/usr/bin/python3
"""The desktop entry's actions: a valid entry whose actions open each tool window
that zavav --open names, each action named as its window is titled in both languages.
Usage: test_desktop_entry.py DESKTOP_FILE CATALOGUE_TS PATH_TO_ZAVAV
"""
import configparser
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree


def window_titles(catalogue):
    """(Japanese title, English title) of every window, as its catalogue translates it."""
    titles = set()
    for context in ElementTree.parse(catalogue).getroot().iter("context"):
        if not context.findtext("name", "").endswith("Window"):
            continue
        for message in context.iter("message"):
            titles.add((message.findtext("source"), message.findtext("translation")))
    return titles


def open_values(program):
    """The names zavav --open takes, as its help lists them."""
    env = dict(os.environ, LANGUAGE="en")
    help_text = subprocess.run([program, "--help"], env=env, capture_output=True, text=True,
                               check=True, timeout=60).stdout
    found = re.search(r"^  --open ([a-z|]+)", help_text, re.MULTILINE)
    if not found:
        raise AssertionError("zavav --help lists no --open NAME|NAME")
    return found.group(1).split("|")


def main():
    if len(sys.argv) != 4:
        print("usage: test_desktop_entry.py DESKTOP_FILE CATALOGUE_TS PATH_TO_ZAVAV",
              file=sys.stderr)
        return 2
    desktop, catalogue, program = sys.argv[1:]
    failures = []
    validated = subprocess.run(["desktop-file-validate", desktop], capture_output=True, text=True)
    if validated.returncode != 0 or validated.stdout.strip():
        failures.append("desktop-file-validate: " + (validated.stdout + validated.stderr).strip())

    entry = configparser.ConfigParser(interpolation=None, strict=True)
    entry.optionxform = str  # keys are case-sensitive
    entry.read(desktop, encoding="utf-8")
    actions = [a for a in entry["Desktop Entry"].get("Actions", "").split(";") if a]
    titles = window_titles(catalogue)
    opened = []
    for action in actions:
        section = entry["Desktop Action " + action]
        exec_line = section.get("Exec", "")
        if not re.fullmatch(r"zavav --open [a-z]+", exec_line):
            failures.append(f"action {action}: Exec={exec_line} is not zavav --open NAME")
            continue
        opened.append(exec_line.split()[-1])
        title = (section.get("Name[ja]"), section.get("Name"))
        if title not in titles:
            failures.append(f"action {action}: Name[ja]={title[0]}, Name={title[1]} "
                            "is not the title of a window in both languages")
    if sorted(opened) != sorted(open_values(program)):
        failures.append(f"the actions open {opened}; zavav --open takes {open_values(program)}")

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
