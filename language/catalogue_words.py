#!/usr/bin/env python3
"""The catalogue's English as a C++ header, so that code without the toolkit (the
tool, the plain libraries, the page's modules) takes a word's English from the one
catalogue the desktop program translates with.

  catalogue_words.py CATALOGUE HEADER

Writes HEADER only when its content changes. Only finished translations go in, each
(source, comment) once.
"""

import os
import sys
import xml.etree.ElementTree as ElementTree


def literal(text):
    escaped = text.replace('\\', '\\\\').replace('"', '\\"').replace('\n', '\\n')
    return f'"{escaped}"'


def entries(catalogue):
    found = {}
    for message in ElementTree.parse(catalogue).getroot().iter('message'):
        source = message.findtext('source') or ''
        comment = message.findtext('comment') or ''
        translation = message.find('translation')
        if translation is None or translation.get('type') in ('unfinished', 'obsolete', 'vanished'):
            continue
        found.setdefault((source, comment), translation.text or '')
    return found


def main(catalogue, header):
    lines = [
        '// Made by language/catalogue_words.py from the English catalogue: do not edit.',
        '#pragma once',
        '',
        'namespace zavav {',
        '',
        'inline constexpr CatalogueEntry kCatalogueEntries[] = {',
    ]
    for (source, comment), english in sorted(entries(catalogue).items()):
        lines.append(f'    {{{literal(source)}, {literal(comment)}, {literal(english)}}},')
    lines += ['};', '', '}  // namespace zavav', '']
    text = '\n'.join(lines)
    try:
        with open(header, encoding='utf-8') as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(os.path.abspath(header)), exist_ok=True)
    with open(header, 'w', encoding='utf-8') as f:
        f.write(text)


if __name__ == '__main__':
    if len(sys.argv) != 3:
        sys.exit('usage: catalogue_words.py CATALOGUE HEADER')
    main(sys.argv[1], sys.argv[2])
