<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>CommandLine</name>
    <message>
        <source>Zavav: 三つの設定によるベルの実験のシミュレータ。</source>
        <translation>Zavav: a simulator of the three-setting Bell experiment.</translation>
    </message>
    <message>
        <source>オプション</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>この説明を表示して終了する</source>
        <translation>Print this help and exit</translation>
    </message>
    <message>
        <source>版を表示して終了する</source>
        <translation>Print the version and exit</translation>
    </message>
    <message>
        <source>画面の言語 (既定: 環境の言語が英語なら en、ほかは ja)</source>
        <translation>Language of the interface (default: en when the locale&apos;s language is English, else ja)</translation>
    </message>
    <message>
        <source>使い方</source>
        <translation>Usage</translation>
    </message>
</context>
<context>
    <name>Dialog</name>
    <message>
        <source>Zavavのﾊﾞｰｼﾞｮﾝ情報</source>
        <translation>About Zavav</translation>
    </message>
    <message>
        <source>Zavav のﾊﾞｰｼﾞｮﾝ情報(&amp;A)...</source>
        <translation>&amp;About Zavav...</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>クリア</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>隠れた変数の選択</source>
        <translation>Instruction sets</translation>
    </message>
    <message>
        <source>１と５を使用しない</source>
        <translation>Without 1 and 5</translation>
    </message>
    <message>
        <source>１と５を使用する</source>
        <translation>With 1 and 5</translation>
    </message>
    <message>
        <source>実行</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>共通変数</source>
        <translation>Inst. set</translation>
    </message>
    <message>
        <source>測定（L）</source>
        <translation>Sett. (L)</translation>
    </message>
    <message>
        <source>測定（R）</source>
        <translation>Sett. (R)</translation>
    </message>
    <message>
        <source>変数（L）</source>
        <translation>Ans. (L)</translation>
    </message>
    <message>
        <source>変数（R）</source>
        <translation>Ans. (R)</translation>
    </message>
    <message>
        <source>スピン（L）</source>
        <translation>Spin (L)</translation>
    </message>
    <message>
        <source>スピン（R）</source>
        <translation>Spin (R)</translation>
    </message>
    <message>
        <source>異スピン</source>
        <translation>Unlike</translation>
    </message>
    <message>
        <source>変数の出現回数</source>
        <translation>Instruction sets</translation>
    </message>
    <message>
        <source>左の観測方法</source>
        <translation>Left settings</translation>
    </message>
    <message>
        <source>右の観測方法</source>
        <translation>Right settings</translation>
    </message>
    <message>
        <source>異スピンの出現回数</source>
        <translation>Unlike spin count</translation>
    </message>
    <message>
        <source>異スピンの出現確率</source>
        <translation>Unlike spin rate</translation>
    </message>
    <message>
        <source>隠れた変数の使用</source>
        <translation>Hidden variables</translation>
    </message>
    <message>
        <source>使用する</source>
        <translation>Used</translation>
    </message>
    <message>
        <source>使用しない</source>
        <translation>Not used</translation>
    </message>
    <message>
        <source>ベルの不等式シミュレータ</source>
        <translation>Bell Inequality Simulator</translation>
    </message>
    <message>
        <source>整数を入力してください。</source>
        <translation>Enter a whole number.</translation>
    </message>
    <message>
        <source>数字を入力してください。</source>
        <translation>Enter a number.</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>統計(&amp;S)...</source>
        <translation>&amp;Statistics...</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>戻る</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>進む</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>目次</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>検索(Ctrl+F):</source>
        <translation>Find (Ctrl+F):</translation>
    </message>
    <message>
        <source>前へ</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>次へ</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>見つかりません</source>
        <translation>Not found</translation>
    </message>
</context>
<context>
    <name>StatsWindow</name>
    <message>
        <source>統計</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>隠れた変数の使用</source>
        <translation>Hidden variables</translation>
    </message>
    <message>
        <source>使用する</source>
        <translation>Used</translation>
    </message>
    <message>
        <source>使用しない</source>
        <translation>Not used</translation>
    </message>
    <message>
        <source>隠れた変数の選択</source>
        <translation>Instruction sets</translation>
    </message>
    <message>
        <source>１と５を使用しない</source>
        <translation>Without 1 and 5</translation>
    </message>
    <message>
        <source>１と５を使用する</source>
        <translation>With 1 and 5</translation>
    </message>
    <message>
        <source>実行の設定</source>
        <translation>Batch</translation>
    </message>
    <message>
        <source>実行回数(&amp;N):</source>
        <translation>&amp;Runs:</translation>
    </message>
    <message>
        <source>最初のシード(&amp;E):</source>
        <translation>First s&amp;eed:</translation>
    </message>
    <message>
        <source>実行</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>ヒストグラム(&amp;H)</source>
        <translation>&amp;Histogram</translation>
    </message>
    <message>
        <source>収束(&amp;V)</source>
        <translation>Con&amp;vergence</translation>
    </message>
    <message>
        <source>組み合わせ表(&amp;P)</source>
        <translation>&amp;Pairs</translation>
    </message>
    <message>
        <source>数値(&amp;U)</source>
        <translation>N&amp;umbers</translation>
    </message>
    <message>
        <source>グラフを保存(&amp;G)...</source>
        <translation>Save &amp;chart...</translation>
    </message>
    <message>
        <source>結果を保存(&amp;S)...</source>
        <translation>&amp;Save result...</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>最初のシードには 0 から 4294967295 までの整数を入れてください。</source>
        <translation>Enter a whole number from 0 to 4294967295 as the first seed.</translation>
    </message>
    <message>
        <source>%1 % ・ 毎秒 %2 試行</source>
        <translation>%1 % · %2 trials per second</translation>
    </message>
    <message>
        <source>グラフを保存</source>
        <translation>Save chart</translation>
    </message>
    <message>
        <source>PNG 画像 (*.png);;SVG 画像 (*.svg)</source>
        <translation>PNG image (*.png);;SVG image (*.svg)</translation>
    </message>
    <message>
        <source>グラフは .png か .svg のファイルに保存します。</source>
        <translation>Charts are saved as .png or .svg files.</translation>
    </message>
    <message>
        <source>結果を保存</source>
        <translation>Save result</translation>
    </message>
    <message>
        <source>結果は .json か .csv のファイルに保存します。</source>
        <translation>Results are saved as .json or .csv files.</translation>
    </message>
    <message>
        <source>%1 に保存できませんでした。
%2</source>
        <translation>Could not save %1.
%2</translation>
    </message>
    <message>
        <source>実行を始められませんでした。システムが新しいスレッドを作れません。</source>
        <translation>The batch could not start: the system cannot create a new thread.</translation>
    </message>
    <message>
        <source>%1 スレッドのうち %2 だけが始められ、それで実行しました。</source>
        <translation>Only %2 of %1 threads could start; the batch ran on those.</translation>
    </message>
</context>
<context>
    <name>WebPage</name>
    <message>
        <source>リンクをコピー</source>
        <translation>Copy link</translation>
    </message>
    <message>
        <source>English</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>ラボ: 多数の実行をまとめて</source>
        <translation>Lab: many runs at once</translation>
    </message>
    <message>
        <source>実行回数</source>
        <translation>Runs</translation>
    </message>
    <message>
        <source>最初のシード</source>
        <translation>First seed</translation>
    </message>
    <message>
        <source>（選択は上の2つのグループの通り）</source>
        <translation>(options as chosen above)</translation>
    </message>
    <message>
        <source>まとめて実行</source>
        <translation>Run batch</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>観測方法の組ごとの異スピンの割合（行: 左、列: 右）</source>
        <translation>Unlike spins by pair of settings (rows: left, columns: right)</translation>
    </message>
    <message>
        <source>数値（zavav-cli stats --json と同じ形）</source>
        <translation>Numbers (as zavav-cli stats --json gives them)</translation>
    </message>
    <message>
        <source>リンクの読めない項目を無視しました: %1</source>
        <translation>Ignored what the link could not say: %1</translation>
    </message>
    <message>
        <source>この実行を再現するリンクをコピーしました。</source>
        <translation>Copied a link that reproduces this run.</translation>
    </message>
    <message>
        <source>この実行を再現するリンクです。コピーしてください。</source>
        <translation>This link reproduces this run; copy it.</translation>
    </message>
    <message>
        <source>実行ごとの異スピンの出現確率</source>
        <translation>Unlike-spin rate of each run</translation>
    </message>
    <message>
        <source>%1 回の実行: %2 ミリ秒</source>
        <translation>%1 runs: %2 ms</translation>
    </message>
    <message>
        <source>このブラウザではラボを使えません。</source>
        <translation>The lab does not work in this browser.</translation>
    </message>
    <message>
        <source>中止しました。</source>
        <translation>Stopped.</translation>
    </message>
    <message>
        <source>シミュレータを読み込めませんでした。ウェブサーバーから開いてください。</source>
        <translation>The simulator could not be loaded. Open the page from a web server.</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>実行回数: %1</source>
        <translation>Runs: %1</translation>
    </message>
    <message>
        <source>最初のシード: %1</source>
        <translation>First seed: %1</translation>
    </message>
</context>
<context>
    <name>zavav::Charts</name>
    <message>
        <source>隠れた変数なし</source>
        <translation>Without hidden variables</translation>
    </message>
    <message>
        <source>隠れた変数あり（１と５を使用しない）</source>
        <translation>Hidden variables (without sets 1 and 5)</translation>
    </message>
    <message>
        <source>隠れた変数あり（１と５を使用する）</source>
        <translation>Hidden variables (with sets 1 and 5)</translation>
    </message>
    <message>
        <source>%1・%2 回</source>
        <translation>%1 · %2 runs</translation>
    </message>
    <message>
        <source>最初の n 回の実行の平均と 95 % 区間</source>
        <translation>Mean of the first n runs with its 95 % interval</translation>
    </message>
    <message>
        <source>95 % 区間</source>
        <translation>95 % interval</translation>
    </message>
    <message>
        <source>実行回数 n</source>
        <translation>Runs n</translation>
    </message>
    <message>
        <source>平均の割合</source>
        <translation>Mean rate</translation>
    </message>
    <message>
        <source>収束のグラフは 1,000,000 回までの実行で描かれます</source>
        <translation>The convergence chart is drawn for up to 1,000,000 runs</translation>
    </message>
    <message>
        <source>実行ごとの異なる向きの割合</source>
        <translation>Unlike-spin rate per run</translation>
    </message>
    <message>
        <source>異なる向きの割合（1000 試行あたり）</source>
        <translation>Unlike-spin rate (per 1000 trials)</translation>
    </message>
    <message>
        <source>実行の割合 (%)</source>
        <translation>Share of runs (%)</translation>
    </message>
    <message>
        <source>右 %1</source>
        <translation>Right %1</translation>
    </message>
    <message>
        <source>左 %1</source>
        <translation>Left %1</translation>
    </message>
    <message>
        <source>%1 試行</source>
        <translation>%1 trials</translation>
    </message>
    <message>
        <source>設定の組み合わせごとの異なる向きの割合</source>
        <translation>Unlike-spin rate for each pair of settings</translation>
    </message>
    <message>
        <source>統計</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>角度の走査</source>
        <translation>Angle scan</translation>
    </message>
    <message>
        <source>観測方法の角度ごとの異なる向きの割合（0、θ、2θ 度）</source>
        <translation>Unlike-spin rate by the settings&apos; angle (0, θ, 2θ degrees)</translation>
    </message>
    <message>
        <source>角度 θ（度）</source>
        <translation>Angle θ (degrees)</translation>
    </message>
    <message>
        <source>異なる向きの割合</source>
        <translation>Unlike-spin rate</translation>
    </message>
    <message>
        <source>量子力学が不等式を破る範囲</source>
        <translation>Quantum mechanics breaks the inequality</translation>
    </message>
    <message>
        <source>局所モデルの最低の割合 %1</source>
        <translation>Best local rate %1</translation>
    </message>
    <message>
        <source>量子力学</source>
        <translation>Quantum mechanics</translation>
    </message>
</context>
</TS>
