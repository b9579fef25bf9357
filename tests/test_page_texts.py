#!/usr/bin/env python3
"""The web page's English comes from the desktop's catalogue: every text the page
marks is found, and a text the catalogue does not translate stops the build.

  test_page_texts.py SOURCE_DIR
"""

import json
import os
import subprocess
import sys
import tempfile
import unittest

SOURCE = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..')
TOOL = os.path.join(SOURCE, 'web', 'page_texts.py')

CATALOGUE = """<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>Dialog</name>
    <message><source>実行</source><translation>Run</translation></message>
    <message><source>統計(&amp;S)...</source><translation>&amp;Statistics...</translation></message>
    <message><source>未訳</source><translation type="unfinished">Draft</translation></message>
</context>
<context>
    <name>WebPage</name>
    <message><source>実行</source><translation>Run it</translation></message>
    <message><source>彼の&lt;b&gt;「本」&lt;/b&gt;</source><translation>His &lt;/script&gt; book</translation></message>
    <message><source>It&apos;s %1</source><translation>That&apos;s %1</translation></message>
</context>
</TS>
"""


def run(*args):
    return subprocess.run([sys.executable, TOOL, *args], capture_output=True, text=True, encoding='utf-8')


class PageTexts(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.catalogue = self.write('en.ts', CATALOGUE)

    def write(self, name, text):
        path = os.path.join(self.folder.name, name)
        with open(path, 'w', encoding='utf-8') as f:
            f.write(text)
        return path

    def test_the_real_page_is_wholly_translated(self):
        # The page's own files, as the build reads them.
        result = run('english', os.path.join(SOURCE, 'translations', 'zavav_en.ts'))
        self.assertEqual(result.returncode, 0, result.stderr)
        table = json.loads(result.stdout)
        # The dialog's texts are the desktop's own translations.
        self.assertEqual(table['Dialog']['実行'], 'Run')
        self.assertIn('中止しました。', table['WebPage'])
        self.assertIn('発生源', table['DeviceWindow'])
        # The explorer panel speaks in the desktop explorer's words.
        self.assertIn('セット %1 の重み', table['ExploreWindow'])
        # The lab's charts, the statistics window's.
        self.assertEqual(table['zavav::Charts']['実行ごとの異スピンの割合'], 'Unlike spin rate per run')

    def test_marked_texts_by_context(self):
        page = self.write('page.html', '<title>ない</title>\n'
                          '<p data-tr="Dialog">実行</p><button data-tr="WebPage">実行</button>\n'
                          '<a data-tr="Dialog" href="x">統計(&amp;S)...</a>\n'
                          '<label><input id="x"><span data-tr="WebPage">彼の&lt;b&gt;「本」&lt;/b&gt;</span></label>')
        script = self.write('page.js', "say(QT_TRANSLATE_NOOP('WebPage', 'It\\'s %1'), 2);\n"
                            "tr('WebPage', 'not marked');\n")
        result = run('english', self.catalogue, page, script)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertNotIn('</script', result.stdout)
        self.assertEqual(json.loads(result.stdout), {
            'Dialog': {'実行': 'Run', '統計(&S)...': '&Statistics...'},
            'WebPage': {'実行': 'Run it', '彼の<b>「本」</b>': 'His </script> book', "It's %1": "That's %1"},
        })
        sources = run('sources', page, script)
        self.assertEqual(sources.returncode, 0, sources.stderr)
        self.assertIn('qsTranslate("Dialog", "統計(&S)...");', sources.stdout)
        self.assertIn('qsTranslate("WebPage", "It\'s %1");', sources.stdout)

    def test_untranslated_texts_stop_the_build(self):
        cases = [
            ('missing', '<b data-tr="Dialog">ない文</b>', '"ない文" (Dialog)'),
            ('unfinished', '<b data-tr="Dialog">未訳</b>', '"未訳" (Dialog)'),
            ('other context', '<b data-tr="Dialog">It\'s %1</b>', '"It\'s %1" (Dialog)'),
        ]
        for name, html, named in cases:
            with self.subTest(name):
                result = run('english', self.catalogue, self.write('page.html', html))
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stdout, '')
                self.assertIn(named, result.stderr)
                self.assertEqual(len(result.stderr.splitlines()), 1)

    def test_an_unreadable_catalogue_is_one_line(self):
        for name, path in [('absent', os.path.join(self.folder.name, 'none.ts')),
                           ('not XML', self.write('bad.ts', '<TS><context>'))]:
            with self.subTest(name):
                result = run('english', path, self.write('page.html', ''))
                self.assertEqual(result.returncode, 2)
                self.assertEqual(len(result.stderr.splitlines()), 1, result.stderr)


if __name__ == '__main__':
    unittest.main()
