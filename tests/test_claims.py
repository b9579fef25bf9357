#!/usr/bin/env python3
"""Every claim about a bound or a threshold says its conditions, on every surface.

Each case names the files that make a claim, the wording that once left a condition
out or said something false (which must not come back), and the wording of the
condition (which must stay). The figures themselves are checked where they are worked
out (the explorer's, the evidence view's and the batches' tests), and the tool's
sentences in its own tests; this keeps the sentences that state them honest. Every
file of a case must hold each wording it keeps.

  test_claims.py SOURCE_DIR
"""

import os
import sys
import unittest

SOURCE = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..')

GUIDE_EN = 'docs/guide/en.md'
GUIDE_JA = 'docs/guide/ja.md'
CATALOGUE = 'translations/zavav_en.ts'
PAGE = 'web/index.html.in'
TOOL_HELP = 'cli/help_texts.h'

# (what, files, wording that must not return, wording that must be there)
CASES = [
    ('chance if local at exactly 5/9, English guide', [GUIDE_EN],
     ['stays far from 0 however many runs there are, as it must'],
     ['only for a model whose long-run rate is above 5/9', 'one in a hundred 0.01 or less']),
    ('chance if local at exactly 5/9, Japanese guide', [GUIDE_JA],
     ['0 から遠いままで、そうでなければなりません'],
     ['長い目で見た割合が 5/9 より大きいモデルだけ', '100 回に 1 回は 0.01 以下']),
    ('chance if local at exactly 5/9, catalogue', [CATALOGUE],
     [],
     ['It stays far from 0 only for a model whose long-run rate is above 5/9',
      '0 から遠いままなのは長い目で見た割合が 5/9 より大きいモデルだけ']),
    ('luck\'s histogram is one model\'s luck', [GUIDE_EN],
     [],
     ['one local model\'s luck, not the most luck a local model can have',
      'its mean S is about 2.17', 'Physical Review A* **66**, 042111 (2002)']),
    ('luck\'s histogram is one model\'s luck', [GUIDE_JA],
     [],
     ['局所モデルが持ちうる運の上限ではありません', 'S の平均は約 2.17']),
    ('luck\'s histogram is one model\'s luck', [CATALOGUE, PAGE],
     [],
     ['局所モデルが持ちうる運の上限ではありません']),
    ('the two-setting lines say when the local bounds hold', [CATALOGUE],
     ['|S| は局所モデルの上限 2 を超える', '勝ちの割合: %1（局所モデルは多くて %2）',
      '（この観測方法の確率では、局所モデルは多くて %2）'],
     ['|S| &gt; 2：観測方法が自由に選ばれ、検出器が必ず反応するとき',
      '観測方法が自由に選ばれ、検出器が必ず反応するとき、局所モデルは多くて %2']),
    ('the best cheat need not count the pairs equally', [GUIDE_EN],
     [],
     ['the pairs of settings need not be counted equally often',
      '2/19 ≈ 0.1053', 'the floor is 1/3 up to η = 2/3 and (12η − 7)/(18η − 9)', 'equalShareCheatRate']),
    ('the best cheat need not count the pairs equally', [GUIDE_JA],
     [],
     ['観測方法の組み合わせを同じ頻度で数える必要はない', '2/19 ≈ 0.1053', 'equalShareCheatRate']),
    ('the tool names the second floor', [TOOL_HELP],
     [],
     ['equalShareCheatRate']),
    ('what the losses may do, not only what is recorded', [GUIDE_EN],
     ['it follows from the bound of Larsson'],
     ['at every pair of settings**', 'stays 5/6', 'η² = 25/36 among them',
      '1/√2 ≈ 0.707']),
    ('what the losses may do, not only what is recorded', [GUIDE_JA],
     ['Larsson（1998）の上限から導かれます'],
     ['観測方法のどの組み合わせでも** η² の割合', '5/6 のまま', 'η² = 25/36 もそのなかにあります']),
    ('which forms of the inequality the experiments broke', [GUIDE_EN],
     ['agree with quantum mechanics and break the inequality;'],
     ['Clauser–Horne–Eberhard form', 'is not tested as it stands']),
    ('which forms of the inequality the experiments broke', [GUIDE_JA],
     ['量子力学の予言と一致し、この不等式が破れることを示しました'],
     ['Clauser–Horne–Eberhard の形', 'この形のままでは確かめられていません']),
    ('the bound assumes an outcome on both sides', [GUIDE_EN],
     [],
     ['**an outcome on both sides in every trial**', 'wins 0.8125 of the counted trials']),
    ('the bound assumes an outcome on both sides', [GUIDE_JA],
     [],
     ['**どの試行でも両側で結果が出ること**']),
    ('the bound assumes an outcome on both sides', [PAGE, CATALOGUE],
     [],
     ['どの試行でも両側で結果が出る；']),
    ('no loss and fair sampling are two assumptions', [CATALOGUE, GUIDE_EN, GUIDE_JA],
     ['every emitted pair is counted (fair sampling)', '放出された組はすべて数えられる（公平なサンプリング）'],
     []),
    ('Delft\'s trials are heralded, not lossless detectors', [GUIDE_EN],
     ['Its detectors miss almost nothing'],
     ['Every heralded trial gives an outcome on both sides']),
    ('Delft\'s trials are heralded, not lossless detectors', [GUIDE_JA],
     ['検出器はほとんど取りこぼさないので'],
     ['合図のあった試行はどれも左右両方で結果を出す']),
]


def words(text):
    # Line breaks and indents of wrapped paragraphs do not matter.
    return ' '.join(text.split())


def read(path):
    with open(os.path.join(SOURCE, path), encoding='utf-8') as f:
        return words(f.read())


class Claims(unittest.TestCase):
    def test_every_claim_keeps_its_condition(self):
        for what, files, gone, kept in CASES:
            for path in files:
                text = read(path)
                for wording in gone:
                    with self.subTest(what=what, file=path, gone=wording):
                        self.assertFalse(words(wording) in text, 'the old wording is back')
                for wording in kept:
                    with self.subTest(what=what, file=path, kept=wording):
                        self.assertTrue(words(wording) in text, 'the condition is missing')


if __name__ == '__main__':
    unittest.main()
