<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>CommandLine</name>
    <message>
        <source>Zavav: 3 つの観測方法を使うベルの実験のシミュレータ。</source>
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
    <message>
        <source>開始時にこのツールのウィンドウも開く (stats: 統計、explore: 探究、evidence: 探究の実験データ、apparatus: 装置)</source>
        <translation>Also open this tool&apos;s window at start (stats: Statistics, explore: Explorer, evidence: the Explorer&apos;s real experiments, apparatus: Apparatus)</translation>
    </message>
</context>
<context>
    <name>DeviceView</name>
    <message>
        <source>装置: 1 試行ずつ</source>
        <translation>Apparatus: one trial at a time</translation>
    </message>
    <message>
        <source>速さ</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>試行</source>
        <translation>Trial</translation>
    </message>
    <message>
        <source>まだ表示するものがありません。上の「実行」を押してください。</source>
        <translation>Nothing to show yet. Press Run above.</translation>
    </message>
    <message>
        <source>一時停止</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>再生</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>毎秒 %1 試行</source>
        <translation>%1 trials per second</translation>
    </message>
    <message>
        <source>一瞬で最後まで</source>
        <translation>Instantly to the end</translation>
    </message>
    <message>
        <source>最初の試行</source>
        <translation>First trial</translation>
    </message>
    <message>
        <source>前の試行</source>
        <translation>Previous trial</translation>
    </message>
    <message>
        <source>次の試行</source>
        <translation>Next trial</translation>
    </message>
    <message>
        <source>装置: 発生源から左右の検出器へ飛ぶ粒子の対と、これまでの集計</source>
        <translation>Apparatus: a pair of particles flying from the source to the left and right detectors, and the tallies so far</translation>
    </message>
</context>
<context>
    <name>DeviceWindow</name>
    <message>
        <source>装置</source>
        <translation>Apparatus</translation>
    </message>
    <message>
        <source>最初(&amp;H)</source>
        <translation>&amp;Home</translation>
    </message>
    <message>
        <source>最初の試行</source>
        <translation>First trial</translation>
    </message>
    <message>
        <source>前へ(&amp;B)</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>前の試行</source>
        <translation>Previous trial</translation>
    </message>
    <message>
        <source>再生(&amp;P)</source>
        <translation>&amp;Play</translation>
    </message>
    <message>
        <source>再生</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>次へ(&amp;N)</source>
        <translation>&amp;Next</translation>
    </message>
    <message>
        <source>次の試行</source>
        <translation>Next trial</translation>
    </message>
    <message>
        <source>一時停止(&amp;P)</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>1 試行/秒</source>
        <translation>1 trial/s</translation>
    </message>
    <message>
        <source>10 試行/秒</source>
        <translation>10 trials/s</translation>
    </message>
    <message>
        <source>100 試行/秒</source>
        <translation>100 trials/s</translation>
    </message>
    <message>
        <source>1000 試行/秒</source>
        <translation>1000 trials/s</translation>
    </message>
    <message>
        <source>一瞬</source>
        <translation>Instant</translation>
    </message>
    <message>
        <source>速さ</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>速さ(&amp;S):</source>
        <translation>&amp;Speed:</translation>
    </message>
    <message>
        <source>試行番号</source>
        <translation>Trial number</translation>
    </message>
    <message>
        <source>試行(&amp;T):</source>
        <translation>&amp;Trial:</translation>
    </message>
    <message>
        <source>シード: %1</source>
        <translation>Seed: %1</translation>
    </message>
    <message>
        <source>シード: なし</source>
        <translation>Seed: none</translation>
    </message>
    <message>
        <source>まだ表示するものがありません。メイン画面で「実行」を押すと、その実行を 1 試行ずつ見られます。</source>
        <translation>Nothing to show yet. Press Run in the main window to watch its run trial by trial.</translation>
    </message>
    <message>
        <source>一時停止</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>まだ実行していません</source>
        <translation>No run yet</translation>
    </message>
    <message>
        <source>試行 %1</source>
        <translation>Trial %1</translation>
    </message>
    <message>
        <source>発生源</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>左の検出器</source>
        <translation>Left detector</translation>
    </message>
    <message>
        <source>右の検出器</source>
        <translation>Right detector</translation>
    </message>
    <message>
        <source>指示なし</source>
        <translation>No set</translation>
    </message>
    <message>
        <source>異スピン</source>
        <translation>Unlike</translation>
    </message>
    <message>
        <source>試行数: %1</source>
        <translation>Trials: %1</translation>
    </message>
    <message>
        <source>異スピンの出現回数: %1</source>
        <translation>Unlike spin count: %1</translation>
    </message>
    <message>
        <source>異スピンの出現確率: %1</source>
        <translation>Unlike spin rate: %1</translation>
    </message>
    <message>
        <source>指示セット %1</source>
        <translation>Set %1</translation>
    </message>
    <message>
        <source>スピン 左 %1・右 %2</source>
        <translation>Spins L %1, R %2</translation>
    </message>
    <message>
        <source>同じスピン</source>
        <translation>Like</translation>
    </message>
    <message>
        <source>試行 %1:</source>
        <translation>Trial %1:</translation>
    </message>
    <message>
        <source>、</source>
        <translation> · </translation>
    </message>
    <message>
        <source>右の観測方法 %1 → %2</source>
        <translation>Right setting %1 → %2</translation>
    </message>
    <message>
        <source>観測方法 左 %1・右 %2</source>
        <translation>Settings L %1, R %2</translation>
    </message>
    <message>
        <source>右の観測方法は %1 から移動</source>
        <translation>Right setting moved from %1</translation>
    </message>
    <message>
        <source>検出前</source>
        <translation>In flight</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>多くて %1</source>
        <translation>at most %1</translation>
    </message>
    <message>
        <source>出せない（観測方法が自由でない）</source>
        <translation>none: the settings are not free</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>観測方法が自由に等しい確率で選ばれるとき、同じ観測方法でいつも異スピンになる指示セットのモデルが、この試行回数でこれほど少ない異スピンを出す確率の上限 P(X ≤ 異スピン | 試行回数, 5/9)。0 から遠いままなのは長い目で見た割合が 5/9 より大きいモデルだけで、ちょうど 5/9 のモデルでは 0 から 1 のあいだに散らばり、100 回に 1 回ほどは 0.01 以下になる。隠れた変数のないモデルは右の観測方法を動かすので当てはまらない</source>
        <translation>With free, evenly chosen settings, the most any instruction-set model that gives unlike spins whenever the settings are equal has of giving this few unlike spins in this many trials: P(X ≤ unlike | trials, 5/9). It stays far from 0 only for a model whose long-run rate is above 5/9; at exactly 5/9 it is spread between 0 and 1, and about one time in a hundred it is 0.01 or less. The model without hidden variables moves the right setting, so it does not apply</translation>
    </message>
    <message>
        <source>局所モデルでの確率</source>
        <translation>Chance if local</translation>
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
        <translation>Sets 1 and 5</translation>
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
    <message>
        <source>探究(&amp;E)...</source>
        <translation>&amp;Explorer...</translation>
    </message>
    <message>
        <source>試行 %1〜%2。</source>
        <translation>Trials %1 to %2.</translation>
    </message>
    <message>
        <source>試行 %1〜%2。異スピンなし。</source>
        <translation>Trials %1 to %2. No unlike spins.</translation>
    </message>
    <message>
        <source>試行 %1〜%2。異スピン %3 回：%4。</source>
        <translation>Trials %1 to %2. Unlike spins in %3: %4.</translation>
    </message>
    <message>
        <source>まだ実行していません。</source>
        <translation>No run yet.</translation>
    </message>
    <message>
        <source>試行の表</source>
        <translation>Trial table</translation>
    </message>
    <message>
        <source>前のページ</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>次のページ</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>ページ</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>実行のコマンドをコピー(&amp;M)</source>
        <translation>Copy the run&apos;s co&amp;mmand</translation>
    </message>
    <message>
        <source>装置(&amp;D)...</source>
        <translation>A&amp;pparatus...</translation>
    </message>
    <message>
        <source>指示セット 1〜8 が出た回数、左から順に</source>
        <translation>How often instruction sets 1 to 8 came up, from left to right</translation>
    </message>
    <message>
        <source>観測方法 1〜3 が出た回数、左から順に</source>
        <translation>How often settings 1 to 3 came up, from left to right</translation>
    </message>
</context>
<context>
    <name>EvidencePage</name>
    <message>
        <source>スピン一重項: E(a, b) = −cos(θa − θb)</source>
        <translation>The spin singlet: E(a, b) = −cos(θa − θb)</translation>
    </message>
    <message>
        <source>S = 2 に届く 8 つの局所戦略を同じ重みで混ぜる</source>
        <translation>The eight local strategies that reach S = 2, mixed alike</translation>
    </message>
    <message>
        <source>右の検出器が左の観測方法と結果を知る: 光より速い信号</source>
        <translation>The right detector learns the left setting and spin: a signal faster than light</translation>
    </message>
    <message>
        <source>発生源が両方の観測方法を前もって知っている</source>
        <translation>The source knows both settings in advance</translation>
    </message>
    <message>
        <source>検出器が粒子を取り逃がし、両方そろった試行だけを数える</source>
        <translation>Detectors miss particles; only trials where both fire are counted</translation>
    </message>
    <message>
        <source>局所 2</source>
        <translation>Local 2</translation>
    </message>
    <message>
        <source>2 つの観測方法(&amp;T)</source>
        <translation>T&amp;wo settings</translation>
    </message>
    <message>
        <source>運で説明できるか(&amp;U)</source>
        <translation>Could l&amp;uck explain it?</translation>
    </message>
    <message>
        <source>%1、%2 年</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>勝ち</source>
        <translation>Won</translation>
    </message>
    <message>
        <source>合計</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>デルフトの数: 観測方法の組み合わせごと</source>
        <translation>Delft&apos;s counts by pair of settings</translation>
    </message>
    <message>
        <source>同スピンで勝ち</source>
        <translation>Won with alike spins</translation>
    </message>
    <message>
        <source>異スピンで勝ち</source>
        <translation>Won with unlike spins</translation>
    </message>
    <message>
        <source>勝ち: %1 / %2 (%3 %)</source>
        <translation>Wins: %1 / %2 (%3 %)</translation>
    </message>
    <message>
        <source>局所モデルが %1 回以上勝つ確率: P ≤ %2（論文: P ≤ %3）</source>
        <translation>Chance a local model wins %1 or more: P ≤ %2 (the paper&apos;s: P ≤ %3)</translation>
    </message>
    <message>
        <source>(0, 0)、(0, 1)、(1, 0) では同スピンが、(1, 1) では異スピンが勝ち。S は E(1, 1) を引く。</source>
        <translation>Alike spins win at (0, 0), (0, 1) and (1, 0), unlike ones at (1, 1). S subtracts E(1, 1).</translation>
    </message>
    <message>
        <source>論文: %1</source>
        <translation>Paper: %1</translation>
    </message>
    <message>
        <source>数の出典: %1</source>
        <translation>Counts from: %1</translation>
    </message>
    <message>
        <source>ほかの実験</source>
        <translation>The other tests</translation>
    </message>
    <message>
        <source>P：%1 %2</source>
        <translation>P = %1 (%2)</translation>
    </message>
    <message>
        <source>観測方法の角度</source>
        <translation>Angles of the settings</translation>
    </message>
    <message>
        <source>観測方法 %1 の角度</source>
        <translation>Angle of setting %1</translation>
    </message>
    <message>
        <source>モデル</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>η(&amp;Y):</source>
        <translation>&amp;η:</translation>
    </message>
    <message>
        <source>検出器の効率 η</source>
        <translation>Detector efficiency η</translation>
    </message>
    <message>
        <source>結果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>組み合わせごとの相関 E</source>
        <translation>Correlation E by pair of settings</translation>
    </message>
    <message>
        <source>試行回数(&amp;N):</source>
        <translation>&amp;Trials:</translation>
    </message>
    <message>
        <source>試行回数</source>
        <translation>Trials</translation>
    </message>
    <message>
        <source>局所モデルが勝つ回数の確率</source>
        <translation>A local model&apos;s chance of each number of wins</translation>
    </message>
    <message>
        <source>シード(&amp;E):</source>
        <translation>S&amp;eed:</translation>
    </message>
    <message>
        <source>シード</source>
        <translation>Seed</translation>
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
        <source>実行の進み具合</source>
        <translation>Progress of the batch</translation>
    </message>
    <message>
        <source>局所戦略の実行ごとの S</source>
        <translation>S of each run of local strategies</translation>
    </message>
    <message>
        <source>S の目盛り: 局所の上限 2、Tsirelson の上限 2√2</source>
        <translation>S scale: local bound 2, Tsirelson&apos;s bound 2√2</translation>
    </message>
    <message>
        <source>|S| = %1（0 から 4、局所の上限 2、Tsirelson の上限 2√2 ≈ 2.828）</source>
        <translation>|S| = %1 (from 0 to 4; local bound 2, Tsirelson&apos;s bound 2√2 ≈ 2.828)</translation>
    </message>
    <message>
        <source>S の目盛り: |S| = %1</source>
        <translation>S scale: |S| = %1</translation>
    </message>
    <message>
        <source>（数えた試行 %1 %）</source>
        <translation> (trials counted: %1 %)</translation>
    </message>
    <message>
        <source>η = %1、しきい値 %2</source>
        <translation>η = %1, threshold %2</translation>
    </message>
    <message>
        <source>局所モデルが %1 試行で %2 回以上勝つ確率: P ≤ %3</source>
        <translation>P(a local model wins ≥ %2 of %1 trials) ≤ %3</translation>
    </message>
    <message>
        <source>「実行」で、S = 2 の局所戦略を %1 試行ずつ %2 回実行します。</source>
        <translation>Run runs the local strategies at S = 2 %2 times, %1 trials each.</translation>
    </message>
    <message>
        <source>S ≥ %1 の実行: %2 / %3（%4）</source>
        <translation>Runs with S ≥ %1: %2 / %3 (%4)</translation>
    </message>
    <message>
        <source>シード: %1</source>
        <translation>Seed: %1</translation>
    </message>
    <message>
        <source>シミュレーションを始められませんでした。システムが新しいスレッドを作れません。</source>
        <translation>The simulation could not start: the system cannot create a new thread.</translation>
    </message>
    <message>
        <source>同スピン</source>
        <translation>Alike</translation>
    </message>
    <message>
        <source>異スピン</source>
        <translation>Unlike</translation>
    </message>
    <message>
        <source>左:</source>
        <translation>Left:</translation>
    </message>
    <message>
        <source>右:</source>
        <translation>Right:</translation>
    </message>
    <message>
        <source>2 つの観測方法</source>
        <translation>Two settings</translation>
    </message>
    <message>
        <source>運で説明できるか</source>
        <translation>Could luck explain it?</translation>
    </message>
    <message>
        <source>局所モデル:</source>
        <translation>Local model:</translation>
    </message>
    <message>
        <source>局所モデル</source>
        <translation>Local model</translation>
    </message>
    <message>
        <source>S = 2 の 8 つの戦略</source>
        <translation>The eight strategies at S = 2</translation>
    </message>
    <message>
        <source>記憶のあるモデル</source>
        <translation>The model with memory</translation>
    </message>
    <message>
        <source>「実行」で、記憶のあるモデルを %1 試行ずつ %2 回実行します。</source>
        <translation>Run runs the model with memory %2 times, %1 trials each.</translation>
    </message>
    <message>
        <source>ヒストグラムは 1 つの局所モデルの運で、局所モデルが持ちうる運の上限ではありません。記憶のあるモデル（それまでの試行が最も多い組み合わせで負ける）は勝ちが二項分布のまま、245 試行で S の平均が約 2.17、S ≥ 2.42 の実行が約 5 %（8 つの戦略は約 2.7 %）。論文の P が抑えるのは勝ちの回数で、その上限は二項分布の図です。</source>
        <translation>The histogram is one local model&apos;s luck, not the most luck a local model can have: the model with memory (it loses at the pair of settings with the most trials so far) keeps binomial wins, yet at 245 trials its mean S is about 2.17 and 5 % of its runs reach S ≥ 2.42 (2.7 % for the eight strategies). The published P bounds the wins, as the binomial chart shows.</translation>
    </message>
</context>
<context>
    <name>ExploreView</name>
    <message>
        <source>|S| &gt; 2：観測方法が自由に選ばれ、検出器が必ず反応するとき、どの局所モデルにも出せない値です</source>
        <translation>|S| &gt; 2: no local model gives this when the settings are chosen freely and every detector fires</translation>
    </message>
    <message>
        <source>|S| = 2：局所モデルの上限ちょうどです</source>
        <translation>|S| = 2: exactly the local bound</translation>
    </message>
    <message>
        <source>|S| &lt; 2：局所モデルにも出せる値です</source>
        <translation>|S| &lt; 2: a local model can give this too</translation>
    </message>
    <message>
        <source>勝つ試行の割合 %1（この観測方法の確率では、観測方法が自由に選ばれ、検出器が必ず反応するとき、局所モデルは多くて %2）</source>
        <translation>Share of trials won %1 (at these settings&apos; chances, when the settings are chosen freely and every detector fires, a local model wins at most %2)</translation>
    </message>
</context>
<context>
    <name>ExploreWindow</name>
    <message>
        <source>量子力学(&amp;Q)</source>
        <translation>&amp;Quantum mechanics</translation>
    </message>
    <message>
        <source>指示セットの混合(&amp;M)</source>
        <translation>Mi&amp;x of instruction sets</translation>
    </message>
    <message>
        <source>メイン画面のモデル(&amp;D)</source>
        <translation>Main win&amp;dow&apos;s own model</translation>
    </message>
    <message>
        <source>信号(&amp;G)</source>
        <translation>Si&amp;gnalling</translation>
    </message>
    <message>
        <source>観測方法を知る発生源(&amp;K)</source>
        <translation>Source that &amp;knows the settings</translation>
    </message>
    <message>
        <source>検出の抜け穴(&amp;L)</source>
        <translation>Detection &amp;loophole</translation>
    </message>
    <message>
        <source>スピン一重項: 実験で確かめられた本物の予言</source>
        <translation>The spin singlet: the real prediction, borne out by experiment</translation>
    </message>
    <message>
        <source>あなたの戦略: 8 つの指示セットを好きな重みで混ぜる</source>
        <translation>Your strategy: mix the eight instruction sets as you like</translation>
    </message>
    <message>
        <source>メイン画面の「実行」が動かすモデルそのもの</source>
        <translation>Exactly what &quot;Run&quot; in the main window runs</translation>
    </message>
    <message>
        <source>右の検出器が左の観測方法を知る: 光より速い信号</source>
        <translation>The right detector learns the left setting: a signal faster than light</translation>
    </message>
    <message>
        <source>発生源が両方の観測方法を前もって知っている</source>
        <translation>The source knows both settings in advance</translation>
    </message>
    <message>
        <source>検出器が粒子を取り逃がし、両方そろった試行だけを数える</source>
        <translation>Detectors miss particles; only trials where both fire are counted</translation>
    </message>
    <message>
        <source>探究</source>
        <translation>Explorer</translation>
    </message>
    <message>
        <source>モデル</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>あなたの戦略: 指示セットの重み</source>
        <translation>Your strategy: the instruction sets&apos; weights</translation>
    </message>
    <message>
        <source>セット</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>重み</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>セットの割合</source>
        <translation>Set&apos;s rate</translation>
    </message>
    <message>
        <source>セット %1 の重み</source>
        <translation>Weight of set %1</translation>
    </message>
    <message>
        <source>セット %1 の割合</source>
        <translation>Rate of set %1</translation>
    </message>
    <message>
        <source>セット %1</source>
        <translation>Set %1</translation>
    </message>
    <message>
        <source>メイン画面の既定(&amp;F)</source>
        <translation>Main window de&amp;fault</translation>
    </message>
    <message>
        <source>8 つすべて(&amp;8)</source>
        <translation>All &amp;8</translation>
    </message>
    <message>
        <source>ランダム(&amp;R)</source>
        <translation>&amp;Random</translation>
    </message>
    <message>
        <source>1 つだけ(&amp;O)</source>
        <translation>&amp;One set alone</translation>
    </message>
    <message>
        <source>1 つだけ使うセット</source>
        <translation>The set used alone</translation>
    </message>
    <message>
        <source>観測方法の角度</source>
        <translation>Angles of the settings</translation>
    </message>
    <message>
        <source>観測方法 %1:</source>
        <translation>Setting %1:</translation>
    </message>
    <message>
        <source>観測方法 %1 の角度</source>
        <translation>Angle of setting %1</translation>
    </message>
    <message>
        <source>0°/120°/240°(&amp;A)</source>
        <translation>&amp;0°/120°/240°</translation>
    </message>
    <message>
        <source>観測方法の向き</source>
        <translation>Directions of the settings</translation>
    </message>
    <message>
        <source>θ(&amp;T):</source>
        <translation>&amp;θ:</translation>
    </message>
    <message>
        <source>観測方法の間の角度 θ</source>
        <translation>Angle θ between the settings</translation>
    </message>
    <message>
        <source>詳細(&amp;I) &gt;&gt;</source>
        <translation>&amp;More &gt;&gt;</translation>
    </message>
    <message>
        <source>左の観測方法 %1 の重み</source>
        <translation>Weight of left setting %1</translation>
    </message>
    <message>
        <source>右の観測方法 %1 の重み</source>
        <translation>Weight of right setting %1</translation>
    </message>
    <message>
        <source>詳細(&amp;I) &lt;&lt;</source>
        <translation>&amp;More &lt;&lt;</translation>
    </message>
    <message>
        <source>検出器の効率 η</source>
        <translation>Detector efficiency η</translation>
    </message>
    <message>
        <source>η(&amp;Y):</source>
        <translation>&amp;η:</translation>
    </message>
    <message>
        <source>シミュレーション</source>
        <translation>Simulation</translation>
    </message>
    <message>
        <source>試行回数(&amp;N):</source>
        <translation>&amp;Trials:</translation>
    </message>
    <message>
        <source>シード(&amp;E):</source>
        <translation>S&amp;eed:</translation>
    </message>
    <message>
        <source>試行回数</source>
        <translation>Trials</translation>
    </message>
    <message>
        <source>シード</source>
        <translation>Seed</translation>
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
        <source>シミュレーションの進み具合</source>
        <translation>Simulation progress</translation>
    </message>
    <message>
        <source>結果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>1/2 量子力学</source>
        <translation>1/2 quantum</translation>
    </message>
    <message>
        <source>5/9 下限</source>
        <translation>5/9 floor</translation>
    </message>
    <message>
        <source>割合の目盛り</source>
        <translation>Rate scale</translation>
    </message>
    <message>
        <source>左 %1</source>
        <translation>Left %1</translation>
    </message>
    <message>
        <source>右 %1</source>
        <translation>Right %1</translation>
    </message>
    <message>
        <source>組み合わせごとの異スピンの割合</source>
        <translation>Unlike rate by pair of settings</translation>
    </message>
    <message>
        <source>左の上向きの割合</source>
        <translation>Left spin up</translation>
    </message>
    <message>
        <source>右の上向きの割合</source>
        <translation>Right spin up</translation>
    </message>
    <message>
        <source>証明: セットごとの異スピン</source>
        <translation>Proof: unlike spins of each set</translation>
    </message>
    <message>
        <source>異</source>
        <translation>U</translation>
    </message>
    <message>
        <source>割合</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>合計</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>左-右の観測方法の組み合わせごとに、各セットが異スピン（異）か同スピン（同）かを示します。どのセットも 9 通りのうち少なくとも 5 通りで異スピンになるので、どう混ぜても割合は下限を下回りません。</source>
        <translation>For each pair of settings (left-right), whether a set gives unlike spins (U) or alike ones (A). Every set gives unlike spins in at least 5 of the 9 pairs, so no mix can go below the floor.</translation>
    </message>
    <message>
        <source>割合の比較</source>
        <translation>Comparison of rates</translation>
    </message>
    <message>
        <source>証明(&amp;V)</source>
        <translation>&amp;Proof</translation>
    </message>
    <message>
        <source>角度(&amp;W)</source>
        <translation>A&amp;ngle scan</translation>
    </message>
    <message>
        <source>重みをすべて 0 にはできません。</source>
        <translation>The weights must not all be 0.</translation>
    </message>
    <message>
        <source>あなたの異スピンの割合</source>
        <translation>Your unlike rate</translation>
    </message>
    <message>
        <source>異スピンの割合</source>
        <translation>Unlike rate</translation>
    </message>
    <message>
        <source>下限は %1 です。重みを動かして、どこまで下げられるか試してください。</source>
        <translation>The floor is %1. Move the weights and see how low you can go.</translation>
    </message>
    <message>
        <source>指示セットのどんな混合の下限 %1 よりも低い割合です。</source>
        <translation>Below %1, the floor of every mix of instruction sets.</translation>
    </message>
    <message>
        <source>指示セットの混合の下限は %1 です。</source>
        <translation>The floor of the mixes of instruction sets is %1.</translation>
    </message>
    <message>
        <source>η = %1、数えた試行 %2、その中の異スピンの割合 %3</source>
        <translation>η = %1, trials counted %2, unlike rate among them %3</translation>
    </message>
    <message>
        <source>同</source>
        <translation>A</translation>
    </message>
    <message>
        <source>下限 5/9</source>
        <translation>Floor 5/9</translation>
    </message>
    <message>
        <source>セット 1 と 5 も使う 2/3</source>
        <translation>With sets 1 and 5: 2/3</translation>
    </message>
    <message>
        <source>量子力学 1/2</source>
        <translation>Quantum 1/2</translation>
    </message>
    <message>
        <source>メイン画面: 隠れた変数を使用する</source>
        <translation>Main window: hidden variables</translation>
    </message>
    <message>
        <source>メイン画面: 隠れた変数を使用しない</source>
        <translation>Main window: no hidden variables</translation>
    </message>
    <message>
        <source>シード: %1</source>
        <translation>Seed: %1</translation>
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
        <source>シミュレーション（%1 試行）: %2</source>
        <translation>Simulated (%1 trials): %2</translation>
    </message>
    <message>
        <source>%1 試行</source>
        <translation>%1 trials</translation>
    </message>
    <message>
        <source>角度の走査</source>
        <translation>Angle scan</translation>
    </message>
    <message>
        <source>条件：同じ観測方法どうしでは必ず異スピンになる指示セット</source>
        <translation>Condition: instruction sets that give unlike spins whenever the settings are equal</translation>
    </message>
    <message>
        <source>このモデルが捨てる前提：組を 1 つも失わないこと、そして数えた組がすべての組の公平な標本であること（公平なサンプリング）</source>
        <translation>What this model gives up: that no pair is lost, and that the counted pairs are a fair sample of all of them (fair sampling)</translation>
    </message>
    <message>
        <source>最良のごまかしの異スピンの割合と効率 η</source>
        <translation>The best cheat&apos;s unlike rate against efficiency η</translation>
    </message>
    <message>
        <source>しきい値 %1</source>
        <translation>Threshold %1</translation>
    </message>
    <message>
        <source>ごまかしの最低の割合 %1。η がしきい値 %2 以下なので、局所モデルが量子力学の表をそのまま再現します。</source>
        <translation>Best cheat rate %1. η is at most the threshold %2, so a local model reproduces the quantum table exactly.</translation>
    </message>
    <message>
        <source>ごまかしの最低の割合 %1。η がしきい値 %2 を超えるので、どの局所モデルも量子力学の表を再現できません。</source>
        <translation>Best cheat rate %1. η is above the threshold %2, so no local model reproduces the quantum table.</translation>
    </message>
    <message>
        <source>下限の %1 に達しています。どのセットの割合も %1 以上なので、どう混ぜてもこれより下がりません（「証明」を参照）。</source>
        <translation>You are at the floor, %1. Every set&apos;s own rate is at least %1, so no mix of them can go lower (see Proof).</translation>
    </message>
    <message>
        <source>シミュレーションを始められませんでした。システムが新しいスレッドを作れません。</source>
        <translation>The simulation could not start: the system cannot create a new thread.</translation>
    </message>
    <message>
        <source>観測方法の組み合わせごとの異スピンの割合（かっこ内はシミュレーション）</source>
        <translation>Unlike rate for each pair of settings (in brackets: simulation)</translation>
    </message>
    <message>
        <source>かっこ内はシミュレーション</source>
        <translation>In brackets: simulation</translation>
    </message>
    <message>
        <source>上向き(&amp;U)</source>
        <translation>Spin &amp;up</translation>
    </message>
    <message>
        <source>比較(&amp;B)</source>
        <translation>Comp&amp;are</translation>
    </message>
    <message>
        <source>効率(&amp;Z)</source>
        <translation>Efficienc&amp;y</translation>
    </message>
    <message>
        <source>信号(&amp;J)</source>
        <translation>Si&amp;gnalling</translation>
    </message>
    <message>
        <source>角度</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>左の重み</source>
        <translation>Left weight</translation>
    </message>
    <message>
        <source>右の重み</source>
        <translation>Right weight</translation>
    </message>
    <message>
        <source>観測方法の角度と重み</source>
        <translation>Angles and weights of the settings</translation>
    </message>
    <message>
        <source>組み合わせ表(&amp;H)</source>
        <translation>Pa&amp;irs</translation>
    </message>
    <message>
        <source>異スピンになる</source>
        <translation>unlike spins</translation>
    </message>
    <message>
        <source>同スピンになる</source>
        <translation>alike spins</translation>
    </message>
    <message>
        <source>観測方法の重み</source>
        <translation>Setting weights</translation>
    </message>
    <message>
        <source>左:</source>
        <translation>Left:</translation>
    </message>
    <message>
        <source>右:</source>
        <translation>Right:</translation>
    </message>
    <message>
        <source>実験データ</source>
        <translation>Real experiments</translation>
    </message>
    <message>
        <source>探究(&amp;X)</source>
        <translation>Explorer</translation>
    </message>
    <message>
        <source>実験データ(&amp;P)</source>
        <translation>Real experiments</translation>
    </message>
    <message>
        <source>ページ</source>
        <translation>Page</translation>
    </message>
</context>
<context>
    <name>GameView</name>
    <message>
        <source>人間の組</source>
        <translation>Human pairs</translation>
    </message>
    <message>
        <source>量子の組</source>
        <translation>Quantum pairs</translation>
    </message>
    <message>
        <source>相手の質問が見える回</source>
        <translation>Rounds with the partner&apos;s question shown</translation>
    </message>
    <message>
        <source>95 % 区間 %1 ～ %2</source>
        <translation>95 % interval %1 to %2</translation>
    </message>
    <message>
        <source>あと %1 回</source>
        <translation>%1 more rounds</translation>
    </message>
    <message>
        <source>十分</source>
        <translation>enough</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>none</translation>
    </message>
    <message>
        <source>%1 回を超える</source>
        <translation>more than %1 rounds</translation>
    </message>
    <message>
        <source>%1 回中 %2 回の勝ち（勝率 %3）。局所的な組がこれ以上勝つ確率は %4 です。</source>
        <translation>%2 wins in %1 rounds (win rate %3). The chance that a local pair wins at least as often is %4.</translation>
    </message>
    <message>
        <source>まだ終わった回がありません。</source>
        <translation>No round has finished yet.</translation>
    </message>
    <message>
        <source>この勝率が続けば、あと %1 回で、偶然の確率は %2 以下になります。</source>
        <translation>If this win rate holds, %1 more rounds bring luck&apos;s chance to %2 or less.</translation>
    </message>
    <message>
        <source>この勝率なら、回数はもう十分です: 偶然の確率は %1 以下です。</source>
        <translation>At this win rate there are rounds enough: luck&apos;s chance is %1 or less.</translation>
    </message>
    <message>
        <source>勝率が局所的な限界に近すぎて、%1 回を超えても偶然と区別できません。</source>
        <translation>The win rate is too close to the local bound: even more than %1 rounds would not tell it from luck.</translation>
    </message>
    <message>
        <source>勝率が局所的な限界 %1 以下なので、何回続けても偶然と区別できません。</source>
        <translation>The win rate is at or below the local bound %1: no number of rounds tells it from luck.</translation>
    </message>
    <message>
        <source>組が多いと、偶然だけで運よく見える組が出ます: %1 組がすべて局所的でも、確率 %2 以下に見える組は平均 %3 組です（今は %4 組）。</source>
        <translation>With many pairs, some look lucky by chance alone: were all %1 pairs local, on average %3 would show a chance of %2 or less (%4 do now).</translation>
    </message>
    <message>
        <source>質問の釣り合い: χ² = %1（自由度 %2）。これ以上の偏りが偶然に起きる確率は %3 です。</source>
        <translation>Balance of the questions: χ² = %1 (%2 degrees of freedom). The chance of this much imbalance or more by luck is %3.</translation>
    </message>
    <message>
        <source>合図がないかの確かめ: 各自の答えの割合が相手の質問で変わるか、χ² = %1（自由度 %2）、偶然の確率 %3。</source>
        <translation>No-signalling check: whether each player&apos;s answers change with the partner&apos;s question, χ² = %1 (%2 degrees of freedom), chance by luck %3.</translation>
    </message>
    <message>
        <source>まだ確かめられる回がありません。</source>
        <translation>No rounds to check yet.</translation>
    </message>
    <message>
        <source>この確かめでは、話し合って乱数を共有する組は見抜けません。答えの割合を釣り合わせたまま、いつでも勝てるからです。</source>
        <translation>This check cannot catch a pair that talks and shares randomness: it can keep its answers balanced and still always win.</translation>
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
        <translation>Sets 1 and 5</translation>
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
        <source>まとめて実行</source>
        <translation>Run batch</translation>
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
        <source>最初のシード: %1</source>
        <translation>First seed: %1</translation>
    </message>
    <message>
        <source>%1 % ・ 毎秒 %2 試行</source>
        <translation>%1 % · %2 trials per second</translation>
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
        <source>実行を始められませんでした。システムが新しいスレッドを作れません。</source>
        <translation>The batch could not start: the system cannot create a new thread.</translation>
    </message>
    <message>
        <source>%1 スレッドのうち %2 だけが始められ、それで実行しました。</source>
        <translation>Only %2 of %1 threads could start; the batch ran on those.</translation>
    </message>
    <message>
        <source>実行の進み具合</source>
        <translation>Progress of the batch</translation>
    </message>
    <message>
        <source>実行の状況</source>
        <translation>Status of the batch</translation>
    </message>
    <message>
        <source>ヒストグラム</source>
        <translation>Histogram</translation>
    </message>
    <message>
        <source>収束のグラフ</source>
        <translation>Convergence chart</translation>
    </message>
    <message>
        <source>組み合わせ表</source>
        <translation>Pair table</translation>
    </message>
    <message>
        <source>隠れた変数なしのモデルは右の観測方法を動かす代用品なので、同じ観測方法の組は試行の約 1/6 です（手引きの 3 章、探究ウィンドウの「量子力学」モデルを参照）。</source>
        <translation>Without hidden variables, a stand-in moves the right setting, so equal settings come up in only about 1/6 of the trials (see the guide, section 3, and the explorer&apos;s &quot;Quantum mechanics&quot; model).</translation>
    </message>
    <message>
        <source>%1 回の実行を %2 秒で、毎秒 %3 試行</source>
        <translation>%1 runs in %2 s, %3 trials/s</translation>
    </message>
    <message>
        <source>中止しました。表示しているのは最後に完了した結果、%1 です。</source>
        <translation>Stopped. The result shown is the last complete one: %1.</translation>
    </message>
    <message>
        <source>中止しました。このモデルの完了した結果はまだありません。</source>
        <translation>Stopped. There is no complete result of this model yet.</translation>
    </message>
    <message>
        <source>実行回数には %1 から %2 までの整数を入れてください。</source>
        <translation>Enter a whole number from %1 to %2 as the number of runs.</translation>
    </message>
    <message>
        <source>実行の状況: %1</source>
        <translation>Status of the batch: %1</translation>
    </message>
</context>
<context>
    <name>ToolWindow</name>
    <message>
        <source>%1 に保存できませんでした。
%2</source>
        <translation>Could not save %1.
%2</translation>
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
        <source>グラフを保存(&amp;G)...</source>
        <translation>Save c&amp;hart...</translation>
    </message>
    <message>
        <source>結果を保存(&amp;S)...</source>
        <translation>&amp;Save result...</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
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
        <source>観測方法の組み合わせごとの異スピンの割合（行: 左、列: 右）</source>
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
    <message>
        <source>ページ</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>この実行を再現するリンク</source>
        <translation>Link that repeats this run</translation>
    </message>
    <message>
        <source>Zavav のアイコン</source>
        <translation>Zavav icon</translation>
    </message>
    <message>
        <source>試行の表の絵、ページ %1</source>
        <translation>Picture of the trial table, page %1</translation>
    </message>
    <message>
        <source>試行</source>
        <translation>Trial</translation>
    </message>
    <message>
        <source>実行しました。異スピンの出現回数 %1、出現確率 %2</source>
        <translation>Run done. Unlike spin count %1, rate %2</translation>
    </message>
    <message>
        <source>数値（zavav-cli explore --json と同じ形）</source>
        <translation>Figures (in the form of zavav-cli explore --json)</translation>
    </message>
    <message>
        <source>角度ごとの異スピンの割合</source>
        <translation>Unlike rate by angle</translation>
    </message>
    <message>
        <source>試行回数: %1</source>
        <translation>Trials: %1</translation>
    </message>
    <message>
        <source>シード: %1</source>
        <translation>Seed: %1</translation>
    </message>
    <message>
        <source>シミュレーション中...</source>
        <translation>Simulating...</translation>
    </message>
    <message>
        <source>シミュレーション（%1 試行、シード %2）: 異スピンの割合 %3、%4 ミリ秒</source>
        <translation>Simulation (%1 trials, seed %2): unlike rate %3, %4 ms</translation>
    </message>
    <message>
        <source>このブラウザではシミュレーションを使えません。</source>
        <translation>This browser cannot run the simulation.</translation>
    </message>
    <message>
        <source>この状態を再現するリンクをコピーしました。</source>
        <translation>Copied a link that restores this state.</translation>
    </message>
    <message>
        <source>この状態を再現するリンクです。コピーしてください。</source>
        <translation>A link that restores this state. Please copy it.</translation>
    </message>
    <message>
        <source>実際の実験：デルフトの表と運の確率</source>
        <translation>Real experiments: the Delft table and the odds of luck</translation>
    </message>
    <message>
        <source>実際の実験</source>
        <translation>Real experiments</translation>
    </message>
    <message>
        <source>デルフトの実験と、その表の読み方</source>
        <translation>The Delft test, and how to read its table</translation>
    </message>
    <message>
        <source>観測方法の組み合わせと結果（+ は ↑）ごとの試行の数</source>
        <translation>Trials by pair of settings and outcome (+ is ↑)</translation>
    </message>
    <message>
        <source>観測方法 (a, b)</source>
        <translation>Settings (a, b)</translation>
    </message>
    <message>
        <source>同スピン</source>
        <translation>Alike</translation>
    </message>
    <message>
        <source>異スピン</source>
        <translation>Unlike</translation>
    </message>
    <message>
        <source>勝ち</source>
        <translation>Won</translation>
    </message>
    <message>
        <source>勝ち：(0,0)、(0,1)、(1,0) では同スピン、(1,1) では異スピンの試行</source>
        <translation>Won: trials with alike spins at (0,0), (0,1) and (1,0), unlike at (1,1)</translation>
    </message>
    <message>
        <source>この上限の条件：観測方法が自由に、均等に選ばれる；信号がない；どの試行でも両側で結果が出る；記憶があっても 1 回に勝つ確率は多くて 3/4</source>
        <translation>The bound assumes: settings chosen freely and evenly; no signalling; every trial gives an outcome on both sides; even with memory, each trial is won with probability at most 3/4</translation>
    </message>
    <message>
        <source>ほかの実験の公表された結果</source>
        <translation>The other tests&apos; published results</translation>
    </message>
    <message>
        <source>実験</source>
        <translation>Experiment</translation>
    </message>
    <message>
        <source>公表された結果</source>
        <translation>Published result</translation>
    </message>
    <message>
        <source>出典</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>観測方法 2 つの実験：CHSH</source>
        <translation>Two settings: the CHSH inequality</translation>
    </message>
    <message>
        <source>状態</source>
        <translation>State</translation>
    </message>
    <message>
        <source>相関 E(a, b)（行: 左、列: 右）</source>
        <translation>Correlation E(a, b) (rows: left, columns: right)</translation>
    </message>
    <message>
        <source>運で説明できるか</source>
        <translation>Could luck explain it?</translation>
    </message>
    <message>
        <source>観測方法が自由に、均等に選ばれるなら、どの局所モデルも 1 回の試行に勝つ確率は多くて 3/4：n 回の勝ちは二項分布 Binomial(n, 3/4) より多くはなりません。</source>
        <translation>With settings chosen freely and evenly, any local model wins a trial with probability at most 3/4: its wins in n trials are no more likely to be many than Binomial(n, 3/4).</translation>
    </message>
    <message>
        <source>局所モデル：S = 2 に届く 8 つの戦略を同じ重みで試行ごとに選び直すか、記憶のあるモデル（それまでの試行が最も多い観測方法の組み合わせで負け、ほかの 3 つで勝つ）。観測方法は均等に。実行ごとに、その数から S を計算します。</source>
        <translation>Local model: the eight strategies that reach S = 2, alike, drawn afresh each trial, or the model with memory (it loses at the pair of settings with the most trials so far and wins at the other three); the settings even. Each run&apos;s S comes from its own counts.</translation>
    </message>
    <message>
        <source>勝った試行：%1 + %2 + %3 + %4 = %6 回中 %5 回、%7 %</source>
        <translation>Trials won: %1 + %2 + %3 + %4 = %5 of %6, %7 %</translation>
    </message>
    <message>
        <source>局所モデルが %1 回中 %2 回以上勝つ確率は多くて P(X ≥ %2) = %3（X は n = %1、p = 3/4 の二項分布）</source>
        <translation>A local model wins %2 or more of %1 trials with probability at most P(X ≥ %2) = %3 (X binomial with n = %1, p = 3/4)</translation>
    </message>
    <message>
        <source>論文の値：%1</source>
        <translation>The paper: %1</translation>
    </message>
    <message>
        <source>表の数の出典：%1</source>
        <translation>The counts&apos; source: %1</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>2 局所モデルの上限</source>
        <translation>2 local bound</translation>
    </message>
    <message>
        <source>2√2 量子力学の上限</source>
        <translation>2√2 quantum bound</translation>
    </message>
    <message>
        <source>S のゲージ：|S| = %1（局所モデルの上限 2、量子力学の上限 2√2 ≈ 2.83）</source>
        <translation>S gauge: |S| = %1 (local bound 2, quantum bound 2√2 ≈ 2.83)</translation>
    </message>
    <message>
        <source>局所モデルの勝ちの回数：Binomial(%1, 3/4)</source>
        <translation>A local model&apos;s wins: Binomial(%1, 3/4)</translation>
    </message>
    <message>
        <source>P(X ≥ %1) = %2（n = %3 回の試行、実験の勝率 %4 %）</source>
        <translation>P(X ≥ %1) = %2 (n = %3 trials, the experiment&apos;s win rate %4 %)</translation>
    </message>
    <message>
        <source>局所モデルが %1 回の試行で勝つ回数の分布、平均 %2、標準偏差 %3。影の部分、%4 回以上の確率は %5</source>
        <translation>How many of %1 trials a local model wins: mean %2, standard deviation %3. The shaded tail, %4 wins or more, has probability %5</translation>
    </message>
    <message>
        <source>局所モデルの S：%1 試行ずつの実行</source>
        <translation>A local model&apos;s S: runs of %1 trials</translation>
    </message>
    <message>
        <source>S ≥ %1 の実行：%3 回中 %2 回、割合 %4</source>
        <translation>Runs with S ≥ %1: %2 of %3, a share of %4</translation>
    </message>
    <message>
        <source>%1 回の実行（シード %2）</source>
        <translation>%1 runs (seed %2)</translation>
    </message>
    <message>
        <source>試行数</source>
        <translation>Trials</translation>
    </message>
    <message>
        <source>%1: 同スピン %2、異スピン %3、E%1 = (%4 − %5)/%6 = %7、勝ち %8</source>
        <translation>%1: alike %2, unlike %3, E%1 = (%4 − %5)/%6 = %7, won %8</translation>
    </message>
    <message>
        <source>実験の勝ち：%1 回</source>
        <translation>The experiment&apos;s wins: %1</translation>
    </message>
    <message>
        <source>使った不等式</source>
        <translation>Inequality used</translation>
    </message>
    <message>
        <source>局所モデル：</source>
        <translation>Local model:</translation>
    </message>
    <message>
        <source>S = 2 の 8 つの戦略</source>
        <translation>The eight strategies at S = 2</translation>
    </message>
    <message>
        <source>記憶のあるモデル</source>
        <translation>The model with memory</translation>
    </message>
    <message>
        <source>ヒストグラムは 1 つの局所モデルの運で、局所モデルが持ちうる運の上限ではありません。記憶のあるモデル（それまでの試行が最も多い組み合わせで負ける）は勝ちが二項分布のまま、245 試行で S の平均が約 2.17、S ≥ 2.42 の実行が約 5 %（8 つの戦略は約 2.7 %）。論文の P が抑えるのは勝ちの回数で、その上限は二項分布の図です。</source>
        <translation>The histogram is one local model&apos;s luck, not the most luck a local model can have: the model with memory (it loses at the pair of settings with the most trials so far) keeps binomial wins, yet at 245 trials its mean S is about 2.17 and 5 % of its runs reach S ≥ 2.42 (2.7 % for the eight strategies). The published P bounds the wins, as the binomial chart shows.</translation>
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
        <source>実行ごとの異スピンの割合</source>
        <translation>Unlike spin rate per run</translation>
    </message>
    <message>
        <source>異スピンの割合（1000 試行あたり）</source>
        <translation>Unlike spin rate (per 1000 trials)</translation>
    </message>
    <message>
        <source>実行 (%)</source>
        <translation>% of runs</translation>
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
        <source>観測方法の組み合わせごとの異スピンの割合</source>
        <translation>Unlike rate for each pair of settings</translation>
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
        <source>観測方法の角度ごとの異スピンの割合（0、θ、2θ 度）</source>
        <translation>Unlike spin rate by the settings&apos; angle (0, θ, 2θ degrees)</translation>
    </message>
    <message>
        <source>角度 θ（度）</source>
        <translation>Angle θ (degrees)</translation>
    </message>
    <message>
        <source>異スピンの割合</source>
        <translation>Unlike rate</translation>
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
    <message>
        <source>１と５を使用しない</source>
        <translation>Without 1 and 5</translation>
    </message>
    <message>
        <source>１と５を使用する</source>
        <translation>With 1 and 5</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>&#x3000;</source>
        <translation>  ·  </translation>
    </message>
    <message>
        <source>実行ごとの異スピンの割合のヒストグラム、%1 回の実行（%2）：平均 %3、95 % 区間 %4 ～ %5、最低 %6、最高 %7。</source>
        <translation>Histogram of the unlike rate per run, %1 runs (%2): mean %3, 95 % interval %4 to %5, lowest %6, highest %7.</translation>
    </message>
    <message>
        <source>%1 回の実行（%2）は収束のグラフには描かれません（1,000,000 回まで）。</source>
        <translation>The %1 runs (%2) are not drawn in the convergence chart (up to 1,000,000 runs).</translation>
    </message>
    <message>
        <source>最初の n 回の実行の平均（%1）：%2 回で %3、95 % 区間 %4 ～ %5。</source>
        <translation>Mean of the first n runs (%1): %3 after %2 runs, 95 % interval %4 to %5.</translation>
    </message>
    <message>
        <source>左 %1・右 %2 は %3（%4 試行）</source>
        <translation>left %1, right %2: %3 (%4 trials)</translation>
    </message>
    <message>
        <source>、</source>
        <translation>; </translation>
    </message>
    <message>
        <source>まだ結果がありません。</source>
        <translation>No results yet.</translation>
    </message>
    <message>
        <source>量子力学の予言</source>
        <translation>the quantum prediction</translation>
    </message>
    <message>
        <source>指示セットで最も低い割合</source>
        <translation>the least any instruction sets give</translation>
    </message>
    <message>
        <source>８つのセットすべてを使う場合</source>
        <translation>all eight sets drawn</translation>
    </message>
    <message>
        <source>観測方法の組み合わせごとの異スピンの割合（%1、%2 回の実行）：%3。</source>
        <translation>Unlike rate for each pair of settings (%1, %2 runs): %3.</translation>
    </message>
    <message>
        <source>不等式の破れ</source>
        <translation>Inequality broken</translation>
    </message>
    <message>
        <source>局所の最低 %1</source>
        <translation>Best local %1</translation>
    </message>
    <message>
        <source>最良のごまかしの異スピンの割合と効率 η</source>
        <translation>The best cheat&apos;s unlike rate against efficiency η</translation>
    </message>
    <message>
        <source>検出器の効率 η</source>
        <translation>Detector efficiency η</translation>
    </message>
    <message>
        <source>量子力学</source>
        <comment>short</comment>
        <translation>Quantum</translation>
    </message>
    <message>
        <source>しきい値 %1</source>
        <translation>Threshold %1</translation>
    </message>
    <message>
        <source>ごまかしの最低の割合 %1</source>
        <translation>Best cheat rate %1</translation>
    </message>
    <message>
        <source>ごまかし %1</source>
        <translation>Cheat %1</translation>
    </message>
    <message>
        <source>局所モデルが %1 試行で勝つ回数の確率</source>
        <translation>A local model&apos;s wins in %1 trials</translation>
    </message>
    <message>
        <source>勝った回数</source>
        <translation>Wins</translation>
    </message>
    <message>
        <source>確率</source>
        <translation>Chance</translation>
    </message>
    <message>
        <source>二項分布 (n, 3/4)</source>
        <translation>Binomial (n, 3/4)</translation>
    </message>
    <message>
        <source>%1 回以上: %2</source>
        <translation>%1 or more: %2</translation>
    </message>
    <message>
        <source>実験の勝率</source>
        <translation>The experiment&apos;s win rate</translation>
    </message>
    <message>
        <source>局所戦略の実行ごとの S</source>
        <translation>S of each run of local strategies</translation>
    </message>
    <message>
        <source>S = 2 の局所戦略</source>
        <translation>Local strategies at S = 2</translation>
    </message>
    <message>
        <source>実験の S 以上</source>
        <translation>At or above the experiment&apos;s S</translation>
    </message>
    <message>
        <source>実験の S = %1</source>
        <translation>The experiment&apos;s S = %1</translation>
    </message>
    <message>
        <source>まだ実行していません。実験の S = %1。</source>
        <translation>No runs yet. The experiment&apos;s S = %1.</translation>
    </message>
    <message>
        <source>%1 試行で局所モデルが勝つ回数の確率（二項分布、p = 3/4）。平均 %2、実験の勝率では %3 回勝ち、%3 回以上勝つ確率は %4 以下。</source>
        <translation>A local model&apos;s chance of each number of wins in %1 trials (binomial, p = 3/4). Mean %2; at the experiment&apos;s win rate it wins %3, and the chance of %3 or more is at most %4.</translation>
    </message>
    <message>
        <source>S = 2 の局所戦略の %1 回の実行で求めた S。実験の S = %2 以上は %3 回（%4）。</source>
        <translation>S estimated in %1 runs of the local strategies at S = 2. At or above the experiment&apos;s S = %2: %3 (%4).</translation>
    </message>
    <message>
        <source>S = 2 の局所戦略</source>
        <comment>short</comment>
        <translation>Local, S = 2</translation>
    </message>
    <message>
        <source>実験の S 以上</source>
        <comment>short</comment>
        <translation>At or above</translation>
    </message>
    <message>
        <source>実験の S = %1</source>
        <comment>short</comment>
        <translation>S = %1</translation>
    </message>
    <message>
        <source>記憶のあるモデル</source>
        <translation>The model with memory</translation>
    </message>
    <message>
        <source>記憶のあるモデル</source>
        <comment>short</comment>
        <translation>Memory</translation>
    </message>
    <message>
        <source>記憶のあるモデルの %1 回の実行で求めた S。実験の S = %2 以上は %3 回（%4）。</source>
        <translation>S estimated in %1 runs of the model with memory. At or above the experiment&apos;s S = %2: %3 (%4).</translation>
    </message>
    <message>
        <source>組み合わせを等しく数えるとき</source>
        <translation>Pairs of settings counted equally</translation>
    </message>
    <message>
        <source>等しく数える</source>
        <comment>short</comment>
        <translation>Counted equally</translation>
    </message>
</context>
</TS>
