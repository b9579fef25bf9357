#!/usr/bin/env python3
"""Arrows run downward: the plain-C++ libraries include nothing of a front end's
folder and nothing of Qt, so they build alone, for the tool and the web page too.

  test_core_includes.py SOURCE_DIR
"""

import glob
import os
import re
import sys
import unittest

SOURCE = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..')

CORE = ('sim', 'picture', 'lab', 'explore', 'evidence', 'device', 'files', 'numbers', 'language',
        'draw', 'threads', 'stats', 'game', 'store')
FRONT_ENDS = ('platform', 'dialog', 'app', 'labwindow', 'explorewindow', 'devicewindow', 'charts', 'help',
              'cli', 'web', 'server')
# Folders of code that use the others and that nothing includes.
USERS = ('tests', 'bench', 'fuzz')

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)


def sources(folder):
    for path in sorted(glob.glob(os.path.join(SOURCE, folder, '**', '*'), recursive=True)):
        if path.endswith(('.h', '.cpp')) and 'node_modules' not in path:
            yield path


def includes(path):
    with open(path, encoding='utf-8') as f:
        return INCLUDE.findall(f.read())


def refused(quote, name):
    """Why a core file may not include `name`, or None."""
    if quote == '"' and name.split('/', 1)[0] in FRONT_ENDS:
        return 'a front end'
    if quote == '<' and re.match(r'Q[A-Za-z]+(/|$)', name):
        return 'Qt'
    return None


class CoreIncludes(unittest.TestCase):

    def test_core_folders_include_no_front_end_and_no_qt(self):
        wrong = []
        for folder in CORE:
            for path in sources(folder):
                for quote, name in includes(path):
                    why = refused(quote, name)
                    if why:
                        wrong.append(f'{os.path.relpath(path, SOURCE)}: {name} ({why})')
        self.assertEqual(wrong, [])

    def test_every_folder_of_code_is_core_or_front_end(self):
        # A new folder must say which it is, or the check above would miss it.
        known = set(CORE + FRONT_ENDS + USERS)
        folders = {
            name
            for name in os.listdir(SOURCE)
            if not name.startswith(('.', 'build')) and any(sources(name))
        }
        self.assertEqual(sorted(folders - known), [])

    def test_the_check_sees_what_it_must_refuse(self):
        self.assertEqual(refused('"', 'platform/surface_wnd.h'), 'a front end')
        self.assertEqual(refused('<', 'QString'), 'Qt')
        self.assertEqual(refused('<', 'QtCore/QString'), 'Qt')
        self.assertIsNone(refused('"', 'draw/surface_wnd.h'))
        self.assertIsNone(refused('<', 'queue'))


if __name__ == '__main__':
    unittest.main()
